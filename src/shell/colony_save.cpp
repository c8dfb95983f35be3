/*
 * Turns a Colony into a sealed save and back. encode builds one JSON document with a writer per
 * type, packs it as CBOR and hands it to seal; decode opens the envelope, parses the body through
 * BoundedReader and rebuilds the Colony with the matching readers. Writer and reader meet only in
 * key names and byte layout, so a change to one has to be made in the other. Readers refuse bad
 * input through damaged, so decode returns a whole Colony or none. Optional parts are written as
 * null, not left out, because field refuses a missing key.
 */
#include "shell/colony_save.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/save_container.h"

namespace veskarod::colony_save {

namespace {

using json = nlohmann::json;

// Every enumeration is written by name, through one table each: a new value
// is a row.
constexpr std::pair<OrderKind, std::string_view> ORDER_KINDS[] = {
    {OrderKind::WALL, "wall"}, {OrderKind::FLOOR, "floor"},   {OrderKind::PROP, "prop"},
    {OrderKind::ROOM, "room"}, {OrderKind::REMOVE, "remove"},
};
// The names are what the file holds, so reordering RoomType keeps old saves readable, while
// changing a name here makes value_of refuse a save that uses the old one.
constexpr std::pair<RoomType, std::string_view> ROOM_TYPES[] = {
    {RoomType::NONE, "none"},
    {RoomType::QUIRE, "quire"},
    {RoomType::CHAPTER_HOUSE, "chapter_house"},
    {RoomType::REFECTORY, "refectory"},
    {RoomType::CELLARIUM, "cellarium"},
    {RoomType::DORMITORY, "dormitory"},
    {RoomType::CLOISTER, "cloister"},
    {RoomType::FARM, "farm"},
};
constexpr std::pair<Duty, std::string_view> DUTIES[] = {
    {Duty::PRAY, "pray"},
    {Duty::EAT, "eat"},
    {Duty::SLEEP, "sleep"},
    {Duty::FARM, "farm"},
};
// day_json and day_of walk this table instead of the enumeration, and use each Lack as an index
// into the day's told.
constexpr std::pair<Lack, std::string_view> LACKS[] = {
    {Lack::QUIRE, "quire"}, {Lack::REFECTORY, "refectory"}, {Lack::DORMITORY, "dormitory"},
    {Lack::FARM, "farm"},   {Lack::FOOD, "food"},
};
// A lack without a row would drop out of the save with no error at run time, so the count is
// checked when compiling.
static_assert(std::size(LACKS) == LACK_COUNT, "every lack has its name");
constexpr std::pair<Job::Form, std::string_view> JOB_FORMS[] = {
    {Job::Form::EFFORT, "effort"},
    {Job::Form::CLEAR_SITE, "clear_site"},
    {Job::Form::UNTIL, "until"},
};
constexpr std::pair<Brother::Current, std::string_view> CURRENT_JOBS[] = {
    {Brother::Current::NONE, "none"},
    {Brother::Current::PASSIVE, "passive"},
    {Brother::Current::ACTIVE, "active"},
};

// The largest map a save may hold, and the size of a cell's record.
constexpr std::int64_t MOST_MAP_SIDE = 4096;
// One byte of flags, 8 of wear, 4 of glyph, three colours of 3 and 4 of cost: 1 + 8 + 4 + 9 + 4 =
// 26. tiles_bytes and tiles_of must both follow a change to it.
constexpr std::size_t TILE_BYTES = 26;
// The deepest a document nests: a save nests six deep; a hostile file
// nesting millions deep would exhaust the stack of a recursive reader.
constexpr std::size_t MOST_DEPTH = 32;

[[noreturn]] void damaged(const std::string& what) { throw SaveRefused("is damaged: " + what); }

template <typename Enum, std::size_t N>
std::string_view name_of(const std::pair<Enum, std::string_view> (&table)[N], Enum value) {
  for (const auto& [entry, name] : table) {
    if (entry == value) {
      return name;
    }
  }
  // A logic_error and not a SaveRefused: a missing row is a mistake in the program, met while
  // saving, and says nothing about a file.
  throw std::logic_error("a value with no name to be saved under");
}

template <typename Enum, std::size_t N>
Enum value_of(const std::pair<Enum, std::string_view> (&table)[N], const json& name,
              const char* what) {
  // get_ref throws nlohmann's own exception on a value that is no string, and decode catches those
  // only around the parse; testing the type first keeps the refusal a SaveRefused.
  if (name.is_string()) {
    for (const auto& [entry, entry_name] : table) {
      if (entry_name == name.get_ref<const std::string&>()) {
        return entry;
      }
    }
  }
  damaged(std::string("no such ") + what);
}

// The readers: each checks what it reads, so no value of the wrong type or
// out of its range gets any further.
const json& field(const json& object, const char* key) {
  // A body that is a list or a bare number can parse well and is first refused here, when decode
  // asks the document for its seed.
  if (!object.is_object()) {
    damaged(std::string("no record where '") + key + "' is wanted");
  }
  const auto found = object.find(key);
  if (found == object.end()) {
    damaged(std::string("'") + key + "' is missing");
  }
  // A reference into the document, not a copy, so it holds only while the document lives; decode
  // keeps the document until the Colony is built.
  return *found;
}

std::int64_t whole(const json& value, std::int64_t least, std::int64_t most, const char* what) {
  // is_number_integer is true for unsigned values as well, so they are taken first. A number above
  // the int64 range is compared as unsigned and cannot wrap to a negative one; this needs most to
  // be 0 or more. With 0 to 255, 300 fails the first comparison and drops through to damaged.
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(most) && static_cast<std::int64_t>(number) >= least) {
      return static_cast<std::int64_t>(number);
    }
  } else if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (least <= number && number <= most) {
      return number;
    }
  }
  damaged(std::string(what) + " is not a whole number in range");
}

