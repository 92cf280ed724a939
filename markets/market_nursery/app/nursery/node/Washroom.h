// The nursery's washstands (props bob in the basin while the tap runs, the water stops by
// itself after five seconds), the toilet that seats one character and flushes tissues and used
// diapers, the clothes hangers of the wall cabinet and the dustbins (only tag 1 has a lid).
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <functional>
#include <optional>

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_dustbin.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_base_sink.h"

namespace town::nursery {

// A tap standing on a sink: the sink asks it to show its closed look when the water stops.
class SinkTapApi {
 public:
  virtual ~SinkTapApi() = default;
  // 1 open, 2 closed.
  virtual void openOrClose(int mode) = 0;
};

class S_sink : public S_baseSink {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_sink";
  static constexpr int kMaxChildren = 13;
  static constexpr float kAutoStop = 5;

  void ctor(const Value& params) override;
  // Stream and splash pictures at the tag's places, and the basin's front covers.
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  void loadWave() override;
  void nodeTouchBegan(LifeNode* node) override;
  Rect getInteractiveBox() override;
  // Answers over every picture it shows, the running stream too (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, S_baseSink::getTouchBox()); }

  struct TagData {
    Point stream, splash;
    float streamScale;
    float xFrom, xTo, yFrom, yTo;
    const char* wave;  // none on tag 3
    Point wavePos;
  };
  static const TagData& tagData(int tag);
};

class S_stool : public StaticNode {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_stool";
  void ctor(const Value& params) override;
  // Content 100 x 150 (times the strip scale) with the bowl, lids and front cover.
  void loadDisplay() override;
  void loadOther() override;
  // Frees the seat; a character saved seated takes it again.
  void initData() override;
  void onExitTransitionStart() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The lid, while the seat is free.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void roleTouchBegan(LifeNode* node) override;

  void setNodeStatus(bool noSnd);
  void feedback();
  // A flush after `time` seconds (a pending one is cancelled).
  void playStoolSnd(float time = 1);
  void drop(LifeNode* node, Point pos);
  void judgeRoleNode(LifeNode* node, Point& pos);
  // The splash scale for a prop of this content size (clamped to 0.5 .. 1.3).
  static float splashScale(Size s);

  bool _canTouch = true;
  Handle<Sprite> _stool;
  Handle<Sprite> _lid1;
  Handle<Sprite> _lid2;
  Handle<Sprite> _front;
  int _waterAct = 0;
  SoundHandle _waterSnd;
};

class S_hanger : public S_baseHanger {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_hanger";
  void ctor(const Value& params) override;
};

class S_dustbin : public S_baseDustbin {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_dustbin";
  void ctor(const Value& params) override;
  // Content: the picture's width by 100; the lidded bin shows its open and closed pictures.
  void loadOther() override;
  // A bin saved closed opens closed.
  void initData() override;
  void onExitTransitionStart() override;
  // A closed bin refuses; a swallowable prop is taken; anything else is refused.
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  Point dropTarget() const override;
  void createParticle() override;
  void feedback(std::function<void()> done = {}) override;

  void openLid();
  void closeLid();

  bool _isOpen = true;
  bool _opening = false;
  Handle<Sprite> _lid1;
  Handle<Sprite> _lid2;
};

}  // namespace town::nursery
