/*
 * Moves the item bar out of the way while nodes are carried in furnishing mode and brings it back
 * afterwards. `_diyDymicTable` lists the carried nodes, and the bar returns once that list is
 * empty. Two tagged actions on the bar do the waiting: one is the delayed return, the other polls
 * for nodes that vanished. Both look the frame up again when they fire, because the layer may have
 * changed since.
 */
#include "host/diy/diy_frame.h"

#include <algorithm>

#include "engine/action.h"
#include "host/diy/diyroom_tool.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town {

namespace {

constexpr int kBarReturnTag = 7301;
constexpr int kBarWatchTag = 7302;
constexpr float kWatchStep = 0.25f;

// The frame that shows this bar now, so a late action of a bar whose place has gone does
// nothing.
DiyFrame* frameOfBar(Node* bar) {
  DiyFrame* f = diyFrameOf(LifeTool.layer());
  return f && f->_diyContentBar.get() == bar ? f : nullptr;
}

void pruneGone(std::vector<Handle<LifeNode>>& list) {
  std::erase_if(list, [](const Handle<LifeNode>& h) { return !h || isNodeGone(h.get()); });
}

void planReturn(DiyContentBar* bar, float delay) {
  // Replaces a pending return, so the latest delay counts and the bar enters once.
  bar->stopActionByTag(kBarReturnTag);
  Handle<Node> hb(bar->self());
  bar->runAction(act::sequence({act::delay(delay), act::fn([hb] {
                                  Node* b = hb.get();
                                  DiyFrame* f = b ? frameOfBar(b) : nullptr;
                                  // Mode and list are checked again after the delay, since
                                  // furnishing may have been closed or another node lifted in the
                                  // meantime.
                                  if (!f || !f->_isDiyMode) return;
                                  pruneGone(f->_diyDymicTable);
                                  if (f->_diyDymicTable.empty()) static_cast<DiyContentBar*>(b)->enter();
                                })}),
                 kBarReturnTag);
}

}  // namespace

void DiyFrame::barStepAside(LifeNode* node, bool fromBar) {
  auto* bar = dynamic_cast<DiyContentBar*>(_diyContentBar.get());
  if (!_isDiyMode || !node || !bar) return;
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
  if (fromBar) nowTouchNode = h;
  _diyDymicTable.push_back(h);
  bar->stopActionByTag(kBarReturnTag);
  if (bar->_isEnter) bar->quit();
  // Watches for carried nodes that go without a release.
  bar->stopActionByTag(kBarWatchTag);
  // The poll runs every 0.25 s. Once the list is empty it stops itself and plans the 2 s return,
  // so the bar is back roughly 2 to 2.25 s after the last node went.
  Handle<Node> hb(bar->self());
  bar->runAction(act::repeatForever(act::sequence({act::delay(kWatchStep), act::fn([hb] {
                                                     Node* b = hb.get();
                                                     DiyFrame* f = b ? frameOfBar(b) : nullptr;
                                                     if (!f) return;
                                                     pruneGone(f->_diyDymicTable);
                                                     if (!f->_diyDymicTable.empty()) return;
                                                     b->stopActionByTag(kBarWatchTag);
                                                     if (f->_isDiyMode)
                                                       planReturn(static_cast<DiyContentBar*>(b), kBarBackDelay);
                                                   })})),
                 kBarWatchTag);
}

void DiyFrame::barComeBack(LifeNode* node) {
  auto* bar = dynamic_cast<DiyContentBar*>(_diyContentBar.get());
  if (!_isDiyMode || !bar) return;
  // Removes every entry of this node, so a node listed twice by two `barStepAside` calls does not
  // hold the bar back.
  std::erase_if(_diyDymicTable, [node](const Handle<LifeNode>& h) { return !h || h.get() == node; });
  // The delay must be chosen before the next line clears `nowTouchNode`, or a piece from the bar
  // would get the long wait.
  float delay = node && nowTouchNode.get() == node ? kBarBackDelayFromBar : kBarBackDelay;
  if (nowTouchNode.get() == node) nowTouchNode = Handle<LifeNode>();
  pruneGone(_diyDymicTable);
  // Another finger still carries something: the bar waits for that release.
  if (!_diyDymicTable.empty()) return;
  bar->stopActionByTag(kBarWatchTag);
  planReturn(bar, delay);
}

}  // namespace town
