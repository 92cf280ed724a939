// The role-transfer base `app.common.s_nodes.S_roleTransfer` (stairs and the like): a holder
// `_tblIndex` that hands characters to the same holder on another floor or place; on arrival
// the holder's enterAct walks them in.
#pragma once

#include <functional>
#include <vector>

#include "host/node/life_node.h"

namespace town {

// One leg of a walk: the node moves to `to` and scales to `scale` together, over `time`
// (the leg's length times the walk's unit when not given); `onStart` / `onEnd` run around it.
struct RouteLeg {
  Point to;
  float scale = 1;
  float time = -1;
  std::function<void()> onStart = {}, onEnd = {};
};

class S_roleTransfer : public StaticNode {
 public:
  // Walks `node` along `legs` from where it stands (`unit` seconds per unit of length), then
  // runs `done`. The walk is an action of the node and ends with it.
  static void walkRoute(LifeNode* node, std::vector<RouteLeg> legs, float unit, std::function<void()> done);

  // Registers the holder `_tblIndex` on the main layer.
  void loadOther() override;
  // Characters handed to this holder from elsewhere arrive (enterAct).
  void initData() override;

  // The character now belongs, in the saved layout, to floor `floor` of scene `sceneId`, held
  // by the holder `tblIndex`; it is built there on that place's next load.
  virtual void setRoleData(LifeNode* role, int sceneId, int floor, int tblIndex);
  // Whether the node may travel: a character this holder may place.
  virtual bool isCanTransfer(LifeNode* node);
  virtual bool isCanPlaceNode(LifeNode* node) {
    (void)node;
    return true;
  }
  // The arrival of a character; `callBack` must run when it is done (default: at once).
  virtual void enterAct(LifeNode* role, std::function<void()> callBack);
  // What the arrival ends in: the character is touchable again and saved where it stands.
  virtual void arrived(LifeNode* role);
};

}  // namespace town
