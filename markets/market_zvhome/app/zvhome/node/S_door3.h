// The living-room doorway: the sliding door with two leaves, the roller blind above it with the
// bell that rides on its edge, the step in front and the water feature in the view outside.
#pragma once

#include <vector>

#include "app/zvhome/node/S_normal.h"
#include "engine/clip.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

// A node floored through the door's or the blind's static hook lands 80 below its floor point.
void placeFloorBelowDoorway(LifeNode* node);

class S_door3 : public StaticNode {
 public:
  static constexpr float kDoorMoveSize = 0.85f;
  static constexpr float kMaskWidth = 200;
  static constexpr float kOffsetY = 5;
  static constexpr float kSlide = kMaskWidth * kDoorMoveSize;  // 170

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // Shut, the door answers over all it shows: the leaves, the frame and the mat outside below.
  Rect getTouchBox() override { return snode::shownPicturesBox(this); }

  void doorEvent();
  void openDoor();
  void closeDoor();
  void loadMask();
  // Leaf points: open, or closed at `y`.
  Point openPoint(int side) const;

  bool _isOpen = true;
  bool _isDoorMove = false;
  std::vector<Handle<Sprite>> _doors;  // left, right
  Handle<ClipRectNode> _clip;
  std::vector<Handle<S_normal>> _closeTouchAreaTb;
};

class S_door3_bell;

class S_door3_roll : public StaticNode {
 public:
  static constexpr float kOffset = 180;      // the handle's travel
  static constexpr float kInitOffset = 233;  // the handle's rolled-up y
  static constexpr float kBellBelow = 67;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  void rollDoorEvent();
  void openRollDoor();
  void closeRollDoor();
  // Shows the top 50 + offset units of the blind.
  void setShowRect(float offset);
  void updateMoveEvent();

  bool _isOpen = true;
  bool _isDoorMove = false;
  Handle<Sprite> _roll;
  Handle<Sprite> _handle;
  std::vector<Handle<S_normal>> _touchAreaTb;

 private:
  void startFrameUpdate();
  void stopFrameUpdate();
  void setAreas(bool rolledUp);
  S_door3_bell* bell() const;
  int frameUpdate_ = 0;
};

class S_door3_bell : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A tap (true) is ignored while the bell swings; the blind's call restarts the swing.
  void bellMove(bool isTouch = false);

  Handle<Sprite> _bell;
  Handle<Sprite> _clapper;
  // True while it swings (its own flag: the toolkit clears LifeNode::_isMove after every tap).
  bool _isMove = false;
};

class S_door3_step : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

class S_door3_water : public StaticNode {
 public:
  static constexpr int kFrames = 17;
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void poleMove();
  // True while the frames play (its own flag, as the bell's).
  bool _isMove = false;
};

}  // namespace town::zvhome
