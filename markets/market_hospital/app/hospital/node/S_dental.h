// Seats and the dentistry: the chair family (bench, single chairs, dental chair), the lifting
// chairs on their bases, the dental arm with its screen, the tool pole, the instrument table
// with its hidden compartment and sliding door, and the examination lamp on its arm.
#pragma once

#include <array>

#include "host/node/arm_logic.h"
#include "host/node/life_node.h"
#include "host/s_nodes/drop_box.h"

namespace town::hospital {

// One row of the chair family's seat table (chair space).
struct SeatRow {
  int seats;
  float minX, maxX, minY, maxY;
  float space() const { return (minX + maxX) / (2 * seats); }
};
// Rows for tags 1 to 4 (bench, green chair, purple chair, dental chair).
const SeatRow& seatRow(int tag);

class S_chair : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The seat (1..n) whose range holds x, or 0.
  int getNodeSpace(float x) const;
  void resetSeats();

  std::vector<int> _seats;
  bool _isRole = false;
};

class S_chairdown : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // What is let go over the base is its chair's: a prop goes onto the seat, a character sits
  // down as on the chair itself.
  bool staticJudgeNode(LifeNode* node) override;

 private:
  LifeNode* belongChair();
};

class S_updownchair : public StaticNode {
 public:
  struct Row {
    Point seat;
    float x0, x1, y0, y1;
    float rise;
  };
  static const Row& row(int tag);

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  // A node let go over the chair's base: a prop goes onto the free seat wherever it was let go
  // (anything else as over the chair).
  bool judgeFromBase(LifeNode* node);
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  Rect getInteractiveBox() override { return getBoundingBoxWorld(); }
  void onExitTransitionStart() override;
  // The chair answers over its stick below the seat as well.
  Rect getTouchBox() override;
  void upOrDown();

  Handle<Sprite> _stick;
  bool _isUp = false;
  bool _moving = false;

 private:
  // Where a prop goes on the seat: its bottom centre kept inside the tag's item area.
  Point seatPoint(const snode::DropBox& d) const;
};

class S_mechanics : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float, bool) override;
  void onExitTransitionStart() override;
  void showTooth();
  void showScreen();

  int _openTag = 1;
  int _clickCount = 0;
  Handle<Sprite> _screen;
};

class S_pole : public StaticNode {
 public:
  struct Slot {
    bool isPut = false;
    int zorder;
    Point pos;
  };

  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override { getOutTool(node); }
  Rect getInteractiveBox() override;
  bool putInTool(LifeNode* tool, Point point);
  void getOutTool(LifeNode* tool);
  void initToolIndex(LifeNode* tool);

  std::array<Slot, 3> _toolInfo{Slot{false, 50, Point(30.3f, 11.4f)}, Slot{false, 50, Point(68.0f, 9.8f)},
                                Slot{false, 150, Point(103.1f, 11.5f)}};
};

class S_toothdoor : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void doorEvent();
  bool isOpen() const { return _status == 2; }

  bool _moving = false;
};

class S_checkcabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy, bool behind) override;
  // The compartment door drawn behind the table's front takes the touches on it.
  bool canBeTouch(const Point& world) override;

  Rect _rect{0, 72, 77, 40};
};

class S_checklamp : public StaticNode, public ArmScreen {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  Point getArmPos() override { return worldpoint(); }

  Handle<ArmLogic> armLogic;
};

}  // namespace town::hospital
