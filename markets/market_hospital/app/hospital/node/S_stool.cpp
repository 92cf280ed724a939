/*
 * Seats one character on the toilet and lets drops reach it through the cubicle door. Both nodes
 * publish themselves on the layer, and the open door looks the toilet up there to pass a drop on.
 * `_status` is the lid's state on the toilet and the open state on the door, with 1 meaning open
 * in both. `_canTouch` is the toilet's occupancy lock: seating clears it, which blocks the lid and
 * a second sitter, and lifting the character sets it again. Both nodes write `_status` to their
 * entry on exit, and their `ctor` reads it back.
 */
#include "app/hospital/node/S_stool.h"

#include "app/hospital/node/Floor1.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_base_carpet.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::hospital {

void S_stool::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stool";
  _imgName = "common/toilet/1.png";
  _canPlaceRole = true;
  // Anything but 2, a missing value included, becomes 1, so the toggle below only meets these two
  // states.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

void S_stool::loadDisplay() {
  // The node itself shows no picture: its bowl is a child.
  setContentSize(Size(kWidth, 300 * snode::stripScale()));
}

void S_stool::loadOther() {
  if (auto* layer = LifeTool.layer()) layer->publish("_stool", this);
  auto bowl = snode::addPicture(this, _imgName, Point(74, 57), 0, Point(0.5f, 0));
  _stool = Handle<Sprite>(bowl);
  // The lids and the front are children of the bowl, so they squash with it in `feedback`.
  _lid1 = Handle<Sprite>(snode::addPicture(bowl.get(), "common/toilet/3.png", Point(62, 108.5f), 0, Point(0.5f, 0)));
  auto lid2 = snode::addPicture(bowl.get(), "common/toilet/2.png", Point(64, 114), 100, Point(0.5f, 1));
  lid2->setScale(1.05f);
  _lid2 = Handle<Sprite>(lid2);
  _front = Handle<Sprite>(snode::addPicture(bowl.get(), "common/toilet/mask.png", Point(64, 0), 500, Point(0.5f, 0)));
  // Applies the restored lid state without its sound.
  setNodeStatus(true);
}

void S_stool::initData() {
  _canTouch = true;
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); r && r->_myType == "RoleNode" && r->_status == 2) {
      r->setScale(relativeScale(this, r->_size));
      _canTouch = false;
    }
}

void S_stool::setNodeStatus(bool noSnd) {
  Sprite *lid1 = _lid1.get(), *lid2 = _lid2.get(), *front = _front.get();
  if (_status == 2) {
    if (!noSnd) soundEffect.playEffect("sfx26104106");
    feedback();
    if (lid1) lid1->setVisible(false);
    if (lid2) lid2->setVisible(true);
    // With the lid down the front goes to 50, below the lid's 100; with the lid up it returns to
    // 500.
    if (front) front->setLocalZOrder(50);
  } else {
    if (!noSnd) soundEffect.playEffect("sfx26104105");
    if (lid2) lid2->setVisible(false);
    if (lid1) lid1->setVisible(true);
    if (front) front->setLocalZOrder(500);
  }
}

void S_stool::feedback() {
  if (Sprite* b = _stool.get()) {
    // Fast taps would otherwise start a new squash from a half-finished scale; the bowl goes back
    // to 1 first.
    b->stopAllActions();
    b->setScale(1);
    b->runAction(act::sequence({act::scaleTo(0.1, 1.1f, 0.95f), act::scaleTo(0.05, 1, 1)}));
  }
}

void S_stool::playStoolSnd(float delay) {
  // A flush still waiting is dropped, so a quick second seating leaves one pending flush. A flush
  // already sounding is faded out when the new one starts; 1 s after its start the handle is
  // forgotten and it is no longer faded.
  stopActionByTag(kFlushTag);
  Handle<S_stool> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(delay), act::fn([me] {
                             S_stool* s = me.get();
                             if (!s) return;
                             if (s->_waterSnd) sound.voiceFadeOut(s->_waterSnd, 1);
                             s->_waterSnd = soundEffect.playEffect("sfx26104104");
                           }),
                           act::delay(1), act::fn([me] {
                             if (S_stool* s = me.get()) s->_waterSnd = SoundHandle();
                           })}),
            kFlushTag);
}

void S_stool::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  // Swaps the two states: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
  _status = _status % 2 + 1;
  setNodeStatus(false);
}

void S_stool::partNodeFall(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  // Dividing by the strip scale makes the limit independent of the zoom: 540 wide in the world at
  // scale 2 is 270 and takes the first branch.
  if (node->getCascadeBoundingBoxWorld().size.width / snode::stripScale() >= 270)
    role->roleNodeFall();
  else
    role->setIgnoreDetect(true);
}

