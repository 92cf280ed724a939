/*
 * Lets a probe be pulled from its machine and moved over characters while the machine's screen
 * shows a picture for the one below it. A touch lifts the probe to the layer, the moves call
 * judgeRole on the machine, and letting go runs goback, which returns the probe to the machine and
 * clears the screen. _isTouch and _isBack guard this cycle, so a new pull has to wait for the end
 * of the return. The probe also looks after the looping sound and redraws the cable while it is
 * away.
 */
#include "app/hospital/node/S_bsuper.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/tools/action_fn.h"
#include "host/tools/display.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town::hospital {

namespace {
constexpr int kSquashTag = 0x5b01;
constexpr int kBackTag = 0x5b02;
const Color4F kCableColour(182 / 255.f, 182 / 255.f, 182 / 255.f, 1);

std::string bsuperPic(const std::string& name) { return std::string(S_bsuper::kFolder) + name + ".png"; }

// A picture of the set: a file on the search paths or one the manifest lists.
bool pictureExists(const std::string& path) {
  auto& tc = TextureCache::instance();
  return IO.exists(path) || tc.resolve(path).has_value() || tc.manifestSize(path).has_value();
}

// Empty when the key is missing or holds another type. The type must match exactly: a value stored
// as int is not found as bool.
template <class T>
std::optional<T> field(LifeNode* n, const char* key) {
  auto it = n->fields.find(key);
  if (it == n->fields.end()) return std::nullopt;
  if (const T* v = std::any_cast<T>(&it->second)) return *v;
  return std::nullopt;
}
}  // namespace

// ---------------- Machine ----------------

void S_bsuper::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bsuper";
  _imgName = bsuperPic("bsuper");
  _ignoreDetect = true;
  _judgeArea.clear();
}

void S_bsuper::loadDisplay() {
  StaticNode::loadDisplay();
  Size s = getContentSize();
  setContentSize(Size(s.width, s.height + 50));
}

void S_bsuper::loadOther() {
  _top = snode::addPicture(this, bsuperPic("top"), Point(26.9f, 121.2f), 120, Point(0.5f, 0.92f));
  auto part = snode::addPicture(this, bsuperPic("part"), Point(45.2f, 98.4f), 0, Point(0.5f, 0.92f));
  // Stays hidden, but its position is where the cable ends.
  part->setVisible(false);
  _part = part;
  auto screen = snode::addPicture(this, bsuperPic("1"), Point(83.4f, 227.9f), 0, Point(0.5f, 0.92f));
  screen->setVisible(false);
  _screen = screen;
}

Point S_bsuper::cableAnchorWorld() const {
  if (Sprite* p = _part.get()) return convertToWorldSpace(p->getPosition());
  return convertToWorldSpace(Point(45.2f, 98.4f));
}

// Runs once for each probe move. The counter goes up just while a character is under the probe and
// is kept when the probe slips off, so the 80 moves may be spread over several characters.
void S_bsuper::judgeRole(Node* checkNode) {
  if (isNodeGone(checkNode)) return;
  LifeNode* role = LifeTool.getTouchNodeByPoint(checkNode->worldpoint(), {"RoleNode"});
  Sprite* screen = _screen.get();
  if (!role) {
    if (screen) screen->setVisible(false);
    return;
  }
  if (screen) screen->setVisible(true);
  ++_count;
  if (_count >= 80) {
    if (!field<bool>(role, "isFirstBsuper").value_or(false)) {
      // The first reaction is the whole of this move; the screen keeps what it showed.
      role->fields["isFirstBsuper"] = true;
      // With 2 as the upper bound both picks have a reaction; with 5, picks 3 to 5 do nothing, so
      // later reactions are rarer.
      roleShow(role, 2);
      _count = 0;
      return;
    }
    _count = 0;
    roleShow(role, 5);
  }
  showImg(role);
}

void S_bsuper::roleShow(LifeNode* role, int count) {
  int pick = N.random(1, count);
  auto* r = dynamic_cast<GenericRole*>(role);
  if (!r) return;
  if (pick == 1) r->play_amazed();
  else if (pick == 2) r->play_happy();
}

