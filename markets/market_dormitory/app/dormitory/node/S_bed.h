// The loft beds seen from the side: one sleeping place under the blanket, props in three bands
// along the bed, and a holder id under which saved characters come back to it.
#pragma once

#include <string>

#include "host/s_nodes/s_bed_lateral.h"

namespace town::dormitory {

class S_bed : public S_bed_lateral {
 public:
  static constexpr int kFree = 1;
  static constexpr int kTaken = 2;
  static constexpr float kRightSideX = 3000;
  static constexpr float kLyingScale = 0.5f;
  // Share of a tucked-in prop's height that shows over the blanket's edge.
  static constexpr float kTuckShown = 0.6f;

  // Blanket, pillow and holder id; the bed registers under its id at once.
  void ctor(const Value& params) override;
  // Side by x on the strip: handrail, pillow, lying point and angle.
  void loadOther() override;
  // Characters found on the bed lie down where they are.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // A character lying under the blanket is taken up by a touch where it lies.
  bool canBeTouch(const Point& world) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  Point getRoleOffset(LifeNode* node) override;
  void setSleepMouthPosByIndex(int index) override;
  DynamicPlace otherDynamic(LifeNode* node, Point pos, Rect nodeRect, PlaceParams params,
                            Node* parent) override;

  void sleepEvnet(LifeNode* node, int index, bool init = false);
  void stopSleepEvent(LifeNode* node);
  void changeStatus(int value) { _isPlaceRole = value; }
  void partNodeFall(LifeNode* node);
  bool isRightHand() const { return _rightHand; }

  int _isPlaceRole = kFree;
  Point _sleepPos;
  std::string _pillow;

 private:
  bool _rightHand = false;
};

}  // namespace town::dormitory
