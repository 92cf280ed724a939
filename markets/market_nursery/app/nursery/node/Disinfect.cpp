/*
 * Runs the sterilising cabinet and its door as two linked nodes. While loading, the cabinet
 * registers itself with the main layer and the door registers itself with the cabinet, so the door
 * must be loaded before the cabinet's initData looks at it. A door event flips the status, copies
 * it to the cabinet, animates the door and starts or stops the heater; closing also finishes the
 * props in the chamber. Drops on the open door are handed to the registered cabinet.
 */
#include "app/nursery/node/Disinfect.h"

#include "app/nursery/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {
constexpr const char* kDir = "nursery/static/disinfect/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
constexpr int kGlowTag = 0x6e01, kDoorTag = 0x6e02;
}  // namespace

// ---------------- Cabinet ----------------

void S_disinfect::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "disinfect";
  _imgName = pic("1.png");
}

void S_disinfect::loadOther() {
  snode::addPicture(this, pic("top.png"), Point(53.2f, 65.5f), 9998);
  snode::addPicture(this, pic("2.png"), Point(54.1f, 74.2f), 1);
  auto lamp = snode::addPicture(this, pic("3.png"), Point(54.1f, 74.2f), 2);
  lamp->setVisible(false);
  _lamp = lamp;
  auto glow = snode::addPicture(this, pic("4.png"), Point(58.8f, 88.1f), 3, Point(0.5f, 1));
  _hotPipe = glow;
  // A clone does not register, so drops on the door keep going to the original cabinet.
  if (MainLayer* l = nurseryLayer(); l && !_isClone) l->_oven = snode::handleOf<LifeNode>(this);
}

// Restores a cabinet that was left closed with something inside: such things are shrunk to 0.8 of
// their size and the heater runs. It reads the door's status as set in its ctor, so the door's own
// initData need not have run.
void S_disinfect::initData() {
  auto* door = dynamic_cast<S_oven_door*>(_door.get());
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!n || n->_myType != "DynamicNode" || isNodeGone(n)) continue;
    float bottom = n->_position.y - Tool.getChangeAnchorOffset(n, Point(0.5f, 0)).y;
    if (bottom <= kChamberTop && door && door->_status == 2) {
      n->setScale(relativeScale(this, 0.8f * n->_size));
      doWork();
    }
  }
}

void S_disinfect::doWork() {
  _working = true;
  if (Sprite* g = _hotPipe.get()) {
    // Clears the earlier pulse first, so calling this again, as initData does for each thing
    // inside, restarts the glow without stacking fades.
    g->stopAllActions();
    g->runAction(act::repeatForever(act::sequence({act::fadeTo(0.6, 200), act::fadeTo(0.6, 255)})), kGlowTag);
  }
  if (Sprite* l = _lamp.get()) l->setVisible(true);
}

void S_disinfect::stopWork() {
  _working = false;
  if (Sprite* g = _hotPipe.get()) {
    // The pulse never ends by itself and would raise the opacity again after the fade to 0.
    g->stopAllActions();
    g->runAction(act::fadeTo(0.2, 0));
  }
  if (Sprite* l = _lamp.get()) l->setVisible(false);
}

// Takes over every drop of a real node: what fits is set inside and anything else goes to the
// floor, so the answer is true either way.
bool S_disinfect::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  Point q = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (node->_myType == "DynamicNode" && q.y > 0 && q.x >= 10 && q.x <= 120 && w <= 90 && h <= 60) {
    // The bottom ends between y 20 and 30, well under kChamberTop (73), so the door later counts
    // the thing as inside the chamber.
    Tool.limitNodePos(q, 20 + w / 2, 100 - w / 2, 20.f, 30.f);
    PlaceParams pp;
    pp.pos = q + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    node->placeNode(this, pp);
    return true;
  }
  node->placeFloor();
  return true;
}

// ---------------- Door ----------------

void S_oven_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_oven_door";
  // Only 1 means open; a missing value or any other number gives 2, closed.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _imgName = pic("door/1.png");
  _saveStatus = false;
}

void S_oven_door::loadOther() {
  auto red = Tool.loadMask(Size(95, 71), Color3(255, 84, 20));
  red->setOpacity(0);
  red->setAnchorPoint(Point(0, 0));
  red->setPosition(0, 5);
  addChild(red, -1);
  _red = Handle<Node>(red);
  // Under any other kind of parent there is no link, and the heater calls in doorEvent are skipped
  // too.
  if (auto* cab = dynamic_cast<S_disinfect*>(getParent())) cab->_door = snode::handleOf<LifeNode>(this);
}

