// The kids' wardrobe: a shelf for props, a drawer behind the slot front `_mask`, and hangers.
// Characters and oversized props released over its upper part fall to the floor behind it.
#pragma once

#include "app/zvhome/node/S_drawer.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_wardrobe : public StaticNode, public DrawerCoverOwner {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Node* drawerCover(int tag, int index) override;

  Handle<Sprite> _mask;
};

}  // namespace town::zvhome
