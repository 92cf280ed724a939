/*
 * The cabin, leaves, board and buttons register on the running `MultistoreyMainLayer` and find
 * each other through it; without such a layer the lookups give null or an empty list. A tap on the
 * cabin or a button asks the layer for its pop-up. `roleChangeFloor()` shuts the doors and 0.1 s
 * later sends the riders' entries off. When the layer has `_arriveFloor` set, the cabin's
 * `initData()` opens the doors and 0.8 s later puts the riders on the floor. Delayed steps hold a
 * `Handle` and look their node up again, since it may be gone by then.
 */
#include "host/s_nodes/s_elevator_set.h"
#include "host/entry_move.h"

#include <cmath>

#include "engine/action.h"
#include "engine/random.h"
#include "host/diy/diy_frame.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/entrance_halo_tool.h"
#include "host/tools/pass_through_tap.h"
#include "host/tools/tools.h"

namespace town {

namespace {

// The cast is unchecked, so T must be the node's real type or a base of it.
template <class T>
Handle<T> handleTo(T* n) {
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}

bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }

// Each leaf is marked busy before it moves; the last step of the animation in `closeDoor()` takes
// the mark off again.
void closeLeaves() {
  for (ElevatorLeaf* d : elevatorLeaves()) {
    d->_touchTag = true;
    d->_status = 2;
    d->closeDoor();
  }
}

// Skips handles that are empty, of another type or whose node is gone. The list itself is not
// pruned, so a node that has left may still have an entry in it.
template <class T>
std::vector<T*> alive(const std::vector<Handle<LifeNode>>& list) {
  std::vector<T*> out;
  for (auto& h : list)
    if (auto* n = dynamic_cast<T*>(h.get()); n && !isNodeGone(n)) out.push_back(n);
  return out;
}

}  // namespace

MultistoreyMainLayer* elevatorLayer() { return dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer()); }

std::vector<ElevatorLeaf*> elevatorLeaves() {
  MultistoreyMainLayer* l = elevatorLayer();
  return l ? alive<ElevatorLeaf>(l->_elevatorDoors) : std::vector<ElevatorLeaf*>{};
}

ElevatorCar* elevatorCar() {
  MultistoreyMainLayer* l = elevatorLayer();
  auto* c = l ? dynamic_cast<ElevatorCar*>(l->_elevator.get()) : nullptr;
  return c && !isNodeGone(c) ? c : nullptr;
}

// ---------------- Cabin ----------------

void ElevatorCar::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator";
  // Holds until `initData()`, which sets the flag anew on both of its branches.
  _isOpen = params.get("isOpen").truthy();
  // `roleChangeFloor()` writes this same id as `parentId` into the riders' entries, so the two
  // must stay equal.
  _tblIndex = kHolderId;
  _canPlaceRole = true;
  _contentSize = Size(kWidth, kHeight);
  if (MultistoreyMainLayer* l = elevatorLayer()) {
    l->ownerRoleStaticNode(this);
    l->_elevator = handleTo<LifeNode>(this);
    l->publish("_elevator", this);
  }
}

void ElevatorCar::onRender() {
  StaticNode::onRender();
  EntranceHaloTool.loadHalo(this);
}

void ElevatorCar::loadOther() {
  if (values.hasPlate) {
    auto bottom = Sprite::create(values.folder + "bottom.png");
    // Anchored at its bottom centre, the plate is placed by its foot: by default at x 171, 12
    // units below the cabin's lower edge.
    bottom->setAnchorPoint({0.5f, 0});
    bottom->p(values.bottomAt)->to(this);
    _plate = Handle<Sprite>(std::static_pointer_cast<Sprite>(bottom));
  }
  if (!values.cabinDoor.empty()) {
    auto door = Sprite::create(values.cabinDoor + "1.png");
    door->setAnchorPoint({0.5f, 0});
    door->p(values.cabinDoorAt)->to(this, -1);
    _door = Handle<Sprite>(std::static_pointer_cast<Sprite>(door));
  }
}

