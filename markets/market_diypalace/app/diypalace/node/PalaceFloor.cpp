/*
 * Lays out the backdrop of the two palace floors and supplies their floor and wall outlines. The
 * constructor step reads the depth limit from the current layer, and loadNodes then places nearly
 * all pictures at offsets from it, so ctor has to run first. Results of pic are tested for null
 * before they are changed, or passed to helpers that test them. The outlines are fixed tables on
 * the same long strip as the pictures, so moving a wall or pillar means changing the matching
 * points too.
 */
#include "app/diypalace/node/PalaceFloor.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/shader.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/tools/table.h"

namespace town::diypalace {

void PalaceFloor::ctor(const Value& params) {
  FloorBackdrop::ctor(params);
  // When the current layer is of another type, _limitZ keeps the value it had.
  if (auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer())) _limitZ = l->_limitZor;
}

// ---------------- Ground floor ----------------

void Floor1::turnDish(Sprite* dish) {
  if (!dish) return;
  // The turning part is a child of the dish and so inherits its vertical squash of 0.37. It looks
  // like a flat plate spinning; rotating the dish itself would tip the whole ellipse.
  auto copy = Sprite::create("diypalace/background/screen2/7.png");
  copy->setPosition(dish->getContentSize().width / 2, dish->getContentSize().height / 2);
  copy->to(dish, 1);
  // A relative turn of one full circle in 10 s ends where it began, so the repeat shows no jump.
  copy->runAction(act::repeatForever(act::rotateBy(10, -360)));
}

void Floor1::loadNodes() {
  const int L = _limitZ;
  const std::string bg = "diypalace/background/";
  // The step of 1177.6 is 1024 times the scale of 1.15, so pictures 1024 wide meet edge to edge at
  // 0, 1177.6, 2355.2 and 3532.8. Step and scale must be changed together.
  for (int i = 1; i <= 4; ++i)
    if (Sprite* s = pic(bg + "bg/" + std::to_string(i) + ".png", {float(i - 1) * 1024 * 1.15f, 0}, L - 9999, {0, 0}))
      s->setScale(1.15f);
  // Undersea plaza.
  if (Sprite* s = pic(bg + "screen1/4.png", {582.5f, -137}, L - 100, {0.5f, 0})) s->setScale(1.25f);
  pic(bg + "screen1/5.png", {1350, 133.5f}, L - 99);
  // This picture and the next have the fixed depth -100 and do not follow _limitZ.
  pic(bg + "screen1/1.png", {67.4f, 93.1f}, -100);
  pic(bg + "screen1/2.png", {1059.2f, 58.8f}, -100);
  pic(bg + "screen1/6.png", {1299.2f, 279.6f}, L - 999);
  pic(bg + "screen1/7.png", {1418.6f, 279.1f}, L - 500);
  pic(bg + "screen1/3.png", {142, 476.5f}, L - 120);
  // The right-hand piece is the left one mirrored, as with the pillars and lines further on.
  if (Sprite* s = pic(bg + "screen1/3.png", {1020, 476.5f}, L - 120)) s->setFlippedX(true);
  // Front hall.
  pic(bg + "line.png", {1647.0f, 39.8f}, L - 91);
  pic(bg + "screen2/wall1.png", {1910.5f, 455}, L - 90);
  pic(bg + "screen2/wall2.png", {2657.5f, 455}, L - 90);
  pic(bg + "screen2/8.png", {2312.0f, 155.7f}, L - 95);
  // At L + 25 the dish is drawn above the other pictures of this hall, which lie at L - 90 and
  // below.
  if (Sprite* dish = pic(bg + "screen2/7.png", {2312.8f, 166.5f}, L + 25)) {
    dish->setScaleY(0.37f);
    turnDish(dish);
  }
  pic(bg + "line.png", {2917.1f, 8.9f}, L - 91);
  pic(bg + "screen2/12.png", {3304.8f, 428.6f}, L - 95);
  pic(bg + "screen2/11.png", {3282.8f, 130.9f}, L - 94);
  // Banquet hall.
  pic(bg + "line.png", {3616.7f, 158.5f}, L - 91);
  pic(bg + "pillar.png", {3635.0f, 499}, L - 85);
  pic(bg + "screen3/1.png", {3988, 508}, L - 88);
  pic(bg + "screen3/2.png", {4627.5f, 508}, L - 88);
  // Closes the hall on the right, mirroring the pillar at x 3635.
  if (Sprite* s = pic(bg + "pillar.png", {4955, 495}, L - 85)) s->setFlippedX(true);
  if (Sprite* s = pic(bg + "line.png", {4980.7f, 104.2f}, L - 91)) s->setFlippedX(true);
  // Temple.
  pic(bg + "screen4/1.png", {5419, 521}, L - 90);
  pic(bg + "screen4/2.png", {6317.5f, 521}, L - 90);
  pic(bg + "wall.png", {6794.9f, 398.5f}, L - 80);
  // Bathroom.
  pic(bg + "screen5/line1.png", {7275, 339.5f}, L - 90);
  pic(bg + "screen5/line2.png", {7871.5f, 168}, L - 90);
  if (Sprite* s = pic(bg + "pillar.png", {7748.0f, 521.2f}, L - 85)) s->setScale(0.95f);
  pic(bg + "screen5/window.png", {7859.4f, 384.7f}, L - 85);
}

