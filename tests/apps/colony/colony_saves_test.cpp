// A seeded colony run twice, on one thread and on all, and saved and resumed
// in the middle of a round: the same lines and the same world, compared as
// the bytes of its save.
#include "colony_saves.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "colony/jobs.h"
#include "colony/orders.h"
#include "colony/pending_marker.h"
#include "colony/room_removal.h"
#include "colony_run.h"
#include "common/colony_fixture.h"
#include "interface/message_log.h"
#include "platform/save_container.h"
#include "shell/colony_save.h"
#include "shell/colony_state.h"
#include "shell/engine.h"
#include "world/game_map.h"
#include "world/path_planner.h"

namespace veskarod::colony_program {
namespace {

using colony_testing::stdout_lines;

constexpr std::uint64_t SEED = 20240531;
constexpr std::size_t BROTHERS = 100;
// 2000 rounds of 100 brothers make TURNS 200,000 and STOP 100,037. The 37 turns past a whole round
// are what put the stop inside one.
constexpr std::size_t ROUNDS = 2000;
// A turn for each brother; the player takes none.
constexpr std::size_t TURNS = ROUNDS * BROTHERS;
// Half way, in the middle of a round, so the resumed colony starts there.
constexpr std::size_t STOP = TURNS / 2 + 37;

std::string app_dir() { return VESKAROD_TEST_APP_DIR; }

Options seeded() {
  Options options;
  options.brothers = BROTHERS;
  options.seed = SEED;
  return options;
}

// The orders, each given before the turn it names: a wall line across the
// garth's south side at the start, a floor before the stop and one after.
struct Given {
  std::size_t turn;
  Order order;
};
// Turns count from the colony's first start, not from a resume: eight wall cells, x 40 to 47, at
// turn 0, then floors at 95,037 and 109,037.
std::vector<Given> orders() {
  std::vector<Given> given;
  for (int x = 40; x < 48; ++x) {
    given.push_back({0, Order::wall({x, 40})});
  }
  given.push_back({STOP - 5000, Order::floor({44, 31})});
  given.push_back({STOP + 9000, Order::floor({52, 31})});
  return given;
}

// Runs `engine` from turn `from` to turn `to`, in the frame loop's batches,
// giving each order on its turn.
void run(Engine& engine, std::size_t from, std::size_t to) {
  const std::vector<Given> given = orders();
  std::size_t turn = from;
  while (turn < to) {
    for (const Given& g : given) {
      // A run that starts at STOP matches no earlier order, so the wall and the first floor are
      // not given twice; they come back inside the save.
      if (g.turn == turn) {
        ASSERT_FALSE(place_order(engine, g.order).has_value());
      }
    }
    // A batch is cut short at the nearest order inside it, so that order is given on its exact
    // turn: one that would go from 95,000 to 95,100 ends at 95,037.
    std::size_t next = std::min(to, turn + Engine::TURN_BATCH);
    for (const Given& g : given) {
      // Orders of the current turn were placed just above and must be left out here. Counting them
      // would make next equal to turn, and the loop would stand still.
      if (g.turn > turn && g.turn < next) {
        next = g.turn;
      }
    }
    engine.update_turns(next - turn);
    turn = next;
  }
}

// Lives on the heap, so the run handed to colony_program keeps its address when build returns.
// Members are destroyed in reverse order, so start goes before the run it was made with.
struct Built {
  ColonyRun run;
  ProgramStart start;
};

std::unique_ptr<Built> build(const Options& options, ColonyStart start) {
  auto built = std::make_unique<Built>();
  built->start = start_program(colony_program(options, built->run, std::move(start)), app_dir());
  return built;
}

// The start of a colony resumed from the save's bytes.
ColonyStart resumed_from(const std::string& save) {
  ColonyStart start;
  start.seed = SEED;
  start.resumed = std::make_shared<colony_save::Colony>(colony_save::decode(save));
  return start;
}

// The seed and the second argument are the same for all saves made here, so two of them can be
// compared byte for byte as a stand for the colonies themselves.
std::string saved(const Engine& engine) {
  return colony_save::encode(capture_colony(engine, SEED), "test");
}

struct Outcome {
  std::vector<std::string> lines;
  std::string world;
};

// Builds and runs inside the lambda, since only what is printed while it runs is collected. The 0
// given for threads means all of them.
Outcome whole_run(int threads) {
  Outcome outcome;
  outcome.lines = stdout_lines([&] {
    const std::unique_ptr<Built> built = build(seeded(), colony_start(seeded()));
    Engine& engine = *built->start.engine;
    // The planner needs the built map's size, so it can be swapped only after build, and it must
    // be swapped before the first turn for the whole run to use the asked thread count.
    engine.path_planner =
        std::make_unique<PathPlanner>(engine.map_width, engine.map_height, threads);
    run(engine, 0, TURNS);
    outcome.world = saved(engine);
  });
  return outcome;
}

// Two runs with the same planner come first, to show that the colony repeats itself at all; after
// that, a difference in the single-threaded run points to the threads.
TEST(SeededColony, RunsTheSameOnOneThreadAndOnAllAndResumesAsIfNeverStopped) {
  const Outcome all = whole_run(0);
  const Outcome again = whole_run(0);
  const Outcome one = whole_run(1);
  // The worlds are megabytes: compared, not printed.
  EXPECT_EQ(again.lines, all.lines);
  EXPECT_TRUE(again.world == all.world);
  EXPECT_EQ(one.lines, all.lines);
  EXPECT_TRUE(one.world == all.world);
  // The run did something worth comparing: walls built, jobs finished.
  const colony_save::Colony end = colony_save::decode(all.world);
  EXPECT_GT(end.completed_jobs, BROTHERS);
  // Tiles lie row by row, so y * width + x finds (44, 40), one of the wall cells ordered at turn
  // 0.
  EXPECT_FALSE(end.map.tiles[static_cast<std::size_t>(40 * end.map.width + 44)].walkable);

  std::string halfway;
  // The first colony is gone when this lambda ends, so the resumed one has only the saved bytes to
  // start from.
  std::vector<std::string> before = stdout_lines([&] {
    const std::unique_ptr<Built> built = build(seeded(), colony_start(seeded()));
    run(*built->start.engine, 0, STOP);
    halfway = saved(*built->start.engine);
  });
  ColonyStart resumed;
  resumed.seed = SEED;
  resumed.resumed = std::make_shared<colony_save::Colony>(colony_save::decode(halfway));
  // A cursor of 0 would mean that no brother had moved yet in the round, and the resume would not
  // be tried at its harder point.
  ASSERT_NE(resumed.resumed->turns.cursor, 0U) << "the stop falls between rounds";
  Outcome after;
  after.lines = stdout_lines([&] {
    // Plain Options set neither the 100 brothers nor the seed, so the resumed colony has to come
    // from the ColonyStart.
    const std::unique_ptr<Built> built = build(Options{}, resumed);
    Engine& engine = *built->start.engine;
    // Taken back whole: saved again at once, the same bytes.
    EXPECT_TRUE(saved(engine) == halfway);
    // Batches now count from 100,037 and so fall elsewhere than in the whole run. Equal worlds
    // therefore also show that the cutting into batches has no effect.
    run(engine, STOP, TURNS);
    after.world = saved(engine);
  });
  EXPECT_TRUE(after.world == all.world);
  // Joined, the two parts must give exactly the whole run's lines, so a resumed colony may not
  // repeat or add any line when it starts.
  before.insert(before.end(), after.lines.begin(), after.lines.end());
  EXPECT_EQ(before, all.lines);
}

// Ordered work taken back from a save still takes its cell's marker off once
// it is done, and a cancel still says so, as the work ordered first does.
TEST(SeededColony, ResumedOrdersClearTheirMarkersWhenDoneOrCancelled) {
  const Point floor{44, 31};
  const Point cancelled{46, 31};
  std::string kept;
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(seeded(), colony_start(seeded()));
    ASSERT_FALSE(place_order(*built->start.engine, Order::floor(floor)).has_value());
    ASSERT_FALSE(place_order(*built->start.engine, Order::floor(cancelled)).has_value());
    // No turn has run, so no brother has taken either floor and both orders go into the save as
    // waiting jobs.
    kept = saved(*built->start.engine);
  });
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(Options{}, resumed_from(kept));
    Engine& engine = *built->start.engine;
    ASSERT_TRUE(has_pending_marker(*engine.game_map, floor));
    // Picks the job by its cell, since both have the same kind of order. The order is tested first
    // because a job may have none.
    std::optional<std::unique_ptr<BaseJob>> second = engine.jobs->queue.try_pop_if(
        [&](const BaseJob& job) { return job.order && job.order->cells.front() == cancelled; });
    ASSERT_TRUE(second.has_value());
    (*second)->cancel();
    EXPECT_FALSE(has_pending_marker(*engine.game_map, cancelled));
    EXPECT_EQ(engine.message_log->messages.back().plain_text, "Cancelled Build Floor at (46, 31)");
    // Goes round by round, 100 turns at a time, and gives up after 200 rounds, so a marker that
    // stays on fails the check below instead of hanging the test.
    for (std::size_t turn = 0; turn < 200 * BROTHERS && has_pending_marker(*engine.game_map, floor);
         turn += BROTHERS) {
      engine.update_turns(BROTHERS);
    }
    EXPECT_FALSE(has_pending_marker(*engine.game_map, floor)) << "the floor's marker outlived it";
  });
}

