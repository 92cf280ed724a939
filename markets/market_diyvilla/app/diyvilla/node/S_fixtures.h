// The villa's doors, windows and fixtures: glass sliding doors and room doors that open and shut
// on a tap and set what is dropped on them down beside them (the glass doors only while shut),
// the floor-4 blind, the floor-3 window with its two curtain halves over a sill that seats one
// character, the kitchen window's sill and the bathroom platform that hold items. Taps pass
// through to the strip (a swipe that starts on them still scrolls). States are written into
// the entries when the floor is left.
#pragma once

#include <vector>

#include "app/diyvilla/node/S_nodes.h"
#include "host/tools/pass_through_tap.h"

namespace town::diyvilla {

// What both doors share: the tap, the busy flag, the side placement of drops and `openTag`.
class VillaDoor : public S_column {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  virtual void doorEvent() = 0;
  // The drop point in the door's own (mirrored) space.
  Point relativePoint(LifeNode* node) const;
  // A character lands beside the door: x + w on the right half, x - w - 50 on the left; an
  // item 100 further out.
  void placeFloor(LifeNode* node, Point relative);
  using S_column::placeFloor;

  int _openTag = 2;
  bool _isDoorMove = false;
  PassThroughTap _tap;
};

class S_glassdoor : public VillaDoor {
 public:
  static constexpr Point kClosed{11.4f, 4.1f};
  static constexpr Point kOpen{30.4f, 110.5f};
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  // Shut: drops within its width go beside it; open: none taken.
  bool staticJudgeNode(LifeNode* node) override;
  void doorEvent() override;
  // The door answers over its frame, its leaf and the cover over the leaf.
  Rect getTouchBox() override;
  Handle<Sprite> _door, _frame, _cover;
};

class S_roomdoor : public VillaDoor {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override {}
  void initData() override;
  // Drops go beside it, open or shut.
  bool staticJudgeNode(LifeNode* node) override;
  void doorEvent() override;
  void openAction();
  void closeAction();
  int closedZ() const { return _tag == 2 ? -2200 : -2130; }
  std::string _imgPre;
  Point _openPoint, _closePoint;
};

// The blind: raised (1) or lowered (2), `openState` kept.
class S_curtain : public StaticNode {
 public:
  static constexpr Point kOpen{134.5f, 105};
  static constexpr Point kClosed{134.5f, -25};
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onExitTransitionStart() override;
  void openEvent();
  int _openState = 1;
  bool _isDoorMove = false;
  Handle<Sprite> _front;
  PassThroughTap _tap;
};

// The floor-3 window: two halves of four strips each that bunch at the outer edges when open.
class S_window2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onExitTransitionStart() override;
  void loadCurtain();
  void curtainEvent();
  // The window answers over its curtains too.
  Rect getTouchBox() override;
  struct Strip {
    Handle<Sprite> node;
    Point _closePos, _openPos;
  };
  void curtainOpen(std::vector<Strip>& half);
  void curtainClose(std::vector<Strip>& half);
  int _openTag = 1;
  Handle<Node> _leftCurtain, _rightCurtain;
  std::vector<Strip> _left, _right;
  PassThroughTap _tap;
};

// The sill of the floor-3 window (holder 73): one seated character.
class S_window_empty : public StaticNode {
 public:
  static constexpr int kHolderId = 73;
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  bool hasRole() const;
  void partNodeFall(LifeNode* node);
  static float seatSize(const LifeNode* node);
};

// Item sills: the kitchen window (ten items) and the bathroom platform (nine, characters too).
class VillaSill : public StaticNode {
 public:
  bool staticJudgeNode(LifeNode* node) override;
  virtual bool accepts(const LifeNode* node) const { return node->_myType == "DynamicNode"; }
  float _xLow = 30, _xHigh = 430, _yLow = 8, _yHigh = 30;
  size_t _holds = 10;
};

class S_window : public VillaSill {
 public:
  void ctor(const Value& params) override;
};

class S_platform : public VillaSill {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool accepts(const LifeNode* node) const override {
    return node->_myType == "DynamicNode" || node->_myType == "RoleNode";
  }
};

}  // namespace town::diyvilla
