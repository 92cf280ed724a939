/*
 * Builds the ground floor's scenery by adding pictures to the main layer's strip at fixed design
 * positions and depths. Loading first reads whether it is night, then adds four groups of walls
 * and ground, then the two window views. By day the right view gets a swaying tree, and a timer on
 * the backdrop lets leaves fall around both views. The picture and leaf helpers and the buffer
 * records also serve the upper floor.
 */
#include "app/zvhome/node/Floor1.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::zvhome {

// With a null parent the sprite is still built and returned, but it is attached to nothing and
// lives only as long as the caller holds it.
SpritePtr addBackdropPicture(Node* parent, const BackdropPicture& pic) {
  auto s = D.img(pic.path);
  s->setAnchorPoint(pic.anchor);
  s->setPosition(pic.pos);
  s->setScale(pic.scaleX, pic.scaleY);
  if (parent) s->to(parent, pic.z);
  return s;
}

// The fall takes 2 to 6 seconds after a fade-in of 0.12, and the leaf removes itself at the end,
// so callers keep no list of leaves. The fade-in ends at full opacity, whatever faint value the
// caller set before. With a view height of 750 the drop lies between 400 and 950 units.
void flowAction(Node* leaf, float drift) {
  if (!leaf) return;
  double t = N.random(20, 60) / 10.0;
  float drop = float(N.random(-int(V.h + 200), -400));
  float turn = float(N.random(-180, 180));
  leaf->runAction(act::sequence(
      {act::fadeTo(0.12, 255),
       act::spawn({act::moveBy(t, Point(drift, drop)), act::rotateBy(t, turn), act::fadeTo(t, 0)}),
       act::remove()}));
}

Value homeBufferInfo() {
  Value out = Value::table();
  out.push(Value::object({{"offset", Value(Point(78, -16))}, {"scaleNum", 1}, {"zorder", -8000}}));
  out.push(
      Value::object({{"offset", Value(Point(-95, 7.3f))}, {"scaleNum", 1.01}, {"zorder", -8000}}));
  return out;
}

Node* Floor1::strip() const { return LifeTool.strip(); }

void Floor1::loadNodes() {
  // Read before loadWall(), since loadOutView() picks its pictures and scale by this flag and
  // decides by it whether the tree and leaves are made.
  night_ = globals.IS_MARKET_NIGHT();
  loadWall();
}

void Floor1::loadWall() {
  loadScreen1();
  loadScreen2();
  loadScreen3();
  loadScreen4();
  loadOutView();
}

void Floor1::loadScreen1() {
  static const BackdropPicture pics[] = {
      {"zvhome/1/background/1.png", {-12, 89}, {0, 0}, -10004},
      {"zvhome/1/background/1_2.png", {753.9f, 199.6f}, {0, 0}, -10003},
      {"zvhome/1/background/1_3.png", {671, -15.7f}, {0, 0}, -10004, 1, 1.1f},
      {"zvhome/1/background/ground/1.png", {-2.8f, -1}, {0, 0}, -10006, 1, 1.1f},
      {"zvhome/1/background/ground/2.png", {679.2f, -7}, {0, 0}, -10005, 1, 1.1f},
  };
  for (auto& p : pics) addBackdropPicture(strip(), p);
}

void Floor1::loadScreen2() {
  static const BackdropPicture pics[] = {
      {"zvhome/1/background/2.png", {923.1f, 366.5f}, {0, 0}, -10004},
      {"zvhome/1/background/3.png", {1531.6f, 366.5f}, {0, 0}, -10004},
      {"zvhome/1/background/2_2.png", {2282.7f, 223.9f}, {0, 0}, -10003, 1.019f, 1.019f},
  };
  for (auto& p : pics) addBackdropPicture(strip(), p);
  // One tiled picture covers a 3500-unit run of ground. At depth -10006 it lies behind this
  // group's walls at -10004.
  auto ground = U.loadSpriteTile("zvhome/1/background/ground/7.png", Size(3500, 368));
  ground->p(839.4f, 0)->to(strip(), -10006);
}

void Floor1::loadScreen3() {
  static const BackdropPicture pics[] = {
      {"zvhome/1/background/ground/4.png", {2310.5f, -6.8f}, {0, 0}, -10003, 1, 1.1f},
      {"zvhome/1/background/4.png", {2357.7f, 340}, {0, 0}, -10004},
      {"zvhome/1/background/5.png", {3254.2f, 340}, {0, 0}, -10004},
  };
  for (auto& p : pics) addBackdropPicture(strip(), p);
}

// The groups are not strict slices of the strip: 11.png stands at x 2737.4, among the pictures of
// loadScreen3().
void Floor1::loadScreen4() {
  static const BackdropPicture pics[] = {
      {"zvhome/1/background/6.png", {3719.4f, 344.6f}, {0, 0}, -10003},
      {"zvhome/1/background/7.png", {3751.1f, 357}, {0, 0}, -10004},
      {"zvhome/1/background/8.png", {4618, 360.9f}, {0, 0}, -10004},
      {"zvhome/1/background/9.png", {4838, 83.6f}, {0, 0}, -10004},
      {"zvhome/1/background/ground/6.png", {3719.1f, -17.9f}, {0, 0}, -10006, 1.335f, 1.4f},
      {"zvhome/1/background/11.png", {2737.4f, 41.5f}, {0, 0}, -10006},
      {"zvhome/1/background/dec/1.png", {3788.2f, 376.8f}, {0, 0}, -10003},
  };
  for (auto& p : pics) addBackdropPicture(strip(), p);
}