Polygon Floor1::getFloorEdgePos() {
  // The points follow the back edge from left to right, and the closing line from the last point
  // to the first runs along the bottom. Their order matters: a swapped pair would make the outline
  // cross itself.
  return {{20.00f, 10.00f},     {86.87f, 221.03f},   {193.68f, 276.94f},  {269.07f, 327.96f},  {413.78f, 334.24f},
          {584.73f, 366.86f},   {752.61f, 329.85f},  {897.17f, 329.67f},  {1045.54f, 251.32f}, {1405.96f, 140.87f},
          {1715.28f, 144.23f},  {1799.13f, 230.77f}, {1950.89f, 298.46f}, {2123.84f, 326.75f}, {2534.58f, 326.09f},
          {2782.35f, 255.92f},  {2939.66f, 128.66f}, {3133.74f, 141.38f}, {3314.21f, 158.17f}, {3642.37f, 245.80f},
          {4093.46f, 258.60f},  {4322.96f, 316.35f}, {4509.24f, 270.54f}, {4893.13f, 267.45f}, {4956.58f, 240.73f},
          {5024.17f, 277.53f},  {5024.93f, 304.64f}, {5667.61f, 301.68f}, {6530.63f, 297.20f}, {6532.28f, 234.95f},
          {6727.76f, 236.71f},  {6732.21f, 185.84f}, {6841.87f, 191.87f}, {6833.54f, 308.67f}, {7699.41f, 310.80f},
          {7733.37f, 270.00f},  {7782.54f, 271.69f}, {7837.48f, 155.49f}, {7901.59f, 5.92f}};
}

std::vector<Polygon> Floor1::getWallEdgePos() {
  // Each stretch of wall is a polygon of its own, so the gaps between them belong to no wall, such
  // as x 4071.75 to 4544.22 in the banquet hall.
  return {
      {{1979.51f, 349.35f}, {1973.85f, 514.40f}, {1913.36f, 553.27f}, {1942.84f, 592.96f}, {2081.71f, 613.74f},
       {2509.18f, 617.26f}, {2691.72f, 589.57f}, {2700.08f, 342.37f}, {2487.26f, 371.80f}, {2150.88f, 371.24f}},
      {{3670.47f, 311.03f}, {3661.94f, 720.33f}, {4071.75f, 718.89f}, {4071.56f, 311.60f}},
      {{4544.22f, 307.02f}, {4544.44f, 719.13f}, {4924.28f, 719.04f}, {4924.19f, 311.81f}},
      {{5152.39f, 338.62f}, {5152.34f, 564.90f}, {5234.21f, 634.45f}, {5371.62f, 633.45f}, {5453.09f, 560.46f},
       {5452.83f, 340.73f}},
      {{5542.90f, 336.94f}, {5535.51f, 550.96f}, {5639.84f, 637.18f}, {5763.81f, 657.99f}, {5904.39f, 637.43f},
       {6013.80f, 552.91f}, {6014.73f, 338.24f}},
      {{6100.45f, 339.03f}, {6095.58f, 561.13f}, {6168.82f, 629.57f}, {6262.76f, 644.57f}, {6331.64f, 625.15f},
       {6395.80f, 565.68f}, {6396.62f, 337.53f}},
      {{6808.17f, 352.12f}, {6806.75f, 717.66f}, {7685.02f, 718.74f}, {7687.11f, 350.76f}},
  };
}

std::optional<FloorBackdrop::MoveRect> Floor1::getLimitMoveRect() {
  float s = float(globals.MARKET_BG_SCALE2());
  if (s <= 0) s = 1;
  // The second value is where the strip's right end meets the screen's right edge. With scale 1
  // and a full width of 1000 the pair is -3050 and -6940.
  return MoveRect{-kUpperLeft * s, V.fullSize.width - 7940 * s};
}

// ---------------- Upper floor ----------------

