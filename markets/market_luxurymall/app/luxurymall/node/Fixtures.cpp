/*
 * Runs small fixtures that react to a tap or to an item released over them. The constructors take
 * a status or picture from the params, loadOther hangs child sprites on the node, and initData
 * brings those sprites into line with the status. The two lamps and the door write their status
 * back when the scene is left. Work that must wait for an animation sits in its callback, which
 * reaches the node through a Handle and tests it for null. The niche reads the _status of its
 * child door, where 1 means open.
 */
#include "app/luxurymall/node/Fixtures.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

// Turns a raw node into a Handle through its own shared pointer, so the node must already be owned
// by one. The cast is unchecked; callers pass a pointer whose static type is already T.
template <class T>
Handle<T> handleTo(T* n) {
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}

// Stores one value under _myInfo.params, the same keys the constructors read, and creates the
// params table when it is absent. A node whose _myInfo is no table is left alone.
void saveParam(LifeNode* node, const std::string& key, const Value& v) {
  if (!node || !node->_myInfo.isTable()) return;
  if (!node->_myInfo.get("params").isTable()) node->_myInfo["params"] = Value::table();
  Value params = node->_myInfo.get("params");
  params[key] = v;
}

struct LampLayout {
  Size size;
  std::vector<Point> bulbs;
  Point glow;
  float glowScale;
};

// Tags count from 1, so tag 3 reads layouts[2]: a 280 by 70 strip with three bulbs and a glow at
// 0.85 scale. The tables are static, which keeps the returned reference valid after the call.
const LampLayout& lampLayout(int tag) {
  static const LampLayout layouts[] = {
      {Size(380, 50), {{93.3f, 30.2f}, {190, 37}, {283.8f, 31.3f}}, {190, 13}, 1},
      {Size(380, 50), {{80, 15}, {155, 15}, {225, 15}, {300, 15}}, {190, -21.5f}, 1},
      {Size(280, 70), {{60, 60}, {140, 60}, {220, 60}}, {140, 13}, 0.85f},
      {Size(280, 70), {{60, 45}, {140, 45}, {220, 45}}, {140, 13}, 0.85f},
  };
  // Tags outside 1 to 4 get this entry, so the lamp has no size and no bulbs instead of an index
  // past the table.
  static const LampLayout none{Size(0, 0), {}, {0, 0}, 1};
  return tag >= 1 && tag <= 4 ? layouts[tag - 1] : none;
}

}  // namespace

// ---------------- Closet lamp ----------------

void S_closet_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_closet_lamp";
  // A missing or non-numeric status means lit.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
  _ignoreDetect = true;
  _contentSize = lampLayout(_tag).size;
}

void S_closet_lamp::loadOther() {
  const LampLayout& l = lampLayout(_tag);
  setContentSize(l.size);
  // Drops old handles first, so showBulbs touches just the bulbs made below.
  _bulbs.clear();
  for (Point p : l.bulbs) {
    auto bulb = Sprite::create("luxurymall/1/static/closet_lamp/1.png");
    bulb->p(p.x, p.y)->to(this, -2);
    _bulbs.push_back(bulb);
  }
  // At z -1 the glow lies over the bulbs at -2.
  auto glow = Sprite::create("luxurymall/1/static/closet_lamp/light.png");
  glow->setScale(l.glowScale);
  glow->p(l.glow.x, l.glow.y)->to(this, -1);
  _light = glow;
}

void S_closet_lamp::showBulbs() {
  for (auto& b : _bulbs)
    if (Sprite* s = b.get())
      s->display(_status == 1 ? "luxurymall/1/static/closet_lamp/1.png" : "luxurymall/1/static/closet_lamp/1_1.png");
}

// loadOther builds the lamp lit, so a lit one needs nothing here. An off lamp swaps its bulbs and
// hides the glow at once, without a fade or a sound.
void S_closet_lamp::initData() {
  if (_status != 2) return;
  showBulbs();
  if (Sprite* g = _light.get()) g->setOpacity(0);
}

void S_closet_lamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_closet_lamp::lampEvent() {
  // Flipped before showBulbs, which picks the picture from _status.
  _status = _status == 1 ? 2 : 1;
  showBulbs();
  Sprite* g = _light.get();
  if (_status == 1) {
    if (g) {
      // Ends a fade still running from the previous tap; otherwise two fades would pull the same
      // opacity in opposite directions.
      g->stopAllActions();
      g->runAction(act::fadeIn(0.2));
    }
    soundEffect.playEffect("sfx26104119");
  } else {
    if (g) {
      g->stopAllActions();
      g->runAction(act::fadeOut(0.2));
    }
    soundEffect.playEffect("sfx26104114");
  }
}

