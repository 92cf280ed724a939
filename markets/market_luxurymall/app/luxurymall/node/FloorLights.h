// Floor lights, the washroom mat and the stains of the second floor: colour lights that change
// every second, switchable lights, a mat that puffs dust, and stains a cleaning tool wipes away
// for good.
#pragma once

#include "app/luxurymall/node/TapFixture.h"
#include "host/node/clean_target.h"

namespace town::luxurymall {

class S_floor_lights : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void lampEvent();
  void changeLight();
  std::string lightPicture(int index) const;
  std::string glowPicture(int index) const;

  int _index = 1;
  bool _isTouch = false;
  Handle<Sprite> _light, _glow;
};

class S_mat : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void lampEvent();
  bool _isTouch = false;
};

class S_stain : public StaticNode, public CleanTarget {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void cleanWeb(LifeNode* tool) override;
  void loadParticle(LifeNode* node);
  bool _isClick = false;
};

}  // namespace town::luxurymall
