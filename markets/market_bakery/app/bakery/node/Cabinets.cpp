/*
 * Decides where things dropped on the cabinets, the stand and the bowl shelf come to rest, and
 * runs the long cabinet's door. A staticJudgeNode typically measures the node with dropBox,
 * chooses a level from the height of its foot, limits the point and seats the node with
 * placeBottomAt; false refuses the node. Nodes put behind glass or on the bowl shelf get a flag
 * that nodeTouchBegan takes off again, and initData sets the same kind of flag on props that are
 * already there at the start. The door switches detection for itself and its cabinet together.
 */
#include "app/bakery/node/Cabinets.h"

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Holders.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
// The lid turning edge-on.
ActionPtr turn() { return act::orbitCamera(0.12, 1, 0, 0, -90, -90, 0); }
void noDrop(LifeNode* n, bool on) { Tool.cascadeSetIgnoreDetect(n, on); }
// Only a GenericProp carries this flag; other nodes are left as they are.
void noStack(LifeNode* n, bool on) {
  if (auto* p = dynamic_cast<GenericProp*>(n)) p->_superposition = on;
}
}  // namespace

// ---------------- Display cabinet ----------------

void S_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet";
  // The glass has no tap of its own: a touch on it reaches the cakes and the counter's door.
  _ignoreTouch = true;
}

void S_cabinet::loadOther() {
  // No picture of its own: the cabinet spans its glass front, so that drops and the cakes it
  // holds are measured from the glass.
  if (getContentSize().width <= 0) setContentSize(Size(244, 128));
  addPicture(this, "bakery/static/cabinet/1_2.png", {122, 64}, 999);
  addPicture(this, "bakery/static/cabinet/1_mask.png", {138.44f, 120}, 491);
  publish("_cabinet", this);
}

void S_cabinet::initData() {
  eachProp(this, [](LifeNode* p) { noDrop(p, true); });
}

// Takes only finished food up to 56 high, which is the distance between the two shelves at 18 and
// 74. Half the width is kept free at each side: a cake 40 wide dropped at (20, 65) goes to x 58 on
// the upper shelf.
bool S_cabinet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || node->_categoryName != "d_food") return false;
  DropBox b = dropBox(node, this, true);
  if (b.h > 56) return false;
  Point p = b.p;
  float y = p.y <= 60 ? 18.f : 74.f;
  Tool.limitNodePos(p, 38 + b.w / 2, 215 - b.w / 2, y, y);
  PlaceParams pp;
  pp.high = 5;
  placeBottomAt(node, this, p, pp);
  noDrop(node, true);
  return true;
}

void S_cabinet::nodeTouchBegan(LifeNode* node) { noDrop(node, false); }

// ---------------- Long cabinet ----------------

void S_cabinet_long::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_long";
  if (_imgName.empty()) _imgName = "bakery/static/cabinet/" + std::to_string(_tag) + ".png";
}

// The content box is much taller than the picture, so taps above the picture count only when they
// hit one of the cabinet's own pictures.
bool S_cabinet_long::canBeTouch(const Point& world) {
  Point p = convertToNodeSpace(world);
  return p.y <= _pictureHeight || onOwnPicture(this, world);
}

void S_cabinet_long::loadOther() {
  // The picture's height must be saved before the box grows to 800, because canBeTouch needs the
  // original value.
  Size cs = getContentSize();
  _pictureHeight = cs.height;
  setContentSize(Size(cs.width, 800));
  addPicture(this, "bakery/static/cabinet/2_mask.png", {cs.width / 2, 61}, 491);
}

void S_cabinet_long::initData() {
  eachProp(this, [](LifeNode* p) {
    if (p->_position.y <= 74) noDrop(p, true);
  });
}

// The foot's height picks the place: up to 50 means the inner shelf at 14, anything higher the top
// at 70 to 74. A prop 40 wide dropped at (10, 100) ends at (40, 74).
bool S_cabinet_long::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || node->_canPlaceRole) return false;
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  // High drops are taken only from x 300 on; further left they are refused.
  if (p.y >= 140 && p.x < 300) return false;
  PlaceParams pp;
  pp.high = 5;
  if (p.y <= 50) {
    // Food, and the raw cakes the layout lays on the inner shelf, so they can go back in.
    bool food = node->_categoryName == "d_food" || node->_categoryName == "d_foodRaw";
    // Something unsuitable this low is refused, not lifted to the top.
    if (!food || b.h > 56) return false;
    Tool.limitNodePos(p, 20 + b.w / 2, 340 - b.w / 2, 14.f, 14.f);
    placeBottomAt(node, this, p, pp);
    noDrop(node, true);
    return true;
  }
  Tool.limitNodePos(p, 20 + b.w / 2, 320 - b.w / 2, 70.f, 74.f);
  placeBottomAt(node, this, p, pp);
  return true;
}

