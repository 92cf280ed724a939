/*
 * Builds floor 3's backdrop and gives the outlines of its floor and walls. Sprites are placed once
 * at fixed strip positions, most depths being offsets from _limitZ, and nothing here moves or is
 * updated later.
 */
#include "app/diyvilla/node/VillaFloor.h"

namespace town::diyvilla {

void Floor3::loadNodes() {
  const int L = _limitZ;
  // The tiles are anchored at their bottom left, so doubling the width stretches them to the right
  // only; their left edges stay 100 units apart, from 0 to 3600.
  for (int i = 1; i <= 37; ++i)
    if (Sprite* s = pic("diyvilla/background/3/sky.png", {100 * float(i - 1), 0}, L - 150, {0, 0})) s->setScaleX(2);
  pic("diyvilla/background/3/screen1/other1.png", {2848.4f, 167.2f}, L - 100);
  if (Sprite* s = pic("diyvilla/background/3/screen1/other2.png", {3308.3f, 361.7f}, L)) s->setScaleY(1.5f);
  elevatorShaft(2);
  // Placed by screens 2 and 3 alike.
  for (int k = 0; k < 2; ++k) {
    // Both passes use the same positions, so two copies lie on each other and half-transparent
    // pixels come out denser than with one.
    pic("diyvilla/background/3/screen2/frame1.png", {3788.2f, 402.5f}, L - 30);
    if (Sprite* s = pic("diyvilla/background/3/screen2/frame2.png", {3784.0f, 739.9f}, L)) s->setScaleY(1.5f);
  }
  for (int i = 1; i <= 5; ++i) pic("diyvilla/background/line.png", {3860.7f + 162.5f * float(i - 1), 321.6f}, L - 30);
  if (Sprite* s = pic("diyvilla/background/line.png", {4927.5f, 321.9f}, L - 30)) s->setScaleX(0.5f);
  for (int i = 1; i <= 5; ++i) pic("diyvilla/background/line.png", {5030.2f + 161 * float(i - 1), 344}, L - 30);
  if (Sprite* s = pic("diyvilla/background/line1.png", {5836.4f, 168.1f}, L - 30)) {
    s->setRotation(-25);
    s->setFlippedX(true);
  }
  pic("diyvilla/static/platform/1.png", {5666.8f, 107.9f}, L - 30, {0.5f, 0});
  // This depth is absolute, so unlike its neighbour above it doesn't follow _limitZ.
  pic("diyvilla/static/platform/2.png", {5703.5f, 91.7f}, -864, {0.5f, 0});
  const int clouds[] = {7, 6, 7, 5, 5, 5};
  const Point at[] = {{279.2f, 301.3f}, {1977.9f, 528.8f}, {2436.7f, 189.7f}, {567.4f, 523.2f}, {1622.2f, 283.1f}, {3004.4f, 543.9f}};
  for (int i = 0; i < 6; ++i) pic("diyvilla/background/cloud" + std::to_string(clouds[i]) + ".png", at[i], L - 110);
}

// Near the right end the outline turns back from x 5744.86 to 5502.42 and drops to y 74.8. That
// leaves out the block between y 74.8 and 174.95, where the platform at (5666.8, 107.9) stands.
Polygon Floor3::getFloorEdgePos() {
  return {{3342.21f, 15.00f},  {3347.15f, 246.72f}, {3730.48f, 247.27f}, {3736.39f, 202.72f},
          {3828.67f, 205.64f}, {3813.31f, 293.48f}, {4923.37f, 293.16f}, {4950.38f, 104.77f},
          {5058.84f, 106.42f}, {5017.09f, 311.91f}, {5744.86f, 311.91f}, {5744.86f, 174.95f},
          {5502.42f, 174.95f}, {5502.42f, 74.80f},  {5841.4f, 74.8f},    {5885.61f, 12.91f}};
}

std::vector<Polygon> Floor3::getWallEdgePos() {
  return {{{3818.94f, 341.04f}, {3816.92f, 716.31f}, {4917.18f, 711.89f}, {4918.70f, 342.30f}},
          {{5011.72f, 366.44f}, {5009.48f, 712.44f}, {5738.34f, 711.08f}, {5742.55f, 364.57f}}};
}

}  // namespace town::diyvilla