// Reverses the placing, which adds the same offset: a bottom at 25 with an offset of 30 is stored
// as y 55, and 55 - 30 gives 25 again.
float S_oven_door::bottomOf(LifeNode* n) { return n->getPositionY() - Tool.getChangeAnchorOffset(n, Point(0.5f, 0)).y; }

// Picture, anchor and position belong together. Open, the door hangs by its left edge at x 96;
// closed, by its right edge at x 100.5. The scale bounce therefore starts from the hinge side.
void S_oven_door::showOpenLook() {
  display(pic("door/2.png"));
  setAnchorPoint(Point(0, 0.5f));
  setPosition(96, 36);
}

void S_oven_door::showClosedLook() {
  display(pic("door/1.png"));
  setAnchorPoint(Point(1, 0.5f));
  setPosition(100.5f, 47.0f);
}

void S_oven_door::initData() {
  // A closed door needs no change here, because the ctor already chose the closed picture.
  if (_status == 1) {
    if (Node* r = _red.get()) r->setVisible(false);
    showOpenLook();
  }
  // Only the nursery's own cabinet keeps the door's state; the host's movable one is a prop.
  if (auto* cab = dynamic_cast<S_disinfect*>(getParent())) cab->_status = _status;
}

// Ignored while the door is still moving. The status flips before the animation, so the cabinet,
// the heater and the saved entry already hold the new state while the door moves.
void S_oven_door::doorEvent() {
  if (_isDoorMove) return;
  _status = _status == 1 ? 2 : 1;
  auto* cab = dynamic_cast<S_disinfect*>(getParent());
  if (cab) cab->_status = _status;
  stopAllActions();
  if (_status == 1) {
    openDoor();
    if (cab) cab->stopWork();
  } else {
    closeDoor();
    if (cab) cab->doWork();
  }
  _isOpen = _status == 1;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", _status);
}

void S_oven_door::openDoor(bool) {
  _ignoreDetect = true;
  _isDoorMove = true;
  if (Node* r = _red.get()) {
    r->stopAllActions();
    r->setVisible(false);
  }
  soundEffect.playEffect("sfx26105030");
  if (Node* parent = getParent()) {
    if (auto ps = Tool.createParticle("kaoxiangdakailz", parent)) {
      ps->setScaleX(0.8f);
      ps->setLocalZOrder(500);
      ps->setPosition(60, 10);
    }
  }
  showOpenLook();
  // The resting scale under this parent; the bounce is a factor of it and ends exactly on it, so
  // repeated opening does not make the door grow.
  float s = relativeScale(getParent(), _size);
  Handle<S_oven_door> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.05f * s, s), act::scaleTo(0.1, s, s), act::fn([self] {
                             if (S_oven_door* d = self.get()) {
                               d->updateNodeData();
                               // Accepts the next door event only after 0.2 s, when the scale is
                               // back at rest.
                               d->_isDoorMove = false;
                             }
                           })}),
            kDoorTag);
}

void S_oven_door::closeDoor(bool) {
  _ignoreDetect = false;
  _isDoorMove = true;
  soundEffect.playEffect("sfx26105031");
  showClosedLook();
  if (Node* r = _red.get()) {
    r->setVisible(true);
    r->setOpacity(0);
  }
  // What stands in the chamber is finished; what stands on the cabinet is not.
  if (Node* parent = getParent()) {
    // Walks a copy of the list, so the loop stays valid if ripening adds or removes children of
    // the parent.
    for (auto& c : std::vector<NodePtr>(parent->getChildren())) {
      auto* g = dynamic_cast<GenericProp*>(c.get());
      // Only props that offer ripening and stand at or below 73 are finished: a bottom at 25
      // counts, one at 80 is on top and is left alone.
      if (g && !isNodeGone(g) && g->offers("ripening") && bottomOf(g) <= S_disinfect::kChamberTop) g->ripening(true);
    }
  }
  float s = relativeScale(getParent(), _size);
  Handle<S_oven_door> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 0.97f * s, 0.97f * s), act::scaleTo(0.05, s, s), act::fn([self] {
                             if (S_oven_door* d = self.get()) {
                               d->updateNodeData();
                               d->_isDoorMove = false;
                             }
                           })}),
            kDoorTag);
}

// Uses the cabinet registered with the main layer and not the parent, so it also works when the
// door hangs on another node. A closed door or a missing cabinet refuses the drop.
bool S_oven_door::staticJudgeNode(LifeNode* node) {
  MainLayer* l = nurseryLayer();
  LifeNode* oven = l ? l->_oven.get() : nullptr;
  if (!oven || isNodeGone(oven) || _status != 1) return false;
  oven->staticJudgeNode(node);
  return true;
}

}  // namespace town::nursery