int small(const json& value, const char* what) {
  return static_cast<int>(
      whole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), what));
}

std::uint64_t count(const json& value, const char* what) {
  // The second half lets in a non-negative number that is stored as signed. Unlike whole there is
  // no upper limit, so the full 64 bits of a seed come back.
  if (!value.is_number_unsigned() &&
      !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
    damaged(std::string(what) + " is not a count");
  }
  return value.get<std::uint64_t>();
}

double real(const json& value, const char* what) {
  // An integer passes too and is converted. A CBOR float can hold NaN or infinity, and isfinite
  // stops both.
  if (!value.is_number() || !std::isfinite(value.get<double>())) {
    damaged(std::string(what) + " is not a number");
  }
  return value.get<double>();
}

bool flag(const json& value, const char* what) {
  if (!value.is_boolean()) {
    damaged(std::string(what) + " is not true or false");
  }
  return value.get<bool>();
}

const std::string& text(const json& value, const char* what) {
  if (!value.is_string()) {
    damaged(std::string(what) + " is not a text");
  }
  return value.get_ref<const std::string&>();
}

const json::array_t& list(const json& value, const char* what) {
  if (!value.is_array()) {
    damaged(std::string(what) + " is not a list");
  }
  return value.get_ref<const json::array_t&>();
}

const json::binary_t& bytes(const json& value, const char* what) {
  if (!value.is_binary()) {
    damaged(std::string(what) + " is not a run of bytes");
  }
  return value.get_binary();
}

// Points are [x, y]; the map's cells are checked against the map where it
// matters, by the engine that takes them.
json point_json(Point p) { return json::array({p.x, p.y}); }
Point point(const json& value) {
  const json::array_t& pair = list(value, "a point");
  if (pair.size() != 2) {
    damaged("a point is not two numbers");
  }
  return {small(pair[0], "a point's x"), small(pair[1], "a point's y")};
}

json points_json(const std::vector<Point>& points) {
  // Made an array at once: a default json is null and would stay null for no points, which list
  // would then refuse.
  json all = json::array();
  for (const Point p : points) {
    all.push_back(point_json(p));
  }
  return all;
}
std::vector<Point> points(const json& value) {
  std::vector<Point> all;
  for (const json& p : list(value, "cells")) {
    all.push_back(point(p));
  }
  return all;
}