void S_cabinet_long::nodeTouchBegan(LifeNode* node) { noDrop(node, false); }

void S_cabinet_long_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_long_door";
  // Status 1 is open and 2 is closed; without a saved value the door starts closed.
  _status = params.get("status").asInt(2);
  _imgName = "bakery/static/cabinet/2_door1.png";
}

void S_cabinet_long_door::loadOther() {
  if (auto* cab = dynamic_cast<S_cabinet_long*>(getParent()))
    cab->_door = Handle<S_cabinet_long_door>(std::static_pointer_cast<S_cabinet_long_door>(self()));
}

// Door and cabinet change together, so both ignore detection while the door is closed.
void S_cabinet_long_door::setTargets(bool open) {
  _ignoreDetect = !open;
  if (auto* cab = asLife(getParent())) cab->_ignoreDetect = !open;
}

// Restores a door saved as open without the animation. Picture, anchor and position have to match
// those openDoor sets halfway through.
void S_cabinet_long_door::initData() {
  if (_status == 1) {
    display("bakery/static/cabinet/2_door2.png");
    setAnchorPoint({0.5f, 0});
    setPosition(178.44f, 50);
  }
  setTargets(_status == 1);
}

void S_cabinet_long_door::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

// Flips the status (2 becomes 1, 1 becomes 2) and starts the matching animation. Taps during a
// movement are ignored. The new status is saved at once, while the detection flags follow only
// when the animation ends.
void S_cabinet_long_door::doorEvent() {
  if (_isDoorMove) return;
  _status = _status % 2 + 1;
  stopAllActions();
  if (_status == 1) {
    soundEffect.playEffect("sfx26115008");
    openDoor();
  } else {
    soundEffect.playEffect("sfx26115007");
    closeDoor();
  }
  LifeTool.saveNodeInfo(this, "status", _status);
}

// The lid stretches briefly, turns edge-on, changes its picture while it can't be seen and turns
// back with the reversed action. _isDoorMove is cleared in the last step, so the next tap counts
// only then.
void S_cabinet_long_door::openDoor() {
  Tool.changeAnchorP(this, {0.5f, 1});
  _isDoorMove = true;
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleBy(0.1, 1.05f, 1), act::scaleTo(0.1, s, s), turn(),
                           act::fn([this] {
                             display("bakery/static/cabinet/2_door2.png");
                             setAnchorPoint({0.5f, 0});
                             setPosition(178.44f, 50);
                           }),
                           turn()->reverse(), act::fn([this] {
                             setTargets(true);
                             updateNodeData();
                             _isDoorMove = false;
                           })}));
}

// Runs the other way: the lid is squashed to a tenth of its height before the quick edge-on turn,
// and the closed picture then turns into view.
void S_cabinet_long_door::closeDoor() {
  _isDoorMove = true;
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleBy(0.1, 0.97f, 0.97f), act::scaleTo(0.05, s, s), act::scaleTo(0.12, 1, 0.1f),
                           act::orbitCamera(0.01, 1, 0, 0, -90, -90, 0), act::fn([this] {
                             // The new picture has to be shown first, because its height is used
                             // for the position: anchored at the top and set at 8 plus its height,
                             // it has its lower edge at 8. The scale returns to 1 after the
                             // squashing.
                             display("bakery/static/cabinet/2_door1.png");
                             setAnchorPoint({0.5f, 1});
                             setPosition(178.11f, 8 + getContentSize().height);
                             setScale(1);
                           }),
                           turn()->reverse(), act::fn([this] {
                             setTargets(false);
                             _isDoorMove = false;
                           })}));
}

// A node released on the door is judged by the cabinet, in the cabinet's space; without such a
// parent it is refused.
bool S_cabinet_long_door::staticJudgeNode(LifeNode* node) {
  auto* cab = asLife(getParent());
  return cab ? cab->staticJudgeNode(node) : false;
}

// ---------------- Stand above the counter ----------------

void S_cabinet_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_normal";
}

void S_cabinet_normal::loadOther() { setContentSize(Size(170, 180)); }

bool S_cabinet_normal::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  // What does not belong on the stand is sent down by fallDown, and true tells the caller that the
  // node has been dealt with.
  if (node->_canPlaceRole || !isProp(node) || node->_categoryName == "d_filterScreen") {
    fallDown(node);
    return true;
  }
  // Measured without its children, so attached things do not narrow the range: a prop 30 wide may
  // stand at x 25 to 145.
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  Tool.limitNodePos(p, 10 + b.w / 2, 160 - b.w / 2, 22.f, 25.f);
  placeBottomAt(node, this, p);
  return true;
}

// ---------------- Bowl shelf ----------------

void S_bowl_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bowl_shelf";
  _anchor = Point(0.5f, 1);
}

