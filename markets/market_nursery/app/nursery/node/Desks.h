// The nursery's three tables and its play tent: the long desk (props and babies on top, up to
// three characters seated), the play-room desk (its top is an outline), the feeding desk (two
// shelf areas) and the tent whose flaps open and close; closed, a blocker keeps what is inside
// from being touched.
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <array>
#include <optional>
#include <vector>

#include "host/node/life_node.h"

namespace town::nursery {

class S_desk : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_desk";
  struct Seat {
    Rect rect;
    int taken = 0;
  };
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override { updateSet(); }
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void updateSet();
  // Seats the character in the first free seat under it: the seat point (desk space).
  std::optional<Point> judgeRoleSit(LifeNode* node);
  std::array<Seat, 3> _rectTbl{Seat{Rect(296.9f, 0, 130, 300)}, Seat{Rect(426.4f, 0, 130, 300)},
                               Seat{Rect(556.2f, 0, 130, 300)}};
};

class S_desk2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_desk2";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  // The number of the outline that holds the point (desk space), or none.
  std::optional<int> getPutPoint(Point pos) const;
  std::vector<Polygon> _polyTbl;
};

class S_desk3 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_desk3";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  // The shelf area (1 or 2) for the node, or none.
  std::optional<int> judgeRect(LifeNode* node);
  std::array<Rect, 2> _areas{Rect(160, 65, 420, 80), Rect(473, 145, 100, 50)};
};

class S_tent : public StaticNode {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_tent";
  static constexpr int kMaxChildren = 10;
  void ctor(const Value& params) override;
  void loadOther() override;
  // Blocker, characters inside at 0.9, a tent saved closed closes silently.
  void initData() override;
  void onExitTransitionStart() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void roleTouchBegan(LifeNode* node) override;
  void openTent(std::function<void()> callback = {});
  void closeTent(std::function<void()> callback = {}, bool noSnd = false);
  void starAction();
  void loadMask();

  Handle<Sprite> _star;
  std::array<Handle<Sprite>, 2> _curtainTbl;
  Handle<LifeNode> _mask;

 private:
  void setBlocking(bool closed);
};

}  // namespace town::nursery
