/*
 * Keeps the main layer's balloon list in step with the balloons in play: a balloon appends its
 * handle when rendered and removes it in `cleanup`, telling the layer after each change. `joined_`
 * pairs the two steps, so a balloon that never joined is not reported as leaving.
 */
#include "host/props/balloon_props.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

namespace {
BalloonKeeper* keeper() { return dynamic_cast<BalloonKeeper*>(LifeTool.layer()); }
}  // namespace

void D_ballon::onRender() {
  GenericProp::onRender();
  if (_isClone || joined_) return;
  BalloonKeeper* k = keeper();
  if (!k) return;
  joined_ = true;
  k->ballonList().push_back(snode::handleOf<LifeNode>(this));
  k->balloonJoined();
}

void D_ballon::cleanup() {
  GenericProp::cleanup();
  if (!joined_ || LifeTool.leaving) return;
  joined_ = false;
  BalloonKeeper* k = keeper();
  if (!k) return;
  auto& list = k->ballonList();
  // Handles whose node has already gone are swept out in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Handle<LifeNode>& h) { return !h.get() || h.get() == this; }),
             list.end());
  k->balloonLeft();
}

void D_ballon::inflation(Point pos, Node* parent, std::function<void()> done) {
  if (parent && getParent() != parent) changeParent(parent, getLocalZOrder(), false);
  setPosition(pos);
  // Measured after the move to the new parent, since the full scale depends on it. A full scale of
  // 0.8 starts at 0.04.
  float full = relativeScale(getParent(), _size);
  setScale(0.05f * full);
  LifeTool.saveData(this, pos, getParent());
  Handle<LifeNode> me = snode::handleOf<LifeNode>(this);
  // The entry was saved while the balloon was still tiny, so its data is updated again once it is
  // full size.
  runAction(act::sequence({act::ease(act::scaleTo(kInflateTime, full, full), "backout"), act::fn([me, done] {
                             if (LifeNode* b = me.get()) LifeTool.updateNodeData(b);
                             if (done) done();
                           })}));
}

void registerBalloonProps(PackageRegistry& reg) { reg.addHost<D_ballon>("D_ballon"); }

}  // namespace town
