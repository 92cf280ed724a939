// The dishwasher: a drawer of the base family that washes what lies in it each time it is
// shut (work light, sound, bubbles, the dishes bobbing and losing their dirt for 2.5 s).
#pragma once

#include "app/zvhome/node/S_baseDrawer.h"
#include "host/services/sound.h"

namespace town::zvhome {

class S_kitchen_dishwasher : public S_baseDrawer {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_dishwasher";
  static constexpr const char* kWorkSound = "sfx26116012";
  static constexpr float kFloatInterval = 0.8f;

  Spec spec() const override;
  const char* coverPicture() const override {
    return "zvhome/1/static/kitchen/dishwasher/mask.png";
  }
  Point coverPoint() const override;
  const char* bodyPicture() const override { return "zvhome/1/static/kitchen/dishwasher/2.png"; }
  Point bodyPoint() const override { return Point(93.6f, 66.6f); }
  const char* frontPicture() const override { return "zvhome/1/static/kitchen/dishwasher/1.png"; }
  // Centred at (x of the entry's position, 113).
  void placeFront(Sprite* front) override;
  void addFrontLight() override;
  void addFrontBubbles() override;
  // A tag-2 pot lies 15 higher.
  float minYFor(LifeNode* node) const override;
  void onExitTransitionStart() override;

  // Opening stops a wash; a finished closing starts one.
  void openStartEvent() override { stopWork(); }
  void closeOverEvent() override { startWork(); }

  void startWork();
  void stopWork();
  void openLight();
  void closeLight();
  void workEffectStart();
  void workEffectOver();
  void nodeFloating();
  void stopFloat();
  void nodeFloatingAct(int index, LifeNode* item);

  bool isWashing() const { return _floatAct != 0; }

  Handle<Sprite> _bubble;
  Handle<Sprite> _light;
  SoundHandle _effect;
  int _floatAct = 0;
  Handle<Node> _effectTimer;

  static constexpr int kMoveActTag = 0x2d31;
};

}  // namespace town::zvhome
