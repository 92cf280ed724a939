/*
 * Hangs one garment on a steamer stand and lets a finger drag its steam head about, with a hose
 * redrawn between the head and a fixed part. A drop goes through staticJudgeNode, which hangs the
 * item, sends it to the floor or, for some characters, refuses it. A touch starts steam, sound and
 * hose redraw together. Release runs goback, whose last step clears _isTouch and _isBack, so a new
 * touch is ignored until the head is home. endSounds cancels the timers and the work sound on exit
 * and on destruction.
 */
#include "app/zvhome/node/S_hanging_machine.h"

#include "app/zvhome/node/WetRoomKit.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/display.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
bool isClothes(const LifeNode* n) { return n && n->_categoryName == "d_clothes"; }
constexpr int kNozzleTag = 0x7b01;
constexpr int kSquashTag = 0x7b02;
}  // namespace

void S_hanging_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = kPicture;
}

void S_hanging_machine::loadDisplay() {
  // At z -100 the picture stays behind the hose at 5, the head at 100 and a garment placed at 1.
  auto body = wet::picture(this, _imgName, Point(0, 0), -100, Point(0, 0));
  _body = body;
  Size s = body->getContentSize();
  setContentSize(Size(s.width, s.height + kExtraTop));
}

void S_hanging_machine::loadOther() {
  _part = wet::picture(this, "zvhome/2/static/ironer/part.png", Point(81.5f, 89.2f), 0,
                       Point(0.5f, 0.92f));
  _nozzleHome = Point(52.0f, 265.7f);
  _nozzle = wet::picture(this, "zvhome/2/static/ironer/head.png", _nozzleHome, 100, Point(0.5f, 0));
  // The hose runs between the two sprites, so it can be drawn only once both exist.
  loadLine();
}

void S_hanging_machine::loadLine() {
  auto line = DrawNode::create();
  addChild(line, 5);
  _line = line;
  Sprite* nozzle = _nozzle.get();
  Sprite* part = _part.get();
  if (!nozzle || !part) return;
  U.drawCubicBezierLineBySegment(line.get(), nozzle->getPosition(), Point(16.1f, 113.5f),
                                 Point(63.7f, 96.7f), part->getPosition(), 10, 4,
                                 Color4F(1, 1, 1, 1));
}

void S_hanging_machine::redrawLine() {
  Sprite* nozzle = _nozzle.get();
  Sprite* part = _part.get();
  DrawNode* line = _line.get();
  if (!nozzle || !part || !line) return;
  Point s = nozzle->getPosition(), e = part->getPosition();
  // Both control points follow the head in x and the sum of the two heights in y. With the head at
  // home (52, 265.7) and the part at (81.5, 89.2) the sum is 354.9, which gives about (27.3,
  // 166.8) and (74.2, 142).
  U.drawCubicBezierLineBySegment(line, s, Point(s.x - 24.7f, (s.y + e.y) * 0.47f),
                                 Point(s.x + 22.2f, (s.y + e.y) * 0.4f), e, 15, 4,
                                 Color4F(1, 1, 1, 1));
}

void S_hanging_machine::drawLineAction() {
  // One timer at a time: a second schedule would overwrite the id, and the first could no longer
  // be cancelled.
  if (_lineAct) return;
  Handle<S_hanging_machine> h = snode::handleOf(this);
  _lineAct = schedule(
      [h](float) {
        if (auto* m = h.get()) m->redrawLine();
      },
      1.0f / 60);
}

void S_hanging_machine::stopLineAction() {
  if (_lineAct) unschedule(_lineAct);
  _lineAct = 0;
  // One last draw after the timer ends, so the hose meets the head where it came to rest.
  redrawLine();
}

// ---------------- Hanger ----------------

Point S_hanging_machine::setClothPos(LifeNode* node, float scale) const {
  Point top = _point + Point(0, 29);
  // The offset is taken at the scale passed in, which need not be the item's present one;
  // placeNodeToHanger asks before the item has been enlarged.
  return top + anchorOffsetAt(node, Point(0.5f, 1), scale);
}

void S_hanging_machine::setClothesNode(LifeNode* node) {
  if (!node) return;
  float scale = relativeScale(this, node->_size * kHangScale);
  // Only the shown scale grows; _size is left alone, so nodeTouchBegan can return to it.
  node->setScale(scale);
  node->setPosition(setClothPos(node, scale));
  _clothNode = snode::handleOf(node);
  node->_ignoreDetect = true;
}

