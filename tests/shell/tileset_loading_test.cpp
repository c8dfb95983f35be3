#include <gtest/gtest.h>
#include <libtcod/image.h>

#include <string>

#include "common/xp_test_helpers.h"
#include "shell/tileset.h"

namespace veskarod {
namespace {

std::string error_of(const std::string& path) {
  try {
    load_tileset(path);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(LoadTileset, TheShippedSheetLoads) {
  EXPECT_NE(load_tileset(VESKAROD_TEST_APP_DIR "/quorvel_12x12.png"), nullptr);
}

TEST(LoadTileset, BadFilesAreErrorsNamingTheFile) {
  const test::TempDir dir;
  const std::string missing = dir.str() + "/missing.png";
  const std::string not_png = dir.str() + "/text.png";
  const std::string small = dir.str() + "/small.png";
  test::write_file(not_png, "not an image");
  TCOD_Image* image = TCOD_image_new(96, 96);
  ASSERT_EQ(TCOD_image_save(image, small.c_str()), TCOD_E_OK);
  TCOD_image_delete(image);
  for (const std::string& path : {missing, not_png, small}) {
    const std::string error = error_of(path);
    EXPECT_NE(error.find(path), std::string::npos) << "for " << path << ": '" << error << "'";
  }
  EXPECT_NE(error_of(small).find("not 12 x 12"), std::string::npos);
}

}  // namespace
}  // namespace veskarod
