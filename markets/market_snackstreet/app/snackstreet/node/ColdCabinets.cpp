/*
 * Holds props in the dessert cabinet, freezer and fruit rack, and works the doors that cover the
 * cold ones. A holder tests the drop against its shelves, limits the point to the shelf found and
 * passes it to hold, which attaches the prop and stops its detection until it is lifted. Doors
 * drive the mist: the cabinet door calls its parent directly, while the freezer panels register in
 * _door and have the freezer compare their statuses. Mist points are set in loadOther, so that has
 * to run before a door starts the mist.
 */
#include "app/snackstreet/node/ColdCabinets.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "app/snackstreet/node/SushiCorner.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
// A node without a saved entry keeps the value in memory alone, since there is no params table to
// write to.
void saveParam(LifeNode* n, const std::string& key, const Value& v) {
  if (n->_myInfo.isTable() && n->_myInfo.get("params").isTable()) LifeTool.saveNodeInfo(n, key, v);
}
}  // namespace

// ---------------- Holders ----------------

void ColdHolder::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && isProp(l)) cascadeSetIgnoreDetect(l, true);
}

void ColdHolder::nodeTouchBegan(LifeNode* node) {
  if (node && !isNodeGone(node)) cascadeSetIgnoreDetect(node, false);
}

void ColdHolder::hold(LifeNode* node, Point p, std::optional<int> z) {
  placeBottom(node, this, p, 5, z);
  if (!isNodeGone(node)) cascadeSetIgnoreDetect(node, true);
}

void ColdHolder::loadColdParticle() { _coldMist.start(this, _mistAt, _burstAt, 9999); }

void ColdHolder::stopColdParticle() { _coldMist.stop(); }

// ---------------- Dessert cabinet ----------------

void S_dessert_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_dessert_cabinet";
  _imgName = "snackstreet/static/ice_cream/dessert_cabinet/1.png";
}

void S_dessert_cabinet::loadOther() {
  addPicture(this, "snackstreet/static/ice_cream/dessert_cabinet/2.png", {108.0f, 110.1f}, 9998);
  addPicture(this, "snackstreet/static/ice_cream/dessert_cabinet/3.png", {97.1f, 106.9f}, 999);
  Size s = getContentSize();
  _mistAt = {s.width / 2 - 30, s.height - 40};
  _burstAt = {s.width / 2 - 30, s.height / 2 - 30};
}

bool S_dessert_cabinet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, true);
  float cw = getContentSize().width;
  if (!(d.w < 80 && d.h < 80 && d.p.x > 0 && d.p.x < cw - 35)) return false;
  Point p = d.p;
  if (p.y > 0 && p.y <= 70) {
    Tool.limitNodePos(p, d.w / 2 + 15, cw - d.w / 2 - 40, 20.f, 25.f);
    hold(node, p);
    return true;
  }
  if (p.y > 70 && p.y < 170) {
    // Taken from the drop height before it is limited: y 100 gives 1999. The whole shelf lies
    // between 1699 and 2699, in front of the picture at 999 and behind the one at 9998.
    int z = int(999 + 10 * p.y);
    Tool.limitNodePos(p, d.w / 2 + 25, cw - d.w / 2 - 40, 95.f, 108.f);
    hold(node, p, z);
    return true;
  }
  return false;
}

// ---------------- Cabinet door ----------------

void S_cabinet_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_door";
  _anchor = {0, 0.5f};
  _hasAnchor = true;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = "snackstreet/static/cabinet_door/1.png";
}

void S_cabinet_door::initData() {
  // A door restored open needs its picture, position and mist applied; a closed one already has
  // its picture from the constructor.
  if (isOpen()) controlDoor();
}

void S_cabinet_door::changeStatus(int status) {
  _status = status;
  saveParam(this, "status", Value(_status));
}

void S_cabinet_door::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  plan([this] { _isTouch = false; }, 0.1f);
  clickFeedback();
}

void S_cabinet_door::clickFeedback() {
  // Changed first, because the sound, the picture name and the position all depend on the new
  // status.
  changeStatus(_status == 1 ? 2 : 1);
  bool one = _tag == 1;
  soundEffect.playEffect(isOpen() ? (one ? "sfx26109032" : "sfx26115007") : (one ? "sfx26109033" : "sfx26115008"));
  controlDoor();
}

void S_cabinet_door::controlDoor() {
  display("snackstreet/static/cabinet_door/" + std::to_string(_status) + ".png");
  updateNodeData();
  auto* cabinet = dynamic_cast<ColdHolder*>(getParent());
  if (isOpen()) {
    if (cabinet) cabinet->loadColdParticle();
    setPosition(-25, 72);
  } else {
    setPosition(10.2f, 97);
    // The door shrinks to nine tenths and returns to the scale read here, 0.15 s in all. By taps
    // the next closing is at least 0.2 s away, so the scale read is the resting one.
    float sx = getScaleX(), sy = getScaleY();
    runAction(act::sequence({act::scaleTo(0.1, sx * 0.9f, sy * 0.9f), act::scaleTo(0.05, sx, sy)}));
    if (cabinet) cabinet->stopColdParticle();
  }
}