Point S_stool::judgeRoleNode(LifeNode* node, float& size) {
  // Locks the lid and the seat before the character is placed; `roleTouchBegan` unlocks them.
  _canTouch = false;
  float disy = 0;
  if (auto* role = dynamic_cast<GenericRole*>(node)) disy = role->sitAction();
  // The seated pose is kept with the character's entry, so it comes back seated.
  if (node->_myInfo.isTable()) node->_myInfo["params"]["status"] = 2;
  // `sitAction` returns how far the seat point has to drop: with 10, an adult sits at y 107 and
  // others at 112.
  Point seat(72, (node->_categoryName == "adult" ? 117 : 122) - disy);
  partNodeFall(node);
  // Measured after `partNodeFall`, so a change of width made there counts. From 200 up the
  // character is seated at 0.9 of its size.
  float w = node->getCascadeBoundingBoxWorld().size.width / snode::stripScale();
  size = w >= 200 ? 0.9f * node->_size : node->_size;
  feedback();
  playStoolSnd(1.5f);
  return seat;
}

bool S_stool::staticJudgeNode(LifeNode* node, bool) {
  if (!node) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // A character is taken only with the lid up and the seat free, when its bottom middle is inside
  // this area. Everything else goes to the floor, and the drop still counts as handled.
  if (p.x > -57 && p.x < 161 && p.y > -50 && node->_myType == "RoleNode" && _status == 1 && _canTouch) {
    float size = node->_size;
    // Has to run before `placeNode`, as it gives both the seat point and the final `size`.
    Point seat = judgeRoleNode(node, size);
    PlaceParams pp;
    pp.pos = seat + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.size = size;
    node->placeNode(this, pp);
    return true;
  }
  node->placeFloor();
  return true;
}

void S_stool::roleTouchBegan(LifeNode* node) {
  // Status 1 means the character is not seated here, so a repeated touch neither unlocks the seat
  // nor runs the recovery again.
  if (!node || node->_status == 1) return;
  node->_status = 1;
  if (node->_myInfo.isTable()) node->_myInfo["params"]["status"] = 1;
  _canTouch = true;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
}

void S_stool::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Door ----------------

namespace {
struct DoorLook {
  const char* picture;
  Point pos;
};
// Any status but 1 gives the closed look. The pictures need different positions, so picture and
// position are chosen together.
DoorLook doorLook(int status) {
  if (status == 1) return {"hospital/1/static/toilet/2.png", Point(3869.2f, 446.3f)};
  return {"hospital/1/static/toilet/1.png", Point(3794.8f, 457.3f)};
}
}  // namespace

void S_toilet_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toilet_door";
  _size = 1;
  // The anchor is the middle of the right edge, so the positions in `doorLook` are those of that
  // edge.
  _anchor = Point(1, 0.5f);
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _imgName = doorLook(_status).picture;
}

void S_toilet_door::onRender() {
  StaticNode::onRender();
  if (auto* layer = LifeTool.layer()) layer->publish("_toiletDoor", this);
  updateFrame();
}

void S_toilet_door::initData() {
  updateFrame();
  updateNodeData();
}

void S_toilet_door::updateFrame() {
  DoorLook look = doorLook(_status);
  display(look.picture);
  setPosition(look.pos);
  ToiletPicture* toilet = Floor1::toilet();
  if (!toilet) return;
  int z = getLocalZOrder();
  // The first frame is behind the open door but in front of the closed one: for a door at 100 it
  // gets 99 or 101. The second stays in front in both cases.
  if (Sprite* f1 = toilet->_frame1.get()) f1->setLocalZOrder(_status == 1 ? z - 1 : z + 1);
  if (Sprite* f2 = toilet->_frame2.get()) f2->setLocalZOrder(z + 1);
}

void S_toilet_door::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // The state changes before the picture does: while the door opens, a drop already goes to the
  // toilet during the 0.1 s before the open picture shows.
  _status = _status % 2 + 1;
  if (_status == 1)
    openDoor();
  else
    closeDoor();
}

void S_toilet_door::openDoor() {
  soundEffect.playEffect("sfx26104040");
  if (auto* layer = LifeTool.layer())
    if (auto* carton = layer->publishedNode<S_baseCarton>("_carton"); carton && !isNodeGone(carton)) carton->paperGuide();
  Handle<S_toilet_door> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(0.1), act::fn([me] {
                             S_toilet_door* d = me.get();
                             if (!d) return;
                             d->updateFrame();
                             // Taps are accepted again only now, once the open picture is in
                             // place.
                             d->_isDoorMove = false;
                             d->updateNodeData();
                           })}));
}

void S_toilet_door::closeDoor() {
  soundEffect.playEffect("sfx26104041");
  updateNodeData();
  updateFrame();
  // Closing swaps the picture at once, so the door can be tapped again while the short squash
  // below still plays.
  _isDoorMove = false;
  updateNodeData();
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, 0.92f * s, 0.92f * s), act::scaleTo(0.05, s, s)}));
}

bool S_toilet_door::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // A closed door, or an open one with no living toilet published, sends the drop to the floor.
  if (_status == 1)
    if (auto* layer = LifeTool.layer())
      if (auto* stool = layer->publishedNode<S_stool>("_stool"); stool && !isNodeGone(stool))
        return stool->staticJudgeNode(node, true);
  node->placeFloor();
  return true;
}

void S_toilet_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

}  // namespace town::hospital