json colour_json(Rgb8 c) { return json::array({c.r, c.g, c.b}); }
Rgb8 colour(const json& value) {
  const json::array_t& rgb = list(value, "a colour");
  if (rgb.size() != 3) {
    damaged("a colour is not three numbers");
  }
  // Without the range check the cast would wrap, 256 becoming 0.
  return {static_cast<std::uint8_t>(whole(rgb[0], 0, 255, "red")),
          static_cast<std::uint8_t>(whole(rgb[1], 0, 255, "green")),
          static_cast<std::uint8_t>(whole(rgb[2], 0, 255, "blue"))};
}

// The bare count is written without a unit and date reads it as seconds, so the two agree only
// while DateTime counts seconds.
json date_json(DateTime t) { return t.time_since_epoch().count(); }
DateTime date(const json& value) {
  // Dates before the epoch are negative, hence the full signed range.
  return DateTime{std::chrono::seconds{whole(value, std::numeric_limits<std::int64_t>::min(),
                                             std::numeric_limits<std::int64_t>::max(), "a date")}};
}

// Orders.
json order_json(const Order& order) {
  return {{"kind", name_of(ORDER_KINDS, order.kind)},
          {"cells", points_json(order.cells)},
          {"prop", order.prop},
          {"room", name_of(ROOM_TYPES, order.room)},
          {"made", date_json(order.made)}};
}
// prop and room are wanted whatever the kind of order, as order_json writes them regardless.
Order order_of(const json& value) {
  Order order;
  order.kind = value_of(ORDER_KINDS, field(value, "kind"), "kind of order");
  order.cells = points(field(value, "cells"));
  order.prop = count(field(value, "prop"), "a prop");
  order.room = value_of(ROOM_TYPES, field(value, "room"), "room type");
  order.made = date(field(value, "made"));
  return order;
}

// Jobs.
json job_json(const Job& job) {
  json value = {{"form", name_of(JOB_FORMS, job.form)},
                {"locations", points_json(job.locations)},
                {"name", job.name},
                {"completed", job.completed},
                {"in_progress", job.in_progress},
                {"work", job.work},
                {"site", point_json(job.site)},
                {"finish_time", date_json(job.finish_time)},
                {"given_up_by", job.given_up_by}};
  value["order"] = job.order ? order_json(*job.order) : json();
  value["duty"] = job.duty ? json(name_of(DUTIES, *job.duty)) : json();
  return value;
}
Job job_of(const json& value) {
  Job job;
  job.form = value_of(JOB_FORMS, field(value, "form"), "kind of job");
  job.locations = points(field(value, "locations"));
  if (job.locations.empty()) {
    damaged("a job with no place");
  }
  job.name = text(field(value, "name"), "a job's name");
  job.completed = flag(field(value, "completed"), "a job's completion");
  job.in_progress = flag(field(value, "in_progress"), "a job's progress");
  job.work = real(field(value, "work"), "a job's work");
  job.site = point(field(value, "site"));
  job.finish_time = date(field(value, "finish_time"));
  for (const json& serial : list(field(value, "given_up_by"), "those who gave a job up")) {
    job.given_up_by.push_back(count(serial, "a brother's number"));
  }
  if (const json& order = field(value, "order"); !order.is_null()) {
    job.order = order_of(order);
  }
  if (const json& duty = field(value, "duty"); !duty.is_null()) {
    job.duty = value_of(DUTIES, duty, "duty");
  }
  // One of the two or neither may be set. The rule has to hold before saving: job_json writes both
  // as it finds them, and a job with both could not be loaded again.
  if (job.order && job.duty) {
    damaged("a job of an order and a duty at once");
  }
  return job;
}
json jobs_json(const std::vector<Job>& jobs) {
  json all = json::array();
  for (const Job& job : jobs) {
    all.push_back(job_json(job));
  }
  return all;
}
std::vector<Job> jobs_of(const json& value) {
  std::vector<Job> all;
  for (const json& job : list(value, "jobs")) {
    all.push_back(job_of(job));
  }
  return all;
}
json maybe_job_json(const std::optional<Job>& job) { return job ? job_json(*job) : json(); }
std::optional<Job> maybe_job(const json& value) {
  return value.is_null() ? std::nullopt : std::optional<Job>(job_of(value));
}

