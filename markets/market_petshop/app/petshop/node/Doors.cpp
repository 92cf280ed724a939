/*
 * Toggles two shop doors between open (_openTag 1) and shut (2), and decides where something
 * dropped on a door or on the view behind it comes to rest. A tap leads through onTouchBegan2 to
 * doorEvent, which flips the tag, swaps pictures and positions, and holds _isDoorMove until a
 * short bounce ends. Each door registers itself as a layer field in loadOther; its view looks that
 * field up at every drop and refuses the drop while the door is shut. Drops that a view does not
 * keep go to the floor.
 */
#include "app/petshop/node/Doors.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::petshop {

// The shift brings a left edge at e to -gap, plus the node's horizontal anchor offset. With e =
// -30 and gap = 70 it is -40 before that offset. The landing point is read before the node moves
// and then shifted by the same amount, so node and landing point stay in line.
void dropLeftOf(LifeNode* node, float e, float gap) {
  float shift = -gap - e + anchorOffset(node).x;
  Point land = LifeTool.getFloorPoint(node);
  node->setPositionX(node->getPositionX() + shift);
  land.x += shift;
  land.y -= 10;
  node->placeFloor(land);
}

namespace {
// Foot of the full world box in `space` and the left edge of that box.
struct Edge {
  Point foot;
  float left;
};
Edge edgeOf(LifeNode* node, const Node* space) {
  Point foot = footOf(node, space, true);
  // The left edge is half the box width from the foot, which takes the foot as the horizontal
  // middle of the box.
  return {foot, foot.x - node->getCascadeBoundingBoxWorld().size.width / 2};
}
// Scales by sx in width alone, then returns to the absolute scale base, so repeated bounces do not
// add up. done runs last, 0.15 seconds after the start.
void bounce(Node* n, float sx, float base, std::function<void()> done) {
  n->runAction(act::sequence({act::scaleBy(0.1, sx, 1), act::scaleTo(0.05, base, base), act::fn(std::move(done))}));
}
}  // namespace

// ---------------- Leaf ----------------

void S_door_sigle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_door_sigle";
  _tag = params.get("tag").asInt(1);
  _imgName = params.get("imgName").asString("petshop/static/door/door1.png");
  _size = 1;
  _ignoreDetect = true;
  _anchor = Point(0, 0);
}

void S_door_sigle::onTouchBegan2(float x, float y, const Touches& t) {
  // Picture corners that are see-through do not count as the leaf, so a tap there leaves the door
  // as it is.
  if (!snode::opaqueAt(this, Point(x, y))) return;
  if (S_door* d = _door.get()) d->onTouchBegan2(x, y, t);
}

void S_door_sigle::show(bool open) {
  setPosition(open ? _openPos : _closePos);
  updateNodeData();
  display(open ? "petshop/static/door/1_3.png" : "petshop/static/door/1_2.png");
}

TOWN_PACKAGE_CLASS("petshop", S_door_sigle::kModule, S_door_sigle);

// ---------------- Main door ----------------

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/door/1_1.png";
  // Any value other than 2 counts as open, which keeps the tag at 1 or 2 for the toggle in
  // doorEvent.
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void S_door::loadOther() {
  Size cs = getContentSize();
  snode::addPicture(this, "petshop/static/door/1_1.png", Point(cs.width / 2, 0), 1000, Point(0.5f, 0));
  setLayerField("_door", this);
  // Index 0 belongs to the leaf with tag 1, index 1 to tag 2. Opening moves the second leaf from x
  // 281.5 to 382, while the first shifts by just 3.5.
  const Point closed[2] = {{73.2f, 17.6f}, {281.5f, 17.7f}}, opened[2] = {{76.7f, 18}, {382.0f, 16.4f}};
  for (int i = 1; i <= 2; ++i) {
    Value params = Value::object({{"tag", i}, {"imgName", "petshop/static/door/1_2.png"},
                                  {"position", Value(closed[i - 1])}});
    auto leaf = makeHelper<S_door_sigle>("S_door_sigle", S_door_sigle::kModule, params, this, 0);
    // Both resting places are stored on the leaf, so show() can switch between them without asking
    // the door.
    leaf->_closePos = closed[i - 1];
    leaf->_openPos = opened[i - 1];
    leaf->_door = snode::handleOf(this);
    // Both leaves share one picture, so the second is mirrored to face the first.
    if (i == 2) leaf->setFlippedX(true);
    _doors.push_back(Handle<S_door_sigle>(leaf));
  }
}

