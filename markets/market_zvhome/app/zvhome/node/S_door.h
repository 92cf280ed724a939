// The home's front door: a frame (`S_door`) that keeps whether the door is open and builds one
// leaf (`S_door_sigle`) that a tap swings open or shut.
#pragma once

#include <functional>
#include <vector>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_door_sigle;

class S_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_door";
  static constexpr Size kContentSize{242, 345};

  // `isOpen` (default false).
  void ctor(const Value& params) override;
  // Frame picture, the leaf; publishes itself as `_door`.
  void loadOther() override;
  // Taps belong to the leaf; the frame lets them scroll the strip.
  bool hasTapHandlers() const override { return false; }
  void onExitTransitionStart() override;

  // Ignored while the leaf moves.
  void openDoor();
  void closeDoor();
  // The frame never takes a drop.
  bool staticJudgeNode(LifeNode* node) override;
  // A node put down in front of the frame falls to its floor point at its own size.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  bool _isOpen = false;
  bool _isDoorMove = false;
  std::vector<Handle<S_door_sigle>> _doors;
};

class S_door_sigle : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_door_sigle";
  static constexpr const char* kShut = "zvhome/1/static/door/2.png";
  static constexpr const char* kOpen = "zvhome/1/static/door/3.png";
  static constexpr const char* kHandle = "zvhome/1/static/door/5.png";
  static constexpr Point kShutPosition{21.2f, 168.8f};
  static constexpr Point kOpenPosition{-45, 134};

  // Built by the frame: `tag` (2 mirrors the leaf), `anchor` (default (0, 0.5)).
  static std::shared_ptr<S_door_sigle> create(S_door* frame, const Value& params, int z);

  void ctor(const Value& params) override;
  void loadOther() override;
  // The look of the frame's saved state, then touch registration.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Whatever is dropped on the shut leaf falls to the floor.
  bool staticJudgeNode(LifeNode* node) override;

  void doorEvent();
  void openDoor(std::function<void()> callBack = {});
  void closeDoor(std::function<void()> callBack = {});
  // Open or shut look from the frame's `_isOpen`.
  void changeDoor();
  void handleAct();

  S_door* frame() const { return _door.get(); }

  Handle<S_door> _door;
  Handle<Sprite> _handle;
};

}  // namespace town::zvhome
