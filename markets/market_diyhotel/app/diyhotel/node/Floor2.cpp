/*
 * Builds the second floor's scenery in three passes (floor, walls, lights) and answers the floor
 * outline and wall areas. The passes share no data: depth offsets alone decide what covers what,
 * so a changed offset can hide a picture from another pass. Where a picture is scaled or dimmed, a
 * null result from pic is skipped first.
 */
#include "app/diyhotel/node/HotelFloor.h"

namespace town::diyhotel {

namespace {
const std::string kBg = "diyhotel/background/";
}

void Floor2::loadNodes() {
  loadFloor();
  loadWall();
  loadLight();
}

void Floor2::loadFloor() {
  if (Sprite* s = pic(kBg + "floor/2/1.png", {-95.5f, -18.5f}, -56)) s->setScale(1.1f);
  pic(kBg + "floor/2/2.png", {523.5f, 259.8f}, -15);
  if (Sprite* s = pic(kBg + "floor/2/5.png", {437.9f, -82.4f}, -15)) s->setScale(1.5f);
  pic(kBg + "floor/2/3.png", {4189.0f, -56.4f}, -3);
  if (Sprite* s = pic(kBg + "floor/2/4.png", {4194.8f, -67.2f}, -3)) s->setScale(1.23f);
}

void Floor2::loadWall() {
  const std::string w = kBg + "wall/2/";
  pic(w + "1.png", {485.1f, 247.2f}, -10);
  pic(w + "2.png", {985.0f, 246.2f}, -10);
  pic(w + "3.png", {1930.5f, 280.7f}, -10);
  pic(w + "3.png", {2584.7f, 280.1f}, -10);
  // The second copy hangs on the first, so its position and its order of -1 count within that
  // sprite. It is marked absolute to keep _limitZ out of a child's order.
  if (Sprite* s = pic(w + "4.png", {2057.9f, 239.5f}, -10)) pic(w + "4.png", {-0.1f, 51.0f}, -1, true, {0, 0}, s);
  pic(w + "5.png", {2719.4f, -56.0f}, -10);
  pic(w + "6.png", {1866.8f, -19.9f}, -10);
  if (Sprite* s = pic(w + "7.png", {-278.6f, 79.0f}, -400)) s->setScale(1 / 0.6f);
  // Absolute depth: with the default _limitZ of -11100 the walls at -10 land on -11110 and 11.png
  // on -9092, so this picture stays above them.
  pic(w + "8.png", {1867.3f, 573.8f}, -7000, true);
  pic(w + "9.png", {1964.3f + 2, 471.4f}, -8);
  pic(w + "10.png", {2629.2f + 2, 471.2f}, -8);
  pic(w + "11.png", {1867.8f, 204.1f}, 2008);
}

void Floor2::loadLight() {
  if (Sprite* s = pic(kBg + "light/2/1.png", {-171.8f, -73.3f}, 0)) {
    s->setOpacity(150);
    s->setScale(1.15f);
  }
  if (Sprite* s = pic(kBg + "light/2/2.png", {3660.8f, -26.6f}, 0)) s->setOpacity(150);
}

Polygon Floor2::getFloorEdgePos() {
  return {{30.44f, 10.99f},    {130.21f, 207.03f},  {448.84f, 209.71f},  {456.78f, 175.14f},  {534.51f, 175.85f},
          {568.20f, 312.70f},  {948.32f, 315.05f},  {944.78f, 172.58f},  {1045.10f, 172.86f}, {1074.31f, 338.90f},
          {1855.30f, 338.71f}, {1847.70f, 11.79f},  {1956.26f, 13.34f},  {1967.93f, 246.04f}, {2056.70f, 246.49f},
          {2092.73f, 210.09f}, {2586.73f, 210.83f}, {2618.01f, 259.51f}, {2710.09f, 260.81f}, {2734.28f, 145.69f},
          {2807.06f, 149.71f}, {2803.19f, 275.83f}, {4042.06f, 275.59f}, {4133.22f, 275.22f}, {4425.85f, 282.36f},
          {4479.06f, 9.56f}};
}

// The areas leave gaps. Nothing between x 1866 and 2797, for instance, belongs to a wall area.
std::vector<Polygon> Floor2::getWallEdgePos() {
  return {{{538.23f, 332.10f}, {534.67f, 712.45f}, {973.37f, 712.85f}, {979.68f, 331.63f}},
          {{1052.30f, 343.71f}, {1049.50f, 720.51f}, {1862.43f, 712.70f}, {1866.04f, 344.28f}},
          {{2797.05f, 286.13f}, {2797.00f, 712.90f}, {4057.14f, 710.61f}, {4058.90f, 286}}};
}

}  // namespace town::diyhotel