void S_bsuper::showImg(LifeNode* role) {
  if (!role) return;
  std::optional<int> sex;
  if (auto* r = dynamic_cast<GenericRole*>(role)) sex = r->getRoleSex();
  int lo = 4, hi = 5;
  // An empty optional compares unequal to 2, so a node that is no GenericRole keeps the range 4 to
  // 5.
  if (sex == 2 && role->_categoryName == "adult") lo = 1;
  if (!field<int>(role, "_bsuperId")) {
    // The last screen may have been a category name, which cannot serve as the number to avoid, so
    // 4 stands in.
    if (!_screenIndex.isNumber()) _screenIndex = Value(4);
    int id = N.randomExcept(lo, hi, _screenIndex.asInt());
    if (id >= 1 && id <= 3) {
      // The first of the ids 1 to 3 given to a character sticks: with _babyId 1 already set, a
      // draw of 3 becomes 1.
      if (!field<int>(role, "_babyId")) role->fields["_babyId"] = id;
      id = *field<int>(role, "_babyId");
    }
    role->fields["_bsuperId"] = id;
  }
  int id = *field<int>(role, "_bsuperId");
  _screenIndex = Value(id);
  std::string picture = bsuperPic(std::to_string(id));
  std::string kindPicture = bsuperPic(role->_categoryName);
  if (!role->_categoryName.empty() && pictureExists(kindPicture)) {
    _screenIndex = Value(role->_categoryName);
    picture = kindPicture;
  }
  if (Sprite* screen = _screen.get()) screen->display(picture);
}

void S_bsuper::stopShow() {
  if (Sprite* screen = _screen.get()) screen->setVisible(false);
  _count = 0;
}

// ---------------- Probe ----------------

void S_bsuperhead::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bsuperhead";
  _imgName = bsuperPic("bhead");
  _ignoreDetect = true;
  _judgeArea.clear();
  // goback returns to this point, which is in the machine's space.
  _home = _position;
}

void S_bsuperhead::onRender() {
  StaticNode::onRender();
  // Taken while the machine is still the parent; during a pull getParent gives the layer.
  if (auto* m = dynamic_cast<S_bsuper*>(getParent())) _machine = snode::handleOf(m);
  loadLine();
}

void S_bsuperhead::loadOther() {
  auto check = U.loadNodeMask(Size(10, 10), Color3(255, 255, 0), 0);
  check->setPosition(24.0f, 51.5f);
  addChild(check, 9999);
  _checkNode = Handle<Node>(check);
}

void S_bsuperhead::onTouchBegan2(float x, float y, const Touches&) {
  if (_isTouch || _isBack) return;
  // Out of the machine and onto the screen-fixed layer, where its position is a world point.
  LifeTool.pickNode(this);
  LifeTool.clearNodeData(this);
  Node* top = LifeTool.layer();
  if (!top) top = getParent();
  // The parent changes before nozzleMove, which converts the finger's point into the space of the
  // current parent.
  Tool.resetParent(this, top, 1000);
  _isTouch = true;
  nozzleMove(x, y + 20);
  startWork();
  loadLine();
  drawLineAction();
  float bx = getScaleX(), by = getScaleY();
  stopActionByTag(kSquashTag);
  runAction(act::sequence({act::scaleTo(0.1, bx * 1.05f, by * 0.95f), act::scaleTo(0.05, bx, by)}),
            kSquashTag);
}

void S_bsuperhead::onTouchMoved2(float x, float y, const Touches&) {
  if (!_isTouch || _isBack) return;
  nozzleMove(x, y + 20);
  if (S_bsuper* m = machine()) m->judgeRole(_checkNode.get());
}

void S_bsuperhead::onTouchEnded2(float, float, const Touches&) {
  if (!_isTouch || _isBack) return;
  _isBack = true;
  goback();
}

// Takes a world point and keeps it near the machine. With the machine at 1000, 300, a point at
// 1300, 720 becomes 1200, 600.
void S_bsuperhead::nozzleMove(float x, float y) {
  Point p(x, y);
  if (S_bsuper* m = machine()) {
    Point M = m->worldpoint();
    Tool.limitNodePos(p, M.x - 220, M.x + 200, M.y - 30, M.y + 300);
  }
  Node* parent = getParent();
  setPosition(parent ? parent->convertToNodeSpace(p) : p);
}