Rect ElevatorCar::getTouchBox() {
  return snode::boxWithShownParts(this, {_plate.get(), _door.get(), EntranceHaloTool.halo(this)});
}

void ElevatorCar::showCabinDoor(bool sound) {
  // A set without a cabin door of its own stops here, before the sound, since its leaves play
  // theirs in `openDoor()` and `closeDoor()`.
  if (values.cabinDoor.empty()) return;
  if (Sprite* d = _door.get()) d->display(values.cabinDoor + (_isOpen ? "2.png" : "1.png"));
  if (sound) soundEffect.playEffect(_isOpen ? "sfx26104007" : "sfx26104030");
}

void ElevatorCar::initData() {
  MultistoreyMainLayer* l = elevatorLayer();
  if (l && l->_arriveFloor) {
    arriveFloor();
  } else {
    _isOpen = false;
    showCabinDoor(false);
  }
}

// Judges a dropped node by the middle of its lower edge, in the cabin's own space. True means the
// drop is settled, in the cabin or on the floor; false leaves it unsettled. The zone for
// characters runs from x -50 to 399 (349 + 50) and down to y -100, with no upper limit.
bool ElevatorCar::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  auto* role = dynamic_cast<GenericRole*>(node);
  bool near = p.x > -50 && p.x < kWidth + 50 && p.y > -100;
  if (isRole(node) && node->_categoryName != "baby" && near) {
    if (role) role->layDownCart(true);
    // Widths on screen, turned into the cabin's own units.
    float unit = getCascadeBoundingBoxWorld().size.width / kWidth;
    // A cabin shown 174.5 wide gives a unit of 0.5, so a character 60 wide on screen counts as 120
    // here.
    float w = unit > 0 ? box.size.width / unit : box.size.width;
    float W = unit > 0 ? getCascadeBoundingBoxWorld().size.width / unit : kWidth;
    float m = values.riderMargin;
    // With w 120 and a margin of 20 the feet are kept between x 80 and 269 (349 - 60 - 20), and
    // between y 50 and 90.
    Tool.limitNodePos(p, w / 2 + m, W - w / 2 - m, 50.0f, 90.0f);
    if (LifeTool.getNodeChildNum(this) < kMaxRiders && _isOpen) {
      if (role) {
        // These marks last while the character rides; `roleTouchBegan()` takes them off again.
        role->setIgnoreDetect(true);
        role->_notRaiseHand = true;
      }
      node->_ignoreDetect = true;
      PlaceParams how;
      how.size = 0.8f;
      how.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
      node->placeNode(this, how);
      // Read and cleared by `roleTouchEnded()`, which may then ask for the pop-up.
      _canPut = true;
      return true;
    }
  }
  _canPut = false;
  // With `offerBelow`, a prop whose feet are at y -10 gives false here, while one at y 10 goes to
  // the floor and counts as settled.
  if (values.offerBelow && p.y <= 0) return false;
  node->placeFloor();
  return true;
}

// Undoes what `staticJudgeNode()` set on entry. `arriveFloor()` calls it too, for riders it has
// let out, so any new mark given on entry has to be taken back here.
void ElevatorCar::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  node->_status = 1;
  node->_ignoreDetect = false;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->_notRaiseHand = false;
    role->setIgnoreDetect(false);
    role->recovery();
  }
}

void ElevatorCar::roleTouchEnded(LifeNode*, const Touches&) {
  // Waits for the last finger to be up. `_canPut` is cleared either way, so one accepted drop asks
  // for the pop-up at most once.
  if (values.openOnRiderDrop && _canPut && LifeTool._fingerNum == 0) nextStep();
  _canPut = false;
}

void ElevatorCar::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void ElevatorCar::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void ElevatorCar::onTouchEnded2(float x, float y, const Touches& t) {
  if (_tap.ended(this, x, y, t)) nextStep();
}

void ElevatorCar::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    Value params = _myInfo.get("params");
    params["isOpen"] = false;
  }
}