void S_closet_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveParam(this, "status", _status);
}

// ---------------- Wall lamp ----------------

void S_wall_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_wall_lamp";
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
  _ignoreDetect = true;
  // Comes after _status is set, because picture() builds the name from it.
  _imgName = picture();
}

// Tag 3 switched off gives luxurymall/static/lamp/3_2.png, so a new tag needs both a _1 and a _2
// picture.
std::string S_wall_lamp::picture() const {
  return "luxurymall/static/lamp/" + std::to_string(_tag) + "_" + std::to_string(_status) + ".png";
}

// A relative step, not an absolute level: it must run once per change of status, or the darkness
// drifts by 15 with each extra call. Two lamps that are off add up to 30.
void S_wall_lamp::setMaskOpacity() { snode::stepNightMask(_status == 1 ? -15 : 15); }

// Lit is the starting level and takes no step. Only a lamp restored as off has to add its 15.
void S_wall_lamp::initData() {
  if (_status == 2) setMaskOpacity();
}

void S_wall_lamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_wall_lamp::lampEvent() {
  _status = _status == 1 ? 2 : 1;
  setMaskOpacity();
  display(picture());
  soundEffect.playEffect(_status == 1 ? "sfx26104119" : "sfx26104114");
}

void S_wall_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveParam(this, "status", _status);
}

// ---------------- Computer ----------------

void S_computer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_computer";
  _ignoreDetect = true;
  if (_imgName.empty()) _imgName = "luxurymall/1/static/computer/master.png";
}

void S_computer::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_computer::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
// A release by another finger clears the busy flag and starts nothing. A tap that comes while the
// wobble still runs is dropped.
void S_computer::onTouchEnded2(float x, float y, const Touches& t) {
  bool otherFinger = false;
  bool tapped = tap_.ended(this, x, y, t, &otherFinger);
  if (otherFinger) {
    _touchTag = false;
    return;
  }
  if (!tapped || _touchTag) return;
  _touchTag = true;
  mirrorEvent();
}

bool S_computer::canBeTouch(const Point& world) { return !LifeTool.getTouchNodeByPoint(world, {"RoleNode"}); }

void S_computer::mirrorEvent() {
  soundEffect.playEffect("sfx26101027");
  Handle<S_computer> self = handleTo(this);
  // The last pair is {1, 1}, so the wobble ends at the resting scale, and only then does the
  // computer accept another tap.
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_computer* c = self.get()) c->_touchTag = false;
  });
}

// ---------------- Rubbish bin ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _categoryName = "s_dustbin";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/dustbin/1_1.png";
}

void S_dustbin::loadOther() {
  auto front = Sprite::create("luxurymall/1/static/dustbin/1_2.png");
  front->p(40.1f, 31.3f)->to(this, 999);
}

// The drop point must lie more than half the prop's width inside both sides. With a bin 80 wide
// and a prop 40 wide, x has to be between 20 and 60, both excluded; a prop as wide as the bin can
// never pass. The height must be between 0 and 100.
bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Done before dropBox, so the book is measured in its new state.
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  DropBox b = dropBox(node, this);
  float w = b.w;
  float B = getBoundingBoxWorld().size.width;
  float own = getContentSize().width;
  bool swallow = isProp(node) && w / 2 < b.p.x && b.p.x < own - w / 2 && w * 0.3f * bgScale() < B &&
                 b.p.y > 0 && b.p.y < 100 && !node->_ignoreDustbin;
  if (!swallow) return false;
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

void S_dustbin::drop(LifeNode* node) {
  if (!node) return;
  soundEffect.playEffect("sfx26102061");
  // The data is cleared up front and not in the last callback, so an animation cut short can't
  // leave it behind.
  LifeTool.clearNodeData(node);
  node->stopAllActions();
  // Starts at z 1000, over the bin's front at 999. After 0.2 s of the 0.3 s jump it goes to z 1,
  // so the prop passes before the front and then sinks behind it.
  Tool.resetParent(node, this, 1000);
  Tool.changeAnchorP(node, Point(0.5f, 0));
  // The scale for the new parent, taken as the base of the shrink: the prop ends at half of it.
  float s = relativeScale(this, node->_size);
  node->setScale(s);
  Handle<S_dustbin> self = handleTo(this);
  Handle<LifeNode> nh = handleTo(node);
  node->runAction(act::sequence({
      act::spawn({act::jumpTo(0.3, Point(40.1f, 51.3f), 80, 1), act::scaleTo(0.3, 0.5f * s, 0.5f * s),
                  act::sequence({act::delay(0.2), act::fn([nh] {
                                   if (LifeNode* n = nh.get()) n->setLocalZOrder(1);
                                 })})}),
      act::fn([self, nh] {
        if (S_dustbin* bin = self.get()) {
          bin->loadParticle();
          bin->feedback();
        }
        // Stands outside the bin's check, so the prop is removed even when the bin is already
        // gone.
        if (LifeNode* n = nh.get()) Tool.removeNode(n);
      }),
  }));
}