bool S_cabinet_door::staticJudgeNode(LifeNode* node) {
  // An open door refuses the drop; a closed one takes it and sends the prop to the floor, so it
  // does not enter the cabinet.
  if (!node || isNodeGone(node) || isOpen()) return false;
  Drop d = dropOf(node, this, false);
  if (d.p.x > getContentSize().width) return false;
  if (!(d.p.y + d.h / 2 > 0)) return false;
  if (auto* cabinet = dynamic_cast<StaticNode*>(getParent()))
    cabinet->forsePlaceFloor(node);
  else
    node->placeFloor();
  return true;
}

// ---------------- Freezer ----------------

void S_freezer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_freezer";
  _imgName = "snackstreet/static/freezer/0.png";
  _ignoreTouch = true;
}

void S_freezer::loadOther() {
  addPicture(this, "snackstreet/static/freezer/1.png", {141.0f, 114.8f}, 1000);
  addPicture(this, "snackstreet/static/freezer/2.png", {141.1f, 198.9f}, 6000);
  addPicture(this, "snackstreet/static/freezer/3.png", {141, 274.3f}, 9000);
  Size s = getContentSize();
  _mistAt = {s.width / 2, s.height - 40};
  _burstAt = {s.width / 2, s.height / 2};
}

// Within a shelf the lower prop is drawn in front: y 40 gives 600, y 50 gives 500. The shelves
// stay apart, each behind its own picture: 130 gives 4700, between 1000 and 6000, and 210 gives
// 6900, between 6000 and 9000. Below 40 there is no value.
std::optional<int> S_freezer::getNodeZ(Point pos) {
  float y = pos.y;
  if (y >= 40 && y < 130) return int(1000 - 10 * y);
  if (y >= 130 && y < 210) return int(6000 - 10 * y);
  if (y >= 210) return int(9000 - 10 * y);
  return std::nullopt;
}

bool S_freezer::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, true);
  float cw = getContentSize().width;
  if (!(d.w < 100 && d.h < 80 && d.p.x > 20 && d.p.x < cw)) return false;
  Point p = d.p;
  float lo, hi;
  if (p.y > 0 && p.y <= 100) lo = 40, hi = 50;
  else if (p.y > 100 && p.y <= 190) lo = 130, hi = 135;
  else if (p.y > 190 && p.y <= 300) lo = 210, hi = 213;
  else return false;
  // Limited before the z is asked for, so y is at least 40 and getNodeZ has a value: a drop at y
  // 150 is brought to 135 and gets 4650.
  Tool.limitNodePos(p, d.w / 2 + 45, cw - d.w / 2 - 30, lo, hi);
  hold(node, p, getNodeZ(p));
  return true;
}

void S_freezer::changeStatus() {
  std::vector<LifeNode*> doors;
  for (auto& h : _door)
    if (LifeNode* d = h.get(); d && !isNodeGone(d)) doors.push_back(d);
  if (doors.empty()) return;
  // Equal statuses, both closed or both open, leave the panels at x 92 and 219, side by side.
  // Differing ones put both at the same x, which uncovers one half and brings the mist. A single
  // panel starts it whatever its status.
  if (doors.size() >= 2 && doors[0]->_status == doors[1]->_status)
    stopColdParticle();
  else
    loadColdParticle();
}

void S_freezer::loadFreezerParticle(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  auto it = node->fields.find("_freezerParticle");
  if (it != node->fields.end())
    if (auto* h = std::any_cast<Handle<ParticleSystem>>(&it->second); h && h->get()) {
      h->get()->resetSystem();
      return;
    }
  auto p = Tool.createParticle("wupinlengqilz", node, std::nullopt, false);
  if (!p) return;
  Size s = node->getContentSize();
  p->setPosition(s.width / 2, s.height / 2);
  p->setLocalZOrder(100);
  node->fields["_freezerParticle"] = Handle<ParticleSystem>(p);
  // The timer belongs to the freezer and may outlast the node; the handle gives null then.
  // Dropping the field after 5 s makes the next call build a new particle.
  Handle<LifeNode> hn(std::static_pointer_cast<LifeNode>(node->self()));
  runAction(act::sequence({act::delay(5), act::fn([hn] {
                             if (LifeNode* n = hn.get()) n->fields.erase("_freezerParticle");
                           })}));
}

// ---------------- Freezer panels ----------------

void S_freezerdoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_freezerdoor";
  _imgName = "snackstreet/static/freezerdoor.png";
  _tag = _tag == 2 ? 2 : 1;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

