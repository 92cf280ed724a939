/*
 * Builds the upper floor's scenery on the main layer's strip, in four groups of pictures at fixed
 * positions and depths. Night changes the sky and the window picture and adds two masks, one of
 * them over the whole scene at the very end. Curtains and clouds get endless motions as they are
 * added and are kept in handle lists. Leaves fall by day and by night from a timer that sits on
 * the strip and works in screen coordinates, using the leaf motion shared with the ground floor.
 */
#include "app/zvhome/node/Floor2.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::zvhome {

Node* Floor2::strip() const { return LifeTool.strip(); }

void Floor2::loadNodes() {
  // Must come before loadWall(), because the first and fourth groups and the final mask all depend
  // on it.
  night_ = globals.IS_MARKET_NIGHT();
  // The strip's touch is the toolkit's; it was bound when the toolkit took the strip.
  loadWall();
}

void Floor2::loadWall() {
  loadScreen1();
  loadScreen2();
  loadScreen3();
  loadScreen4();
  // This call does not look at `night_`, unlike on the ground floor, where the leaves belong to
  // the day.
  littleFlow();
  if (night_) loadNightMask();
}

void Floor2::loadScreen1() {
  Node* s = strip();
  // The sky is added apart from the table because its picture depends on `night_`; a static table
  // is filled once and would keep the first choice for later loads.
  addBackdropPicture(s, {night_ ? "zvhome/2/background/screen1/sky_night.png"
                                : "zvhome/2/background/screen1/sky.png",
                         {419.1f, 407.2f},
                         {0.5f, 0.5f},
                         -10005});
  if (night_)
    addBackdropPicture(
        s, {"zvhome/2/background/screen1/mask.png", {217.84f, 473}, {0.5f, 0.5f}, -10003});
  static const BackdropPicture pics[] = {
      {"zvhome/2/background/screen1/enclosure.png", {373.3f, 198.1f}, {0.5f, 0.5f}, -9998},
      {"zvhome/2/background/screen1/wall.png", {820.6f, 435.2f}, {0.5f, 0.5f}, -9997},
      {"zvhome/2/background/screen1/wall2.png", {580.8f, 499.3f}, {0.5f, 0.5f}, -9998},
      {"zvhome/2/background/screen1/door.png", {347.5f, 433.3f}, {0.5f, 0.5f}, -9997},
      {"zvhome/2/background/screen1/steer.png", {753.6f, 62.2f}, {0.5f, 0.5f}, -9994},
      {"zvhome/2/background/screen1/eaves.png", {499.0f, 720.9f}, {0.5f, 0.5f}, -9999},
      {"zvhome/2/background/screen1/road.png", {379.4f, 230.1f}, {0.5f, 0.5f}, -10004},
  };
  for (auto& p : pics) addBackdropPicture(s, p);
  // The anchor at the top middle fixes each curtain at its rail, y 741, so that the skew and
  // stretch of breathing2() move the hem and not the top.
  static const BackdropPicture curtains[] = {
      {"zvhome/2/background/screen1/curtain1.png", {375.8f, 741.0f}, {0.5f, 1}, -9994},
      {"zvhome/2/background/screen1/curtain2.png", {548.3f, 741.0f}, {0.5f, 1}, -9994},
      {"zvhome/2/background/screen1/curtain3.png", {720.7f, 741.0f}, {0.5f, 1}, -9994},
  };
  _curtains.clear();
  for (auto& p : curtains) {
    auto c = addBackdropPicture(s, p);
    breathing2(c.get());
    _curtains.emplace_back(c);
  }
  // The list is emptied first so that it holds handles from this load alone. The clouds stand at
  // -10004, just in front of the sky at -10005.
  _clouds.clear();
  for (Point at : {Point(75.7f, 508.6f), Point(499.6f, 599.0f)}) {
    auto c =
        addBackdropPicture(s, {"zvhome/2/background/screen1/cloud.png", at, {0.5f, 0.5f}, -10004});
    cloudAction(c.get());
    _clouds.emplace_back(c);
  }
}

