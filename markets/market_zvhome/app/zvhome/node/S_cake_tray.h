// The kitchen's cake stand and the cake book beside it. A tap on the stand opens the
// cake-decorating pop-up with the design of the cake standing on it (or a new cake); the
// finished cake is put back onto the stand by the cake itself. The stand's light glows, and the
// cake on it hops every 15 seconds until the pop-up is opened. Nothing can be dropped onto the
// stand; a cake on it can be picked up like any prop.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class D_foodCake;

class S_cake_tray : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_cake_tray";
  static constexpr float kHintDelay = 15;
  static constexpr float kHopHeight = 50;
  static constexpr float kHopTime = 0.5f;

  void ctor(const Value& params) override;
  // Base picture, then published on the main layer as `_cakeTray`.
  void onRender() override;
  // The light and its glow.
  void loadOther() override;
  // The hop hint starts; the first cake child becomes `_cake`.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Refuses every drop: the host offers it to whatever is below, then the floor.
  bool staticJudgeNode(LifeNode* node) override {
    (void)node;
    return false;
  }
  // A cake lifted off the stand stops hopping and leaves `_cake`.
  void nodeTouchBegan(LifeNode* node) override;

  void jumpAct();
  // Stops the hint and checks every second for the pop-up's end with a cake on the stand.
  void stopJumpAct();
  void lightAct();
  // Opens the pop-up with the design of the cake on the stand (nothing for an empty stand).
  void loadCakePopup();

  // The cake standing on the stand, or null.
  D_foodCake* cake() const;
  void setCake(LifeNode* cake);

  Handle<LifeNode> _cake;
  Handle<Sprite> _light;
  bool _hasTip = false;
  float _insideSize = 1;

 private:
  int hintAction_ = 0;
  int checkId_ = 0;
  float restScale_ = 1;
};

// The cake book: a picture only. It takes no drops of its own; one handed to it falls to the
// floor in front of it.
class S_cake_book : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_cake_book";
  void ctor(const Value& params) override;
  bool hasTapHandlers() const override { return false; }
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::zvhome
