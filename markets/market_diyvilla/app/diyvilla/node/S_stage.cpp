/*
 * Places dropped nodes on a stage and makes the characters among them dance. staticJudgeNode plans
 * danceEvent 0.2 s after the drop; that sets off the fireworks and, after another 0.2 s,
 * roleStartDance, which picks the dance. Saved children enter at danceEvent through initData. Each
 * wait ends with a test that the node is still the stage's child, so one lifted meanwhile does not
 * start. roleTouchBegan ends the dance through stopDacneEvent.
 */
#include "app/diyvilla/node/S_stage.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diyvilla {

namespace {
template <class T>
Handle<T> handleTo(T* n) {
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}
// A field that is missing or holds another type reads as false; the pointer form of any_cast gives
// null instead of throwing.
bool flag(const LifeNode* n, const char* name) {
  auto it = n->fields.find(name);
  if (it == n->fields.end()) return false;
  auto* b = std::any_cast<bool>(&it->second);
  return b && *b;
}
// Marks the waiting start, so that stopDacneEvent can cancel it and a repeated danceEvent replaces
// it.
constexpr int kDanceStartTag = 0x57a1;
}  // namespace

void S_stage::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stage";
  _canPlaceRole = true;
  if (!_tblIndex) _tblIndex = kHolderId;
  if (BaseMainLayer* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
}

void S_stage::loadDisplay() {
  setContentSize(Size(kWidth, kHeight));
  for (auto [pic, x] : {std::pair{"diyvilla/static/stage/1_1.png", 253.8f}, std::pair{"diyvilla/static/stage/1_2.png", 708.6f}}) {
    auto s = Sprite::create(pic);
    s->setAnchorPoint({0.5f, 0});
    s->p(x, 1.5f)->to(this, -1);
  }
}

void S_stage::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_stage", this);
}

void S_stage::initData() {
  // Saved dancers dance again, without fireworks.
  for (auto& c : std::vector<NodePtr>(getChildren()))
    if (auto* n = asLife(c.get()); n && (n->_myType == "RoleNode" || n->_myType == "DynamicNode") && !n->isRemoved())
      danceEvent(n, false);
}

// Searches all levels below the stage, skipping a hidden node with its whole subtree. Characters
// and props cannot claim the touch, as only the StaticNode type counts.
bool S_stage::canBeTouch(const Point& world) {
  std::vector<Node*> todo;
  for (auto& c : getChildren()) todo.push_back(c.get());
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    if (!n->isVisible()) continue;
    if (auto* l = asLife(n); l && !isNodeGone(l) && !l->_ignoreTouch && l->hasTapHandlers() &&
                             l->_myType == "StaticNode" && l->getTouchBox().containsPoint(world))
      return false;
    for (auto& c : n->getChildren()) todo.push_back(c.get());
  }
  return true;
}

bool S_stage::wearsFlyingCloak(const LifeNode* node) {
  for (auto& c : node->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_fly_cloak") return true;
  return false;
}

bool S_stage::judgeCanDance(const LifeNode* node) {
  if (!node || node->_myType != "RoleNode" || node->_categoryName == "baby") return false;
  return !flag(node, "_isPoisonSleep") && !flag(node, "_isHenshin");
}

bool S_stage::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Rect mine = getBoundingBoxWorld();
  float unit = mine.size.width > 0 ? mine.size.width / kWidth : 1;
  float w = box.size.width / unit;
  if (p.y <= 20) return false;
  if (node->_myType == "RoleNode" && wearsFlyingCloak(node)) return false;
  // Half the node's width is kept off both ends: with w 100, x stays between 150 and 810.
  Tool.limitNodePos(p, 100 + w / 2, 860 - w / 2, 90.0f, 330.0f);
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.high = 0;
  // Nodes standing lower are drawn in front: y 90 gives 910, y 330 gives 670.
  pp.z = 1000 - int(p.y);
  node->placeNode(this, pp);
  node->fields["_inStage"] = true;
  Handle<S_stage> self = handleTo(this);
  Handle<LifeNode> h = handleTo(node);
  plan(
      [self, h] {
        S_stage* s = self.get();
        LifeNode* n = h.get();
        if (s && n && n->getParent() == s) s->danceEvent(n, true);
      },
      0.2f);
  return true;
}

void S_stage::danceEvent(LifeNode* node, bool needParticle) {
  if (!judgeCanDance(node)) return;
  loadDancePar(needParticle);
  Handle<S_stage> self = handleTo(this);
  Handle<LifeNode> h = handleTo(node);
  node->stopActionByTag(kDanceStartTag);
  node->runAction(act::sequence({act::delay(0.2), act::fn([self, h] {
                                   S_stage* s = self.get();
                                   LifeNode* n = h.get();
                                   if (s && n && n->getParent() == s) s->roleStartDance(n);
                                 })}),
                  kDanceStartTag);
}

// All dancers share one history. Once it holds `m` dances nothing would be left to draw, so it
// shrinks to its m-th entry: with three dances, 2, 1, 3 becomes just 3, and the next draw is 1 or
// 2.
int S_stage::getRandomDanceId(const LifeNode* role) {
  auto* r = dynamic_cast<const GenericRole*>(role);
  int m = r && r->_isSpecialRole ? 2 : 3;
  if (int(_danceIdTb.size()) >= m) _danceIdTb = {_danceIdTb[size_t(m - 1)]};
  std::vector<int> except(_danceIdTb.begin(), _danceIdTb.end());
  int n = rng().randomExcept(1, m, except);
  _danceIdTb.push_back(n);
  return n;
}

// The flag drops before the sound and returns a second later, so characters arriving together
// share one show. Without a strip the sound still plays, but no fireworks appear.
void S_stage::loadDancePar(bool needParticle) {
  if (!needParticle || !_canLoadParticle) return;
  _canLoadParticle = false;
  Handle<S_stage> self = handleTo(this);
  plan(
      [self] {
        if (S_stage* s = self.get()) s->_canLoadParticle = true;
      },
      1.0f);
  soundEffect.playEffect("sfx26152126");
  Node* strip = LifeTool.strip();
  if (!strip) return;
  float x = _position.x;
  if (auto a = Tool.createParticle("bx_lihua1", nullptr)) {
    a->setPosition(x - 450, 10);
    strip->addChild(a, 500);
  }
  if (auto b = Tool.createParticle("bx_lihua2", nullptr)) {
    b->setPosition(x + 450, 10);
    strip->addChild(b, 500);
  }
}

void S_stage::roleStartDance(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  // A character already dancing keeps its dance; the flag must be cleared by stopDacneEvent before
  // it can start another.
  if (!r || flag(r, "_startAreaDance")) return;
  r->fields["_startAreaDance"] = true;
  r->_ignoreDetect = true;
  r->roleNodeFall({"hand"});
  r->fields["_danceInitPos"] = r->getPosition();
  r->play_dance_act(getRandomDanceId(r));
}

void S_stage::stopDacneEvent(LifeNode* node) {
  node->stopActionByTag(kDanceStartTag);
  node->fields["_startAreaDance"] = false;
  if (auto* r = dynamic_cast<GenericRole*>(node)) {
    r->_ignoreDetect = false;
    r->setIgnoreDetect();
    r->stop_dance_act();
    if (r->_status != 1) r->recovery();
  }
}

void S_stage::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  node->fields["_inStage"] = false;
  node->_ignoreUpdateTouchTab = false;
  if (judgeCanDance(node)) stopDacneEvent(node);
}

void S_stage::nodeTouchBegan(LifeNode* node) {
  if (node) node->fields["_inStage"] = false;
}

}  // namespace town::diyvilla