// Entities.
json entity_json(const Entity& entity) {
  json value = {{"prototype", entity.prototype},
                {"at", point_json(entity.at)},
                {"name", entity.name},
                {"glyph", entity.glyph},
                {"fg", colour_json(entity.fg)},
                {"bg", colour_json(entity.bg)},
                {"colours_bg", entity.colours_bg},
                {"schedule", jobs_json(entity.schedule)}};
  value["needs"] = entity.needs ? json{{"hp", entity.needs->hp},
                                       {"hunger", entity.needs->hunger},
                                       {"thirst", entity.needs->thirst},
                                       {"energy", entity.needs->energy}}
                                : json();
  if (const std::optional<Brother>& brother = entity.brother) {
    value["brother"] = {{"passive_job", maybe_job_json(brother->passive_job)},
                        {"active_job", maybe_job_json(brother->active_job)},
                        {"current", name_of(CURRENT_JOBS, brother->current)},
                        {"selected_job_location", brother->selected_job_location},
                        {"unreachable_places", brother->unreachable_places},
                        {"serial", brother->serial}};
    value["brother"]["site_to_leave"] =
        brother->site_to_leave ? point_json(*brother->site_to_leave) : json();
  } else {
    value["brother"] = json();
  }
  return value;
}
Entity entity_of(const json& value) {
  Entity entity;
  entity.prototype = text(field(value, "prototype"), "a prototype");
  entity.at = point(field(value, "at"));
  entity.name = text(field(value, "name"), "a name");
  // 0x10FFFF is the highest Unicode code point, well inside an int32, so the cast keeps the value.
  entity.glyph = static_cast<std::int32_t>(whole(field(value, "glyph"), 0, 0x10FFFF, "a glyph"));
  entity.fg = colour(field(value, "fg"));
  entity.bg = colour(field(value, "bg"));
  entity.colours_bg = flag(field(value, "colours_bg"), "colours_bg");
  entity.schedule = jobs_of(field(value, "schedule"));
  if (const json& needs = field(value, "needs"); !needs.is_null()) {
    entity.needs =
        Needs{small(field(needs, "hp"), "hp"), small(field(needs, "hunger"), "hunger"),
              small(field(needs, "thirst"), "thirst"), small(field(needs, "energy"), "energy")};
  }
  if (const json& brother = field(value, "brother"); !brother.is_null()) {
    Brother b;
    b.passive_job = maybe_job(field(brother, "passive_job"));
    b.active_job = maybe_job(field(brother, "active_job"));
    b.current = value_of(CURRENT_JOBS, field(brother, "current"), "current job");
    b.selected_job_location = small(field(brother, "selected_job_location"), "a job's place");
    b.unreachable_places = small(field(brother, "unreachable_places"), "unreachable places");
    b.serial = count(field(brother, "serial"), "a brother's number");
    if (const json& site = field(brother, "site_to_leave"); !site.is_null()) {
      b.site_to_leave = point(site);
    }
    // current says which of the two jobs is meant, so that job must be there: "active" with a null
    // active_job is refused, while "none" may stand beside either job.
    if ((b.current == Brother::Current::PASSIVE && !b.passive_job) ||
        (b.current == Brother::Current::ACTIVE && !b.active_job)) {
      damaged("a brother's current job is missing");
    }
    entity.brother = std::move(b);
  }
  return entity;
}
json entities_json(const std::vector<Entity>& entities) {
  json all = json::array();
  for (const Entity& entity : entities) {
    all.push_back(entity_json(entity));
  }
  return all;
}
std::vector<Entity> entities_of(const json& value) {
  std::vector<Entity> all;
  for (const json& entity : list(value, "entities")) {
    all.push_back(entity_of(entity));
  }
  return all;
}

