// The capsule lottery machine: a tap shakes it and swirls the fourteen capsules in its globe
// for 3 s; they settle and a capsule with a card drops out onto the floor, in a fixed order of
// eight colours that starts at 1 on every visit. It takes no drops.
#pragma once

#include <vector>

#include "engine/clip.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::supermarket {

class S_lotteryMachine : public StaticNode {
 public:
  static constexpr int kCapsules = 14;
  static constexpr int kColours = 8;
  static constexpr float kSwirlSeconds = 3;
  static constexpr Point kOutlet{90, 0};

  void ctor(const Value& params) override;
  void loadOther() override;
  // The globe clip and its capsules.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void candyEffect();
  void closeMachine();
  // The next colour's capsule at the outlet, falling to the floor.
  LifeNode* createCandy();
  void shakeAction(Node* node);
  void stopShakeAction(Node* node);
  void playActSound();
  void stopActSound();
  // `count` shuffled copies of the resting points.
  std::vector<std::vector<Point>> getRandomPos(int count) const;

  // Resting points of the globe capsules (machine space).
  static const std::vector<Point>& restingPoints();
  // The prize of colour n (1..8): a capsule holding its card.
  static Value prizeTemplate(int colour);

  std::vector<Point> _candyPos;
  std::vector<Handle<Sprite>> _candys;
  Handle<ClipNode> _clip;
  Handle<Sprite> _button;
  int _createIndex = 0;
  SoundHandle _actSound;
  Point _restPos;

 private:
  static constexpr int kShakeTag = 0x5e40;
};

}  // namespace town::supermarket
