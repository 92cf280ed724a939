/*
 * Implements tools tied to a holder by a drawn tether: a mask worn on a character's head, and
 * needles and clips worn on an arm. Touching a tool frees it from its wearer and lifts it to the
 * main layer, moves follow the finger, and release looks for a target, after which the tool hangs
 * from a body part or recoverInit() takes it home. _recover is the state they share: true at rest,
 * false while held or worn, and it gates moves, release and the break test. The needle class keeps
 * the move and release handlers and replaces the line, the search and the attachment.
 */
#include "app/hospital/node/S_oxygen_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/props/tether_holder.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/display.h"
#include "host/tools/tool.h"

namespace town::hospital {

namespace {
constexpr const char* kPoint = "hospital/static/point.png";
const Color4F kTubeColour(107 / 255.f, 140 / 255.f, 184 / 255.f, 1);

// In the holder's coordinates, because loadLine() adds the anchor sprite to the holder.
Point wallPoint(int tag) { return tag == 2 ? Point(875, 547) : Point(424, 547); }

// Entries whose node no longer exists are dropped along with the given ones.
void dropFromList(GenericRole* role, const std::vector<Node*>& nodes) {
  if (!role || isNodeGone(role)) return;
  auto& tab = role->_takeNodeTab;
  tab.erase(std::remove_if(tab.begin(), tab.end(),
                           [&](const Handle<LifeNode>& h) {
                             LifeNode* n = h.get();
                             return !n || std::find(nodes.begin(), nodes.end(), n) != nodes.end();
                           }),
            tab.end());
}

GenericRole* roleOf(Node* n) { return dynamic_cast<GenericRole*>(n); }

ParticleSystem* particleOf(const Handle<Node>& h) { return dynamic_cast<ParticleSystem*>(h.get()); }
}  // namespace

// ---------------- Oxygen mask ----------------

void S_oxygen_mask::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_oxygen_mask";
  _imgName = "hospital/2/static/belt/oxygen_mask.png";
  _tag = params.get("tag").asInt(1);
  _judgeArea = {"RoleNode"};
  _ignoreDetect = true;
  _recover = true;
}

void S_oxygen_mask::onRender() {
  // Taken once, before a drag can move the tool. Later the parent may be the main layer or a body
  // part, while _initParent must go on naming the holder to return to.
  if (!_initParent && getParent()) _initParent = Handle<Node>(getParent()->self());
  StaticNode::onRender();
}

void S_oxygen_mask::loadOther() {
  loadLine();
  auto ps = Tool.createParticle("yangqizhao", this, false, false);
  if (ps) {
    ps->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    ps->setLocalZOrder(999);
    // Created idle: judgeDetectSucceed() starts it when the mask is put on, and recoverInit()
    // stops it.
    ps->stopSystem();
    _particle = Handle<Node>(ps);
  }
}

// Null when the holder is gone or is another kind of node, so callers test it before they start or
// stop the infusion.
TetherHolder* S_oxygen_mask::holderProp() const { return dynamic_cast<TetherHolder*>(_initParent.get()); }

GenericRole* S_oxygen_mask::role() const { return roleOf(_role.get()); }

Point S_oxygen_mask::fingerPoint(float x, float y) const { return Point(x, _tag >= 3 ? y + 50 : y); }

void S_oxygen_mask::moveUnder(Node* parent, int z) {
  // A tool already under this parent only changes its z order, and a parent that is gone leaves
  // the tool where it is.
  if (!parent || isNodeGone(parent) || parent == getParent()) {
    if (parent == getParent()) setLocalZOrder(z);
    return;
  }
  Tool.resetParent(this, parent, z);
}

void S_oxygen_mask::forgetRole() {
  // Takes out both the tool and its holder, the pair that judgeDetectNode() adds to the wearer's
  // list.
  if (GenericRole* r = role()) dropFromList(r, {this, _initParent.get()});
  _role.reset();
}

