// The role-transfer base `app.common.s_nodes.S_roleTransfer` (stairs and the like): a holder
// `_tblIndex` that hands characters to the same holder on another floor or place; on arrival
// the holder's enterAct walks them in.
#pragma once

#include <functional>

#include "host/node/life_node.h"

namespace town {

class S_roleTransfer : public StaticNode {
 public:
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
