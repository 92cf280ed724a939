// Five small fixtures of the nursery, none a drop target: the bathroom window's curtain, the
// outer door, the bathroom's wall lamp that lightens or darkens the place, the rug and the
// tissue box that slides out a new tissue when the hanging one is pulled.
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_carpet.h"

namespace town::nursery {

class S_curtain : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_curtain";
  static constexpr int kFrames = 8;
  static constexpr float kFrameTime = 0.08f;
  static constexpr float kBusy = 0.5f;
  void ctor(const Value& params) override;
  void loadOther() override;
  // A curtain saved closed opens closed, without a sound.
  void initData() override;
  void onExitTransitionStart() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void touchEvent();
  void open();
  void close(bool noSnd = false);

  std::vector<Handle<Sprite>> _curtainTbl;
};

class S_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_door";
  void ctor(const Value& params) override;
  void loadOther() override;
  Handle<Sprite> _door;
};

class S_lamp : public StaticNode {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_lamp";
  static constexpr int kValueTb[] = {20, 20, 10, 15, 15, 0};
  static int valueOf(int tag) { return tag >= 1 && tag <= 6 ? kValueTb[tag - 1] : 0; }
  void ctor(const Value& params) override;
  void loadOther() override;
  // A lamp saved off shows off and darkens the place by its value.
  void initData() override;
  void onExitTransitionStart() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void lampEvent();
  void setMaskOpacity();
  void showState();

  int _openTag = 1;
  bool _isAction = false;
  Handle<Sprite> _openType;
};

class S_carpet : public S_baseCarpet {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_carpet";
};

class S_carton : public S_baseCarton {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_carton";
  static constexpr Point kPaperPoint{27.5f, -23};
  void ctor(const Value& params) override;
  void loadOther() override;
  Point paperPosition() const override { return kPaperPoint; }
  // One new tissue slides out of the slot; it is saved at once.
  void loadNewPaper() override;
};

}  // namespace town::nursery
