// The play room's picture-matching machine: two windows each flip through eight picture
// halves (by the buttons beside them or a tap on the window); when both show the same picture
// the machine celebrates and drops that picture's toy onto the floor.
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <array>
#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town::nursery {

class S_normal;

// Toys of tags lowTag..highTag with `isNew` lying in the place (what makers of new toys count).
int newToysInPlace(int lowTag, int highTag);

class S_puzzlemachine : public StaticNode {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_puzzlemachine";
  static constexpr int kPuzzleSum = 8;
  static constexpr float kPosY = 295;
  static constexpr float kStep = 210;
  static constexpr Point kOutlet{91.1f, 178.2f};
  // Toys made from nothing: while this many of the machine's new toys lie in the place, a match
  // celebrates without a toy (a bound on the saved layout).
  static constexpr int kMaxNewToys = 20;

  void ctor(const Value& params) override;
  // Registers as the layer's `_puzzleMachine`.
  void onRender() override;
  void loadOther() override;
  // A tap on the body reaches the windows too (the mask lies behind it in drawing order).
  void onTouchBegan2(float x, float y, const Touches&) override { windowTap(x, y); }
  // A tap at a world point: the window under it flips down; elsewhere nothing.
  void windowTap(float x, float y);

  // `dir` "Left" or "Right"; `dir2` 2 flips down (next picture), anything else up.
  void changeImg(const std::string& dir, int dir2);
  int getNextImg(const std::string& dir, int sign);
  void addImg(const std::string& dir, int sign, int nowIndex);
  void updateIndexTbl();
  void succeed(int id);
  LifeNode* loadGift(int id);
  void toyDown(LifeNode* toy);
  // The machine's new toys lying in the place now.
  static int newToysInPlace();
  static int toyTag(int id) { return id + 47; }

  std::array<int, 2> _puzzleInfo{1, 5};
  std::vector<int> _indexTbl;
  int _leftIndex = 1, _rightIndex = 5;
  bool _leftLock = false, _rightLock = false;
  bool _isSucceed = false;
  int _nowSucceedId = 0;
  bool _succeedLock = false;
  std::array<Handle<Sprite>, 2> _leftTbl, _rightTbl;
  std::array<Rect, 2> _rectTbl{Rect(68.2f, 190.4f, 170, 210), Rect(238.5f, 190.2f, 170, 210)};
  Handle<Sprite> _hole;
  Handle<LifeNode> _mask;

 private:
  bool& lockOf(const std::string& dir) { return dir == "Right" ? _rightLock : _leftLock; }
  std::array<Handle<Sprite>, 2>& picturesOf(const std::string& dir) { return dir == "Right" ? _rightTbl : _leftTbl; }
  void followInEntry();
};

class S_button : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_button";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  std::string _dir = "Left";
};

}  // namespace town::nursery