// Clears the old points, line and schedule first, so calling it again does not leave two
// refreshers running. Without a holder there is no anchor point, and redrawMaskLine() then returns
// without drawing.
void S_oxygen_mask::loadLine() {
  for (Node* old : {static_cast<Node*>(_dot1.get()), static_cast<Node*>(_dot2.get()),
                    static_cast<Node*>(_line.get())})
    if (old) Tool.removeNode(old);
  if (_frameUpdate) unschedule(_frameUpdate);
  _frameUpdate = 0;
  auto dot1 = Sprite::create(kPoint);
  dot1->setVisible(false);
  dot1->setPosition(28, 0);
  addChild(dot1, 10);
  _dot1 = Handle<Sprite>(dot1);
  if (Node* holder = _initParent.get()) {
    auto dot2 = Sprite::create(kPoint);
    dot2->setVisible(false);
    dot2->setPosition(wallPoint(_tag));
    holder->addChild(dot2);
    _dot2 = Handle<Sprite>(dot2);
  }
  auto line = DrawNode::create();
  addChild(line);
  _line = Handle<DrawNode>(line);
  redrawMaskLine();
  Handle<S_oxygen_mask> h = snode::handleOf(this);
  _frameUpdate = scheduleUpdate(
      [h](float) {
        if (S_oxygen_mask* m = h.get()) m->redrawMaskLine();
      },
      10);
}

void S_oxygen_mask::redrawMaskLine() {
  Sprite* dot1 = _dot1.get();
  Sprite* dot2 = _dot2.get();
  DrawNode* line = _line.get();
  if (!dot1 || !dot2 || !line) return;
  // The line is a child of the tool, so the anchor's world position is brought into the tool's
  // space. With a at (300, 200) and e at (28, 0), the control point is (164, -20), which makes the
  // tether sag below the tool's end.
  Point a = convertToNodeSpace(dot2->worldpoint());
  Point e = dot1->getPosition();
  U.drawBezierLineBySegment(line, a, Point((a.x + e.x) / 2, e.y - 20), e, 20, 2, kTubeColour);
  // The distance is in the tool's own units, so its scale counts. The test also runs while the
  // tool is worn, so a character carried too far loses it; the _recover check keeps a resting tool
  // from being sent home every frame.
  if (!_recover && a.distance(e) > kBreakDistance) recoverInit();
}

void S_oxygen_mask::playClickSound(int id) {
  if (id == 1) soundEffect.playEffect("sfx26103016");
  else if (id == 3) soundEffect.playEffect("sfx26103017");
}

void S_oxygen_mask::onTouchBegan2(float x, float y, const Touches&) {
  // Must be cleared before the drag goes on, since moves and release do nothing while it is true.
  _recover = false;
  stopAllActions();
  playClickSound(1);
  forgetRole();
  Node* top = LifeTool.layer();
  if (!top) top = getParent();
  moveUnder(top, 10000);
  Point p = fingerPoint(x, y);
  // Converted only after moveUnder(), because the finger's place has to be expressed in the new
  // parent's space.
  setPosition(getParent() ? getParent()->convertToNodeSpace(p) : p);
  if (Node* band = _band.get()) {
    band->setVisible(false);
    if (auto* b = asLife(band)) b->_ignoreTouch = true;
  }
}

void S_oxygen_mask::onTouchMoved2(float x, float y, const Touches&) {
  // The tether may have snapped during this drag; the rest of the gesture must then leave the tool
  // on its holder.
  if (_recover) return;
  Point p = fingerPoint(x, y);
  setPosition(getParent() ? getParent()->convertToNodeSpace(p) : p);
  double right = globals.number("MARKET_SCENE_RIGHT", V.w - 60);
  double left = globals.number("MARKET_SCENE_LEFT", 60);
  if (x > right) LifeTool.sceneMove(this, 1);
  else if (x < left) LifeTool.sceneMove(this, -1);
  else LifeTool.stopSceneMove(this);
}