// Brings leaves and flags in line with _openTag without sound or bounce, for a door that is
// already open when the place loads.
void S_door::applyState() {
  for (auto& h : _doors)
    if (S_door_sigle* leaf = h.get()) leaf->show(isOpen());
  // While open, the door's own body takes neither drops nor touches. It can still be shut, because
  // the leaves call onTouchBegan2 directly.
  _ignoreDetect = _ignoreTouch = isOpen();
}

void S_door::initData() {
  for (auto& h : _doors)
    if (S_door_sigle* leaf = h.get()) leaf->updateNodeData();
  // The leaves are built in their shut positions, so a shut door needs no further change.
  if (isOpen()) applyState();
}

void S_door::onTouchBegan2(float, float, const Touches&) {
  // Taps during the bounce are dropped; a second toggle would start another bounce on top of the
  // running one.
  if (_isDoorMove) return;
  _isDoorMove = true;
  doorEvent();
}

void S_door::doorEvent() {
  // From here on isOpen() gives the new state, and the pictures, sounds, flags and bounce below
  // depend on that order.
  _openTag = isOpen() ? 2 : 1;
  for (auto& h : _doors)
    if (S_door_sigle* leaf = h.get()) {
      leaf->show(isOpen());
      soundEffect.playEffect(isOpen() ? "sfx26109032" : "sfx26109033");
    }
  _ignoreDetect = _ignoreTouch = isOpen();
  // The callback holds a handle instead of this, since the door may be gone before the bounce
  // ends.
  Handle<S_door> hd = snode::handleOf(this);
  bounce(this, isOpen() ? 0.99f : 1.01f, relativeScale(getParent(), _size), [hd] {
    if (S_door* d = hd.get()) d->_isDoorMove = false;
  });
}

bool S_door::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Edge e = edgeOf(node, this);
  // A node lying wholly to the right of the door's left edge falls where it is. One that reaches
  // over that edge is moved out to the left first.
  if (e.left > 0)
    node->placeFloor();
  else
    dropLeftOf(node, e.left, 70);
  return true;
}

void S_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Stored under the key that ctor reads, so the state can be restored from the saved parameters.
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = _openTag;
}

TOWN_PACKAGE_CLASS("petshop", S_door::kModule, S_door);

// ---------------- Small door ----------------

void S_door2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door2";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/door/2_1.png";
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void S_door2::loadOther() { setLayerField("_door2", this); }

void S_door2::initData() {
  // The picture set in ctor is the shut one, so just the open state needs its picture and place
  // set here.
  if (!isOpen()) return;
  display("petshop/static/door/2_2.png");
  setPosition(kOpen);
  updateNodeData();
  _ignoreDetect = true;
}

void S_door2::onTouchBegan2(float, float, const Touches&) {
  if (_isDoorMove) return;
  _isDoorMove = true;
  doorEvent();
}

void S_door2::doorEvent() {
  _openTag = isOpen() ? 2 : 1;
  bool open = isOpen();
  display(open ? "petshop/static/door/2_2.png" : "petshop/static/door/2_1.png");
  setPosition(open ? kOpen : kShut);
  updateNodeData();
  soundEffect.playEffect(open ? "sfx26109032" : "sfx26109033");
  Handle<S_door2> hd = snode::handleOf(this);
  float base = relativeScale(getParent(), _size);
  float k = open ? 0.99f : 1.01f;
  // Both axes are scaled here, unlike the main door. _ignoreDetect changes when the bounce ends,
  // and _ignoreTouch is left alone, so the open door can still be tapped shut.
  runAction(act::sequence({act::scaleBy(0.1, k, k), act::scaleTo(0.05, base, base), act::fn([hd, open] {
                             S_door2* d = hd.get();
                             if (!d) return;
                             d->_isDoorMove = false;
                             d->_ignoreDetect = open;
                           })}));
}

bool S_door2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  node->placeFloor();
  return true;
}

