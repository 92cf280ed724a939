/*
 * Builds the upper floor's scenery out of literal rows that give a picture's place, depth, anchor
 * and scale. loadNodes reads the night setting once and passes it with the rows to addRow, which
 * makes a sprite and hangs it on the strip that LifeTool hands out. Day and night share one table,
 * so a change of the setting shows after the next load. The floor edge is separate fixed data and
 * does not follow changes to the rows.
 */
#include "app/hospital/node/Floor2.h"

#include <string>

#include "app/hospital/node/Floor1.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {

// Rows are filled by position, so the field order is part of the format: to set nightPicture a row
// has to spell out the seven defaults before it, from ax to tileH. A tileW of 0 means a plain
// sprite, and a positive one needs tileH as well.
struct Row {
  const char* picture;
  float x, y;
  int z;
  float ax = 0.5f, ay = 0.5f;
  float sx = 1, sy = 1;
  float rotation = 0;
  float tileW = 0, tileH = 0;
  const char* nightPicture = nullptr;  // shown instead by night
  bool nightOnly = false;
};

// Gives null for a night-only row by day, so a caller that hangs something on the result has to
// test it. The plain pointer stays valid because the strip holds the sprite as its child.
Sprite* addRow(Node* strip, const Row& r, bool night) {
  if (r.nightOnly && !night) return nullptr;
  std::string pic = night && r.nightPicture ? r.nightPicture : r.picture;
  SpritePtr s = r.tileW > 0 ? U.loadSpriteTile(pic, Size(r.tileW, r.tileH)) : Sprite::create(pic);
  s->setAnchorPoint(Point(r.ax, r.ay));
  s->setScaleX(r.sx);
  s->setScaleY(r.sy);
  s->setRotation(r.rotation);
  s->setPosition(r.x, r.y);
  strip->addChild(s, r.z);
  return s.get();
}

constexpr const char* kWallTile = "hospital/2/background/2/wall_1.png";
constexpr const char* kDentWall = "hospital/2/background/3/wall.png";
constexpr const char* kTop3 = "hospital/2/background/3/top.png";
constexpr const char* kFlag = "hospital/2/background/4/flag.png";
constexpr float kDentScale = 1 / 0.97f;

}  // namespace

Value Floor2::getBufferInfo() { return hospitalBufferInfo(); }