void S_oxygen_mask::onTouchEnded2(float, float, const Touches&) {
  if (_recover) return;
  playClickSound(3);
  judgeDetectNode();
  // Tested again because judgeDetectNode() sends the tool home itself when the character lacks the
  // needed body part. _role was emptied when the touch began, so a role found here comes from this
  // release.
  if (!_recover) {
    if (LifeNode* r = _role.get(); r && !isNodeGone(r)) {
      if (GenericRole* g = roleOf(r)) g->insertTakeNode(this);
      roleTakeEndedDetect(r);
    } else {
      recoverInit();
    }
  }
  // Needed on success too, as the finger may have lifted while the scene was still scrolling.
  LifeTool.stopSceneMove(this);
}

void S_oxygen_mask::judgeDetectNode() {
  auto list = LifeTool.getNodesByRect(getInteractiveBox(), _judgeArea);
  list.erase(std::remove(list.begin(), list.end(), static_cast<LifeNode*>(this)), list.end());
  if (list.empty()) return;
  LifeTool.sortByPriority(list);
  LifeNode* first = list.front();
  _role = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(first->self()));
  if (GenericRole* r = roleOf(first)) {
    // Listed before the attachment is tried; if that fails, recoverInit() reaches forgetRole(),
    // which takes both entries out again.
    r->_takeNodeTab.push_back(snode::handleOf<LifeNode>(this));
    if (auto* holder = asLife(_initParent.get())) r->_takeNodeTab.push_back(snode::handleOf(holder));
  }
  judgeDetectSucceed();
}

void S_oxygen_mask::judgeDetectSucceed() {
  GenericRole* r = role();
  RolePart* head = r ? r->getHead() : nullptr;
  if (!head) {
    recoverInit();
    return;
  }
  setLocalZOrder(1000);
  moveUnder(head, 10000);
  float mouthY = head->getContentSize().height / 2;
  // Feature 3 sets the height when the character has one, otherwise the middle of the head does.
  // With a head 100 wide, that feature at 40 and a tool 60 tall at scale 0.5, h is 30 and the tool
  // goes to (50, 25) before the category's offset.
  if (auto it = r->_features.find(3); it != r->_features.end() && it->second) mouthY = it->second.get()->getPositionY();
  float h = getContentSize().height * std::fabs(getScaleY());
  setPosition(Point(head->getContentSize().width / 2, mouthY - h / 2) + oxygenMaskOffset(r->_categoryName));
  updateNodeData();
  if (ParticleSystem* ps = particleOf(_particle)) ps->resetSystem();
}

void S_oxygen_mask::roleTakeEndedDetect(LifeNode* who) {
  if (!who || isNodeGone(who) || _recover) return;
  Node* parent = who->getParent();
  if (!parent) return;
  auto* seat = asLife(parent);
  // A scroll view is recognised by node name or by category, a stool by category alone.
  if (parent->getName() == "scrollview" || (seat && (seat->_categoryName == "scrollview" || seat->_categoryName == "s_stool")))
    recoverInit();
}

void S_oxygen_mask::recoverInit() {
  setOpacity(255);
  // Hidden while the tool jumps home and shown again about a frame later, so that a tether still
  // drawn for the old place is not seen.
  if (DrawNode* line = _line.get()) line->setVisible(false);
  _recover = true;
  stopAllActions();
  if (Node* holder = _initParent.get(); holder && !isNodeGone(holder)) {
    moveUnder(holder, -5200);
    // Set after the move, because the scale is relative to the holder that is now the parent.
    setScale(relativeScale(holder, _size));
  }
  setPosition(_position);
  updateNodeData();
  // Has to follow _recover being set and the return to the holder, but works from _role alone, so
  // it does nothing harmful when nobody wore the tool.
  forgetRole();
  if (Node* band = _band.get()) Tool.removeNode(band);
  _band = Handle<Node>();
  LifeTool.stopSceneMove(this);
  if (BaseMainLayer* layer = LifeTool.layer()) {
    Handle<DrawNode> line = _line;
    layer->plan(
        [line] {
          if (DrawNode* l = line.get()) l->setVisible(true);
        },
        1.0f / 60);
  }
  if (ParticleSystem* ps = particleOf(_particle)) ps->stopSystem();
  if (TetherHolder* holder = holderProp()) holder->stopInfusionAction();
}