// What the player can take back comes back too: the ground under what the
// colony built, a room he placed, and a removal waiting in the queue, which,
// done, gives the cell its first ground.
TEST(SeededColony, ResumedBuildsAndRoomsCanStillBeTakenDown) {
  const Point wall{46, 33};
  const std::vector<Point> room{{50, 30}, {51, 30}, {50, 31}, {51, 31}};
  std::string kept;
  tile_dt ground{};
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(seeded(), colony_start(seeded()));
    Engine& engine = *built->start.engine;
    // Read before the wall goes up, as the measure for the end: the resumed colony can know this
    // ground only through the save.
    ground = engine.game_map->tile(wall.x, wall.y);
    // The wall is finished here without running a turn, because the removal below needs something
    // standing. No turn follows either, so that removal is still queued when the colony is saved.
    complete_order(engine, Order::wall(wall));
    ASSERT_FALSE(place_order(engine, Order::room_of(RoomType::FARM, room)).has_value());
    ASSERT_FALSE(place_order(engine, Order::removal(wall)).has_value());
    kept = saved(engine);
  });
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(Options{}, resumed_from(kept));
    Engine& engine = *built->start.engine;
    EXPECT_TRUE(saved(engine) == kept);
    EXPECT_TRUE(in_placed_room(*engine.game_map, room.front()));
    // The cell turns walkable only once a brother has carried out the resumed removal; the same
    // limit of 200 rounds ends the wait if none does.
    for (std::size_t turn = 0;
         turn < 200 * BROTHERS && !engine.game_map->tile(wall.x, wall.y).walkable;
         turn += BROTHERS) {
      engine.update_turns(BROTHERS);
    }
    const tile_dt now = engine.game_map->tile(wall.x, wall.y);
    EXPECT_TRUE(now.walkable) << "the wall still stands";
    EXPECT_EQ(now.graphic.ch, ground.graphic.ch);
    EXPECT_EQ(now.original_bg, ground.original_bg);
  });
}