void S_bsuperhead::goback() {
  stopAllActions();
  stopWork();
  S_bsuper* m = machine();
  // _home is in the machine's space, so the probe must be its child again before the moves start.
  if (m) Tool.resetParent(this, m, 1);
  loadLine();
  drawLineAction();
  if (m) m->stopShow();
  Handle<S_bsuperhead> h = snode::handleOf(this);
  Point home = _home;
  runAction(act::sequence({act::moveTo(0.2, Point(home.x, home.y + 3)), act::fn([h] {
                             if (auto* p = h.get()) actionFn.slowAction(p, 0.1f, 0.3f);
                           }),
                           act::moveBy(0.1, Point(0, 7)), act::moveTo(0.1, home), act::fn([h] {
                             S_bsuperhead* p = h.get();
                             if (!p) return;
                             p->stopLineAction();
                             p->_isTouch = false;
                             p->_isBack = false;
                             LifeTool.updateNodeData(p);
                             // Touches were refused until here, so the saved place is the resting
                             // one and not a point on the way.
                             LifeTool.saveData(p, std::nullopt, p->getParent(), false);
                           })}),
            kBackTag);
}

void S_bsuperhead::startWork() {
  if (_workSound) sound.stopSound(_workSound);
  if (_loopPlan) unschedule(_loopPlan);
  _workSound = soundEffect.playEffect(kWorkSound);
  SoundHandle h = _workSound;
  Handle<S_bsuperhead> self = snode::handleOf(this);
  // The callback that jumps back from kLoopTo to kLoopFrom is set a tenth of a second after the
  // start. The plan clears its own id first, so stopWork does not cancel one that has already run.
  _loopPlan = plan(
      [self, h] {
        if (auto* p = self.get()) p->_loopPlan = 0;
        if (h) sound.setTimeCallback(h, kLoopTo, [h] { sound.setCurrentTime(h, kLoopFrom); });
      },
      0.1f);
}

void S_bsuperhead::stopWork() {
  // A waiting plan must go first, or it would set up the loop again after the release.
  if (_loopPlan) unschedule(_loopPlan);
  _loopPlan = 0;
  if (!_workSound) return;
  // The tail plays out once and the sound ends.
  sound.setCurrentTime(_workSound, kLoopTo);
  sound.clearTimeCallback(_workSound);
}

void S_bsuperhead::loadLine() {
  if (DrawNode* old = _line.get()) Tool.removeNode(old);
  auto line = DrawNode::create();
  addChild(line, -199);
  _line = Handle<DrawNode>(line);
  S_bsuper* m = machine();
  if (!m) return;
  Point s(getContentSize().width / 2, 0);
  // The end is in the probe's space, so the curve fits just the probe's present place and has to
  // be redrawn as it moves.
  Point e = convertToNodeSpace(m->cableAnchorWorld());
  U.drawCubicBezierLineBySegment(line.get(), s, Point(s.x - 24.7f, (s.y + e.y) * 0.1f),
                                 Point(s.x + 22.2f, (s.y + e.y) * 0.4f), e, 10, 4, kCableColour);
}

void S_bsuperhead::drawMovingLine() {
  DrawNode* line = _line.get();
  S_bsuper* m = machine();
  if (!line || !m) return;
  Point s(getContentSize().width / 2, 0);
  Point e = convertToNodeSpace(m->cableAnchorWorld());
  // These bends sit at fixed depths of 50 and 70 below the start, wherever the cable ends. Those
  // in loadLine follow the end's height instead: -10 and -40 for an end at -100.
  U.drawCubicBezierLineBySegment(line, s, Point(s.x - 24.7f, s.y - 50), Point(s.x + 122.2f, s.y - 70), e,
                                 15, 4, kCableColour);
}

void S_bsuperhead::drawLineAction() {
  // One schedule at a time: goback's call finds the one from the pull still running and leaves it.
  if (_lineAct) return;
  Handle<S_bsuperhead> h = snode::handleOf(this);
  _lineAct = schedule(
      [h](float) {
        if (auto* p = h.get()) p->drawMovingLine();
      },
      1.0f / 60);
}

void S_bsuperhead::stopLineAction() {
  if (_lineAct) unschedule(_lineAct);
  _lineAct = 0;
}

void S_bsuperhead::onExitTransitionStart() {
  // Leaving the scene may cut off a pull before goback has run, so the sound and both schedules
  // are stopped here.
  if (_loopPlan) unschedule(_loopPlan);
  _loopPlan = 0;
  if (_workSound) sound.stopSound(_workSound);
  _workSound = SoundHandle();
  stopLineAction();
  StaticNode::onExitTransitionStart();
}

}  // namespace town::hospital