// The map's grids, as runs of little-endian bytes: a colony's thirty
// thousand cells would be ten times as large as records.
void put(json::binary_t& out, std::uint64_t value, int size) {
  // Lowest byte first, by shifts and so the same on machines of either byte order: 0x1234 in 4
  // bytes becomes 34 12 00 00.
  for (int i = 0; i < size; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}
std::uint64_t get(const json::binary_t& in, std::size_t& at, int size) {
  // Undoes put and moves at past the bytes read: 34 12 00 00 gives 0x34 | 0x12 << 8 = 0x1234.
  // in[at++] does not check its index, so the caller must have compared the length of in
  // beforehand, as tiles_of and grid_of do.
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    value |= std::uint64_t{in[at++]} << (8 * i);
  }
  return value;
}
void put_colour(json::binary_t& out, Rgb8 c) {
  out.push_back(c.r);
  out.push_back(c.g);
  out.push_back(c.b);
}
Rgb8 get_colour(const json::binary_t& in, std::size_t& at) {
  Rgb8 c;
  c.r = in[at++];
  c.g = in[at++];
  c.b = in[at++];
  return c;
}

json::binary_t tiles_bytes(const std::vector<tile_dt>& tiles) {
  json::binary_t out;
  out.reserve(tiles.size() * TILE_BYTES);
  for (const tile_dt& tile : tiles) {
    // Five flags in one byte, each at its own bit; the shifts bind tighter than the ors. Walkable
    // and diggable alone give 1 + 8 = 9.
    out.push_back(static_cast<std::uint8_t>(tile.walkable | tile.transparent << 1 |
                                            tile.wearable << 2 | tile.diggable << 3 |
                                            tile.dug << 4));
    // The double's 64 bits are kept as they are, so wear comes back exactly, with no rounding
    // through decimal text.
    put(out, std::bit_cast<std::uint64_t>(tile.wear), 8);
    put(out, static_cast<std::uint32_t>(tile.graphic.ch), 4);
    put_colour(out, tile.graphic.fg);
    put_colour(out, tile.graphic.bg);
    put_colour(out, tile.original_bg);
    // A negative cost survives: -1 becomes FF FF FF FF, and the cast to int32 in tiles_of makes it
    // -1 again.
    put(out, static_cast<std::uint32_t>(tile.cost), 4);
  }
  return out;
}
std::vector<tile_dt> tiles_of(const json::binary_t& in, std::size_t cells) {
  // Compared before tiles is allocated, so the bytes present, and not a large claimed size, decide
  // how much memory is taken. It also guarantees the 26 bytes that each round of the loop reads:
  // 30 cells need exactly 780.
  if (in.size() != cells * TILE_BYTES) {
    damaged("the map's cells are not of its size");
  }
  std::vector<tile_dt> tiles(cells);
  std::size_t at = 0;
  for (tile_dt& tile : tiles) {
    const std::uint8_t flags = in[at++];
    // Bits 0 to 4 are in use, which makes 31 the largest value; tiles_bytes sets no higher bit.
    if (flags > 0x1F) {
      damaged("a map cell's flags");
    }
    tile.walkable = (flags & 1) != 0;
    tile.transparent = (flags & 2) != 0;
    tile.wearable = (flags & 4) != 0;
    tile.diggable = (flags & 8) != 0;
    tile.dug = (flags & 16) != 0;
    tile.wear = std::bit_cast<double>(get(in, at, 8));
    // The eight bytes may spell a NaN or an infinity as well as a number.
    if (!std::isfinite(tile.wear)) {
      damaged("a map cell's wear");
    }
    tile.graphic.ch = static_cast<std::int32_t>(get(in, at, 4));
    // The cast turns values from 0x80000000 up into negative numbers, so both ends need testing.
    if (tile.graphic.ch < 0 || tile.graphic.ch > 0x10FFFF) {
      damaged("a map cell's glyph");
    }
    tile.graphic.fg = get_colour(in, at);
    tile.graphic.bg = get_colour(in, at);
    tile.original_bg = get_colour(in, at);
    tile.cost = static_cast<std::int32_t>(get(in, at, 4));
  }
  return tiles;
}

