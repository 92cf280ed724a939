/*
 * Builds floor 1's backdrop from sprites at fixed strip positions and gives the outlines of its
 * floor and walls. loadNodes derives its depths from _limitZ, from L - 110 for the back panels to
 * L for the upper frame, so the layers keep their order if that base moves.
 */
#include "app/diyvilla/node/VillaFloor.h"

namespace town::diyvilla {

void Floor1::loadNodes() {
  const int L = _limitZ;
  // The panels step by 637 x 1.15 = 732.55 units and start at 0, 732.55 and 1465.1. The step uses
  // the same factor as the scale below, so change both together.
  for (int i = 1; i <= 3; ++i)
    if (Sprite* s = pic("diyvilla/background/1/bg" + std::to_string(i) + ".png", {637 * 1.15f * float(i - 1), 0}, L - 110, {0, 0}))
      s->setScale(1.15f);
  if (Sprite* s = pic("diyvilla/background/line1.png", {2266.8f, 182.6f}, L - 30)) s->setRotation(27);
  // Eight pieces step by 161 from 2435.8 to 3562.8; the ninth has its own x, 3684, and half the
  // width.
  for (int i = 1; i <= 9; ++i) {
    Sprite* s = pic("diyvilla/background/line.png", {i == 9 ? 3684 : 2435.8f + 161 * float(i - 1), 356.9f}, L - 30);
    if (s && i == 9) s->setScaleX(0.5f);
  }
  pic("diyvilla/background/1/screen2/stairs.png", {3821.6f, 110.4f}, L - 30);
  const float xs[] = {3979.4f, 4369.1f, 4758.0f};
  for (int i = 1; i <= 3; ++i) pic("diyvilla/background/1/screen2/" + std::to_string(i) + ".png", {xs[i - 1], 528}, L - 30);
  pic("diyvilla/background/1/screen3/stairs.png", {5037.2f, 100.7f}, L - 30);
  pic("diyvilla/background/1/screen3/cabinet.png", {5811.6f, 368.4f}, L - 30);
  pic("diyvilla/background/1/screen3/frame1.png", {4994.4f, 403}, L - 30);
  pic("diyvilla/background/1/screen3/frame2.png", {5001.3f, 691.4f}, L);
}

Polygon Floor1::getFloorEdgePos() {
  return {{2231.17f, 7.93f},   {2367.09f, 319.14f}, {3401.03f, 325.03f}, {3401.03f, 249.86f}, {3752.03f, 250.40f},
          {3815.69f, 290.52f}, {4920.33f, 293.81f}, {4935.80f, 138.87f}, {4999.89f, 138.89f}, {5081.42f, 139.87f},
          {5051.19f, 291.24f}, {5706.41f, 291.44f}, {5819.65f, 22.66f}};
}

// Four separate areas: between x 3342 and 3812, for one, there is no wall.
std::vector<Polygon> Floor1::getWallEdgePos() {
  return {{{2208.08f, 98.19f}, {2207.34f, 710.88f}, {2348.73f, 711.15f}, {2353.01f, 370.38f}},
          {{2355.76f, 369.19f}, {2355.76f, 713.86f}, {3341.96f, 715.74f}, {3340.40f, 369.19f}},
          {{3812.3f, 339.7f}, {3813.7f, 709.7f}, {4938.4f, 713.3f}, {4950.0f, 338.5f}},
          {{5045.53f, 322.35f}, {5042.74f, 711.71f}, {5720.23f, 712.43f}, {5720.80f, 321.60f}}};
}

}  // namespace town::diyvilla
