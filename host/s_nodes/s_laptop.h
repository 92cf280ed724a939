// The laptop: a tap steps its screen through 1, 3 and off (2 only from a saved entry) with a
// click in the strip; what is released above its screen line is moved down and released again.
// Places give its picture folder and screen point as `LaptopValues`.
#pragma once

#include <string>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town {

struct LaptopValues {
  std::string folder;  // base.png, mask.png and screen/<status>.png
  Point screenPos;     // in the base picture's space
};

class S_baseLaptop : public StaticNode {
 public:
  static constexpr int kMaxNum = 4;  // the off state, top of the cycle
  static constexpr float kFade = 0.4f;
  static constexpr float kDropLine = 55;
  static constexpr float kMoveHeight = 200;  // screen units above the strip's origin

  explicit S_baseLaptop(LaptopValues values) : values_(std::move(values)) {}
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  // The picture of the current status on the base (none when off), faded in when `isOpacity`.
  Sprite* loadTvShow(bool isOpacity);
  void updateStatus();
  void colseScreen();
  void changeScreen();
  void playControlSound();
  // Moves the node `disy` screen units above the strip's origin and releases it there.
  void placeFixPos(LifeNode* node, float disy = kMoveHeight);
  // The drop point with the anchor offset, in the laptop's space.
  Point judgePoint(LifeNode* node) const;

  int _maxNum = kMaxNum;
  bool _canTouch = true;
  bool _isOpen = false;
  Handle<Sprite> _tv;
  Handle<Sprite> _tvShow;

 protected:
  LaptopValues values_;
};

}  // namespace town
