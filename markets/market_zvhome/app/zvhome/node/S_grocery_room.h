// The storeroom: a recess behind a roller door. Rolled up (open) it takes props and characters;
// pulled down (shut) everything dropped on it falls to the floor. A tap pulls the door down or
// rolls it up; the roller's shown length follows the handle, and a tassel swings from it.
#pragma once

#include <functional>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_normal;

class S_grocery_room : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_grocery_room";
  // The name the class declares (also its category).
  static constexpr const char* TAG = "s_grocery_room";
  static constexpr float kOffset = 185;
  static constexpr float kRollerTop = 301;
  static constexpr float kRolledUpLength = 85;
  static constexpr float kInitOffset = kRollerTop - kRolledUpLength;  // 216

  // `isOpen` (default true: rolled up).
  void ctor(const Value& params) override;
  // Base look, then published as `_groceryRoom`.
  void onRender() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  void doorEvent();
  void openDoor(std::function<void()> callBack = {});
  void closeDoor(std::function<void()> callBack = {});
  void loadClip();
  void loadMask();
  // The roller shows 85 + offset units from its top.
  void setShowRect(float offset);
  void updateMoveEvent();
  void loadUpdateMove();
  void closeIpdateMove();
  void spikeShake();

  // The mask in front takes taps and drops only while the door is down.
  void setMaskActive(bool active);
  // Units of roller shown now.
  float shownLength() const;

  bool _isOpen = true;
  float _offset = kOffset;
  float _roleInsideSize = 0.8f;
  float _otherInsideSize = 0.9f;
  float _initOffset = kInitOffset;
  Handle<Sprite> _door;
  Handle<Sprite> _hold;
  Handle<Sprite> _spike;
  Handle<S_normal> _mask;
  bool _isDoorMove = false;

 private:
  float _holdInitY = kInitOffset;  // the handle's `_initP`
  int _followId = 0;
  static constexpr int kMoveTag = 0x2d50;
};

}  // namespace town::zvhome
