/*
 * Drives a rug and a tissue box. A tap on the rug adds a particle and a sound and squashes the
 * node, with _isTouch shutting out further taps until the squash ends. The box works as a cycle:
 * nodeTouchBegan recognises a tissue, drawPaper records it in _papers and plans loadNewPaper,
 * which first trims that list and then builds and saves the next tissue. A hanging tissue enters
 * _papers when it is pulled, not when it is built.
 */
#include "host/s_nodes/s_base_carpet.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

// ---------------- Carpet ----------------

void S_baseCarpet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _amplitude = snode::paramNumber(params, "amplitude", _amplitude);
  if (params.has("ignoreTouch")) _ignoreTouch = params.get("ignoreTouch").truthy();
  if (params.has("isBright")) _isBright = params.get("isBright").truthy();
}

void S_baseCarpet::loadParticle() {
  Size cs = getContentSize();
  auto p = snode::addParticle(this, _isBright ? "ditanliang" : "ditanlz",
                              Point(cs.width / 2, cs.height / 2), 10);
  if (p && _isBright) p->setStartColor(Color4F(1, 1, 0.8f, 1));
}

void S_baseCarpet::onTouchBegan2(float, float, const Touches&) {
  _canDrag = false;
  if (_isTouch) return;
  _isTouch = true;
  loadParticle();
  stopActionByTag(kBounceTag);
  // The base scale comes from _size and the parent, not from the current scale, so repeated taps
  // cannot build up. With _amplitude 0.1 the rug goes to 1.1 times base in width and 0.9 in
  // height, then back to base.
  float base = relativeScale(getParent(), _size);
  soundEffect.playEffect("sfx26102052");
  Handle<S_baseCarpet> h = snode::handleOf(this);
  snode::squash(
      this, base, {{1 + _amplitude, 1 - _amplitude}, {1, 1}}, 0.1f,
      [h] {
        if (auto* c = h.get()) c->_isTouch = false;
      },
      kBounceTag);
}

// ---------------- Tissue box ----------------

bool S_baseCarton::isPaper(const LifeNode* node) const {
  return node && node->_myType == "DynamicNode" && node->_categoryName == "d_paper";
}

void S_baseCarton::loadOther() {
  if (auto* layer = LifeTool.layer())
    if (!layer->publishedNode<S_baseCarton>("_carton")) layer->publish("_carton", this);
}

void S_baseCarton::paperGuide() {
  if (getChildrenCount() == 0) return;
  Node* first = getChildren().front().get();
  if (!first || isNodeGone(first)) return;
  // The moves add up to zero (12 - 12 + 5 - 5), so the child ends where it began after 0.45 s.
  first->runAction(act::sequence({act::moveBy(0.1, Point(0, 12)), act::moveBy(0.1, Point(0, -12)),
                                  act::moveBy(0.1, Point(0, 5)), act::moveBy(0.15, Point(0, -5))}));
}

void S_baseCarton::addPaper(LifeNode* paper) {
  if (!paper) return;
  for (auto& h : _papers)
    if (h.get() == paper) return;
  _papers.push_back(snode::handleOf(paper));
}

void S_baseCarton::nodeTouchBegan(LifeNode* node) {
  if (isPaper(node)) drawPaper(node);
}

void S_baseCarton::drawPaper(LifeNode* paper) {
  if (!paper) return;
  for (auto& h : _papers)
    if (h.get() == paper) return;  // reported already
  addPaper(paper);
  float base = relativeScale(getParent(), _size);
  Handle<S_baseCarton> h = snode::handleOf(this);
  snode::squash(this, base, {{1, 0.85f}, {1, 1}}, 0.1f, {});
  plan(
      [h] {
        if (auto* c = h.get()) c->loadNewPaper();
      },
      0.2f);
}

Point S_baseCarton::paperPosition() const { return Point(getContentSize().width / 2, -20); }

void S_baseCarton::loadNewPaper() {
  updatePaperNum();
  Value entry =
      Value::object({{"node", "D_paper"},
                     {"params", Value::object({{"position", Value(paperPosition())}, {"z", -1}})}});
  LifeNode* paper = LifeTool.loadUI(entry, this);
  if (!paper) return;
  // Saved at its resting place, before the entry motion shrinks it to 0.9 and lifts it by 10;
  // updateNodeData follows once it has settled.
  LifeTool.saveData(paper, paper->getPosition(), this, true);
  Point to = paper->getPosition();
  float s = paper->getScaleX();
  paper->setScale(s * 0.9f);
  paper->setPositionY(to.y + 10);
  Handle<LifeNode> h = snode::handleOf(paper);
  paper->runAction(
      act::sequence({act::spawn({act::scaleTo(0.2, s, s), act::moveTo(0.2, to)}), act::fn([h] {
                       if (auto* p = h.get()) LifeTool.updateNodeData(p);
                     })}));
}

void S_baseCarton::updatePaperNum() {
  // Handles of tissues already gone are dropped first so that they do not count towards the limit.
  // With _maxPapers at 19, a 20th living tissue pushes out the front one; a call removes at most
  // one living tissue.
  _papers.erase(
      std::remove_if(_papers.begin(), _papers.end(), [](const Handle<LifeNode>& h) { return !h; }),
      _papers.end());
  if (_papers.size() <= _maxPapers) return;
  Handle<LifeNode> oldest = _papers.front();
  _papers.erase(_papers.begin());
  LifeNode* p = oldest.get();
  if (p && !isNodeGone(p)) p->removeFromPlay();
}

}  // namespace town