json::binary_t grid_bytes(const std::vector<std::int32_t>& grid) {
  json::binary_t out;
  out.reserve(grid.size() * 4);
  for (const std::int32_t cell : grid) {
    put(out, static_cast<std::uint32_t>(cell), 4);
  }
  return out;
}
std::vector<std::int32_t> grid_of(const json::binary_t& in, std::size_t cells, const char* what) {
  if (in.size() != cells * 4) {
    damaged(std::string(what) + " is not of the map's size");
  }
  std::vector<std::int32_t> grid(cells);
  std::size_t at = 0;
  for (std::int32_t& cell : grid) {
    cell = static_cast<std::int32_t>(get(in, at, 4));
  }
  return grid;
}

json map_json(const Map& map) {
  json value = {{"width", map.width},
                {"height", map.height},
                {"tiles", json::binary(tiles_bytes(map.tiles))},
                {"artefacts", json::binary(grid_bytes(map.artefacts))}};
  value["cost"] = map.cost ? json::binary(grid_bytes(*map.cost)) : json();
  // The pairs are split into two runs that share an index: built[i] is the cell and ground[i] the
  // tile kept for it.
  std::vector<Point> built;
  std::vector<tile_dt> ground;
  for (const auto& [cell, tile] : map.original_ground) {
    built.push_back(cell);
    ground.push_back(tile);
  }
  value["original_ground"] = {{"cells", points_json(built)},
                              {"tiles", json::binary(tiles_bytes(ground))}};
  return value;
}
Map map_of(const json& value) {
  Map map;
  // The sides are read first because the grids' lengths are checked against their product. That is
  // at most 4096 x 4096 = 16777216 cells, which the multiplication in size_t holds.
  map.width = static_cast<int>(whole(field(value, "width"), 1, MOST_MAP_SIDE, "the map's width"));
  map.height =
      static_cast<int>(whole(field(value, "height"), 1, MOST_MAP_SIDE, "the map's height"));
  const std::size_t cells =
      static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
  map.tiles = tiles_of(bytes(field(value, "tiles"), "the map's cells"), cells);
  map.artefacts =
      grid_of(bytes(field(value, "artefacts"), "the buried things"), cells, "the buried things");
  if (const json& cost = field(value, "cost"); !cost.is_null()) {
    map.cost = grid_of(bytes(cost, "the cost grid"), cells, "the cost grid");
  }
  const json& original = field(value, "original_ground");
  const std::vector<Point> built = points(field(original, "cells"));
  // Sized by the cells just read, so ground has a tile for each index the loop below uses.
  const std::vector<tile_dt> ground =
      tiles_of(bytes(field(original, "tiles"), "the ground built over"), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    if (built[i].x < 0 || built[i].y < 0 || built[i].x >= map.width || built[i].y >= map.height) {
      damaged("ground built over off the map");
    }
    // Strictly ascending, so a cell listed twice is refused too. map_json writes the pairs in the
    // order it finds them, which means original_ground has to be sorted by cell for a save to load
    // again.
    if (i > 0 && !(built[i - 1] < built[i])) {
      damaged("the ground built over out of order");
    }
    map.original_ground.emplace_back(built[i], ground[i]);
  }
  return map;
}

json rooms_json(const std::vector<Room>& rooms) {
  json all = json::array();
  for (const Room& room : rooms) {
    all.push_back({{"type", name_of(ROOM_TYPES, room.type)},
                   {"cells", points_json(room.cells)},
                   {"entities", entities_json(room.entities)},
                   {"placed_by_player", room.placed_by_player}});
  }
  return all;
}
std::vector<Room> rooms_of(const json& value) {
  std::vector<Room> all;
  for (const json& room : list(value, "rooms")) {
    // The braces fill Room by position, so the readers must stay in this order; in a braced list
    // they also run from left to right.
    all.push_back({value_of(ROOM_TYPES, field(room, "type"), "room type"),
                   points(field(room, "cells")), entities_of(field(room, "entities")),
                   flag(field(room, "placed_by_player"), "who placed a room")});
  }
  return all;
}

