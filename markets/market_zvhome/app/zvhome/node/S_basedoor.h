// Hinged doors of the ground floor: a door swings open on a tap and shuts with a small squash;
// while shut it turns away whatever is dropped on it. `S_basedoor` is the cabinet door; the
// refrigerator's doors build on the same hinge.
#pragma once

#include <string>

#include "host/s_nodes/s_base_door.h"

namespace town::zvhome {

// Furniture that sets a node on the floor in front of itself (the cabinets that hold hinged
// doors).
class NodeToFloorHolder {
 public:
  virtual ~NodeToFloorHolder() = default;
  virtual void nodeToFloor(LifeNode* node) = 0;
};

// The hinge: status 1 open, 2 shut; the hinge-side middle stands at the entry's position.
class HingedDoor : public S_baseDoor {
 public:
  // `status` (default 2), `dir` ("left" default, or "right").
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override {
    (void)x, (void)y, (void)t;
    doorEvent();
  }
  void onExitTransitionStart() override;

  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  void changeDoorStatus(bool isOpen);

  bool isLeft() const { return _dir != "right"; }
  // -1 for a left door, 1 for a right one.
  float side() const { return isLeft() ? -1.f : 1.f; }

  // ---- What each door class gives ----
  virtual std::string shutPicture() const = 0;
  virtual std::string openPicture() const = 0;
  virtual bool mirrorShut() const = 0;
  virtual bool mirrorOpen() const = 0;
  // Opening, before the open look (sounds, the holder told).
  virtual void openStarted() = 0;
  // Shutting, at once (sounds, the holder told).
  virtual void closeStarted() = 0;
  // Shutting, 0.06 s later, before the shut look.
  virtual void closeLook() {}

  std::string _dir = "left";
  Point _openOffsetP;

 protected:
  static constexpr int kMoveTag = 0x2d40;
  Point hingeAnchor() const { return isLeft() ? Point(0, 0.5f) : Point(1, 0.5f); }
};

class S_basedoor : public HingedDoor {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_basedoor";
  static constexpr const char* kDefaultPrePath = "zvhome/1/static/refrigerator/";

  // `prePath` (default the refrigerator's folder).
  void ctor(const Value& params) override;
  // A right door is mirrored.
  void loadOther() override;
  // z 1000 in its holder, the look of its status.
  void initData() override;
  // The holder sets the node on the floor in front of itself (or the door does).
  bool staticJudgeNode(LifeNode* node) override;
  void openEff() override;
  void closeEff() override;

  std::string shutPicture() const override;
  std::string openPicture() const override;
  bool mirrorShut() const override { return !isLeft(); }
  bool mirrorOpen() const override { return !isLeft(); }
  void openStarted() override;
  void closeStarted() override;

  std::string _prePath = kDefaultPrePath;
};

}  // namespace town::zvhome
