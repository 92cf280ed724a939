// The feeding corner's sterilising cabinet: closing its door starts the heater and finishes
// what stands in the chamber; opening it stops the heater. The cabinet `S_disinfect` and its
// door (module `S_disinfect_door`, class `S_oven_door`, on the host's door base); the layout
// hangs the door on the host's movable cabinet, where the heater calls are skipped.
#pragma once

#include "host/s_nodes/s_base_door.h"

namespace town::nursery {

class S_oven_door;

class S_disinfect : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_disinfect";
  static constexpr float kChamberTop = 73;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void doWork();
  void stopWork();
  bool working() const { return _working; }

  Handle<Sprite> _lamp, _hotPipe;
  Handle<LifeNode> _door;
  bool _working = false;
};

// `status` 1 open, 2 closed (default), written into the entry at every change.
class S_oven_door : public S_baseDoor {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_disinfect_door";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  bool staticJudgeNode(LifeNode* node) override;
  void showOpenLook();
  void showClosedLook();
  // The bottom of a child of the cabinet (its y less the offset of a bottom-centre anchor).
  static float bottomOf(LifeNode* n);

  Handle<Node> _red;
};

}  // namespace town::nursery