// The panels mirror each other: 1 rests closed at 219 and opens to 92, 2 the other way round.
float S_freezerdoor::targetX(int status) const {
  bool open = status == 2;
  if (_tag == 1) return open ? 92 : 219;
  return open ? 219 : 92;
}

void S_freezerdoor::initData() {
  // Without this entry the freezer would not see the panel when it compares statuses.
  if (auto* f = dynamic_cast<S_freezer*>(getParent())) f->_door.emplace_back(std::static_pointer_cast<LifeNode>(self()));
}

void S_freezerdoor::changeStatus(int status) {
  _status = status;
  saveParam(this, "status", Value(_status));
}

void S_freezerdoor::updateNodeData() {
  StaticNode::updateNodeData();
  // Sliding changes x, so the current position is written over the saved one after the base has
  // run.
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) _myInfo["params"]["position"] = Value(getPosition());
}

void S_freezerdoor::onTouchBegan2(float, float, const Touches&) {
  if (!_cantouch) return;
  // Locked until the callback at the end of the slide, 0.3 + 0.1 + 0.15 = 0.55 s later.
  _cantouch = false;
  auto done = [this] { _cantouch = true; };
  if (_status == 2)
    closeDoor(done);
  else
    openDoor(done);
}

void S_freezerdoor::openDoor(std::function<void()> callback) {
  soundEffect.playEffect("sfx26103024");
  // The status must be new before the freezer compares its panels, or the mist would follow the
  // old state.
  changeStatus(2);
  if (auto* f = dynamic_cast<S_freezer*>(getParent())) f->changeStatus();
  // Panel 1 reaches 92, swings to 97 and settles at 92 again; panel 2 goes 219, 214, 219. Closing
  // swaps the two paths.
  float step = _tag == 1 ? 5 : -5;
  runAction(act::sequence({act::moveTo(0.3, {targetX(2), getPositionY()}), act::fn([this] { updateNodeData(); }),
                           act::moveBy(0.1, {step, 0}), act::moveBy(0.15, {-step, 0}), act::fn([this, callback] {
                             updateNodeData();
                             if (callback) callback();
                           })}));
}

void S_freezerdoor::closeDoor(std::function<void()> callback) {
  soundEffect.playEffect("sfx26103025");
  changeStatus(1);
  if (auto* f = dynamic_cast<S_freezer*>(getParent())) f->changeStatus();
  float step = _tag == 1 ? -5 : 5;
  runAction(act::sequence({act::moveTo(0.3, {targetX(1), getPositionY()}), act::fn([this] { updateNodeData(); }),
                           act::moveBy(0.1, {step, 0}), act::moveBy(0.15, {-step, 0}), act::fn([this, callback] {
                             updateNodeData();
                             if (callback) callback();
                           })}));
}

bool S_freezerdoor::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  if (!(d.p.x > -20 && d.p.x < getContentSize().width)) return false;
  // The desk decides about a drop on a panel, and its answer is passed on.
  if (S_desk* desk = sushiDesk()) return desk->staticJudgeNode(node);
  // No desk registered: the node falls to its floor point.
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

// ---------------- Fruit rack ----------------

void S_fruit_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fruit_rack";
  _imgName = "snackstreet/static/crepes/fruit_rack/1.png";
  _ignoreTouch = true;
}

void S_fruit_rack::loadOther() { addPicture(this, "snackstreet/static/crepes/fruit_rack/2.png", {89.8f, 65.5f}, 999); }

bool S_fruit_rack::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, true);
  float cw = getContentSize().width;
  if (!(d.w < 100 && d.h < 60 && d.p.x > 0 && d.p.x < cw)) return false;
  Point p = d.p;
  float xlo = d.w / 2 + 25, xhi = cw - d.w / 2 - 45;
  // The prop's height lowers the ceiling of its shelf: with a height of 30, y stays within 25 to
  // 40 below and 95 to 100 above.
  if (p.y > 10 && p.y <= 70)
    Tool.limitNodePos(p, xlo, xhi, 25.f, 70 - d.h);
  else if (p.y > 70)
    Tool.limitNodePos(p, xlo, xhi, 95.f, 130 - d.h);
  else
    return false;
  hold(node, p);
  return true;
}

TOWN_PACKAGE_CLASS("snackstreet", S_dessert_cabinet::kModule, S_dessert_cabinet);
TOWN_PACKAGE_CLASS("snackstreet", S_cabinet_door::kModule, S_cabinet_door);
TOWN_PACKAGE_CLASS("snackstreet", S_freezer::kModule, S_freezer);
TOWN_PACKAGE_CLASS("snackstreet", S_freezerdoor::kModule, S_freezerdoor);
TOWN_PACKAGE_CLASS("snackstreet", S_fruit_rack::kModule, S_fruit_rack);

}  // namespace town::snackstreet