void S_oxygen_mask::onExitTransitionStart() {
  // Needles leave _frameUpdate at 0, as their refresher is an action on _dot1 and goes with that
  // sprite.
  if (_frameUpdate) unschedule(_frameUpdate);
  _frameUpdate = 0;
  StaticNode::onExitTransitionStart();
}

// ---------------- Tools on holders ----------------

const S_infusion_needle::Row& S_infusion_needle::settings(int tag) {
  static const Color4F steth(75 / 255.f, 197 / 255.f, 225 / 255.f, 1);
  static const Row rows[] = {
      {"hospital/dynamic/band.png", {"RoleNode"}, kTubeColour, 2},
      {"hospital/dynamic/stethoscope/part/4.png", {}, steth, 1},
      {"hospital/dynamic/band.png", {"PartNode"}, kTubeColour, 2},
      {"hospital/dynamic/heart_clamp.png", {"PartNode"}, kTubeColour, 2},
      {"hospital/dynamic/sphygmomanometer/2.png", {"PartNode"}, kTubeColour, 1},
  };
  // Tags count from 1 and rows from 0, so tag 3 reads rows[2]; the clamp keeps the index inside
  // the table.
  return rows[std::clamp(tag, 1, 5) - 1];
}

void S_infusion_needle::ctor(const Value& params) {
  // Runs first because it reads _tag and fills in the mask's picture and target kinds, which the
  // row for this tag then replaces.
  S_oxygen_mask::ctor(params);
  _categoryName = "s_infusion_needle";
  if (_tag < 1 || _tag > 5) release_print("[HOSPITAL] tethered tool of unknown tag", _tag, "uses tag 1");
  const Row& row = settings(_tag);
  _imgName = row.picture;
  _imgPath = row.picture;
  _anchor = Point(0.5f, 0.5f);
  _judgeArea = row.kinds;
  _color = row.color;
  _stroke = row.stroke;
  if (_tag == 2) _size = 2.5f;
}

void S_infusion_needle::onRender() {
  S_oxygen_mask::onRender();
  Handle<S_infusion_needle> h = snode::handleOf(this);
  plan(
      [h] {
        if (S_infusion_needle* n = h.get()) LifeTool.updateNodeData(n);
      },
      1.0f / 20);
}

void S_infusion_needle::loadOther() {
  // The node for tag 2 is enlarged 2.5 times and made invisible, while a child copy shrunk by the
  // same factor shows the picture at normal size. The result is a larger box around an unchanged
  // picture. _show must exist before loadLine(), which ties the tether to its centre.
  if (_tag == 2) {
    setOpacity(0);
    auto show = Sprite::create(_imgName);
    show->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    show->setScale(1 / 2.5f);
    addChild(show, 1);
    _show = Handle<Sprite>(show);
  }
  loadLine();
}

void S_infusion_needle::stopDrawLine() {
  for (Node* old : {static_cast<Node*>(_dot1.get()), static_cast<Node*>(_dot2.get()),
                    static_cast<Node*>(_line.get())})
    if (old) Tool.removeNode(old);
  // Empty handles make lineGeometry() report false, so a later redraw does nothing until
  // loadLine() has built new points.
  _dot1 = Handle<Sprite>();
  _dot2 = Handle<Sprite>();
  _line = Handle<DrawNode>();
}

