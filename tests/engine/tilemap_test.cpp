/*
 * Checks how Tiled maps are loaded and queried, both from fixture files and from XML given inline.
 * The first two tests load the same board and compare its cells, tile sets and geometry with
 * numbers written out here, so an edit to that fixture has to be matched in these tests. The last
 * one feeds in broken or short input and looks at both the result and the log. The log is read by
 * capturing stderr, and a capture has to be ended before the next one starts.
 */
#include "engine/tilemap.h"

#include <gtest/gtest.h>

#include <string>

namespace town {
namespace {

std::string fixture(const std::string& name) {
  return std::string(TOWN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// The board of tilemap_board.tmx, row 0 at the top; (4, 0) is stored flipped.
const uint32_t kBoard[5][9] = {
    {2, 3, 3, 3, 4, 3, 3, 3, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 3}, {3, 3, 3, 6, 3, 4, 3, 3, 3},
    {3, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3, 6, 3, 9},
};

TEST(TileMap, GidsReadBackInEveryEncoding) {
  testing::internal::CaptureStderr();
  auto map = TileMap::load(fixture("tilemap_board.tmx"));
  // The capture ends before the assertion on the map, because a failing ASSERT returns from the
  // test at once and would leave stderr captured.
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width(), 9);
  EXPECT_EQ(map->height(), 5);
  EXPECT_EQ(map->tileSize(), Size(70, 78));

  for (const char* name : {"mono", "mono_b64", "mono_xml"}) {
    SCOPED_TRACE(name);
    const TileLayer* layer = map->layer(name);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width, 9);
    EXPECT_EQ(layer->height, 5);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(layer->gidAt(col, row), kBoard[row][col]) << "col " << col << " row " << row;
      }
    }
    // The raw value keeps the flip bit that gidAt strips, so the same cell reads as plain 4 in the
    // loop above.
    EXPECT_EQ(layer->rawGidAt(4, 0), 4u | kTileFlippedHorizontally);
    EXPECT_EQ(layer->gidAt(-1, 0), 0u);
    EXPECT_EQ(layer->gidAt(9, 0), 0u);
    EXPECT_EQ(layer->gidAt(0, 5), 0u);
  }
  // An unknown layer name gives 0, the same answer as an empty cell, so a caller can't tell the
  // two apart by this lookup.
  EXPECT_EQ(map->gidAt("mono", 8, 0), 1u);
  EXPECT_EQ(map->gidAt("nothing", 8, 0), 0u);

  // The compressed layer is left out with a log line; the rest of the map stands.
  EXPECT_EQ(map->layer("packed"), nullptr);
  EXPECT_NE(log.find("zlib"), std::string::npos) << log;
}

TEST(TileMap, TileSetsAndCellGeometry) {
  testing::internal::CaptureStderr();
  auto map = TileMap::load(fixture("tilemap_board.tmx"));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->tileSets().size(), 2u);

  // Flip bits must be masked off before the range lookup; with the flag left in, 6 would be a huge
  // number beyond both sets.
  const TileSet* board = map->tileSetFor(6 | kTileFlippedVertically);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->name, "board");
  EXPECT_EQ(board->imagePath, fixture("board.png"));
  EXPECT_EQ(board->tileRect(6), Rect(70, 78, 70, 78));  // 6th tile of 4 columns

  // The external tile set: image relative to its own file, margin and spacing applied.
  const TileSet* pieces = map->tileSetFor(9);
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->name, "pieces");
  EXPECT_EQ(pieces->imagePath, fixture("pieces/pieces.png"));
  // One tile plus 3 units of margin and spacing: 70 + 3 = 73 across and 78 + 3 = 81 down.
  EXPECT_EQ(pieces->tileRect(12), Rect(73, 81, 70, 78));
  EXPECT_EQ(map->tileSetFor(13), nullptr);
  EXPECT_EQ(map->tileSetFor(0), nullptr);

  // Row 0 is the top row: its cells lie highest in the y-up map space.
  EXPECT_EQ(map->cellOrigin(0, 4), Point(0, 0));
  // Row 0 has four rows beneath it, so the centre is at 560 + 35 = 595 across and 312 + 39 = 351
  // up.
  EXPECT_EQ(map->cellCentre(8, 0), Point(8 * 70 + 35, 4 * 78 + 39));
  EXPECT_EQ(map->mapSizeInUnits(), Size(630, 390));
}

TEST(TileMap, BadInputIsLoggedAndRefused) {
  struct Case {
    const char* text;
    const char* logPart;
  } cases[] = {
      {"<map", "not readable XML"},
      {"<tileset/>", "no <map>"},
      {"<map width='9' height='5'/>", "tile size"},
      {"<map width='2' height='1' tilewidth='8' tileheight='8' infinite='1'/>", "infinite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::internal::CaptureStderr();
    // The third argument is the name the log must show, since text parsed from memory has no file
    // of its own.
    auto map = TileMap::parse(c.text, "", "inline.tmx");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(map);
    EXPECT_NE(log.find("inline.tmx"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logPart), std::string::npos) << log;
  }

  testing::internal::CaptureStderr();
  EXPECT_FALSE(TileMap::load(fixture("no_such_map.tmx")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_map.tmx"), std::string::npos);

  // A short layer is padded with empty cells rather than read past its end.
  testing::internal::CaptureStderr();
  auto shortMap = TileMap::parse(
      "<map width='3' height='2' tilewidth='8' tileheight='8'>"
      "<layer name='l'><data encoding='csv'>1,2,3,4</data></layer></map>");
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(shortMap);
  // The four values fill row by row: 1, 2, 3 in row 0, then 4 and two padded zeros in row 1.
  EXPECT_EQ(shortMap->gidAt("l", 0, 1), 4u);
  EXPECT_EQ(shortMap->gidAt("l", 2, 1), 0u);
  EXPECT_NE(log.find("4 tiles instead of 6"), std::string::npos) << log;
}

}  // namespace
}  // namespace town