json log_json(const std::vector<Message>& log) {
  json all = json::array();
  for (const Message& message : log) {
    all.push_back({{"text", message.plain_text},
                   {"fg", colour_json(to_rgb8(message.fg))},
                   {"count", message.count}});
  }
  return all;
}
std::vector<Message> log_of(const json& value) {
  std::vector<Message> all;
  for (const json& message : list(value, "the message log")) {
    all.push_back({text(field(message, "text"), "a message"), colour(field(message, "fg")),
                   static_cast<int>(whole(field(message, "count"), 1,
                                          std::numeric_limits<int>::max(), "a message's count"))});
  }
  return all;
}

json view_json(const View& view) {
  return {{"player", point_json(view.player)},
          {"render_x", view.render_x},
          {"render_y", view.render_y},
          {"pawn", point_json(view.pawn)},
          {"artefacts_discovered", view.artefacts_discovered}};
}
View view_of(const json& value) {
  // Filled by position: the readers for render_x, render_y and artefacts_discovered all give an
  // int, so two of them swapped would still compile and load wrong values.
  return {point(field(value, "player")), small(field(value, "render_x"), "the view"),
          small(field(value, "render_y"), "the view"), point(field(value, "pawn")),
          small(field(value, "artefacts_discovered"), "the artefacts found")};
}

json pace_json(const TurnPace::Kept& pace) {
  return {{"speed", pace.speed},
          {"paused", pace.paused},
          {"turns_carried", pace.turns_carried},
          {"rounds_carried", pace.rounds_carried}};
}
TurnPace::Kept pace_of(const json& value) {
  return {small(field(value, "speed"), "the pace"), flag(field(value, "paused"), "the pause"),
          real(field(value, "turns_carried"), "the turns carried"),
          real(field(value, "rounds_carried"), "the rounds carried")};
}

json turns_json(const Engine::TurnState& turns) {
  return {{"cursor", turns.cursor}, {"owed", turns.owed}, {"taken", turns.taken}};
}
Engine::TurnState turns_of(const json& value) {
  return {count(field(value, "cursor"), "the next turn"), count(field(value, "owed"), "turns owed"),
          count(field(value, "taken"), "turns taken")};
}

// The document as nlohmann's own reader builds it, refused once it nests
// deeper than MOST_DEPTH: the reader stops at the refusal.
class BoundedReader {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  // false tells the parser to report errors by its return value instead of throwing. dom_ builds
  // straight into result, which must outlive this reader.
  explicit BoundedReader(json& result) : dom_(result, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) {
    return dom_.number_float(value, text);
  }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  // deeper comes first: on a refusal dom_ is not told of the container, and the false stops
  // sax_parse.
  bool start_object(std::size_t elements) { return deeper() && dom_.start_object(elements); }
  bool key(string_t& value) { return dom_.key(value); }
  bool end_object() {
    // Takes back the step made by start_object, so depth_ counts the containers open now and not
    // those seen: a thousand lists side by side stay at one level.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t elements) { return deeper() && dom_.start_array(elements); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // Called by sax_parse for malformed input; the text is kept for decode to put in its refusal.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    problem_ = error.what();
    return false;
  }

  const std::string& problem() const { return problem_; }