// With no brothers and no turns, the tiles are the landscape alone. The first seed is built again
// after the other one, which shows that a colony made in between leaves nothing behind that
// changes the next.
TEST(SeededColony, TwoSeedsMakeTwoLandscapes) {
  Options other = seeded();
  other.seed = SEED + 1;
  other.brothers = 0;
  Options first = seeded();
  first.brothers = 0;
  std::unique_ptr<Built> a;
  std::unique_ptr<Built> b;
  std::unique_ptr<Built> a_again;
  stdout_lines([&] {
    a = build(first, colony_start(first));
    b = build(other, colony_start(other));
    a_again = build(first, colony_start(first));
  });
  EXPECT_NE(a->start.engine->game_map->tiles, b->start.engine->game_map->tiles);
  EXPECT_EQ(a->start.engine->game_map->tiles, a_again->start.engine->game_map->tiles);
}

// A scratch folder of the test's own, gone at its end.
class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time apart, and the test's name keeps the tests
    // of one run apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("veskarod-saves-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Removing entries needs write and search rights on the folder, so the owner gets them back
    // first, whatever a test did to them.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder_);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

std::string small_colony_save() {
  Options options;
  options.seed = SEED;
  std::string bytes;
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(options, colony_start(options));
    run(*built->start.engine, 0, 600);
    bytes = saved(*built->start.engine);
  });
  return bytes;
}

// The temporary stream closes at the end of the statement, so the bytes can be read back as soon
// as this returns.
void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Stream buffer iterators take the bytes as they are; formatted reading would skip white space and
// spoil the comparison.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SaveFolder, ASaveWrittenIsReadBackAsTheSameColony) {
  Options options;
  options.seed = SEED;
  // SetUp makes only the scratch folder, so the saver has to create both folders on this path
  // itself.
  const ColonySaver saver(path("deeper/still/colony.sav"), SEED);
  colony_save::Colony written;
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(options, colony_start(options));
    run(*built->start.engine, 0, 600);
    std::ostringstream errors;
    ASSERT_TRUE(saver.save(*built->start.engine, errors)) << errors.str();
    // Captured with no turn since the save, so both describe the same moment.
    written = capture_colony(*built->start.engine, SEED);
  });
  Options resume;
  resume.start = Options::Start::RESUME_LAST;
  resume.save = saver.path();
  const ColonyStart start = colony_start(resume);
  ASSERT_NE(start.resumed, nullptr);
  EXPECT_EQ(start.seed, SEED);
  EXPECT_TRUE(colony_save::encode(*start.resumed, "test") == colony_save::encode(written, "test"));
}

