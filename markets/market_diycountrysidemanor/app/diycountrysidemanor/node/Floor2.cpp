/*
 * Lays out floor 2 in the same way as floor 1: sky, a table of pictures, then nine drifting
 * clouds, with the walk and wall outlines in the same strip coordinates. It has no light beams, so
 * a row needs only a yes or no for swaying.
 */
#include "app/diycountrysidemanor/node/ManorFloor.h"

namespace town::diycountrysidemanor {

namespace {
struct Row {
  const char* name;
  Point at;
  int dz;
  Point anchor;
  float scale;
  bool sway;
};
constexpr Point kBL{0, 0};
}  // namespace

void Floor2::loadBgWall() {
  // Floor 2 may scroll to x 400, which shows strip left of its origin, so the sky starts at -1200
  // and ends at 8800.
  sky({-1200, 0}, Size(10000, 740));
  // 5_5 is anchored at its top centre, so it sways from the top; the other swaying rows pivot on
  // their bottom-left corner. 1_2 at -2 lies behind 1_1 at -1.
  const Row rows[] = {
      {"1_1", {-538.5f, -5.6f}, -1, kBL, 1.3f, false},    {"1_2", {-484.7f, -59.6f}, -2, kBL, 1.3f, true},
      {"2", {603.4f, -131.0f}, 0, kBL, 1.3f, false},      {"3", {2367.9f, -101.2f}, 0, kBL, 1.2f, false},
      {"4", {3609.4f, -84.4f}, 0, kBL, 1.1f, false},      {"5_1", {3608.6f, -81.5f}, 0, kBL, 1.1f, false},
      {"5_6", {3737.1f, -63.9f}, 100, kBL, 1.1f, false},  {"5_2", {3753.0f, 292.8f}, 0, kBL, 1.2f, true},
      {"5_3", {4096.3f, 299.4f}, 0, kBL, 1.2f, true},     {"5_4", {4716.3f, -69.3f}, 99, kBL, 1.2f, true},
      {"5_5", {4212.4f, 379.0f}, 100, {0.5f, 1}, 1.1f, true}, {"hanger1", {3683.0f, 516.1f}, 100, kBL, 1, false},
  };
  const std::string dir = "diycountrysidemanor/background/bg/floor2/";
  for (const Row& r : rows) {
    Sprite* s = pic(dir + r.name + ".png", r.at, r.dz, r.anchor, r.scale);
    if (s && r.sway) grassBreathe(s);
  }
  // Bottom-centre points in strip units; two lie left of the origin, in the part seen only when
  // scrolled past 0. At offset -1 the clouds stay behind the pictures at 0 and above.
  const Point clouds[] = {{-294, 563.4f},     {-479, 304.4f},     {3815.6f, 563.4f}, {4314.4f, 607.4f}, {4842.6f, 463.1f},
                          {5209.8f, 524.1f}, {5243.3f, 269.8f}, {4960.2f, 299.0f}, {4713.4f, 630.2f}};
  for (Point at : clouds)
    if (Sprite* s = pic(dir + "cloud1.png", at, -1, {0.5f, 0})) cloudFloat(s);
}

// Sixteen points from the front left corner, along the back, to the front right corner.
Polygon Floor2::getFloorEdgePos() {
  return {{61.84f, 6.71f},     {199.48f, 294.69f},  {395.08f, 301.08f},  {630.16f, 300.15f},
          {628.70f, 222.07f},  {764.76f, 222.13f},  {766.41f, 286.60f},  {2073.32f, 291.88f},
          {2096.43f, 213.39f}, {2528.02f, 210.25f}, {2542.52f, 289.53f}, {3598.76f, 296.76f},
          {3638.39f, 182.57f}, {3799.56f, 204.43f}, {4606.35f, 211.15f}, {4863.20f, 7.00f}};
}

// The second region is a step: up to y 456 from x 202 to 501, then up to 708 as far as x 638, so
// (300, 400) is inside and (300, 600) is not. The last region dips to about y 487 between x 2997
// and 3317.
std::vector<Polygon> Floor2::getWallEdgePos() {
  return {{{14.39f, 33.13f}, {11.70f, 710.37f}, {173.98f, 708.19f}, {183.49f, 300.37f}},
          {{202.26f, 315.06f},
           {199.18f, 456.28f},
           {501.17f, 456.92f},
           {501.09f, 707.39f},
           {638.53f, 708.91f},
           {636.80f, 314.87f}},
          {{751.50f, 308.19f}, {751.69f, 711.54f}, {920.70f, 711.70f}, {920.40f, 308.39f}},
          {{1511.47f, 308.24f}, {1511.75f, 701.47f}, {2123.91f, 696.49f}, {2123.61f, 306.91f}},
          {{2512.18f, 317.64f},
           {2511.53f, 704.10f},
           {2997.18f, 707.68f},
           {2997.56f, 486.03f},
           {3317.12f, 488.73f},
           {3316.45f, 705.55f},
           {3600.34f, 705.73f},
           {3602.17f, 314.63f}}};
}

}  // namespace town::diycountrysidemanor