 private:
  bool deeper() {
    // With the limit at 32, the 32nd open container passes and the 33rd is refused.
    if (++depth_ > MOST_DEPTH) {
      problem_ = "it nests too deep";
      return false;
    }
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::size_t depth_ = 0;
  std::string problem_;
};

// The day.
json day_json(const std::optional<ColonyDay>& day) {
  if (!day) {
    return json();
  }
  json told = json::object();
  for (const auto& [lack, name] : LACKS) {
    // The enumerator's value is the index, so told must have a place for each one; at throws
    // otherwise.
    const std::optional<DateTime>& when = day->told.at(static_cast<std::size_t>(lack));
    // A lack without a date still gets its key, with null, since day_of asks for each name.
    told[std::string(name)] = when ? date_json(*when) : json();
  }
  return {{"food", day->food},
          {"rung_until", date_json(day->rung_until)},
          {"told", told},
          {"selected", day->selected ? json(*day->selected) : json()}};
}
std::optional<ColonyDay> day_of(const json& value) {
  if (value.is_null()) {
    return std::nullopt;
  }
  ColonyDay day;
  // Read as a count and then bounded: a negative number is refused by count, and 2147483648, one
  // above a 32-bit int's largest, by the test below. Without that test the cast could not keep the
  // value.
  const auto food = count(field(value, "food"), "the food in store");
  if (food > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    damaged("more food in store than the colony counts");
  }
  day.food = static_cast<int>(food);
  day.rung_until = date(field(value, "rung_until"));
  const json& told = field(value, "told");
  for (const auto& [lack, name] : LACKS) {
    // field wants a null-terminated key, which a string_view does not promise, hence the copy.
    const std::string key(name);
    if (const json& when = field(told, key.c_str()); !when.is_null()) {
      day.told.at(static_cast<std::size_t>(lack)) = date(when);
    }
  }
  if (const json& selected = field(value, "selected"); !selected.is_null()) {
    day.selected = text(selected, "the brother selected");
  }
  return day;
}

}  // namespace

std::string encode(const Colony& colony, const std::string& version) {
  // nlohmann::json keeps an object's keys sorted, so the order of these rows does not reach the
  // file. decode does not read program; the envelope carries the version as well.
  const json document = {
      {"program", "veskarod-colony " + version},
      {"seed", colony.seed},
      {"random_state", colony.random_state},
      {"map", map_json(colony.map)},
      {"rooms", rooms_json(colony.rooms)},
      {"entities", entities_json(colony.entities)},
      {"queue", jobs_json(colony.queue)},
      {"date", date_json(colony.date)},
      {"pace", pace_json(colony.pace)},
      {"turns", turns_json(colony.turns)},
      {"completed_jobs", colony.completed_jobs},
      {"serials", colony.serials},
      {"view", view_json(colony.view)},
      {"log", log_json(colony.log)},
      {"day", day_json(colony.day)},
  };
  const std::vector<std::uint8_t> body = json::to_cbor(document);
  // The view points into body, which lives until seal has copied it into the file's string.
  return seal({std::string(KIND), FORMAT, version},
              std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
}

Colony decode(std::string_view file) {
  SaveEnvelope envelope;
  // Length and checksum are verified before the parser sees a byte; envelope is filled on the way
  // but not used further.
  const std::string body = open_sealed(file, KIND, FORMAT, envelope);
  json document;
  BoundedReader reader(document);
  bool read = false;
  // Failure comes in two ways: an exception from the library, or a false return with the reason in
  // reader.problem(). Both become the same kind of refusal.
  try {
    // The last argument is strict mode: bytes left after the document count as an error.
    read = json::sax_parse(body, &reader, json::input_format_t::cbor, true);
  } catch (const json::exception& error) {
    damaged(std::string("its body is not a document: ") + error.what());
  }
  if (!read) {
    damaged("its body is not a document: " + reader.problem());
  }
  // Each reader may throw, and the half-filled colony then goes with the stack, so the caller sees
  // none of it. Keys that no reader asks for are passed over without complaint.
  Colony colony;
  colony.seed = count(field(document, "seed"), "the seed");
  colony.random_state = text(field(document, "random_state"), "the random source's state");
  colony.map = map_of(field(document, "map"));
  colony.rooms = rooms_of(field(document, "rooms"));
  colony.entities = entities_of(field(document, "entities"));
  colony.queue = jobs_of(field(document, "queue"));
  colony.date = date(field(document, "date"));
  colony.pace = pace_of(field(document, "pace"));
  colony.turns = turns_of(field(document, "turns"));
  colony.completed_jobs = count(field(document, "completed_jobs"), "the jobs completed");
  colony.serials = count(field(document, "serials"), "the brothers' numbers");
  colony.view = view_of(field(document, "view"));
  colony.log = log_of(field(document, "log"));
  colony.day = day_of(field(document, "day"));
  return colony;
}

}  // namespace veskarod::colony_save
