/*
 * Draws the scenery of the luxury home's three floors and answers their floor outlines, wall areas
 * and move limits. Pictures pass through pic, which adds _limitZ to the depth of those standing on
 * the strip, so the constructors must set _limitZ before anything is loaded. The garage takes that
 * base from a global, the two upper floors from the current layer. The second floor also starts
 * lasting motion in its waterfall, pond and windows, and keeps handles to the first two. The
 * outlines are built anew at a call and touch no node.
 */
#include "app/diyluxuryhome/node/LuxuryFloor.h"

#include "engine/action.h"
#include "engine/director.h"
#include "host/life_tool.h"
#include "host/tools/action_fn.h"
#include "host/tools/node_breath.h"
#include "host/services/globals.h"
#include "host/tools/table.h"

namespace town::diyluxuryhome {

namespace {
// The layer's own depth base, or the package's constant when the current layer is not a
// multistorey one.
int layerLimitZ() {
  auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  return l ? l->_limitZor : kLimitZor;
}
// Guards the move limits: a scale of zero would put the right limit at the full view width instead
// of left of it.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

// With a parent, dz is the order among that parent's children and _limitZ stays out of it; without
// one, a dz of -50 lands 50 below _limitZ.
Sprite* LuxuryFloor::pic(const std::string& path, Point at, int dz, Point anchor, Node* parent) {
  return addPicture("diyluxuryhome/background/" + path, at, parent ? dz : _limitZ + dz, anchor, parent);
}

// Adds a plain coloured sheet to the strip, or returns null when there is no strip. The sheet is
// placed by its lower left corner, so the anchor is worked into the position by hand: an anchor of
// (0.5, 0.5) at (266.7, 572.2) with size 800 x 500 gives the corner (-133.3, 322.2).
Node* LuxuryFloor::sky(Point at, Size size, int dz, Point anchor) {
  Strip* strip = LifeTool.strip();
  if (!strip) return nullptr;
  auto rect = LayerColor::create(Color4B(188, 244, 253, 255), size);
  // The sheet is scenery and must not catch touches meant for what lies on the strip.
  rect->setTouchHitTest(false);
  rect->setPosition(Point(at.x - anchor.x * size.width, at.y - anchor.y * size.height));
  strip->addChild(rect, _limitZ + dz);
  return rect.get();
}

// The town:: prefix matters: without it the name would find this method again and the call would
// never end.
void LuxuryFloor::nodeBreath(Node* node, float ratio) { town::nodeBreath(node, ratio); }

// ---------------- Floor 1: the garage ----------------

void Floor1::ctor(const Value& params) {
  LuxuryFloor::ctor(params);
  // The garage reads the global rather than the layer; a value that is not a number falls back to
  // kLimitZor.
  Value g = globals.get(kLimitZorGlobal);
  _limitZ = g.isNumber() ? g.asInt() : kLimitZor;
}

void Floor1::loadWall() {
  struct Row {
    const char* path;
    int dz;
    Point at;
    bool centre;
  };
  // Depth decides what covers what here, not the order of the rows. 13.png and 5.png share one
  // point, for example, and -62 against -67 puts 13.png in front.
  const Row rows[] = {
      {"wall/1/1.png", -66, {0, 0}, false},           {"wall/1/2.png", -67, {241.1f, 265.6f}, false},
      {"wall/1/3.png", -65, {206.0f, 215.2f}, false}, {"wall/1/4.png", -63, {888.1f, 491.9f}, true},
      {"wall/1/13.png", -62, {1221.1f, 511.4f}, true}, {"wall/1/5.png", -67, {1221.1f, 511.4f}, true},
      {"wall/1/6.png", -67, {1338.9f, 439.3f}, true}, {"wall/1/7.png", -68, {1245.3f, 286.4f}, true},
      {"wall/1/8.png", -70, {1237.4f, 560.0f}, true}, {"wall/1/9.png", -66, {1570.0f, 491.9f}, true},
      {"wall/1/10.png", -66, {1595.3f, 669.6f}, true}, {"wall/1/11.png", -66, {2378.4f, 481.3f}, true},
      {"wall/1/12.png", -72, {3286.6f, 497.9f}, true}, {"wall/1/lamp.png", -67, {1112.6f, 626.0f}, true},
      {"floor/1/1.png", -70, {1523.2f, 99.3f}, true}, {"floor/1/2.png", -72, {2445.4f, 173.2f}, true},
      {"floor/1/3.png", -71, {2000.4f, 369.4f}, true}, {"floor/1/3.png", -80, {2847.2f, 369.4f}, true},
  };
  // Rows without the centre flag are placed by their lower left corner, so switching a row's flag
  // also calls for a new position.
  for (const Row& r : rows) pic(r.path, r.at, r.dz, r.centre ? kCentre : Point(0, 0));
}

std::optional<FloorBackdrop::MoveRect> Floor1::getLimitMoveRect() {
  // The right limit is the view's width less the scaled 4543, so it is normally negative. A view
  // 1280 wide at scale 1 gives -3263.
  return MoveRect{0, V.fullSize.width - 4543 * stripScale()};
}

// The points follow the back edge from the lower left corner to the lower right; the line from the
// last point back to the first is the front edge.
Polygon Floor1::getFloorEdgePos() {
  return {{11.44f, 10.99f},    {20.89f, 341.94f},   {286.07f, 187.15f},  {337.60f, 220.70f},  {299.24f, 338.87f},
          {818.92f, 341.70f},  {889.89f, 209.44f},  {1101.64f, 254.29f}, {1358.93f, 255.21f}, {1419.55f, 306.00f},
          {1509.44f, 283.57f}, {1514.27f, 210.20f}, {1597.31f, 213.67f}, {1635.08f, 308.28f}, {2347.86f, 303.50f},
          {2392.17f, 180.61f}, {2493.30f, 184.20f}, {2602.61f, 174.94f}, {2937.85f, 134.24f}, {3131.69f, 144.24f},
          {3303.57f, 187.33f}, {3360.56f, 177.46f}, {3397.02f, 26.09f}};
}

// The areas are not sorted from left to right: the second is the rightmost. Between x 973 and 2596
// there is no wall area.
std::vector<Polygon> Floor1::getWallEdgePos() {
  // The second region reaches past the floor's width, as the floor gives it.
  return {{{267.19f, 260.62f}, {266.67f, 712.54f}, {973.37f, 712.85f}, {971.81f, 260.21f}},
          {{3343.11f, 424.53f}, {3888.22f, 428.26f}, {3987.31f, 395.22f}, {3977.14f, 717.07f}, {3343.81f, 719.88f}},
          {{2596.65f, 613.70f},
           {2599.10f, 316.63f},
           {3046.01f, 317.81f},
           {3236.45f, 315.75f},
           {3245.00f, 711.99f},
           {3038.34f, 708.25f},
           {2984.83f, 615.57f}}};
}

// ---------------- Floor 2: the rooms ----------------

void Floor2::ctor(const Value& params) {
  LuxuryFloor::ctor(params);
  _limitZ = layerLimitZ();
}

void Floor2::loadFloor() {
  // Two anchors: L hangs a picture by its lower left corner, mid by the middle of its left edge.
  const Point L{0, 0}, mid{0, 0.5f};
  pic("floor/2/ground1.png", {-24.5f, -51.3f}, -53, L);
  pic("floor/2/ground2.png", {249.5f, -26.2f}, -52, L);
  pic("floor/2/glass.png", {262.3f, 377.4f}, -56, L);
  pic("floor/2/glass.png", {511.2f, 385.3f}, -56, L);
  pic("floor/2/door1.png", {570.6f, 338.5f}, -50, mid);
  // Kept for the end of the method, where the stones and splashes are hung on it.
  Sprite* pond = pic("floor/2/bg1.png", {-12.4f, 483.5f}, -55, mid);
  pic("floor/2/bg2.png", {-49.4f, 452.7f}, -100, mid);
  sky({266.7f, 572.2f}, Size(800, 500), -200, kCentre);
  pic("floor/2/bg3.png", {712.7f, 522.8f}, -100, mid);
  pic("elevator/3.png", {954.0f, 494.4f}, -100, mid);
  // Has 3.png's position and anchor but lies 100 in front of it, which leaves room for depths
  // between the two.
  pic("elevator/5.png", {954.0f, 494.4f}, 0, mid);
  pic("elevator/1.png", {884.0f, 478.8f}, -100, mid);
  pic("elevator/2.png", {1567.9f, 471.3f}, -100, mid);
  pic("elevator/bg.png", {946.6f, 530.8f}, -200, mid);
  pic("elevator/6.png", {947.2f, 277.2f}, -200, mid);
  pic("floor/2/bg4.png", {3636.5f, 356.9f}, -50, mid);
  pic("floor/2/bg5.png", {4673.7f, 352.3f}, -50, mid);
  pic("elevator/4.png", {1511.8f, -59.7f}, -200, L);
  pic("elevator/bg2.png", {897.1f, 322.9f}, -110, L);
  pic("elevator/light1.png", {939.4f, 487.4f}, -110, L);
  pic("elevator/light2.png", {1254.0f, 412.7f}, -111, L);
  // The left anchor keeps the left edge in place, so the stretch goes to the right.
  if (Sprite* tv = pic("floor/2/bg6.png", {2099.1f, 332.8f}, -50, L)) tv->setScaleX(1.8f);
  pic("floor/2/bg7.png", {2191.5f, 425.8f}, -49, L);
  Sprite* fall = pic("floor/2/pool.png", {355.1f, 338.7f}, -200, L);
  if (fall) {
    _waterfall = Handle<Sprite>(std::static_pointer_cast<Sprite>(fall->self()));
    std::vector<Handle<Node>> streaks;
    // The two streaks start 200 apart, at y 216.2 and 16.2 within the waterfall. Their anchor is
    // the top edge, which the restart test below relies on.
    for (int i = 1; i <= 2; ++i)
      if (Sprite* s = pic("floor/2/flower.png", {77.9f, 416.2f - 200.f * float(i)}, 3, {0.5f, 1}, fall))
        streaks.push_back(Handle<Node>(s->self()));
    // The timer's function outlives this method, so it captures handles instead of bare pointers
    // and looks the nodes up again on each tick.
    Handle<Node> hf(fall->self());
    fall->schedule(
        [hf, streaks](float) {
          Node* f = hf.get();
          if (!f) return;
          for (auto& h : streaks)
            if (Node* s = h.get()) {
              s->setPositionY(s->getPositionY() - kStreakStep);
              // At y 0 the streak's top edge has reached the bottom of the waterfall and the whole
              // streak is below it. It starts again 100 above the waterfall's top.
              if (s->getPositionY() <= 0) s->setPositionY(f->getContentSize().height + 100);
            }
        },
        1 / 60.f);
  }
  if (pond) {
    _pond = Handle<Sprite>(std::static_pointer_cast<Sprite>(pond->self()));
    // Positions within the pond picture, not on the strip, so stones and splashes go along when
    // the pond is moved.
    const Point stones[] = {{253.7f, 95.2f}, {308.5f, 83.9f}, {397.3f, 97.4f}, {518.3f, 98.1f}};
    const Point splashes[] = {{44.7f, 18.2f}, {106.8f, 18.3f}, {167.1f, 17.0f}, {368.6f, 19.6f}, {383.1f, 28.0f}};
    for (int i = 0; i < 4; ++i)
      if (Sprite* s = pic("floor/2/stone/" + std::to_string(i + 1) + ".png", stones[i], 0, kCentre, pond))
        actionFn.floatAct(s, 2);
    for (int i = 0; i < 5; ++i)
      if (Sprite* s = pic("floor/2/waterflower/" + std::to_string(i + 1) + ".png", splashes[i], 0, kCentre, pond))
        actionFn.floatAct(s, 2);
  }
}

void Floor2::loadWindows() {
  const Point mid{0, 0.5f};
  // Slot 0 stays empty so that the index equals the number in the window's file name. The zero
  // fill also makes that slot read as null.
  Sprite* w[6] = {};
  w[1] = pic("floor/2/window/1.png", {1630.8f, 525.3f}, -30, mid);
  w[2] = pic("floor/2/window/2.png", {2004.9f, 523.7f}, -30, mid);
  w[3] = pic("floor/2/window/3.png", {3836.5f, 552.8f}, -40, mid);
  w[4] = pic("floor/2/window/4.png", {5539.5f, 487.4f}, -40, mid);
  w[5] = pic("floor/2/window/5.png", {2613.1f, 527.6f}, -40, mid);
  enum Motion { None, Breathe, Float };
  struct View {
    int window;
    const char* name;
    int z;
    Point at, anchor;
    Motion motion;
  };
  // A view's z is its order inside its window. Window 4 stacks the sky at -10, the cloud at -9 and
  // the tree at -8; in window 5 the trees at 810 pass in front of the clouds at 9.
  const View views[] = {
      {4, "sky", -10, {184.5f, 409.8f}, kCentre, None},      {3, "sky2", -10, {371.0f, 231.5f}, kCentre, None},
      {4, "tree1", -8, {337.7f, 240.6f}, {1, 0}, Breathe},    {4, "cloud1", -9, {221.3f, 376.8f}, {1, 0}, Float},
      {5, "cloud2", 9, {269.9f, 250.2f}, {1, 0}, Float},      {5, "cloud3", 9, {453.1f, 169.7f}, {1, 0}, Float},
      {5, "cloud4", 9, {855.2f, 258.6f}, {1, 0}, Float},      {5, "tree4", 810, {904.7f, 236.9f}, {1, 0.5f}, Breathe},
      {5, "tree3", 6, {715.1f, 107.5f}, {0.5f, 0}, Breathe},  {5, "tree5", 810, {-1.0f, 217.4f}, {0, 0.5f}, Breathe},
      {5, "tree6", 6, {145.5f, 82.3f}, {0.5f, 0}, Breathe},   {5, "tree7", 6, {268.2f, 112.5f}, {0.5f, 0}, Breathe},
      {3, "tree8", 810, {15.6f, 222.2f}, {0, 0.5f}, Breathe}, {3, "tree9", 6, {134.2f, 91.0f}, {0.5f, 0}, Breathe},
      {3, "tree10", 6, {726.7f, 310.8f}, {1, 0.5f}, Breathe}, {3, "cloud3", -1, {708.2f, 263.0f}, {1, 0}, Float},
      {3, "cloud4", -1, {355.4f, 208.0f}, {1, 0}, Float},
  };
  for (const View& v : views) {
    // Without this test a null parent would reach pic, which would then hang the view on the strip
    // at a window-local position.
    if (!w[v.window]) continue;
    Sprite* s = pic(std::string("floor/2/window/") + v.name + ".png", v.at, v.z, v.anchor, w[v.window]);
    if (!s) continue;
    if (v.motion == Breathe) nodeBreath(s, 1.03f);
    if (v.motion == Float) actionFn.floatAct(s, 5);
  }
}

std::optional<FloorBackdrop::MoveRect> Floor2::getLimitMoveRect() {
  // A view 1280 wide at scale 1 gives a right limit of -4120.
  return MoveRect{0, V.fullSize.width - 5400 * stripScale()};
}

// Where the back edge drops, the floor ends further forward. The dips at x 3624 to 3781 and 4680
// to 4808 lie where bg4.png and bg5.png stand, so moving those pictures calls for moving the dips.
Polygon Floor2::getFloorEdgePos() {
  return {{2.29f, -1.70f},     {18.44f, 249.29f},   {552.92f, 240.10f},  {555.21f, 76.54f},   {699.01f, 77.38f},
          {720.06f, 306.49f},  {852.70f, 305.75f},  {865.76f, 202.06f},  {1687.51f, 205.10f}, {1688.63f, 307.41f},
          {1763.71f, 377.92f}, {2002.26f, 379.36f}, {2076.40f, 296.09f}, {2740.44f, 304.91f}, {2931.09f, 307.28f},
          {3599.33f, 317.63f}, {3623.82f, 118.34f}, {3780.61f, 120.31f}, {3768.76f, 321.42f}, {4098.04f, 318.74f},
          {4639.83f, 321.56f}, {4679.95f, 136.76f}, {4807.58f, 141.78f}, {4801.20f, 318.91f}, {5824.15f, 320.88f},
          {5889.23f, 5.89f}};
}

// The gaps at x 3644 to 3739 and 4676 to 4777 fall on the same two dips in the floor outline and
// should stay in step with them.
std::vector<Polygon> Floor2::getWallEdgePos() {
  return {{{1750.63f, 383.77f}, {1746.66f, 717.95f}, {2018.34f, 722.68f}, {2016.01f, 389.34f}},
          {{2105.31f, 329.15f}, {2104.31f, 715.22f}, {3640.92f, 711.50f}, {3643.56f, 335.21f}},
          {{3738.90f, 330.99f}, {3743.25f, 714.58f}, {4672.13f, 711.51f}, {4676.13f, 327.54f}},
          {{4776.50f, 334.34f}, {4769.91f, 713.62f}, {5518.67f, 711.81f}, {5529.38f, 330.07f}}};
}

// ---------------- Floor 3: the roof ----------------

void Floor3::ctor(const Value& params) {
  LuxuryFloor::ctor(params);
  _limitZ = layerLimitZ();
}

void Floor3::loadFloor() {
  // At -9999 the sheet lies behind all the other scenery of this floor and covers x 0 to 1000.
  sky({0, 0}, Size(1000, 720), -9999, {0, 0});
  // The railing draws at order 0 on the strip, above the rest of the scenery.
  addPicture("diyluxuryhome/background/floor/3/0.png", {30.1f, 30.7f}, 0);
  struct Row {
    const char* name;
    int dz;
    Point at;
  };
  // Names are picture file names and may repeat, as one picture serves several places. Around x
  // 1650 the stack from back to front is 10 at -20, sky at -6, 16 at -5 and 11 at -4.
  const Row rows[] = {
      {"1", -5, {87, 131}},          {"2", -3, {115, 288}},         {"3", 0, {114, 208}},
      {"4", 0, {606, 361}},          {"5", -1, {500, 290}},         {"6", -2, {130, 222}},
      {"7", 0, {473, 101}},          {"8", 0, {920, 0}},            {"10", -20, {1632, 360}},
      {"11", -4, {1656.5f, 324.5f}}, {"sky", -6, {1713.7f, 450.2f}}, {"sky", -6, {2467.3f, 454.6f}},
      {"15", -5, {1978, 364}},       {"10", -20, {2411, 360}},      {"16", -5, {1654, 331}},
      {"16", -5, {2556, 338}},       {"17", -1, {1911, 311}},       {"20", -2, {2721, -19}},
      {"30", -2, {3703, -13}},       {"20", -2, {4658, -18}},       {"41", -1, {4395, 226}},
      {"sky", -3, {4396.2f, 438.7f}}, {"41_1", -1, {4432, 251}},    {"53", -10, {4717, 321}},
      {"52", -10, {5367, 626}},      {"51", -5, {5658, 104}},       {"54", -3, {4724, 87}},
      {"55", -10, {5366, 333}},      {"56", -12, {5383.2f, 427.4f}},
  };
  for (const Row& r : rows) {
    Sprite* s = pic(std::string("floor/3/") + r.name + ".png", r.at, r.dz);
    // The name is turned into a std::string because == on two char pointers would compare
    // addresses, not text.
    if (s && std::string(r.name) == "54") s->setScale(1.05f);
  }
}

// Depths run from the background at -9 through 4.png at -2 to 3f.png and 2.png at -1, all just
// behind the depth base.
void Floor3::loadElevatorBg() {
  pic("elevator/bg.png", {1000, 300}, -9);
  pic("elevator/3f.png", {1007, 126}, -1);
  pic("elevator/2.png", {1584, 208}, -1);
  pic("elevator/4.png", {1524, -64}, -2);
}

// At -10 the wall covers the pictures at -20 and -12 and stays behind those from -6 upwards.
void Floor3::loadWall() { pic("wall/3/1.png", {0, 0}, -10); }

// The left end is a narrow strip about 100 high up to x 531; from there the back edge climbs to y
// 448 before it falls to about 190 at x 973.
Polygon Floor3::getFloorEdgePos() {
  return {{51.82f, 20.00f},    {92.14f, 100.36f},   {531.22f, 95.31f},   {627.89f, 444.52f},  {973.30f, 448.41f},
          {973.22f, 192.18f},  {1025.66f, 189.20f}, {1097.04f, 189.65f}, {1632.11f, 183.25f}, {1696.10f, 294.75f},
          {2701.89f, 303.94f}, {2714.08f, 137.71f}, {2849.88f, 137.86f}, {2841.65f, 298.89f}, {3663.22f, 294.27f},
          {3667.84f, 130.83f}, {3859.11f, 130.95f}, {3857.16f, 289.42f}, {4519.51f, 277.39f}, {4636.36f, 128.54f},
          {4729, 131.13f},     {4729, 341.96f},     {5244.85f, 342.16f}, {5695.78f, 326.85f}, {5773.55f, 197.18f},
          {5859.30f, 20.00f}};
}

// All four areas are upright rectangles, listed from left to right. The last one reaches up to y
// 619, the others to 700 or more.
std::vector<Polygon> Floor3::getWallEdgePos() {
  return {{{1982, 449}, {1982, 713}, {2406, 713}, {2406, 449}},
          {{2802, 370}, {2802, 700}, {3690, 700}, {3690, 370}},
          {{3812, 345}, {3812, 700}, {4380, 700}, {4380, 345}},
          {{4739, 353}, {4739, 619}, {5242, 619}, {5242, 353}}};
}

}  // namespace town::diyluxuryhome