// Mode 1 puts the line on the holder and mode 2 on the tool; other values count as 2. The line's
// parent depends on the mode, so a change needs a full rebuild.
void S_infusion_needle::changeMode(int mode) {
  _drawMode = mode == 1 ? 1 : 2;
  loadLine();
}

bool S_infusion_needle::lineGeometry(Point& start, Point& c1, Point& c2, Point& end) const {
  Sprite* dot1 = _dot1.get();
  Sprite* dot2 = _dot2.get();
  Node* holder = _initParent.get();
  if (!dot1 || !dot2 || !holder) return false;
  // Both ends must be in the space of the node that carries the line: the holder's for mode 1, the
  // tool's for mode 2. In each case one point is already local and the other is converted.
  if (_drawMode == 1) {
    end = holder->convertToNodeSpace(dot1->worldpoint());
    start = dot2->getPosition();
  } else {
    end = dot1->getPosition();
    start = convertToNodeSpace(dot2->worldpoint());
  }
  auto* parent = asLife(getParent());
  if (parent && parent->_categoryName == "d_infusion") {
    c1 = Point((start.x + end.x) / 2, start.y - 100);
    c2 = _drawMode == 2 ? Point(-5, 160) : Point(60, 170);
  } else {
    // A resting stethoscope gets a straight tether. Otherwise, ends at (0, 0) and (100, 40) give a
    // midpoint of (50, 20), lowered by the sag to (50, 0).
    float sag = _tag == 2 && _recover ? 0 : 20;
    c1 = c2 = Point((start.x + end.x) / 2, (start.y + end.y) / 2 - sag);
  }
  return true;
}

void S_infusion_needle::redrawLine() {
  DrawNode* line = _line.get();
  Point s, c1, c2, e;
  if (!line || !lineGeometry(s, c1, c2, e)) return;
  U.drawCubicBezierLineBySegment(line, s, c1, c2, e, 20, _stroke, _color);
  // Measured in whichever space lineGeometry() chose for the current mode.
  if (!_recover && s.distance(e) > kBreakDistance) {
    recoverInit();
    if (TetherHolder* holder = holderProp()) holder->stopInfusionAction();
  }
}

void S_infusion_needle::loadLine() {
  stopDrawLine();
  Node* holder = _initParent.get();
  if (!holder) return;
  auto dot1 = Sprite::create(kPoint);
  dot1->setVisible(false);
  dot1->setPosition(_show ? _show.get()->getPosition() : Point(20, 20));
  addChild(dot1, -1);
  _dot1 = Handle<Sprite>(dot1);
  auto dot2 = Sprite::create(kPoint);
  dot2->setVisible(false);
  TetherHolder* th = holderProp();
  dot2->setPosition(th ? th->getLinePos() : Point(0, 0));
  holder->addChild(dot2);
  _dot2 = Handle<Sprite>(dot2);
  auto line = DrawNode::create();
  if (_drawMode == 1) holder->addChild(line, -2);
  else addChild(line, -2);
  _line = Handle<DrawNode>(line);
  redrawLine();
  // The refresher belongs to the tool point, so a rebuild replaces it.
  Handle<S_infusion_needle> h = snode::handleOf(this);
  dot1->runAction(act::repeatForever(act::sequence({act::delay(1.0 / 60), act::fn([h] {
                                                      S_infusion_needle* n = h.get();
                                                      // Clearing _isFollow freezes the drawn tether while
                                                      // the refresher keeps ticking.
                                                      if (n && n->_isFollow) n->redrawLine();
                                                    })})));
}

Rect S_infusion_needle::getInteractiveBox() {
  Rect b = getBoundingBoxWorld();
  // Grows to the right and upwards only: a box of 40 by 20 at (10, 10) becomes 80 by 40 with the
  // same origin.
  return Rect(b.origin.x, b.origin.y, b.size.width * 2, b.size.height * 2);
}

