/*
 * Hands characters from one holder to another through their saved entries. setRoleData flags an
 * entry as arriving and sends it off; when the target holder is built, initData finds the flag,
 * makes the character inert and runs enterAct, whose callback leads to arrived. walkRoute is a
 * helper for subclasses that animate the way.
 */
#include "host/s_nodes/s_role_transfer.h"
#include "host/entry_move.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

// Marks, in a travelling character's params, that it still has to arrive.
static const char* kArriving = "transferArriving";

void S_roleTransfer::loadOther() {
  if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
}

void S_roleTransfer::setRoleData(LifeNode* role, int sceneId, int floor, int tblIndex) {
  if (!role) return;
  Value& entry = role->_myInfo;
  if (!entry.isTable())
    entry = Value::object({{"node", Value(role->className())}, {"params", Value::table()}});
  if (!entry.get("params").isTable()) entry["params"] = Value::table();
  entry["parentId"] = Value(tblIndex);
  // The flag must be set before sendEntry, so that the entry that leaves already carries it.
  entry["params"][kArriving] = Value(true);
  if (sendEntry(role, sceneId, floor)) return;
  // Bound for a floor of this place: the entry stands in its layout, flagged.
  Strip* strip = LifeTool.strip();
  if (strip) {
    Value list = strip->_myInfo.get("child");
    if (list.isTable() && !findEntry(list, entry, nullptr, nullptr)) list.push(entry);
  }
}

bool S_roleTransfer::isCanTransfer(LifeNode* node) {
  return node && node->_myType == "RoleNode" && isCanPlaceNode(node);
}

void S_roleTransfer::initData() {
  // Walks a copy of the child list, because enterAct may run arrival code at once and that may
  // change the children.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* role = asLife(c.get());
    if (!role || role->_myType != "RoleNode" || !role->_myInfo.isTable()) continue;
    if (!role->_myInfo.get("params").get(kArriving).truthy()) continue;
    // Erased before the walk begins, so a later initData does not play the arrival again.
    role->_myInfo["params"].erase(kArriving);
    role->_ignoreTouch = true;
    role->_ignoreDetect = true;
    // Weak handles, since the callback may run after the holder or the character is gone; then
    // nothing happens.
    Handle<S_roleTransfer> h = snode::handleOf(this);
    Handle<LifeNode> r = snode::handleOf(role);
    enterAct(role, [h, r] {
      S_roleTransfer* t = h.get();
      LifeNode* m = r.get();
      if (t && m && !isNodeGone(m)) t->arrived(m);
    });
  }
}

void S_roleTransfer::enterAct(LifeNode*, std::function<void()> callBack) {
  if (callBack) callBack();
}

void S_roleTransfer::arrived(LifeNode* role) {
  role->_ignoreTouch = false;
  role->_ignoreDetect = false;
  LifeTool.saveData(role);
  LifeTool.updateNodeData(role);
}

// A leg from (0, 0) to (300, 400) is 500 long and at unit 0.002 takes 1 second. A given time of 0
// counts as given. A node already gone returns without running `done`.
void S_roleTransfer::walkRoute(LifeNode* node, std::vector<RouteLeg> legs, float unit, std::function<void()> done) {
  if (isNodeGone(node)) return;
  std::vector<ActionPtr> steps;
  Point from = node->getPosition();
  for (auto& leg : legs) {
    float t = leg.time >= 0 ? leg.time : from.distance(leg.to) * unit;
    if (leg.onStart) steps.push_back(act::fn(leg.onStart));
    steps.push_back(act::spawn({act::moveTo(t, leg.to), act::scaleTo(t, leg.scale, leg.scale)}));
    if (leg.onEnd) steps.push_back(act::fn(leg.onEnd));
    from = leg.to;
  }
  steps.push_back(act::fn([done] {
    if (done) done();
  }));
  node->runAction(act::sequence(steps));
}

}  // namespace town
