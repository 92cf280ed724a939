/*
 * Lays out floor 1 from a table of pictures and gives its walkable floor and wall regions in the
 * same strip coordinates. Each row is placed by pic() at a depth relative to `_limitZ`, and its
 * motion then decides which idle animation starts. The outlines are separate hand-set data, so
 * moving a picture doesn't move the edge that belongs to it.
 */
#include "app/diycountrysidemanor/node/ManorFloor.h"
#include "engine/director.h"
#include "host/services/globals.h"

namespace town::diycountrysidemanor {

namespace {
enum class Motion { None, Sway, Light };
// One picture: file name without extension, position, depth offset from `_limitZ`, anchor, scale
// and idle motion.
struct Row {
  const char* name;
  Point at;
  int dz;
  Point anchor;
  float scale;
  Motion motion;
};
// The anchor is also the point a picture turns, scales and skews about, so changing it changes
// both placement and motion.
constexpr Point kBL{0, 0}, kTL{0, 1}, kBC{0.5f, 0};
}  // namespace

void Floor1::loadBgWall() {
  // The sky is 7000 wide, so it reaches 430 units past the 6570 the floor scrolls over.
  sky({0, 0}, Size(7000, 740));
  // Higher offsets draw in front: with a base of -11100, -100 gives -11200 and 10000 gives -1100.
  // The flowers at -94 stand between 8_2 at -95 and 8_1 at -1, and window1_2 at 0 covers window1_3
  // to window1_5 at -1. The light rows hang from their top-left corner, which stays put while they
  // turn and grow.
  const Row rows[] = {
      {"1", {0, 0}, -100, kBL, 1, Motion::None},
      {"light1", {-31.5f, 780.9f}, -100, kTL, 1, Motion::Light},
      {"light2", {-44.2f, 604.7f}, -100, kTL, 1, Motion::Light},
      {"light3", {363.2f, 750.7f}, -100, kTL, 1, Motion::Light},
      {"light4", {437.5f, 754.3f}, -100, kTL, 1, Motion::Light},
      {"2", {-128.3f, -57.0f}, 10000, kBL, 1, Motion::Sway},
      {"3", {374.3f, 123.1f}, 1, kBL, 1, Motion::None},
      {"hanger1", {1054.0f, 510.2f}, 100, kBL, 1, Motion::None},
      {"hanger1", {1644.6f, 530.8f}, 100, kBL, 1, Motion::None},
      {"4", {584.8f, -9.4f}, 0, kBL, 1.03f, Motion::None},
      {"5", {1590.4f, -31.1f}, 0, kBL, 1.04f, Motion::None},
      {"window1_2", {1975.2f, 324.3f}, 0, kBL, 1.04f, Motion::None},
      {"window1_3", {1975.2f, 330.3f}, -1, kBL, 1.04f, Motion::None},
      {"window1_4", {2230, 368.7f}, -1, kBC, 1.04f, Motion::Sway},
      {"window1_5", {2700.1f, 368.4f}, -1, kBC, 1.04f, Motion::Sway},
      {"6", {3523.1f, -12.9f}, 0, kBL, 1, Motion::None},
      {"7", {5312.9f, -18.2f}, 0, kBL, 1, Motion::None},
      {"8_2", {5423.9f, -24.2f}, -95, kBL, 1.04f, Motion::None},
      {"8_3", {5423.9f, -24.2f}, -94, kBL, 1.04f, Motion::None},
      {"flower1", {5560.8f, 330.6f}, -94, kBC, 1.04f, Motion::Sway},
      {"flower2", {6054.4f, 331.2f}, -94, kBC, 1.04f, Motion::Sway},
      {"flower3", {6300.6f, 314.5f}, -94, kBC, 1.04f, Motion::Sway},
      {"flower4", {6413.8f, 241.4f}, -94, kBC, 1.04f, Motion::Sway},
      {"flower5", {6639.5f, 16.7f}, -94, kBC, 1.04f, Motion::Sway},
      {"8_1", {5428.9f, -24.2f}, -1, kBL, 1.04f, Motion::None},
      {"window2_2", {3768.1f, 297.8f}, 0, kBL, 1.04f, Motion::None},
      {"window2_3", {3778.0f, 298.8f}, -1, kBL, 1.04f, Motion::None},
      {"window2_4", {4107.8f, 395.0f}, -1, kBC, 1.04f, Motion::Sway},
  };
  for (const Row& r : rows) {
    Sprite* s = pic(std::string("diycountrysidemanor/background/bg/floor1/") + r.name + ".png", r.at, r.dz, r.anchor,
                    r.scale);
    // A picture that was not made is skipped, and the rest of the floor still loads.
    if (!s) continue;
    if (r.motion == Motion::Sway) grassBreathe(s);
    if (r.motion == Motion::Light) lightMove(s);
  }
}

// Must agree with MainLayer::bgMoveLimit(1), including the fallback to scale 1. A screen width of
// 1280 at scale 0.5 gives 1280 - 3285 = -2005.
std::optional<FloorBackdrop::MoveRect> Floor1::getLimitMoveRect() {
  float s = float(globals.MARKET_BG_SCALE2());
  return MoveRect{0, V.fullSize.width - 6570 * (s > 0 ? s : 1)};
}

// Runs from the front left corner along the back to the front right corner; the front edge is the
// line joining the last point to the first. The back lies near y 300 and drops where less floor is
// open, as to about 125 between x 415 and 974.
Polygon Floor1::getFloorEdgePos() {
  return {{11.44f, 10.99f},    {171.69f, 319.26f},  {396.76f, 319.70f},  {414.66f, 123.04f},  {974.17f, 127.44f},
          {1148.00f, 162.36f}, {1182.11f, 314.60f}, {1624.03f, 316.68f}, {1619.90f, 220.12f}, {1777.60f, 218.67f},
          {1780.80f, 324.47f}, {3248.46f, 323.85f}, {3245.46f, 241.37f}, {3644.42f, 240.31f}, {3647.81f, 314.37f},
          {5291.30f, 305.27f}, {5310.85f, 219.59f}, {5474.05f, 219.45f}, {5469.51f, 300.70f}, {6217.83f, 293.77f},
          {6460.25f, 7.14f}};
}

// Five separate regions, each a closed outline. The last has eight corners because its middle,
// from x 4655 to 4990, reaches only y 485: (4800, 400) is inside and (4800, 600) is not.
std::vector<Polygon> Floor1::getWallEdgePos() {
  return {{{1187.46f, 343.79f}, {1186.22f, 566.97f}, {1637.99f, 566.22f}, {1640.96f, 343.11f}},
          {{1782.33f, 331.82f}, {1780.02f, 710.19f}, {1969.33f, 711.76f}, {1967.49f, 335.10f}},
          {{2943.39f, 341.06f}, {2942.67f, 710.65f}, {3280.92f, 715.52f}, {3280.32f, 335.77f}},
          {{3635.97f, 333.54f}, {3634.94f, 711.53f}, {3760.99f, 711.99f}, {3762.58f, 334.62f}},
          {{4461.31f, 341.61f},
           {4461.23f, 699.15f},
           {4654.37f, 700.03f},
           {4655.08f, 484.71f},
           {4990.67f, 485.23f},
           {4990.10f, 708.04f},
           {5301.25f, 707.53f},
           {5301.94f, 341.97f}}};
}

}  // namespace town::diycountrysidemanor
