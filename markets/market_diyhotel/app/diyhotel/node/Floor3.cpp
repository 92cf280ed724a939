/*
 * Builds the third floor's scenery, floor first and walls second, and answers its floor outline
 * and wall areas. The floor pictures form a stack around an animated water picture, and the
 * elevator hall reuses the second floor's wall pictures. Scales written as 1 / n enlarge a picture
 * to the size its place needs, for example 1 / 0.8 to 1.25.
 */
#include "app/diyhotel/layer/MainLayer.h"
#include "app/diyhotel/node/HotelFloor.h"

namespace town::diyhotel {

namespace {
const std::string kBg = "diyhotel/background/";
}

void Floor3::loadNodes() {
  loadFloor();
  loadWall();
}

void Floor3::loadFloor() {
  if (Sprite* s = pic(kBg + "floor/3/1.png", {2656.7f, 197.1f}, -5)) s->setScale(1 / 0.7f);
  pic(kBg + "floor/3/2.png", {2667.6f, 172.8f}, 0);
  if (Sprite* s = pic(kBg + "floor/3/3.png", {2657.3f, 196.5f}, -3)) s->setScale(1 / 0.7f);
  // Depth -4 puts the water over 1.png at -5 and under 3.png at -3. The wave starts only when the
  // current layer is a MainLayer; otherwise the picture stays still.
  if (Sprite* water = pic(kBg + "floor/3/4.png", {2673.8f, 222.6f}, -4)) {
    water->setScale(1 / 0.8f);
    if (MainLayer* ml = layer()) ml->shaderWave(water, 0.02f, 3, 2, 0);
  }
}

void Floor3::loadWall() {
  const std::string w3 = kBg + "wall/3/", w2 = kBg + "wall/2/";
  pic(w3 + "2.png", {715.8f, -21.8f}, -10);
  if (Sprite* s = pic(w3 + "3.png", {842.5f, 271.0f}, -13)) s->setScale(1 / 0.9f);
  pic(w3 + "4.png", {2513.6f, 284.1f}, -4);
  pic(w3 + "5.png", {3837.1f - 20, -2.8f}, -10);
  if (Sprite* s = pic(w3 + "6.png", {2444.4f, 209.3f}, -120)) s->setScale(1 / 0.55f);
  // The elevator hall, in floor 2's pictures.
  pic(w2 + "4.png", {2057.9f, 228.8f}, 0);
  // The shared pictures have positions of their own here: 6.png stands at x 1875.8 and on floor 2
  // at 1866.8, so moving one floor's hall does not move the other's.
  pic(w2 + "3.png", {1956.6f, 273.0f}, -3);
  pic(w2 + "6.png", {1875.8f, -14.6f}, -10);
  pic(w2 + "8.png", {1876.6f, 578.6f}, -7000, true);
  pic(w2 + "11.png", {1875.8f, 208.9f}, 2008);
  pic(w3 + "7.png", {1973.8f, 476.2f}, 0);
}

// Between x 2512 and 3934 the back edge bows upwards, reaching y 402 near x 2841.
Polygon Floor3::getFloorEdgePos() {
  return {{51.82f, -1.11f},    {199.48f, 305.71f},  {761.18f, 301.20f},  {759.05f, 195.48f},  {853.63f, 192.99f},
          {925.92f, 464.89f},  {1860.29f, 463.42f}, {1857.17f, 8.28f},   {1965.18f, 8.23f},   {1976.38f, 262.67f},
          {2043.63f, 261.80f}, {2075.93f, 208.21f}, {2512.52f, 215.61f}, {2684.15f, 265.76f}, {2700.76f, 385.52f},
          {2840.73f, 401.78f}, {3024.94f, 389.40f}, {3183.99f, 319.63f}, {3358.73f, 231.39f}, {3624.88f, 205.36f},
          {3934.42f, 240.38f}, {4000.30f, 288.26f}, {4108.31f, 285.20f}, {4222.89f, 283.90f}, {4352.83f, 285.52f},
          {4467.75f, 8.13f}};
}

std::vector<Polygon> Floor3::getWallEdgePos() {
  return {{{202.45f, 312.10f}, {195.59f, 712.78f}, {782.38f, 715.73f}, {782.92f, 312.43f}},
          {{874.98f, 474.67f}, {873.49f, 714.17f}, {1866.56f, 713.38f}, {1873.56f, 477.43f}},
          {{2688.66f, 494.63f}, {2692.17f, 706.87f}, {3882.12f, 702.04f}, {3889.12f, 487.64f}},
          {{4019.25f, 312.20f}, {4021.06f, 711.36f}, {4353.57f, 710.18f}, {4355.98f, 316.70f}}};
}

}  // namespace town::diyhotel
