/*
 * Lands dropped nodes on the bridge's deck and sways them together with the bridge.
 * staticJudgeNode corrects the drop height, tests the deck polygon, places the node as a child,
 * then moves it to the root node and lists it in _inBridgeTb; initData does the same hand-over for
 * restored children. bridgeFeedBack sways the two sprites and the listed nodes, and pickUp takes a
 * node off the list. The tap area finds the bridge through the name it publishes on the layer.
 */
#include "app/diymushroom/node/S_bridge.h"

#include <algorithm>
#include <any>

#include "app/diymushroom/node/Fixture.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/tools/tools.h"

namespace town::diymushroom {

namespace {
constexpr const char* kSwayKey = "_bridgeFeedAct";

S_bridge* theBridge() {
  BaseMainLayer* l = LifeTool.layer();
  return l ? l->publishedNode<S_bridge>("_bridge") : nullptr;
}
}  // namespace

void S_bridge::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bridge";
  _canPlaceRole = true;
  _imgName.clear();
}

void S_bridge::onRender() {
  StaticNode::onRender();
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_bridge", this);
}

void S_bridge::loadOther() {
  setContentSize(Size(373.5f, 360));
  _polyTbl = {{42.67f, 201.61f}, {97.28f, 286.8f}, {340.69f, 282.71f}, {298.91f, 202.81f}};
  loadBridge();
}

void S_bridge::loadBridge() {
  Node* strip = LifeTool.strip();
  if (!strip) return;
  auto bridge = Sprite::create("mushroom/static/bridge/1.png");
  bridge->setAnchorPoint({0.5f, 0.4f});
  bridge->p(200, 161.6f)->to(strip, -9900);
  // With the bridge picture at -9900 and this one at -800, strip nodes at depths between the two
  // show in front of the first and behind the second.
  auto mask = Sprite::create("mushroom/static/bridge/2.png");
  mask->setAnchorPoint({0.5f, 0});
  mask->p(167, 80.6f)->to(strip, -800);
  _bridge = Handle<Sprite>(bridge);
  _bridgeMask = Handle<Sprite>(mask);
}

void S_bridge::initData() {
  std::vector<LifeNode*> kids;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty() && l->_myType != "StaticNode" && l->_myType != "PartNode")
      kids.push_back(l);
  // The children are collected first because changing a node's parent alters the child list, which
  // must not happen while it is being walked.
  for (LifeNode* k : kids) {
    LifeTool.changeParentToRootNode(k, this, k->getPosition(), true);
    _inBridgeTb.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(k->self())));
  }
}

bool S_bridge::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = dropOn(node, this);
  float before = d.p.y;
  // A drop at (100, 120) is raised to y 205 and one at (200, 300) lowered to 276; both then lie
  // inside the deck polygon.
  if ((d.p.x > 0 && d.p.x < 310 && d.p.y < 144) || d.p.y > 276) {
    // Over the back right corner of the deck it may stand no higher than 250.
    bool corner = d.p.x > 330 && d.p.y > 250 && d.p.x - d.w / 2 < 340;
    Tool.limitNodePos(d.p, std::nullopt, std::nullopt, 205.0f, corner ? 250.0f : 276.0f);
  }
  float dy = d.p.y - before;
  // The shift in the bridge's units moves the item on screen as it is.
  if (dy != 0) {
    Point world = node->worldpoint() + Point(0, dy);
    if (Node* parent = node->getParent()) node->setPosition(parent->convertToNodeSpace(world));
  }
  // Measured again because the shift was made in screen units, so the point in the bridge's space
  // need not equal the limited one.
  d = dropOn(node, this);
  if (!isPointInPolygon(d.p, _polyTbl)) return false;
  PlaceParams pp;
  pp.pos = d.p;
  pp.high = 0;
  node->placeNode(this, pp);
  if (isNodeGone(node)) return true;
  LifeTool.changeParentToRootNode(node, this, d.p);
  _inBridgeTb.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self())));
  bridgeFeedBack();
  return true;
}

bool S_bridge::isSwaying(Node* node) {
  if (isNodeGone(node)) return false;
  return node->userData().count(kSwayKey) > 0;
}

bool S_bridge::feedBack(Node* node) {
  if (isNodeGone(node) || isSwaying(node)) return false;
  Handle<Node> h(node->self());
  // Shifts of 3, 2 and 1 are each undone by their opposite, so a full sway ends where it began,
  // after 0.85 s.
  auto seq = act::sequence({act::moveBy(0.2, {3, 0}), act::moveBy(0.2, {-3, 0}), act::moveBy(0.15, {2, 0}),
                            act::moveBy(0.1, {-2, 0}), act::moveBy(0.1, {1, 0}), act::moveBy(0.1, {-1, 0}),
                            act::fn([h] {
                              if (Node* n = h.get()) n->userData().erase(kSwayKey);
                            })});
  node->userData()[kSwayKey] = node->runAction(seq);
  return true;
}

void S_bridge::stopFeedBack(Node* node) {
  if (isNodeGone(node)) return;
  auto it = node->userData().find(kSwayKey);
  if (it == node->userData().end()) return;
  if (auto* id = std::any_cast<int>(&it->second)) node->stopAction(*id);
  // Erased by hand because a stopped sequence never reaches its own closing step; a key left
  // behind would block later sways.
  node->userData().erase(it);
}

void S_bridge::bridgeFeedBack() {
  feedBack(_bridge.get());
  // The mask decides for the listed nodes: while its sway runs, a new landing or tap starts none
  // of theirs.
  if (!feedBack(_bridgeMask.get())) return;
  std::erase_if(_inBridgeTb, [](const Handle<LifeNode>& h) { return isNodeGone(h.get()); });
  for (auto& h : _inBridgeTb) feedBack(h.get());
}

void S_bridge::pickUp(LifeNode* node) {
  if (!node) return;
  Value kids = _myInfo.get("child");
  if (kids.isTable()) T.removeOrder(kids, node->_myInfo);
  std::erase_if(_inBridgeTb, [node](const Handle<LifeNode>& h) { return !h || h.get() == node; });
  stopFeedBack(node);
}

// ---- Tap area ----

void S_bridge_show::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bridge_show";
  _ignoreDetect = true;
  _imgName.clear();
}

void S_bridge_show::loadOther() { setContentSize(Size(373.5f, 205.5f)); }

void S_bridge_show::onTouchBegan2(float, float, const Touches&) {
  if (S_bridge* b = theBridge()) b->bridgeFeedBack();
}

}  // namespace town::diymushroom