// Each curtain draws its own step time of 1.0 to 1.2 seconds, so neighbours can fall out of step.
// The skew goes 2, -2, 1, -1 degrees, a wide swing followed by a narrow one, while the height
// alternates between 0.98 and 1.
void Floor2::breathing2(Node* curtain) {
  double t = N.random(10, 12) / 10.0;
  curtain->runAction(act::repeatForever(act::sequence({
      act::spawn({act::skewTo(t, 2, 0), act::scaleTo(t, 1, 0.98f)}),
      act::spawn({act::skewTo(t, -2, 0), act::scaleTo(t, 1, 1)}),
      act::spawn({act::skewTo(t, 1, 0), act::scaleTo(t, 1, 0.98f)}),
      act::spawn({act::skewTo(t, -1, 0), act::scaleTo(t, 1, 1)}),
  })));
}

void Floor2::cloudAction(Node* cloud) {
  // The cloud's size is drawn once, from 1.0 to 1.3, and the later scale targets are shares of it,
  // so repeated rounds do not make it shrink or grow. A cloud of 1.2 goes to 1.08, then 1.14, then
  // back to 1.2.
  float s = float(N.random(10, 13)) * 0.1f;
  cloud->setScale(s);
  // The three offsets, (-40, -10), (80, 20) and (-40, -10), add up to zero, so the drift has no
  // net shift after a round of 40 seconds. Changing one offset alone would make the cloud wander
  // off over time.
  cloud->runAction(act::repeatForever(act::sequence({
      act::spawn({act::sinBy(10, Point(-40, -10), 2, 2), act::scaleTo(10, s, s)}),
      act::spawn({act::sinBy(20, Point(80, 20), 2, 2), act::scaleTo(20, 0.9f * s, 0.9f * s)}),
      act::spawn({act::sinBy(10, Point(-40, -10), 2, 2), act::scaleTo(10, 0.95f * s, 0.95f * s)}),
  })));
}

void Floor2::loadScreen2() {
  Node* s = strip();
  static const BackdropPicture pics[] = {
      {"zvhome/2/background/screen2/wall1.png", {1393.0f, 540.5f}, {0.5f, 0.5f}, -9999},
      {"zvhome/2/background/screen2/wall2.png", {2057.0f, 540.5f}, {0.5f, 0.5f}, -9999},
      {"zvhome/2/background/screen2/wall3.png", {2237.2f, 435.3f}, {0.5f, 0.5f}, -9998},
      {"zvhome/2/static/window/sky.png", {1387.9f, 611.2f}, {0.5f, 0.5f}, -10005},
      {"zvhome/2/background/screen2/steer.png", {2255, 0}, {0, 0}, -9999},
  };
  for (auto& p : pics) addBackdropPicture(s, p);
  auto floor =
      U.loadSpriteTile("zvhome/2/background/screen2/floor.png", Rect(768.9f, -6.4f, 1540, 276));
  // Only the height is stretched: 276 units of tile become about 337, while the width stays as
  // tiled.
  floor->setScale(1, 1.22f);
  floor->p(760, 0)->to(s, -10000);
  addBackdropPicture(
      s, {"zvhome/2/background/screen2/light.png", {937.5f, 48.43f}, {0.5f, 0.5f}, -9999});
}

