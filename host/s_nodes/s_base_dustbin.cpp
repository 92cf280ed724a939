/*
 * A prop released over the bin is refused, swallowed, or handed to placeFloorFor. A swallow moves
 * the prop under the bin at once and animates it there, but the prop leaves play only in the
 * callback that ends the jump. Until the last overlapping swallow has finished, _dropping stays
 * true and taps are ignored. Taps and swallows share the same bounce in feedback().
 */
#include "host/s_nodes/s_base_dustbin.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

bool S_baseDustbin::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  Point dp = snode::dropPoint(node, this, true);
  if (dp.x < 0) return false;
  if (canSwallow(node, dp)) {
    // Both flags go up before the jump starts, because the prop still exists for the 0.3 s it
    // spends in the air.
    node->_ignoreTouch = true;
    node->_ignoreDetect = true;
    drop(node);
    return true;
  }
  placeFloorFor(node, 0, true);
  return true;
}

bool S_baseDustbin::canSwallow(LifeNode* node, const Point& dropPoint) {
  if (!node || node->_myType != "DynamicNode" || node->_ignoreDustbin) return false;
  float w = node->getCascadeBoundingBoxWorld().size.width;
  float binWidth = getBoundingBoxWorld().size.width;
  // With _widthShare 0.6 and a strip scale of 1, a prop 100 wide counts as 60, so the bin must be
  // wider than 60; an exact fit is refused. The release point must also lie above the bin's bottom
  // edge.
  return w * _widthShare * snode::stripScale() < binWidth && dropPoint.y > 0;
}

Point S_baseDustbin::dropTarget() const { return Point(getContentSize().width / 2, 50); }

void S_baseDustbin::drop(LifeNode* node) {
  if (!node) return;
  _dropping = true;
  // Counts overlapping swallows: if a second prop lands during the first jump, the first callback
  // only brings the count from 2 to 1 and _dropping stays set.
  ++dropsRunning_;
  soundEffect.playEffect("sfx26102061");
  // The node's bottom centre, taken into the bin; it then jumps into the bin and shrinks.
  Point bottom = node->getPosition() - snode::anchorOffset(node, Point(0.5f, 0));
  // The point has to go through world space before changeParent, while the old parent can still
  // convert it. Setting the same bottom-centre anchor afterwards keeps the prop from jumping on
  // screen.
  Node* parent = node->getParent();
  Point world = parent ? parent->convertToWorldSpace(bottom) : bottom;
  Point local = convertToNodeSpace(world);
  node->stopAllActions();
  node->changeParent(this, 1000, false);
  node->setAnchorPoint(Point(0.5f, 0));
  node->setPosition(local);
  float size = relativeScale(this, node->_size);
  node->setScale(size);
  Handle<S_baseDustbin> h = snode::handleOf(this);
  Handle<LifeNode> n = snode::handleOf(node);
  // Runs beside the jump: the prop starts in front at order 1000 and falls to 1 after 0.2 s, so
  // bin children with a higher order cover the end of its flight.
  node->runAction(act::sequence({act::delay(0.2), act::fn([n] {
                                   if (auto* m = n.get()) m->setLocalZOrder(1);
                                 })}));
  node->runAction(act::sequence({act::spawn({act::jumpTo(0.3, dropTarget(), _dropJump, 1),
                                             act::scaleTo(0.3, size * _dropShrink, size * _dropShrink)}),
                                 act::fn([h, n] {
                                   // Either node may be gone by now, hence the handles. The count
                                   // goes down even when the prop has vanished, otherwise
                                   // _dropping would never clear.
                                   S_baseDustbin* bin = h.get();
                                   LifeNode* m = n.get();
                                   if (!bin) return;
                                   bin->createParticle();
                                   bin->feedback();
                                   if (m && !isNodeGone(m)) {
                                     LifeTool.updatetDustbinConfig(m, bin);
                                     m->removeFromPlay();
                                   }
                                   if (--bin->dropsRunning_ <= 0) {
                                     bin->dropsRunning_ = 0;
                                     bin->_dropping = false;
                                   }
                                 })}));
}

void S_baseDustbin::createParticle() {
  Size cs = getContentSize();
  snode::addParticle(this, "lajitonglz", Point(cs.width / 2, cs.height / 2 + 16), 999);
}

void S_baseDustbin::feedback(std::function<void()> done) {
  stopActionByTag(kFeedbackTag);
  // Back to the resting scale first, since a bounce stopped midway leaves the bin stretched.
  float base = relativeScale(getParent(), _size);
  setScale(base);
  snode::squash(this, base, {{1.08f, 0.92f}, {0.96f, 1.04f}, {1, 1}}, 0.1f, std::move(done),
                kFeedbackTag);
}

void S_baseDustbin::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch || _dropping) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  Handle<S_baseDustbin> h = snode::handleOf(this);
  feedback([h] {
    if (auto* b = h.get()) b->_isTouch = false;
  });
}

}  // namespace town
