// The second floor's storage room: the room that holds the cleaning tools, its door (the tools
// are out of reach while it is shut) and the wall shelf with two hooks for hanging props.
#pragma once

#include "app/luxurymall/node/RoomDoor.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::luxurymall {

class S_storage_door;

class S_storage_room : public DoorRoom {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The tools are out of reach while the door is shut.
  void doorChanged(bool open) override { setContentsTouchable(open); }
  // The touchability of every direct child and of what hangs on a static child (the shelf).
  void setContentsTouchable(bool on);
  S_storage_door* door() const;
};

class S_storage_door : public RoomDoor {
 public:
  static Point closedPos() { return {4313.7f, 348.1f}; }
  static Point openPos() { return {4311.8f, 300.1f}; }

  void ctor(const Value& params) override;
  const Look& look() const override;
  DoorRoom* room() const override;
};

// A hook holder of the host: a hanging prop released over it is offered to a hook first.
class S_storage_shelf : public StaticNode, public ShelfHolder {
 public:
  static constexpr float kHooks[2] = {33, 73};

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The hook a prop released at shelf x would take (0 or 1), or -1 when none is free.
  int chooseHook(float x);
  bool placeNodeToShelf(LifeNode* node) override;
  void shakeShelf();

  int _vacancys[2] = {0, 0};
  bool _isShaking = false;
};

// The floor's storage room, when alive.
S_storage_room* storageRoom();

}  // namespace town::luxurymall