// The sky behind the stairs is at -10005, the rearmost depth here. The floors at -10002 come next,
// and the walls stand in front of them at -10000 and -9999.
void Floor2::loadScreen3() {
  static const BackdropPicture pics[] = {
      {"zvhome/2/static/stairs/sky.png", {2396.6f, 542.2f}, {0.5f, 0.5f}, -10005},
      {"zvhome/2/background/screen3/wall2.png", {3056.8f, 533.0f}, {0.5f, 0.5f}, -10000},
      {"zvhome/2/background/screen3/wall3.png", {3485.0f, 442.2f}, {0.5f, 0.5f}, -9999},
      {"zvhome/2/background/screen3/floor1_1.png", {2589, 122}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen3/floor1_2.png", {3265, 122}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen3/floor2.png", {3175.5f, 226.8f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen3/steer1.png", {3497.0f, -95.2f}, {0, 0}, -10001},
      {"zvhome/2/background/screen3/steer2.png", {3092.7f, 137.2f}, {0.5f, 0.5f}, -10000},
      {"zvhome/2/background/screen3/rack.png", {3295.3f, 615.8f}, {0.5f, 0.5f}, -9997},
      {"zvhome/2/background/screen3/shadow.png", {2710.6f, 457.5f}, {0.5f, 0.5f}, -9998},
  };
  for (auto& p : pics) addBackdropPicture(strip(), p);
}

void Floor2::loadScreen4() {
  Node* s = strip();
  // The pictures are split in two tables around the window, whose picture depends on `night_`. The
  // first flag and both wallpapers share depth -10002 with the walls, so only the order of adding
  // sets them apart; keep the walls first.
  static const BackdropPicture before[] = {
      {"zvhome/2/background/screen4/wall1.png", {4009.5f, 529.5f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen4/wall2.png", {4678.8f, 529.5f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen4/wall3.png", {4965.7f, 414.8f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen4/floor1.png", {3906.0f, 95.6f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen4/floor2.png", {4833.7f, 95.6f}, {0.5f, 0.5f}, -10002},
  };
  for (auto& p : before) addBackdropPicture(s, p);
  addBackdropPicture(s, {night_ ? "zvhome/2/background/screen4/window_night.png"
                                : "zvhome/2/background/screen4/window.png",
                         {4925.7f, 386.5f},
                         {0.5f, 0.5f},
                         -10000});
  static const BackdropPicture after[] = {
      {"zvhome/2/background/screen4/flag1.png", {3574.0f, 722.8f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen4/flag2.png", {4901.2f, 694.6f}, {0.5f, 0.5f}, -9000},
      {"zvhome/2/background/screen4/wallpaper1.png", {4147.5f, 596.5f}, {0.5f, 0.5f}, -10002},
      {"zvhome/2/background/screen4/wallpaper2.png", {4658.9f, 601.1f}, {0.5f, 0.5f}, -10002},
  };
  for (auto& p : after) addBackdropPicture(s, p);
}

void Floor2::littleFlow() {
  Node* s = strip();
  // The timer is started on the strip, so without one there is nothing to start.
  if (!s) return;
  // Leaves start just above the visible screen, wherever the strip is scrolled.
  s->schedule(
      [](float) {
        // The callback captures nothing and asks for the strip on each tick, so it holds no
        // pointer to this backdrop, whose lifetime may differ from the strip's.
        Node* st = LifeTool.strip();
        if (!st) return;
        int k = N.random(1, 3);
        for (int i = 0; i < k; ++i) {
          Point screen(float(N.random(-20, int(V.w))), float(N.random(int(V.h), int(V.h + 20))));
          auto leaf = D.img("common/leaf1.png");
          leaf->setOpacity(50);
          // The start point is drawn in screen coordinates and converted to the strip's space.
          // With the strip scrolled 1000 units to the left at scale 1, a leaf at screen x 300 gets
          // strip x 1300.
          leaf->p(st->convertToNodeSpace(screen))->to(st, -10003);
          flowAction(leaf.get(), float(N.random(-700, 0)));
        }
      },
      0.5f, -1, 0.001f);
}

void Floor2::loadNightMask() {
  // Depth 9995 puts the mask over the scenery, whose depths are all negative. An opacity of 150
  // out of 255 lets about two fifths of the scene through.
  _nightMask =
      addBackdropPicture(strip(), {"common/night_mask.png", {0, 0}, {0, 0}, 9995, 0.5f, 1});
  _nightMask->setOpacity(150);
}

// The outline runs along the back edge and closes from the last point to the first, along y 19.
// Some stretches are shallow: from x 1166 to 1608 the floor reaches up only to about y 60 to 65,
// while the next one goes up to about 250.
Polygon Floor2::getFloorEdgePos() {
  return {{0, 19},     {0, 66},     {167, 236},  {237, 236},  {192, 132},  {723, 137},  {726, 94},
          {945, 92},   {935, 238},  {971, 240},  {1001, 176}, {1096, 176}, {1104, 239}, {1161, 242},
          {1166, 60},  {1608, 65},  {1604, 249}, {2196, 255}, {2244, 96},  {2391, 98},  {2387, 213},
          {2606, 209}, {2634, 95},  {2797, 93},  {2782, 218}, {3090, 221}, {3162, 105}, {3632, 107},
          {3607, 221}, {3840, 227}, {3870, 174}, {4159, 173}, {4170, 136}, {4304, 136}, {4299, 171},
          {4574, 168}, {4607, 107}, {4738, 107}, {4799, 19}};
}

}  // namespace town::zvhome