// The pending close runs as an action of the carrier node, so it goes with the carrier. The
// emptied handle lets `autoCloseAction()` start a new countdown.
void ElevatorCar::cancelAutoClose() {
  if (_autoAct && !isNodeGone(_autoAct.get())) _autoAct->remove();
  _autoAct.reset();
}

void ElevatorCar::closeAllDoors() {
  if (!_isOpen) return;
  closeLeaves();
  _isOpen = false;
  showCabinDoor(true);
}

void ElevatorCar::openCabin() {
  if (_isOpen) return;
  for (ElevatorLeaf* door : elevatorLeaves()) {
    // A leaf that is open or already opening has status 1 and is not started again from its first
    // frame.
    if (door->_status == 1) continue;
    door->_touchTag = true;
    door->_status = 1;
    door->openDoor();
  }
  _isOpen = true;
  showCabinDoor(true);
}

void ElevatorCar::nextStep() {
  if (LifeTool._fingerNum > 0) return;
  cancelAutoClose();
  if (MultistoreyMainLayer* l = elevatorLayer()) l->loadElevatorPopup();
}

void ElevatorCar::autoCloseAction() {
  // One countdown at a time: a call while one is running neither restarts nor lengthens the 5 s.
  if (_autoAct && !isNodeGone(_autoAct.get())) return;
  auto carrier = Node::create();
  carrier->setVisible(false);
  carrier->to(this);
  _autoAct = carrier;
  Handle<ElevatorCar> self = handleTo(this);
  carrier->runAction(act::sequence({act::delay(5), act::fn([self] {
                                      ElevatorCar* cabin = self.get();
                                      if (!cabin || isNodeGone(cabin)) return;
                                      cabin->closeAllDoors();
                                      // Removes the spent carrier; left in place, it would make
                                      // the guard at the top turn later calls away.
                                      cabin->cancelAutoClose();
                                    })}));
}

// The countdown is cancelled first, so it cannot fire during the change of floor. The riders are
// looked up when the planned step runs, not when this is called.
void ElevatorCar::roleChangeFloor(int floor) {
  cancelAutoClose();
  closeAllDoors();
  Handle<ElevatorCar> self = handleTo(this);
  plan(
      [self, floor] {
        ElevatorCar* cabin = self.get();
        if (!cabin) return;
        MultistoreyMainLayer* l = elevatorLayer();
        int scene = cabin->values.riderSceneId ? cabin->values.riderSceneId : (l ? l->_sceneId : 0);
        for (auto& c : cabin->getChildren()) {
          auto* rider = asLife(c.get());
          // Children that are not characters, are already removed or have no info table are left
          // behind.
          if (!isRole(rider) || rider->isRemoved() || !rider->_myInfo.isTable()) continue;
          // Written before `sendEntry()`, so the rider's info names the cabin as its holder by the
          // time it is sent.
          rider->_myInfo["parentId"] = kHolderId;
          sendEntry(rider, scene, floor);
        }
      },
      0.1f);
}

// Unlike `openCabin()`, this restarts each leaf whatever its status. The busy mark also keeps a
// leaf whose `initData()` runs later from putting a resting picture over the opening frames.
void ElevatorCar::arriveFloor() {
  for (ElevatorLeaf* d : elevatorLeaves()) {
    d->_touchTag = true;
    d->_status = 1;
    d->openDoor();
  }
  _isOpen = true;
  showCabinDoor(true);
  Handle<ElevatorCar> self = handleTo(this);
  plan(
      [self] {
        ElevatorCar* cabin = self.get();
        if (!cabin) return;
        // The riders are gathered first, because putting them on the floor takes them out of the
        // child list being walked.
        std::vector<LifeNode*> riders;
        for (auto& c : cabin->getChildren())
          if (auto* r = asLife(c.get()); isRole(r) && !r->isRemoved()) riders.push_back(r);
        Point base = cabin->_position;
        int k = 0;
        for (LifeNode* r : riders) {
          ++k;
          float dx = float(rng().random(-50, 50));
          Handle<LifeNode> rh = handleTo(r);
          // Each rider stands 7 lower than the one before, so they do not line up in one row: the
          // first at 17 below the cabin's position, the third at 31 (10 + 21), each up to 50 to
          // either side.
          r->placeFloor(Point(base.x + dx, base.y - 10 - 7 * float(k)));
          // The rider is looked up again, since placing it may have ended it.
          if (LifeNode* still = rh.get()) cabin->roleTouchBegan(still);
        }
      },
      0.8f);
}