// Each window is a pair: the view at -10007, behind the walls at -10004, and base.png at -10000,
// in front of them. The views are anchored at the middle of their bottom edge, which dropLeaves()
// relies on to find their top.
void Floor1::loadOutView() {
  float viewScale = night_ ? 1.2f : 1.1f;
  _leftView = addBackdropPicture(strip(), {night_ ? "zvhome/1/background/window/1/1_night.png"
                                                  : "zvhome/1/background/window/1/1.png",
                                           {1266.3f, 490.3f},
                                           {0.5f, 0},
                                           -10007,
                                           viewScale,
                                           viewScale});
  addBackdropPicture(strip(),
                     {"zvhome/1/background/window/base.png", {1271.1f, 479.6f}, {0.5f, 0}, -10000});
  _rightView = addBackdropPicture(strip(), {night_ ? "zvhome/1/background/window/2/1_night.png"
                                                   : "zvhome/1/background/window/2/1.png",
                                            {4137.8f, 493.1f},
                                            {0.5f, 0},
                                            -10007,
                                            viewScale,
                                            viewScale});
  addBackdropPicture(
      strip(), {"zvhome/1/background/window/base.png", {4137, 471}, {0.5f, 0}, -10000, 0.9f, 0.9f});
  // At night the work ends here, so `_tree` stays unset and no leaf timer is started.
  if (night_) return;
  // The tree is a child of the right view, so its position is in that view's space and the view's
  // scale of 1.1 applies to it too. The bottom anchor makes it sway about its foot.
  auto tree = addBackdropPicture(_rightView.get(),
                                 {"zvhome/1/background/window/2/2.png", {40, 20}, {0.5f, 0}, 0});
  _tree = tree;
  // Each of the four steps lasts 1.0 to 1.2 seconds, so a full sway takes 4.0 to 4.8. The last
  // step returns to angle 0 and scale 1, so the repeat starts without a jump.
  double t = N.random(10, 12) / 10.0;
  tree->runAction(act::repeatForever(act::sequence({
      act::spawn({act::rotateTo(t, -2), act::scaleTo(t, 1, 0.95f)}),
      act::spawn({act::rotateTo(t, 0), act::scaleTo(t, 1, 1)}),
      act::spawn({act::rotateTo(t, 2), act::scaleTo(t, 1, 0.95f)}),
      act::spawn({act::rotateTo(t, 0), act::scaleTo(t, 1, 1)}),
  })));
  littleFlow();
}

void Floor1::littleFlow() {
  // The timer lives on this backdrop, a node of the main layer's strip, and ends with it.
  schedule(
      [this](float) {
        dropLeaves(_leftView.get());
        dropLeaves(_rightView.get());
      },
      0.5f, -1, 0.001f);
}

// Leaves start across 1.2 times the view's unscaled width, 10 to 30 units above its unscaled top.
// A view 200 wide at x 1266.3 gives a half span of 120, so x runs from 1146 to 1386.
void Floor1::dropLeaves(Sprite* view) {
  Node* s = strip();
  if (!view || !s) return;
  Size vs = view->getContentSize();
  Point vp = view->getPosition();
  int k = N.random(1, 2);
  for (int i = 0; i < k; ++i) {
    float half = 1.2f * vs.width / 2;
    float x = float(N.random(int(vp.x - half), int(vp.x + half)));
    float y = float(N.random(int(vp.y + vs.height + 10), int(vp.y + vs.height + 30)));
    auto leaf = D.img("common/leaf1.png");
    leaf->setOpacity(50);
    // The depth equals that of the views and is below the walls, so the walls are drawn over a
    // leaf that drifts past the window.
    leaf->p(x, y)->to(s, -10007);
    flowAction(leaf.get(), float(N.random(-300, 0)));
  }
}

// The points run along the back edge from left to right, and the last one joins the first to close
// the front edge. Dips are places where the floor is shallow: between x 4072 and 4241 it reaches
// up only to y 72, against about 350 on either side.
Polygon Floor1::getFloorEdgePos() {
  return {{-51, 4},    {144, 249},  {220, 248},  {220, 175},  {518, 210},  {636, 206},  {723, 213},
          {753, 198},  {1035, 198}, {1040, 243}, {1174, 243}, {1177, 269}, {1357, 269}, {1361, 245},
          {1553, 245}, {1552, 268}, {2026, 268}, {2025, 339}, {2241, 341}, {2271, 204}, {2729, 204},
          {2757, 262}, {3212, 251}, {3211, 343}, {3452, 343}, {3465, 260}, {3795, 256}, {3795, 350},
          {4073, 352}, {4072, 72},  {4241, 72},  {4244, 349}, {4392, 312}, {4576, 312}, {4576, 118},
          {4955, 118}, {5055, 4}};
}

}  // namespace town::zvhome