void S_door2::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = _openTag;
}

TOWN_PACKAGE_CLASS("petshop", S_door2::kModule, S_door2);

// ---------------- Views ----------------

namespace {
// Rescales the props and characters already inside a view to 0.8 of their own size, the factor
// staticJudgeNode uses for new drops. Children without a type and static nodes keep their scale.
void shrinkContents(LifeNode* view) {
  for (auto& c : view->getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty() && l->_myType != "StaticNode")
      l->setScale(relativeScale(view, 0.8f * l->_size));
}
}  // namespace

void S_door_out::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_door_out";
  _tag = params.get("tag").asInt(1);
  _canPlaceRole = true;
  _size = 0.9f;
  _imgName.clear();
}

void S_door_out::loadOther() {
  // There is no picture name to give the node a size, so it is set by hand; staticJudgeNode takes
  // its bounds from it.
  setContentSize(Size(531.5f, 455));
  auto out = snode::addPicture(this,
                               globals.IS_MARKET_NIGHT() ? "petshop/static/door/1_4_night.png"
                                                         : "petshop/static/door/1_4.png",
                               Point(0, 0), 0, Point(0, 0));
  out->setScale(1 / 0.96f);
}

void S_door_out::initData() { shrinkContents(this); }

bool S_door_out::staticJudgeNode(LifeNode* node) {
  auto* door = layerField<S_door>("_door");
  if (!node || !door || !door->isOpen()) return false;
  Point foot = interactiveFoot(node, this);
  Rect box = node->getInteractiveBox();
  float w = box.size.width, h = box.size.height;
  Size cs = getContentSize();
  // Characters qualify at any size, dynamic props just when both sides of the interactive box are
  // under 300.
  bool kind = node->_myType == "RoleNode" || (node->_myType == "DynamicNode" && h < 300 && w < 300);
  if (foot.x > 10 && foot.x < cs.width - 10 && foot.y > 30 && kind) {
    // The margins grow with half the width to keep the whole node in the doorway: a node 100 wide
    // gets x from 190 to 330.
    Tool.limitNodePos(foot, 140 + w / 2, 380 - w / 2, 50, 160);
    PlaceParams pp;
    pp.pos = foot + anchorOffset(node);
    pp.size = 0.8f * node->_size;
    node->placeNode(this, pp);
    return true;
  }
  // Reached when the kind does not fit or the foot is outside the inner area, for example at x 525
  // in a view 531.5 wide, where the limit is 521.5.
  Edge e = edgeOf(node, this);
  if (e.left > 0)
    placeFloorFor(node, -20, false);
  else
    dropLeftOf(node, e.left, 120);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_door_out::kModule, S_door_out);

void S_door_out2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_door_out2";
  _tag = params.get("tag").asInt(1);
  _canPlaceRole = true;
  _imgName = "petshop/static/door/2_4.png";
}

void S_door_out2::initData() { shrinkContents(this); }

bool S_door_out2::staticJudgeNode(LifeNode* node) {
  auto* door = layerField<S_door2>("_door2");
  if (!node || !door || !door->isOpen()) return false;
  Point foot = interactiveFoot(node, this);
  float w = node->getInteractiveBox().size.width;
  Rect full = node->getCascadeBoundingBoxWorld();
  Size cs = getContentSize();
  auto* prop = dynamic_cast<GenericProp*>(node);
  // The size test uses the full world box, while the placing below uses the interactive width.
  // Rabbits get the wider limit of 80.
  bool small = node->_myType == "DynamicNode" && full.size.width < 50 && full.size.height < 50;
  bool rabbit = prop && prop->_petType == "rabbit" && full.size.width < 80 && full.size.height < 80;
  if (foot.x > 0 && foot.x < cs.width && (small || rabbit)) {
    // The sill is 60 wide, so a node 40 wide may stand at x from 20 to 40.
    Tool.limitNodePos(foot, w / 2, 60 - w / 2, -3, 0);
    PlaceParams pp;
    pp.pos = foot + anchorOffset(node);
    pp.size = 0.8f * node->_size;
    node->placeNode(this, pp);
    return true;
  }
  node->placeFloor();
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_door_out2::kModule, S_door_out2);

}  // namespace town::petshop