// ---------------- Door leaves ----------------

void ElevatorLeaf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator_door";
  _dir = params.get("dir").isNumber() ? params.get("dir").asInt() : 1;
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  _ignoreDetect = true;
  if (_dir == 2 && values.rightLeafOnlyPicture) _ignoreTouch = true;
  if (MultistoreyMainLayer* l = elevatorLayer()) l->_elevatorDoors.push_back(handleTo<LifeNode>(this));
}

std::string ElevatorLeaf::framePicture(int frame) const {
  // Direction 2 and frame 5 give "door/20005.png".
  return values.folder + "door/" + std::to_string(_dir) + "000" + std::to_string(frame) + ".png";
}

void ElevatorLeaf::loadDisplay() { display(framePicture(1)); }

void ElevatorLeaf::showRestingPose() {
  display(framePicture(_status == 1 ? 5 : 1));
  // An open left leaf lets touches through to what is behind it. The right leaf is left out
  // because its flag may have been set for good in `ctor()`. `openDoor()` and `closeDoor()` keep
  // the same rule.
  if (_dir == 1) _ignoreTouch = _status == 1;
}

void ElevatorLeaf::initData() {
  MultistoreyMainLayer* l = elevatorLayer();
  // Without an arrival this overrides the status read from the params.
  if (!(l && l->_arriveFloor)) _status = 2;
  if (!_touchTag) showRestingPose();
}

void ElevatorLeaf::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void ElevatorLeaf::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void ElevatorLeaf::onTouchEnded2(float x, float y, const Touches& t) {
  bool otherFinger = false;
  bool tapped = _tap.ended(this, x, y, t, &otherFinger);
  if (otherFinger) {
    _touchTag = false;
    return;
  }
  if (tapped && !_touchTag) doorEvent();
}

void ElevatorLeaf::doorEvent() {
  ElevatorCar* cabin = elevatorCar();
  for (ElevatorLeaf* d : elevatorLeaves()) {
    d->_touchTag = true;
    // Each leaf flips from its own status, and the cabin's `_isOpen` is written along with it, so
    // it ends as the last leaf in the list left it.
    d->_status = d->_status == 1 ? 2 : 1;
    if (d->_status == 1) {
      if (cabin) cabin->_isOpen = true;
      d->openDoor();
    } else {
      if (cabin) cabin->_isOpen = false;
      d->closeDoor();
    }
  }
}

void ElevatorLeaf::openDoor() {
  soundEffect.playEffect("sfx26104007");
  _status = 1;
  std::vector<std::string> frames;
  for (int f = 1; f <= 5; ++f) frames.push_back(framePicture(f));
  Handle<ElevatorLeaf> self = handleTo(this);
  // Stops a closing still under way together with its final step, which would otherwise clear the
  // busy mark and make the left leaf touchable while it opens.
  stopAllActions();
  runAction(act::sequence({act::frames(frames, 0.1), act::fn([self] {
                             if (ElevatorLeaf* d = self.get()) {
                               d->_touchTag = false;
                               if (d->_dir == 1) d->_ignoreTouch = true;
                             }
                           })}));
}

void ElevatorLeaf::closeDoor() {
  soundEffect.playEffect("sfx26104030");
  _status = 2;
  std::vector<std::string> frames;
  for (int f = 5; f >= 1; --f) frames.push_back(framePicture(f));
  Handle<ElevatorLeaf> self = handleTo(this);
  stopAllActions();
  runAction(act::sequence({act::frames(frames, 0.1), act::fn([self] {
                             if (ElevatorLeaf* d = self.get()) {
                               d->_touchTag = false;
                               if (d->_dir == 1) d->_ignoreTouch = false;
                             }
                           })}));
}