void S_hanging_machine::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  for (LifeNode* c : wet::lifeChildren(this))
    if (isClothes(c)) {
      setClothesNode(c);
      LifeTool.updateNodeData(c);
      break;
    }
}

bool S_hanging_machine::canPlaceClothes(LifeNode* node) {
  if (!isClothes(node) || node->_status == 2) return false;
  Node* parent = node->getParent();
  Point at = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
  // Both points are compared in world space, so the item may come from any parent.
  if (at.distance(convertToWorldSpace(_point)) > kHangReach) return false;
  LifeNode* cur = _clothNode.get();
  // _clothNode is not cleared when the garment is lifted, so the stand counts as occupied only
  // while that item still exists and is still a child here. The same item may hang again.
  if (cur && cur != node && !isNodeGone(cur) && cur->getParent() == this) return false;
  return true;
}

void S_hanging_machine::placeNodeToHanger(LifeNode* node) {
  if (!node) return;
  float own = node->_size;
  // Worked out for the hanging scale before the item moves. A garment with _size 0.8 is placed at
  // size 1.2 and has its _size put back to 0.8 afterwards.
  Point at = setClothPos(node, relativeScale(this, own * kHangScale));
  _clothNode = snode::handleOf(node);
  node->_ignoreDetect = true;
  soundEffect.playEffect("sfx26102045");
  PlaceParams pp;
  pp.pos = at;
  pp.size = own * kHangScale;
  pp.z = 1;
  pp.noSnd = true;
  node->placeNode(this, pp);
  // Shown larger on the stand; the item keeps its own size for wherever it goes next.
  if (!isNodeGone(node)) node->_size = own;
}

bool S_hanging_machine::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (canPlaceClothes(node)) {
    placeNodeToHanger(node);
    return true;
  }
  // Reached by clothes that are out of reach, already in status 2 or facing an occupied stand. The
  // status is set before the drop point is read, so the point belongs to the item in its new
  // state.
  if (isClothes(node)) node->setNodeStatus(2);
  Point p = snode::dropPoint(node, this, false);
  if (node->_myType == "RoleNode" && p.x > 186 && p.y > 80) return false;
  placeFloorFor(node, 0);
  return true;
}

void S_hanging_machine::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  // Undoes the flag that hanging set, so a lifted item can be detected again.
  node->_ignoreDetect = false;
  if (isClothes(node)) {
    _ignoreDetect = false;
    // Off the stand it shows at its own size again.
    if (node == _clothNode.get()) node->setScale(relativeScale(this, node->_size));
  }
}

// ---------------- Nozzle ----------------

void S_hanging_machine::onTouchBegan2(float x, float y, const Touches&) {
  if (_isTouch || _isBack) return;
  _isTouch = true;
  // The head rides 20 units above the touch. onTouchMoved2 must use the same offset, or the head
  // would jump on the first move.
  nozzleMove(x, y + 20);
  startWork();
  drawLineAction();
  float b = wet::ownScale(this);
  // A squash still running is stopped before the next begins. The new one widens to 1.05 b and
  // flattens to 0.95 b, then ends on b itself.
  stopActionByTag(kSquashTag);
  runAction(act::sequence({act::scaleTo(0.1, b * 1.05f, b * 0.95f), act::scaleTo(0.05, b, b)}),
            kSquashTag);
}

void S_hanging_machine::onTouchMoved2(float x, float y, const Touches&) {
  if (!_isTouch || _isBack) return;
  nozzleMove(x, y + 20);
}

void S_hanging_machine::onTouchEnded2(float, float, const Touches&) {
  if (!_isTouch || _isBack) return;
  // Set before goback, so further move or end events are ignored while the head springs home.
  _isBack = true;
  goback();
}

