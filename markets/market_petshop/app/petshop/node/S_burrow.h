// One of the garden's two burrows joined underground: what is dropped into one is sucked in
// and pops out of the other while the view follows; a pet comes out dirty. Both burrows stay
// busy from the drop until one second after the traveller's release.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::petshop {

class S_burrow : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_burrow";
  static constexpr Point kVortexPos{95.1f, 34.7f};
  static constexpr float kBusyAfterRelease = 1;

  void ctor(const Value& params) override;
  // Own picture hidden, hole, rim and lip, the catch box, the registry entry, the swirls.
  void loadOther() override;
  // The twin of the pair.
  void initData() override;
  // Always handled: the node travels or is put down outside.
  bool staticJudgeNode(LifeNode* node) override;
  // The catch box and the hole, rim and lip a child sees (the lip hangs below the box).
  Rect getTouchBox() override;

  void loadVortex();
  void thingMove(LifeNode* node);
  void placeOutSide(LifeNode* node);
  void partNodeFall(LifeNode* node);
  S_burrow* brother() const;

  Handle<S_burrow> _brother;
  std::vector<Handle<Node>> _vortexs;
  std::vector<Handle<Node>> _pictures;
  bool _cold = false;
};

}  // namespace town::petshop
