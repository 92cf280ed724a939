/*
 * Runs a toilet as a small state machine over _status (the lid), _canTouch (the seat is free) and
 * _pumpAct (a flush is running). A tap either flushes or flips the lid; a dropped character goes
 * through staticJudgeNode, which asks judgeRoleNode for the seat, and that call also restarts the
 * flush. roleTouchBegan frees the seat again. The water variant replaces the seat position, the
 * sitter's flags and the look of the flush, but keeps the drop test, the tap handling and the
 * sound.
 */
#include "host/s_nodes/s_base_closestool.h"

#include "engine/action.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

void S_baseClosestool::ctor(const Value& params) {
  StaticNode::ctor(params);
  // Any value other than 2 ends up as 1, so the rest of the class can rely on _status being 1 or
  // 2.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _seatPoint = snode::paramPoint(params, "seatPoint", _seatPoint);
  // Kept apart from the value itself, so that a given point of (0, 0) still counts as given.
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
  // A tap this close to the button never flips the lid, even when pumping ignores it because a
  // flush is still running.
  if (_status == 2 && p.distance(buttonPosition()) < 20 && !_btnAct) {
    pumping(0);
    return;
  }
  // Swaps the two states: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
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
  // Must come before pumping, which returns at once while _pumpAct is set; without it, sitting
  // down during a flush would not start the delayed one.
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
  // Last of the refusals: nothing about the seat, the flush or the character's pose is changed
  // until all of them have passed.
  if (hasPeople()) return false;
  auto [seat, scale] = judgeRoleNode(node, p);
  _canTouch = false;
  PlaceParams pp;
  // The seat is meant for the node's bottom centre, so the offset converts it to the node's own
  // anchor.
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
  // The flag outlasts the lever, which needs 0.5 s after the delay. With a delay of 1.5 the lever
  // is back at 2.0 s and a new flush is accepted from 2.7 s.
  runAction(act::sequence({act::delay(delay + 1.2), act::fn([h] {
                             if (auto* t = h.get()) t->_pumpAct = false;
                           })}),
            kPumpTag);
}

void S_baseClosestool::stopPumpAct() {
  stopActionByTag(kPumpTag);
  if (Node* sw = _switch.get()) {
    // An interrupted turn would leave the lever tilted, hence the explicit return to 0.
    sw->stopAllActions();
    sw->setRotation(0);
  }
  _pumpAct = false;
}

void S_baseClosestool::playStoolSnd(float delay) {
  // At most one flush sound is pending: a new request replaces the planned one. The plan resets
  // its id to 0 when it runs, so a finished plan is not unscheduled later.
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

std::pair<Point, std::optional<float>> S_baseWaterClosestool::judgeRoleNode(LifeNode* node, Point) {
  float d = 0;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    d = role->sitAction();
    role->play_amazed();
  }
  // An adult gets 78 and any other category 83, both less the sitting offset: with an offset of 10
  // the heights are 68 and 73.
  Point seat(78, (node->_categoryName == "adult" ? 78 : 83) - d);
  setRoleNodeStatue(node);
  feedback();
  stopPumpAct();
  pumping(1.5f);
  return {seat, std::nullopt};
}

void S_baseWaterClosestool::setRoleNodeStatue(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  role->_notRaiseHand = true;
  role->_ignoreDetect = true;
  role->setIgnoreDetect(true);
  role->roleNodeFall();
}

void S_baseWaterClosestool::roleTouchBegan(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  // A character already at _status 1 is left alone. For the others this undoes setRoleNodeStatue,
  // and setting 1 lets staticJudgeNode accept the character again.
  if (!role || role->_status == 1) return;
  role->_status = 1;
  _canTouch = true;
  role->_notRaiseHand = false;
  role->_ignoreDetect = false;
  role->setIgnoreDetect(false);
  role->recovery();
}

void S_baseWaterClosestool::pumping(float delay) {
  if (_pumpAct) return;
  _pumpAct = true;
  std::vector<std::string> frames;
  for (int i = 1; i <= 3; ++i) frames.push_back(_waterFolder + "wanter_frames/" + std::to_string(i) + ".png");
  auto water = snode::addPicture(this, frames.front(), Point(78, 70), 11);
  // Scale 0 hides the swirl during the delay, while its frame loop already runs.
  water->setScale(0);
  water->runAction(act::repeatForever(act::frames(frames, 0.1)));
  _water = Handle<Node>(water);
  playStoolSnd(delay);
  Handle<S_baseWaterClosestool> self = snode::handleOf(this);
  Handle<Node> hw(water);
  // The timeline runs on the water picture, not on the toilet, which is why stopPumpAct is
  // overridden to remove that picture. After the delay it takes 0.5 + 0.2 + 0.5 = 1.2 s, as long
  // as the base flush.
  water->runAction(
      act::sequence({act::delay(delay), act::fn([self] {
                       S_baseWaterClosestool* t = self.get();
                       if (Node* b = t ? t->_btn.get() : nullptr)
                         b->runAction(act::sequence({act::rotateTo(0.3, 30), act::rotateTo(0.2, 0)}));
                     }),
                     act::spawn({act::ease(act::moveTo(0.5, Point(78, 85)), "sineOut"),
                                 act::scaleTo(0.5, 1, 1)}),
                     act::delay(0.2),
                     act::spawn({act::ease(act::moveTo(0.5, Point(78, 80)), "sineIn"),
                                 act::scaleTo(0.5, 0.4f, 0.4f)}),
                     act::fn([self, hw] {
                       if (S_baseWaterClosestool* t = self.get()) {
                         t->_pumpAct = false;
                         // Cleared only if it still refers to this picture, so a newer swirl keeps
                         // its handle.
                         if (t->_water.get() == hw.get()) t->_water.reset();
                       }
                       if (Node* w = hw.get()) w->removeFromParent();
                     })}),
      kPumpTag);
}

void S_baseWaterClosestool::buildBowl(const std::string& front) {
  // Paths are joined without a separator, so _waterFolder must be set beforehand and end in a
  // slash.
  const std::string& f = _waterFolder;
  snode::addPicture(this, f + "body/1.png", Point(77.3f, 160.2f), 1);
  snode::addPicture(this, f + "body/2.png", Point(77.6f, 48.2f), 5);
  snode::addPicture(this, f + "body/3.png", Point(78.1f, 93.9f), 10);
  snode::addPicture(this, f + front, Point(78.2f, 93.9f), 15);
  _lid1 = Handle<Node>(snode::addPicture(this, f + "cover/2.png", Point(79.2f, 111.4f), 2, Point(0.5f, 0)));
  _lid2 = Handle<Node>(snode::addPicture(this, f + "cover/1.png", Point(78.2f, 58), 20, Point(0.5f, 0)));
  _btn = Handle<Node>(snode::addPicture(this, f + "btn1.png", Point(125.1f, 147.3f), 1, Point(0.3f, 0.5f)));
  // Sharing the handle lets buttonPosition find the button and the base stopPumpAct straighten it.
  _switch = _btn;
}

void S_baseWaterClosestool::stopPumpAct() {
  S_baseClosestool::stopPumpAct();
  if (Node* w = _water.get()) w->removeFromParent();
  _water.reset();
}

}  // namespace town