void S_infusion_needle::onTouchBegan2(float x, float y, const Touches&) {
  _recover = false;
  stopAllActions();
  // A held tool carries its tether in its own space, so the mode is set before the tool leaves the
  // holder.
  changeMode(2);
  forgetRole();
  playClickSound(1);
  Node* top = LifeTool.layer();
  if (!top) top = getParent();
  moveUnder(top, 10000);
  Point p = fingerPoint(x, y);
  setPosition(getParent() ? getParent()->convertToNodeSpace(p) : p);
  if (TetherHolder* holder = holderProp()) holder->stopInfusionAction();
  if (Node* band = _band.get()) {
    band->setVisible(false);
    if (auto* b = asLife(band)) b->_ignoreTouch = true;
  }
}

void S_infusion_needle::judgeDetectNode() {
  _target.reset();
  // _role is still empty at this point, so onTouchEnded2() takes the tool back to its holder.
  if (_judgeArea.empty()) return;  // the stethoscope looks for nothing
  auto list = LifeTool.getNodesByRect(getInteractiveBox(), _judgeArea);
  // The tool and the nodes beneath it can lie inside its own box and must not count as targets.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](LifeNode* n) { return n == this || isAncestorOf(n); }),
             list.end());
  if (list.empty()) return;
  LifeTool.sortByPriority(list);
  LifeNode* first = list.front();
  _target = Handle<Node>(first->self());
  LifeNode* found = nullptr;
  if (first->_myType == "RoleNode") {
    found = first;  // a whole character (the tag-1 tool looks for those)
  } else if (auto* parent = asLife(first->getParent())) {
    if (parent->_myType == "RoleNode") found = parent;
    else if (auto* part = dynamic_cast<RolePart*>(parent)) found = part->getRole();
  }
  if (found) _role = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(found->self()));
  judgeDetectSucceed();
}

void S_infusion_needle::judgeDetectSucceed() {
  if (Node* band = _band.get()) Tool.removeNode(band);
  _band = Handle<Node>();
  GenericRole* r = role();
  if (!r || isNodeGone(r)) {
    recoverInit();
    return;
  }
  const std::string& kind = r->_categoryName;
  bool twoSegments = kind == "adult" || kind == "child" || kind == "zv" || kind == "zvFather" || kind == "zvMother";
  int first = twoSegments ? 7 : 3, second = twoSegments ? 8 : 4;
  Point local = r->convertToNodeSpace(worldpoint());
  // The side is chosen in the character's own space: for an adult 200 wide, a tool at x 60 takes
  // part 7 and one at x 140 takes part 8.
  int index = local.x < r->getContentSize().width / 2 ? first : second;
  // The count check keeps the lookup from adding an empty entry for a missing arm.
  RoleLimb* arm = r->_parts.count(index) ? r->_parts[index].get() : nullptr;
  if (!arm) {
    recoverInit();
    return;
  }
  float h = arm->getContentSize().height;
  // Kinds not named below keep this place, including those with two-segment arms other than adult
  // and child. For an adult arm 100 tall the tool goes to (12, 38).
  Point at(10, h / 2 - 20);
  if (kind == "adult" || kind == "child") at = Point(12, h / 2 - 12);
  else if (kind == "robot") at = Point(-10, h / 2 - 40);
  else if (kind == "cat") at = Point(-5, h / 2 - 20);
  else if (kind == "capsule") at = Point(-5, h / 2 - 35);
  setLocalZOrder(1000);
  moveUnder(arm, 500);
  setPosition(at);
  updateNodeData();
  if (_tag != 2) _ignoreTouch = false;
  if (TetherHolder* holder = holderProp()) holder->playInfusionAction();
}

void S_infusion_needle::recoverInit() {
  // The base version sets full opacity, so hiding tag 2 again has to come after it.
  S_oxygen_mask::recoverInit();
  // The stethoscope's enlarged picture stays invisible; only its copy is seen.
  if (_tag == 2) setOpacity(0);
}

}  // namespace town::hospital