void S_bowl_shelf::loadOther() {
  setContentSize(Size(80, 350));
  addPicture(this, "bakery/static/bowl_shelf/1.png", {40, 180}, 500);
  const Point ropes[6] = {{12, 196}, {68, 196}, {12, 145}, {68, 145}, {12, 92}, {68, 92}};
  const int ropeZ[6] = {480, 480, 460, 460, 440, 440};
  for (int i = 0; i < 6; ++i) addPicture(this, "bakery/static/bowl_shelf/rope.png", ropes[i], ropeZ[i], {0.5f, 1});
  const float ys[3] = {136, 82, 27};
  // Each shelf lies just below the z its bowls receive in staticJudgeNode (480, 460, 440), so
  // bowls show in front of their own shelf. The upper shelves cover the lower bowls, and the
  // picture at 500 covers them all.
  const int zs[3] = {478, 456, 434};
  for (int i = 0; i < 3; ++i)
    addPicture(this, "bakery/static/bowl_shelf/shelf" + std::to_string(i + 1) + ".png", {40, ys[i]}, zs[i],
               {0.5f, 0});
}

void S_bowl_shelf::initData() {
  eachProp(this, [](LifeNode* p) { noStack(p, true); });
}

// Props go to a shelf level if they fit, otherwise to the floor. Characters and things that can
// hold one go straight to the floor, and other nodes are refused.
bool S_bowl_shelf::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_canPlaceRole) {
    placeFloorFor(node, 0, true);
    return true;
  }
  if (isRole(node)) {
    placeFloorFor(node, -60 * float(globals.MARKET_BG_SCALE2()));
    return true;
  }
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, true);
  struct Level {
    float above, minY, maxY;
    int z;
  };
  // Ordered from the top down, so the first level whose `above` lies under the foot wins. A foot
  // at y 90 misses 134 but passes 80, and the bowl rests at y 96 with z 460. At 25 or lower no
  // level fits.
  const Level levels[3] = {{134, 150, 154, 480}, {80, 96, 100, 460}, {25, 41, 45, 440}};
  if (b.p.x > -5 && b.h < 50) {
    for (const Level& l : levels) {
      if (b.p.y <= l.above) continue;
      Point p = b.p;
      Tool.limitNodePos(p, 35.f, 45.f, l.minY, l.maxY);
      PlaceParams pp;
      pp.z = l.z;
      placeBottomAt(node, this, p, pp);
      noStack(node, true);
      actionFn.feedback(this, 0.1f, -0.25f, 0.08f);
      return true;
    }
  }
  float left = b.p.x - b.w / 2;
  if (left > -10) {
    placeFloorFor(node, 0, true);
    return true;
  }
  // A prop reaching too far left is moved further out. With its left edge at -40, d is -120 plus
  // the anchor offset.
  float d = -160 - left + Tool.getChangeAnchorOffset(node, {0.5f, 0}).x;
  // The floor point is read before the node moves, and d is then added once to each, which keeps
  // the node and its landing point in line.
  Point floor = LifeTool.getFloorPoint(node);
  node->setPositionX(node->getPositionX() + d);
  node->placeFloor(Point(floor.x + d, floor.y));
  return true;
}

void S_bowl_shelf::nodeTouchBegan(LifeNode* node) { noStack(node, false); }

// ---------------- Clip hanger ----------------

void S_clip_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_clip_shelf";
  _ignoreDetect = true;
  // No tap of its own: a touch on it reaches the long cabinet behind it.
  _ignoreTouch = true;
  _imgName = "bakery/static/table/1/shelf.png";
}

void S_clip_shelf::onRender() {
  StaticNode::onRender();
  // Set after the base class has rendered, so that the hanger's position marks its top centre.
  setAnchorPoint({0.5f, 1});
}

void S_clip_shelf::initData() {
  eachProp(this, [](LifeNode* p) {
    // Only cake clips are put into the hanging state; other props on the hanger stay as the layout
    // made them.
    if (p->_categoryName != "d_cakeClip") return;
    if (auto* g = dynamic_cast<GenericProp*>(p)) g->changeToHangState();
  });
}

TOWN_PACKAGE_CLASS("bakery", S_cabinet::kModule, S_cabinet);
TOWN_PACKAGE_CLASS("bakery", S_cabinet_long::kModule, S_cabinet_long);
TOWN_PACKAGE_CLASS("bakery", S_cabinet_long_door::kModule, S_cabinet_long_door);
TOWN_PACKAGE_CLASS("bakery", S_cabinet_normal::kModule, S_cabinet_normal);
TOWN_PACKAGE_CLASS("bakery", S_bowl_shelf::kModule, S_bowl_shelf);
TOWN_PACKAGE_CLASS("bakery", S_clip_shelf::kModule, S_clip_shelf);

}  // namespace town::bakery