void ElevatorLeaf::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    Value params = _myInfo.get("params");
    params["status"] = 2;
  }
}

// ---------------- Call board and buttons ----------------

void ElevatorBoard::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator_board";
  if (_imgName.empty()) _imgName = values.folder + "board.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
  if (MultistoreyMainLayer* l = elevatorLayer()) {
    l->_elevatorBoard = handleTo<LifeNode>(this);
    l->publish("_elevatorBoard", this);
  }
}

void ElevatorBoard::initData() {
  MultistoreyMainLayer* l = elevatorLayer();
  // Without a layer, floor 1 counts as the current one.
  int now = l ? l->_nowIndex : 1;
  for (auto& c : getChildren()) {
    auto* b = dynamic_cast<ElevatorCallButton*>(c.get());
    if (!b || b->floor() != now) continue;
    b->showLit(true);
    b->_ignoreTouch = true;
  }
}

// Changes pictures only; the button that `initData()` made untouchable stays so.
void ElevatorBoard::showCurrentFloor() {
  MultistoreyMainLayer* l = elevatorLayer();
  int now = l ? l->_nowIndex : 1;
  for (auto& c : getChildren())
    if (auto* b = dynamic_cast<ElevatorCallButton*>(c.get())) b->showLit(b->floor() == now);
}

void ElevatorCallButton::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator_button";
  _ignoreDetect = true;
  // The button starts unlit, and a picture given in the params takes precedence.
  if (_imgName.empty()) _imgName = values.folder + "button/" + std::to_string(_tag) + "_1.png";
}

void ElevatorCallButton::initData() {
  if (MultistoreyMainLayer* l = elevatorLayer()) l->_elevatorBtn.push_back(handleTo<LifeNode>(this));
}

void ElevatorCallButton::showLit(bool lit) {
  display(values.folder + "button/" + std::to_string(_tag) + (lit ? "_2.png" : "_1.png"));
}

namespace {
bool furnishing() {
  auto* f = diyFrameOf(LifeTool.layer());
  return f && f->_isDiyMode;
}
}  // namespace

void ElevatorCallButton::onTouchBegan2(float x, float y, const Touches& t) {
  if (values.buttonsNeedPlay && furnishing()) return;
  _tap.began(this, x, y, t);
}
void ElevatorCallButton::onTouchMoved2(float x, float y, const Touches& t) {
  if (values.buttonsNeedPlay && furnishing()) return;
  _tap.moved(this, x, y, t);
}
void ElevatorCallButton::onTouchEnded2(float x, float y, const Touches& t) {
  if (values.buttonsNeedPlay && furnishing()) {
    // Furnishing may have begun with the finger still down, so the tap in progress is dropped here
    // rather than left active.
    _tap.active = false;
    return;
  }
  bool otherFinger = false;
  bool tapped = _tap.ended(this, x, y, t, &otherFinger);
  if (otherFinger) {
    _touchTag = false;
    return;
  }
  if (tapped && !_touchTag) buttonEvent();
}

void ElevatorCallButton::buttonEvent() {
  // Blocks further taps during the 0.2 s bounce; the mark is off again before the pop-up is
  // requested.
  _touchTag = true;
  soundEffect.playEffect("sfx26111010");
  showLit(true);
  // The bounce works from the scale the button needs under its present parent, so it ends at its
  // proper size.
  float s = relativeScale(getParent(), _size);
  Handle<ElevatorCallButton> self = handleTo(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.2f * s, 1.2f * s), act::scaleTo(0.1, s, s), act::fn([self] {
                             ElevatorCallButton* b = self.get();
                             if (!b) return;
                             b->_touchTag = false;
                             if (MultistoreyMainLayer* l = elevatorLayer()) l->loadElevatorPopup();
                           }),
                           act::delay(0.2), act::fn([self] {
                             ElevatorCallButton* b = self.get();
                             if (!b) return;
                             if (auto* board = dynamic_cast<ElevatorBoard*>(b->getParent()))
                               board->showCurrentFloor();
                             else
                               b->showLit(false);
                           })}));
}

}  // namespace town