// Keeps the head no lower than the part and within _limitDis of it. With the part at (81.5, 89.2),
// a touch that converts to (81.5, 289.2) is 200 away and puts the head at (81.5, 239.2).
void S_hanging_machine::nozzleMove(float x, float y) {
  Sprite* nozzle = _nozzle.get();
  Sprite* part = _part.get();
  if (!nozzle || !part) return;
  Point p = convertToNodeSpace(Point(x, y));
  Point b = part->getPosition();
  float d = b.distance(p);
  if (p.y < b.y) p.y = b.y;
  if (d > _limitDis) {
    Point dir = p - b;
    float len = dir.distance(Point());
    // A point straight below the part has been raised onto the part itself and has no direction
    // left; the fixed (1, 0) avoids a division by zero.
    dir = len > 0.01f ? dir * (1 / len) : Point(1, 0);
    p = b + dir * _limitDis;
  }
  nozzle->setPosition(p);
}

void S_hanging_machine::goback() {
  stopWork();
  Sprite* nozzle = _nozzle.get();
  if (!nozzle) return;
  nozzle->stopActionByTag(kNozzleTag);
  Handle<S_hanging_machine> h = snode::handleOf(this);
  // Home is about 179 units from the part, beyond the limit of 150, so the return moves the sprite
  // directly and not through nozzleMove.
  Point home = _nozzleHome;
  // The head goes to 3 above home, rises 7 more and settles, 0.4 seconds in all. The hose timer
  // stops only in the last step, so the hose follows the whole way. The callbacks hold a handle
  // and do nothing once the node is gone.
  nozzle->runAction(
      act::sequence({act::moveTo(0.2, home + Point(0, 3)), act::fn([h] {
                       if (auto* m = h.get()) actionFn.slowAction(m, 0.1f, 0.3f);
                     }),
                     act::moveBy(0.1, Point(0, 7)), act::moveTo(0.1, home), act::fn([h] {
                       S_hanging_machine* m = h.get();
                       if (!m) return;
                       m->stopLineAction();
                       m->_isBack = false;
                       m->_isTouch = false;
                     })}),
      kNozzleTag);
}

void S_hanging_machine::loadParticle() {
  Sprite* nozzle = _nozzle.get();
  if (!nozzle) return;
  Point at(nozzle->getContentSize().width / 2, 35);
  auto make = [&](const char* preset) {
    // The steam is a child of the head and so travels with it; z -1 draws it behind.
    auto ps = Tool.createParticle(preset, nozzle, false, false);
    ps->setPosition(at);
    ps->setLocalZOrder(-1);
    return ps;
  };
  _steam1 = make("guatangjilz");
  _steam2 = make("guatangjilz1");
}

void S_hanging_machine::startWork() {
  // The particle systems are built on first use and restarted on later touches.
  if (!_steam1 && !_steam2) {
    loadParticle();
  } else {
    for (auto* ps : {_steam1.get(), _steam2.get()})
      if (ps) ps->resetSystem();
  }
  wet::stopSound(_workSound);
  if (_loopPlan) unschedule(_loopPlan);
  _workSound = soundEffect.playEffect(kWorkSound);
  SoundHandle h = _workSound;
  Handle<S_hanging_machine> self = snode::handleOf(this);
  // After 0.1 seconds the sound is set to loop between 1.147 and 4.147, a stretch of 3 seconds.
  // The id is zeroed as the plan runs, so stopWork does not unschedule one that has already fired.
  _loopPlan = plan(
      [self, h] {
        if (auto* m = self.get()) m->_loopPlan = 0;
        wet::segmentLoop(h, kLoopEnd, kLoopStart);
      },
      0.1f);
}

void S_hanging_machine::stopWork() {
  for (auto* ps : {_steam1.get(), _steam2.get()})
    if (ps) ps->stopSystem();
  // A release within the first 0.1 seconds comes before the loop is set up; dropping the plan
  // keeps the loop from starting after the finger has gone.
  if (_loopPlan) unschedule(_loopPlan);
  _loopPlan = 0;
  // The sound plays its tail once and ends.
  wet::playTail(_workSound, kLoopEnd);
}

// Runs on exit and again on destruction; the zeroed ids leave the second call nothing to
// unschedule.
void S_hanging_machine::endSounds() {
  if (_loopPlan) unschedule(_loopPlan);
  _loopPlan = 0;
  wet::stopSound(_workSound);
  if (_lineAct) unschedule(_lineAct);
  _lineAct = 0;
}

void S_hanging_machine::onExitTransitionStart() {
  endSounds();
  StaticNode::onExitTransitionStart();
}

void S_hanging_machine::onDestructor() {
  endSounds();
  StaticNode::onDestructor();
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_hanging_machine", S_hanging_machine);

}  // namespace town::zvhome