void Floor2::cloudBreathAction(Node* cloud) {
  if (!cloud) return;
  // A draw of 20 gives 2 s to stretch and 1.6 s to return to normal size.
  float t = float(RD.num(15, 25)) / 10;
  cloud->runAction(act::repeatForever(act::sequence({act::ease(act::scaleTo(t, 1.05f, 0.95f), "sineInOut"),
                                                     act::ease(act::scaleTo(0.8 * t, 1, 1), "sineInOut")})));
  float t2 = float(RD.num(50, 80)) / 10;
  // The sign is drawn separately, so some clouds set off to the left and others to the right.
  float d = float(RD.num(30, 60)) * (RD.num(0, 1) == 0 ? -1.0f : 1.0f);
  // Runs beside the scaling, as the two change different properties. Equal moves out and back
  // bring the cloud to its start, so it does not wander off over time.
  cloud->runAction(act::repeatForever(act::sequence({act::ease(act::moveBy(t2, Point(d, 0)), "sineInOut"),
                                                     act::ease(act::moveBy(t2, Point(-d, 0)), "sineInOut")})));
}

void Floor2::cloudSwing(Node* cloud) {
  if (!cloud) return;
  float d = float(RD.num(500, 1000)) * (RD.num(0, 1) == 0 ? -1.0f : 1.0f);
  float t = float(RD.num(15, 20));
  // The start is read once and both targets are fixed around it. The first leg covers d and later
  // ones 2 * d in the same time, so the cloud sets off at half its later speed.
  Point p0 = cloud->getPosition();
  cloud->runAction(act::repeatForever(act::sequence({act::ease(act::moveTo(t, Point(p0.x + d, p0.y)), "sineInOut"),
                                                     act::ease(act::moveTo(t, Point(p0.x - d, p0.y)), "sineInOut")})));
}

void Floor2::loadNodes() {
  const int L = _limitZ;
  const std::string bg = "diypalace/background/";
  struct Wave {
    Point at;
    float high, speed, num, offY;
  };
  // One row for each wave picture: its place, then the four numbers handed to the wave shader.
  const Wave waves[] = {{{4062.4f, 363.8f}, 0.03f, 6, 5, 0}, {{4062.6f, 219.3f}, 0.03f, 3, 6, 0},
                        {{4062.7f, 88.4f}, 0.03f, 6, 2, 0}};
  for (int n = 1; n <= 3; ++n) {
    // Picture numbers start at 1 and the table at 0.
    const Wave& w = waves[n - 1];
    if (Sprite* s = pic(bg + "wave/wave" + std::to_string(n) + ".png", w.at, L - 9990)) {
      s->setScaleX(2);
      // The shader call takes the sprite by reference, so it has to stay inside the null test.
      shaderWave(*s, w.high, w.speed, w.num, w.offY);
    }
  }
  if (Sprite* s = pic(bg + "screen6/bg/bgcolor.png", {0, 0}, L - 9999, {0, 0})) {
    // Stretched from the left edge, a picture 80 wide already spans the 7940 strip.
    s->setScaleX(100);
    s->setScaleY(1.7f);
  }
  // Mermaid bedroom and balcony.
  pic(bg + "line.png", {3669.8f, 175}, L - 30);
  pic(bg + "screen6/1.png", {4012, 497.5f}, L - 20);
  pic(bg + "screen6/2.png", {4708.7f, 497.5f}, L - 20);
  pic(bg + "screen6/balcony1.png", {3394.5f, 177.5f}, L - 65);
  pic(bg + "screen6/balcony2.png", {3401.4f, 312.7f}, L - 55);
  // The fixed depth 909 does not follow _limitZ, unlike the other pictures of this floor.
  pic(bg + "screen6/balcony3.png", {3353.8f, 115.2f}, 909);
  if (Sprite* s = pic(bg + "line.png", {5000, 175}, L - 30)) s->setFlippedX(true);
  // Activity area.
  pic(bg + "screen7/line.png", {5426.0f, 384.8f}, L - 60);
  pic(bg + "screen7/line.png", {6267, 384.8f}, L - 60);
  pic(bg + "screen7/2.png", {5802.5f, 540.3f}, L - 51);
  // The outer pair is drawn slightly smaller than the inner pair.
  const std::pair<Point, float> decorations[] = {
      {{5227.8f, 543}, 0.9f}, {{5443.8f, 560.1f}, 1}, {{6164.6f, 560.1f}, 1}, {{6372.6f, 543.5f}, 0.9f}};
  for (auto& [at, scale] : decorations)
    if (Sprite* s = pic(bg + "screen7/3.png", at, L - 51)) s->setScale(scale);
  // Only the height is stretched; the width stays as drawn.
  if (Sprite* s = pic(bg + "wall.png", {6753.9f, 435.5f}, L - 50)) s->setScaleY(1.06f);
  if (Sprite* s = pic(bg + "pillar.png", {6753.1f, 479.1f}, L - 50)) {
    s->setScale(1.1f);
    s->setFlippedX(true);
  }
  // Storage room.
  pic(bg + "screen8/line.png", {7070, 384.8f}, L - 60);
  if (Sprite* s = pic(bg + "pillar.png", {7507.7f, 572.8f}, L - 50)) {
    s->setScale(0.95f);
    s->setFlippedX(true);
  }
  pic(bg + "screen8/window.png", {7727.0f, 428.1f}, L - 55);
  // The distant view.
  const Point hills[] = {{2439.1f, 527.4f}, {4740.1f, 487.5f}, {262.1f, 555.8f}, {1050.1f, 499.8f}, {1677.6f, 452.9f}};
  // Depth, not loading order, decides what covers what: the colour at L - 9999, clouds at L -
  // 9996, hills and mountains at L - 9995, and waves in front at L - 9990.
  for (int n = 1; n <= 5; ++n) pic(bg + "screen6/bg/bg" + std::to_string(n) + ".png", hills[n - 1], L - 9995);
  const Point mountains[] = {{3474.6f, 405.8f}, {4119.2f, 428.0f}};
  for (int n = 1; n <= 2; ++n) pic(bg + "screen6/bg/mountain" + std::to_string(n) + ".png", mountains[n - 1], L - 9995);
  const Point clouds[] = {{4848.3f, 473.2f}, {3446.9f, 502.4f}, {4046.2f, 497.6f}};
  // The result of pic goes straight in, since the helper returns at once on null.
  for (int n = 1; n <= 3; ++n) cloudBreathAction(pic(bg + "screen6/bg/cloud" + std::to_string(n) + ".png", clouds[n - 1], L - 9996));
  // Both copies use one picture, but each draws its own distance, time and direction, so they
  // seldom move alike.
  cloudSwing(pic(bg + "screen6/bg/floatcloud.png", {2982.6f, 588.2f}, L - 9996));
  cloudSwing(pic(bg + "screen6/bg/floatcloud.png", {4542.0f, 601.4f}, L - 9996));
}