TEST_F(SaveFolder, ABadSaveIsRefusedInOneLineNamingItAndLeftAsItWas) {
  const std::string good = small_colony_save();
  // Two text lines stand before the body. The inner find gives the end of the first, the outer one
  // the end of the second, and one more is the body's first byte.
  const std::size_t body = good.find('\n', good.find('\n') + 1) + 1;
  std::string flipped = good;
  // Changes a single bit and keeps the length, so no size check can notice it and the checksum has
  // to.
  flipped[body + flipped.size() / 3] ^= 0x20;
  std::string newer = good;
  newer.replace(newer.find("format 1"), 8, "format 2");
  struct Case {
    std::string name;
    std::string bytes;
    std::string said;
  };
  // The cuts move from inside the first line, where the file cannot even be known as a save, to
  // one byte short of the end. The text beside each is what the refusal must contain.
  const std::vector<Case> cases = {
      {"empty.sav", "", "is empty"},
      {"first-line.sav", good.substr(0, 10), "is not a veskarod-colony save"},
      {"in-envelope.sav", good.substr(0, body - 7), "is truncated"},
      {"no-body.sav", good.substr(0, body), "is truncated"},
      {"half.sav", good.substr(0, good.size() / 2), "is truncated"},
      {"last-byte.sav", good.substr(0, good.size() - 1), "is truncated"},
      {"flipped.sav", flipped, "checksum does not match"},
      {"grown.sav", good + "x", "bytes after its end"},
      {"newer.sav", newer, "by a newer version"},
      {"foreign.sav", "SQLite format 3\0\x10\0\x01\x01\0@  ", "is not a veskarod-colony save"},
      {"text.sav", "veskarod-colony save\nformat one\n", "no format version"},
  };
  // Gives back the word accepted when nothing is thrown, so a bad file that loads fails the checks
  // below and shows why.
  const auto refusal = [](const std::string& file) {
    Options options;
    options.start = Options::Start::RESUME_FILE;
    options.load = file;
    try {
      colony_start(options);
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string("accepted");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(path(c.name), c.bytes);
    const std::string said = refusal(path(c.name));
    EXPECT_TRUE(said.starts_with(path(c.name) + " ")) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos);
    EXPECT_TRUE(read(path(c.name)) == c.bytes) << "the file was changed";
  }
  std::filesystem::create_directory(path("folder.sav"));
  EXPECT_NE(refusal(path("folder.sav")).find("is a folder"), std::string::npos);
  // Opening a fifo to read normally waits for a writer, and none comes here, so the kind of file
  // has to be found out without such a wait.
  ASSERT_EQ(::mkfifo(path("fifo.sav").c_str(), 0600), 0);
  EXPECT_NE(refusal(path("fifo.sav")).find("is not a regular file"), std::string::npos);
  EXPECT_NE(refusal(path("missing.sav")).find("does not exist"), std::string::npos);
}

TEST_F(SaveFolder, AFailedSaveIsToldAndTheColonyGoesOn) {
  // Failures that hold even for root: a file where the folder should be,
  // and a folder, with a save inside, where the file should be.
  write(path("blocker"), "not a folder");
  std::filesystem::create_directory(path("colony.sav"));
  write(path("colony.sav/kept.sav"), "saved before");
  Options options;
  options.seed = SEED;
  stdout_lines([&] {
    const std::unique_ptr<Built> built = build(options, colony_start(options));
    Engine& engine = *built->start.engine;
    for (const std::string& target : {path("blocker/colony.sav"), path("colony.sav")}) {
      SCOPED_TRACE(target);
      std::ostringstream errors;
      // A failure is reported twice, on the stream with the target's path and in the player's
      // message log, and save itself returns false without throwing.
      EXPECT_FALSE(ColonySaver(target, SEED).save(engine, errors));
      EXPECT_TRUE(errors.str().starts_with("veskarod-colony: cannot save " + target + ": "))
          << errors.str();
      EXPECT_TRUE(
          engine.message_log->messages.back().plain_text.starts_with("The colony was not saved"));
    }
    engine.update_turns(100);
  });
  // The folder's own entries are blocker and colony.sav, so a partly written file left beside them
  // would raise the count below to three.
  EXPECT_EQ(read(path("colony.sav/kept.sav")), "saved before");
  // Nothing is left aside.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace
}  // namespace veskarod::colony_program
