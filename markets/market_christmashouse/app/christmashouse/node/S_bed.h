// The bedroom's bed: one character sleeps under the quilt, props lie on the mattress or at
// the head end; a tap bounces the quilt and swipes on it scroll the strip.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town::christmashouse {

class S_bed : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_bed";
  static constexpr float kSleepScale = 0.9f;
  static constexpr int kSleeperZ = 49;
  void ctor(const Value& params) override;
  void loadOther() override;
  // Sleepers rebuilt from their saved x: below 160 place 1, else place 2.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The bed's world box, 200 taller.
  Rect getInteractiveBox() override;
  // Only on the quilt's opaque pixels.
  bool canBeTouch(const Point& world) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  bool hasRole() const;
  static bool isNodeCanSleep(const LifeNode* node);
  void sleepEvnet(LifeNode* node, int place);
  void stopSleepEvent(LifeNode* node);
  // The y added to a lying character by its kind.
  static float lieOffsetOf(const std::string& kind);
  void partNodeFall(LifeNode* node);
  void feedBack();

  // Place flags: 0 free, 1 taken. Place 2 is only ever given by loading.
  std::array<int, 2> _places{0, 1};
  Handle<Sprite> _quilt;
  Point _beganPos;
};

}  // namespace town::christmashouse