Polygon Floor2::getFloorEdgePos() {
  // The edge dips near x 3680, 4990 and 6760, where the dividing lines and the wall stand, and
  // bulges up to y 465.91 in the middle of the activity area.
  return {{3250.64f, 14.65f},  {3198.89f, 101.92f}, {3183.93f, 190.50f}, {3210.83f, 258.39f}, {3301.40f, 306.81f},
          {3457.52f, 320.49f}, {3654.04f, 323.91f}, {3645.36f, 255.15f}, {3722.45f, 256.86f}, {3738.10f, 338.76f},
          {4418.33f, 346.57f}, {4915.49f, 346.85f}, {4920.34f, 236.79f}, {5052.69f, 236.37f}, {5044.06f, 348.20f},
          {5562.91f, 348.68f}, {5612.96f, 420.50f}, {5715.89f, 461.88f}, {5859.22f, 465.91f}, {5977.62f, 438.66f},
          {6034.37f, 342.93f}, {6673.75f, 340.64f}, {6684.51f, 224.17f}, {6832.78f, 224.13f}, {6812.60f, 341.23f},
          {7613.90f, 341.40f}, {7931.63f, 21.27f}};
}

std::vector<Polygon> Floor2::getWallEdgePos() {
  // The second and third outlines stand on either side of that bulge; the space between them,
  // about x 5644 to 5959 at the top, counts as no wall.
  return {
      {{3873.39f, 414.12f}, {3815.23f, 557.28f}, {4046.84f, 685.05f}, {4627.46f, 689.11f}, {4854.13f, 570.09f},
       {4806.34f, 413.45f}},
      {{5057.17f, 394.99f}, {5061.17f, 719.50f}, {5643.87f, 718.31f}, {5585.34f, 567.23f}, {5561.91f, 394.14f}},
      {{6039.93f, 393.83f}, {6019.42f, 564.02f}, {5958.57f, 717.85f}, {6682.70f, 720.39f}, {6684.31f, 394.05f}},
      {{6759.76f, 398.69f}, {6761.82f, 719.16f}, {7451.66f, 718.17f}, {7477.02f, 591.09f}, {7473.58f, 393.70f}},
  };
}

}  // namespace town::diypalace