void Floor2::loadNodes() {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  bool night = globals.IS_MARKET_NIGHT();
  // Ward.
  addRow(strip, {"hospital/2/background/1/wall_left.png", -71.5f, 280, -7900}, night);
  addRow(strip, {"hospital/2/background/1/win_left.png", 28.5f, 444, -7800, 0.5f, 0.5f, 1, 1, 0, 0, 0,
                 "hospital/2/background/1/win_left_night.png"},
         night);
  addRow(strip, {"hospital/2/background/1/wall1.png", 588.5f, 517.6f, -7900}, night);
  addRow(strip, {"hospital/2/background/1/wall2.png", 913.1f, 517.6f, -7900}, night);
  addRow(strip, {"hospital/2/background/1/floor.png", -244.4f, 401.5f, -8000, 0, 1, 1.45f, 1.45f}, night);
  // Anchored at the top right corner and laid from right to left: i = 1 ends at x 1139.7 and i = 5
  // at x -1100.3, in steps of 560.
  for (int i = 1; i <= 5; ++i)
    addRow(strip, {"hospital/2/background/1/top.png", 1699.7f - 560 * float(i), 738, -7800, 1, 1}, night);
  addRow(strip, {"hospital/2/background/1/icon.png", 1066.6f, 541.1f, -1800}, night);
  // Reception.
  if (Sprite* wall = addRow(strip, {"hospital/2/background/2/2.png", 1121.7f, 341, -7900}, night)) {
    // The position is in the wall picture's own space, so this piece follows the wall if its row
    // is moved.
    auto top = Sprite::create("hospital/2/background/2/2_1.png");
    top->p(166.0f, 590)->to(wall, 1);
  }
  for (const char* w : {"hospital/2/background/2/window_1.png", "hospital/2/background/2/window_2.png",
                        "hospital/2/background/2/window_3.png"})
    addRow(strip, {w, 1745.1f, 573.2f, -7000}, night);
  // The pink wall tiles hang from their top left corner. Two run from y 720 down to 303, over x
  // 1204 to 2104 and 2470 to 3070; the third covers x 2080 to 2480 from y 1020 down to 603. What
  // stays open is x 2104 to 2470 below 603, so moving one tile changes the opening.
  const Row rows[] = {
      {"hospital/2/background/2/window_night.png", 1745.1f, 573.2f, -7000, 0.5f, 0.5f, 1, 1, 0, 0, 0,
       nullptr, true},
      {"hospital/2/static/toothwindow_night.png", 3665.7f, 590, -5000, 0.5f, 0.5f, 1, 1, 0, 0, 0, nullptr,
       true},
      {"hospital/2/background/2/floor_1.png", 1078.3f, -26, -8002, 0, 0},
      {"hospital/2/background/2/floor_2.png", 1926.4f, -30.1f, -8002, 0, 0},
      {"hospital/2/background/2/floor_3.png", 2948, 0, -8100, 0, 0, 6, 1},
      // The pink wall in three tiles, leaving the gap where the elevator stands.
      {kWallTile, 1204, 720, -8000, 0, 1, 1, 1, 0, 900, 417},
      {kWallTile, 2470, 720, -8000, 0, 1, 1, 1, 0, 600, 417},
      {kWallTile, 2080, 1020, -8000, 0, 1, 1, 1, 0, 400, 417},
      {"hospital/2/background/2/3.png", 1986.9f, 280, -8000, 0.5f, 0},
      // Dentistry.
      {kDentWall, 2824.6f, 692, -7999, 0, 1, kDentScale, kDentScale},
      {kDentWall, 3337.9f, 692, -7999, 0, 1, kDentScale, kDentScale},
      {"hospital/2/background/3/wall3.png", 2640.1f, 753, -7998, 0, 1},
      {"hospital/2/background/3/wall4.png", 3849.5f, 753, -7000, 0, 1},
      {kTop3, 2754.7f, 740, -3000, 0, 1},
      {kTop3, 3101.5f, 740, -3000, 0, 1},
      {"hospital/2/background/3/floor1.png", 2726, 302, -7999, 0, 1},
      {"hospital/2/background/3/floor2.png", 3376, 302, -7999, 0, 1},
      {"hospital/2/background/3/shadow.png", 2750, 95, -8000, 0, 0.5f, 1.4f, 1.4f},
      // Paediatrics.
      {kTop3, 3966.6f, 740, -1999, 0, 1},
      {"hospital/2/background/4/floor.png", 4400, 30, -8000, 0.5f, 0, 1.25f, 1.25f},
      {"hospital/2/background/4/floor2.png", 4539.3f, -76, -8000, 0.5f, 0, 1.156f, 1.156f},
      {"hospital/2/background/4/floor1.png", 4992.8f, -1.7f, -7998, 0.5f, 0, 1, 1.05f},
      {"hospital/2/background/4/wall.png", 4327.7f, 299, -8000, 0.5f, 0},
      {"hospital/2/background/4/wall1.png", 4930.5f, 105, -2000, 0.5f, 0},
      {kFlag, 4561.6f, 529, -2000, 0.5f, 0, 0.8f, 0.8f, -10},
      {kFlag, 4678.8f, 536, -2000, 0.5f, 0, -0.8f, 0.8f, 20},
      {"hospital/2/background/4/icon.png", 4092, 541.1f, -3000},
      // CT room.
      {"hospital/2/background/5/floor.png", 5437.0f, -120, -8001, 0.5f, 0, 1.4f, 1.4f},
      {"hospital/2/background/5/wall1.png", 5174, 332, -8000, 0.5f, 0},
      {"hospital/2/background/5/wall2.png", 5648.2f, 216, -8001, 0.5f, 0},
  };
  for (const Row& r : rows) addRow(strip, r, night);
}

// The points run in order along the edge from left to right, and two with nearly the same x make
// an upright step: at x 233 the edge drops from 297 to 142 and stays there until 529.
Polygon Floor2::getFloorEdgePos() {
  return {{7, 10},        {50, 165},     {110, 296},    {233, 297},    {233, 142},   {529, 142},
          {530, 286},     {665, 285},    {665, 135},    {947, 135},    {946, 276},   {1028.1f, 276},
          {1028.1f, 116}, {1615, 116},   {1616, 211},   {2008, 210},   {2059, 266},  {2476, 266},
          {2684, 84},     {2863, 133},   {2859, 229},   {3141, 226},   {3181, 172},  {3249, 106},
          {3328, 165},    {3778, 151},   {3866, 96},    {4086, 96},    {4130, 189},  {4501, 189},
          {4570, 107},    {4869, 110},   {4869, 70},    {5659, 68},    {5651, 18}};
}

}  // namespace town::hospital
