// The inflatable balloon man at the entrance: one of seven dances runs on him; a tap puffs
// smoke and switches to the next dance, which the place keeps. No drops; asked last at a point.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::supermarket {

class S_balloon_man : public StaticNode {
 public:
  static constexpr int kDances = 7;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadDisplay() override {}
  void loadOther() override;
  // The saved dance starts.
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // He answers over the figure and its puff, which stand taller than his box.
  Rect getTouchBox() override;
  Priority getNodePriority() const override { return {-9999, 0}; }

  void smokeEffect();
  void changeState();
  // Starts dance n (1..7) on the figure.
  void balloonManAct(int n);
  // Frames of dance n with their seconds each, in order.
  static std::vector<std::pair<std::vector<std::string>, double>> danceOf(int n);

  Handle<Sprite> _balloonMan;
  Handle<Sprite> _smoke;
  int _balloonAct = 0;  // action id of the running dance

 private:
  static constexpr int kDanceTag = 0x5e50;
};

}  // namespace town::supermarket
