#include "host/s_nodes/s_base_closestool.h"

#include "engine/action.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

void S_baseClosestool::ctor(const Value& params) {
  StaticNode::ctor(params);
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _seatPoint = snode::paramPoint(params, "seatPoint", _seatPoint);
  _hasSeatPoint = params.get("seatPoint").isPoint();
}

void S_baseClosestool::initData() {
  setNodeStatus(true);
  _canTouch = !hasPeople();
}

void S_baseClosestool::setNodeStatus(bool silent) {
  if (Node* l = _lid1.get()) l->setVisible(_status == 1);
  if (Node* l = _lid2.get()) l->setVisible(_status == 2);
  if (!silent) soundEffect.playEffect(_status == 1 ? "sfx26104105" : "sfx26104106");
}

bool S_baseClosestool::hasPeople() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !isNodeGone(l) && l->_myType == "RoleNode") return true;
  }
  return false;
}

Point S_baseClosestool::buttonPosition() const {
  if (Node* s = _switch.get()) {
    if (s->getParent())
      return convertToNodeSpace(s->getParent()->convertToWorldSpace(s->getPosition()));
  }
  Size cs = getContentSize();
  return Point(cs.width * 0.85f, cs.height * 0.8f);
}

void S_baseClosestool::onTouchBegan2(float x, float y, const Touches&) {
  if (!_canTouch) return;
  Point p = convertToNodeSpace(Point(x, y));
  if (_status == 2 && p.distance(buttonPosition()) < 20 && !_btnAct) {
    pumping(0);
    return;
  }
  _status = _status % 2 + 1;
  setNodeStatus(false);
}

std::pair<Point, std::optional<float>> S_baseClosestool::judgeRoleNode(LifeNode* node, Point p) {
  (void)p;
  Size cs = getContentSize();
  Point seat = _hasSeatPoint ? _seatPoint : Point(cs.width / 2, cs.height * 0.45f);
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    seat.y -= role->sitAction();
    role->play_amazed();
  }
  feedback();
  stopPumpAct();
  pumping(1.5f);
  return {seat, std::nullopt};
}

bool S_baseClosestool::staticJudgeNode(LifeNode* node) {
  if (!node || !_canTouch || node->_myType != "RoleNode" || _status != 1) return false;
  Point p = snode::dropPoint(node, this, true);
  float w = getContentSize().width;
  if (p.x <= 0 || p.x >= w || p.y <= -30) return false;
  if (node->_status != 1 && node->_name.asInt(0) != 11) return false;
  if (hasPeople()) return false;
  auto [seat, scale] = judgeRoleNode(node, p);
  _canTouch = false;
  PlaceParams pp;
  pp.pos = seat + snode::anchorOffset(node, Point(0.5f, 0));
  if (scale) pp.size = *scale;
  node->placeNode(this, pp);
  return true;
}

void S_baseClosestool::roleTouchBegan(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return;
  _canTouch = true;
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->recovery();
}

void S_baseClosestool::feedback() {
  stopActionByTag(kFeedbackTag);
  float base = relativeScale(getParent(), _size);
  snode::squash(this, base, {{1.04f, 0.96f}, {0.98f, 1.02f}, {1, 1}}, 0.1f, {}, kFeedbackTag);
}

void S_baseClosestool::pumping(float delay) {
  if (_pumpAct) return;
  _pumpAct = true;
  playStoolSnd(delay);
  Handle<S_baseClosestool> h = snode::handleOf(this);
  if (Node* sw = _switch.get()) {
    sw->runAction(
        act::sequence({act::delay(delay), act::rotateTo(0.3, 30), act::rotateTo(0.2, 0)}));
  }
  runAction(act::sequence({act::delay(delay + 1.2), act::fn([h] {
                             if (auto* t = h.get()) t->_pumpAct = false;
                           })}),
            kPumpTag);
}

void S_baseClosestool::stopPumpAct() {
  stopActionByTag(kPumpTag);
  if (Node* sw = _switch.get()) {
    sw->stopAllActions();
    sw->setRotation(0);
  }
  _pumpAct = false;
}

void S_baseClosestool::playStoolSnd(float delay) {
  if (stoolSndPlan_) unschedule(stoolSndPlan_);
  Handle<S_baseClosestool> h = snode::handleOf(this);
  stoolSndPlan_ = plan(
      [h] {
        S_baseClosestool* t = h.get();
        if (!t) return;
        t->stoolSndPlan_ = 0;
        if (t->stoolSnd_) sound.voiceFadeOut(t->stoolSnd_, 1);
        t->stoolSnd_ = soundEffect.playEffect("sfx26104104");
      },
      delay);
}

}  // namespace town
