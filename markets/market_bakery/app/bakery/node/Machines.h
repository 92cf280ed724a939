// The six stations of the production line: batter machine, colour machine, stirrer, mould
// press, the baking machine with its pattern stamp, and the shelf above the baking machine.
#pragma once

#include <functional>

#include "app/bakery/node/Line.h"
#include "engine/particles.h"

namespace town::bakery {

// Station 1: food dropped into its funnel sets the batter colour; a pour fills or recolours
// the bowl below it.
class S_machine_charge : public LineMachine {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_charge";
  static constexpr float kPourTime = 1.22f;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The machine's extent and, while it pours, the batter stream below it.
  Rect getTouchBox() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // One pour in the current colour; `cb` after 1.22 s. No guard: every call pours.
  void workEvent(std::function<void()> cb) override;
  // A table tag sets and saves the colour and starts one pour (true).
  bool setColorIndexWithTag(int tag);
  void bowlPasteRaise();
  void bowlPasteAct();
  void machineEffect();
  void feedback();

  int _colorIndex = 1;
  float _bowlPasteScY = 0;
  Handle<Sprite> _machine, _bowlFront, _bowlPaste, _stream;
};

// Station 2: recolours what the bowl below it holds.
class S_machine_color : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_color";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // One colour pour (0.75 s); false while one runs.
  bool workEvent();
  bool setColorIndexWithTag(int tag);

  int _colorIndex = 2;
  bool _beClickWork = false;
  Handle<Sprite> _front, _pot, _outPot;
};

// Station 3: stirs batter into dough, only while the belt stands.
class S_machine_stir : public LineMachine {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_stir";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void workEvent(std::function<void()> cb) override;

  Handle<Sprite> _front, _bottom, _stirrer;
};

// Station 4: presses the chosen shape (1 to 5) into the dough below it.
class S_machine_mould : public LineMachine {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_mould";
  static constexpr int kShapes = 5;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void workEvent(std::function<void()> cb) override;
  void changeIcon(int dir) override;
  void loadIcon();

  int _iconIndex = 1;
  Handle<Sprite> _printIcon, _pole, _front;
};

class S_machine_printing_pole;

// Station 5 (oven) and the pattern (1 to 6) that its stamp prints at station 6.
class S_machine_printing : public LineMachine {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_printing";
  static constexpr int kPatterns = 6;
  static constexpr float kBakeTime = 2;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The machine's extent and its front picture, which hangs below it: a finger on the front
  // works the machine as one on its body does.
  Rect getTouchBox() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // One bake; `cb` after 2 s.
  void workEvent(std::function<void()> cb) override;
  void heating();
  void changeIcon(int dir) override;

  int _iconIndex = 1;
  Handle<Sprite> _printIcon, _light, _lightOn, _front;
  Handle<ParticleSystem> _particle;
  Handle<S_machine_printing_pole> _pole;
};

// Station 6: the stamp; its strokes hold the belt.
class S_machine_printing_pole : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_printing_pole";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void forceBeClickEvent() { touchSwitchEvent(); }
  void touchSwitchEvent();
  void workEvent(std::function<void()> cb);

  Handle<S_machine_printing> _machine;
  std::vector<Handle<Sprite>> _btnList;
  bool _beClickWork = false;
};

// The space above the baking machine: props dropped there stand on the machine's top.
class S_machine_printing_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_printing_normal";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::bakery