void S_dustbin::loadParticle() {
  Size s = getContentSize();
  // z 1001 keeps the particles over both the front and the falling prop.
  snode::addParticle(this, "lajitonglz", Point(s.width / 2, s.height / 2 + 10), 1001);
}

void S_dustbin::feedback(std::function<void()> done) {
  tapBounce(this, {{1.1f, 0.9f}, {1, 1}}, 0.08f, std::move(done));
}

// ---------------- Fire-extinguisher niche ----------------

void S_safe_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_safecabinet";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/safecabinet/master.png";
}

void S_safe_cabinet::loadOther() {
  Size s = getContentSize();
  auto rim = Sprite::create("luxurymall/1/static/safecabinet/mask.png");
  rim->p(s.width / 2, s.height / 2)->to(this, 9998);
}

bool S_safe_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Its shut door keeps it: what is let go over it then falls to the floor below (as over the
  // door), never behind the door where no finger finds it.
  for (auto& c : getChildren())
    if (auto* door = dynamic_cast<S_hole_door*>(c.get()); door && door->_status != 1) {
      node->placeFloor(LifeTool.getFloorPoint(node));
      return true;
    }
  Rect box = node->getInteractiveBox();
  if (!(box.size.height < 100 && box.size.width < 70)) return false;
  float w = box.size.width;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float W = getContentSize().width;
  // Keeps the item's bottom centre 5 inside both side walls: an item 40 wide in a niche 120 wide
  // gets x from 25 to 95. Its y is held between 10 and 25.
  clampPoint(p, w / 2 + 5, W - w / 2 - 5, 10.0f, 25.0f);
  putInto(node, this, p);
  return true;
}

// ---------------- Niche door ----------------

void S_hole_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hole_door";
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  _imgName = pose(_status).picture;
}

// Changing the anchor makes the picture hinge on the other side: open it hangs by its left edge at
// x 55.5, shut by its right edge at x 71. A status other than 1 gives the shut pose.
FlapPose S_hole_door::pose(int status) const {
  std::string pic = "luxurymall/1/static/safecabinet/door" + std::to_string(status == 1 ? 1 : 2) + ".png";
  if (status == 1) return {pic, Point(0, 0.5f), Point(55.5f, 75.3f)};
  return {pic, Point(1, 0.5f), Point(71.0f, 75.3f)};
}

// These two set the pose at once for initData; the Action versions animate to the same pose, so a
// restored door matches a tapped one.
void S_hole_door::openDoor() { applyFlapPose(this, pose(1)); }
void S_hole_door::closeDoor() { applyFlapPose(this, pose(2)); }

void S_hole_door::initData() {
  if (_status == 1)
    openDoor();
  else
    closeDoor();
  updateNodeData();
}

bool S_hole_door::staticJudgeNode(LifeNode* node) {
  if (!node || _status == 1 || isRole(node)) return false;
  // Down to the floor below, never onto what the shut niche keeps behind the door.
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_hole_door::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_hole_door::touchEvent() {
  // Taps are ignored until the flap's callback clears the flag. _status changes at the start of
  // the movement, so a drop during the swing is already judged by the new state.
  if (_isBusy) return;
  _isBusy = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    openDoorAction();
  else
    closeDoorAction();
}

void S_hole_door::openDoorAction() {
  Handle<S_hole_door> self = handleTo(this);
  flapOpen(this, pose(1), "sfx26109032", [self] {
    if (S_hole_door* d = self.get()) {
      d->_isBusy = false;
      // Waits for the end of the swing, so the data is updated from the resting pose.
      d->updateNodeData();
    }
  });
}

void S_hole_door::closeDoorAction() {
  Handle<S_hole_door> self = handleTo(this);
  flapClose(this, pose(2), "sfx26109033", [self] {
    if (S_hole_door* d = self.get()) {
      d->_isBusy = false;
      d->updateNodeData();
    }
  });
}

void S_hole_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveParam(this, "status", _status);
}

}  // namespace town::luxurymall
