// The couture shop's display furniture: the bookshelf with two boards, the reception desk, the
// shelf areas of eight sizes, the two display cabinets with a top and an inside, and the
// handbag shelf. Each takes what the child drops on it by the host's shared drop rule and
// sets it down at its own heights and depths; none reacts to taps.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::couture {

class S_bookshelf : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The two board fronts.
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // A prop taken off stands upright again.
  void nodeTouchBegan(LifeNode* node) override;
};

class S_reception : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The counter front, drawn over what stands behind it.
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // A character standing behind the counter takes a touch on its body before the desk does.
  bool canBeTouch(const Point& world) override;
};

// A shelf area without a picture of its own: its size and the height a prop must stay under
// come from its tag (1 to 8).
class S_shelf : public StaticNode {
 public:
  struct TagRow {
    float width, height, heightLimit;
  };
  static const TagRow& row(int tag);

  void ctor(const Value& params) override;
  // The tag's size (over any picture's) and its front mask (tags 4 and 5).
  void loadOther() override;
  // Publishes itself as `_upShelf` (entry `up`) or else `_downShelf` (entry `down`).
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;

  bool _up = false;
  bool _down = false;
};

// A display cabinet: props go on its top or, lower down and small enough, inside (where nothing
// can be dropped on them); a character released low is set down beside it; anything else let go
// over it falls in front of its foot.
class S_shelf_rectangle : public StaticNode {
 public:
  struct TagRow {
    float x1, x2, top1, top2, in1, in2, inHeightLimit;
    Point maskAt;
  };
  static const TagRow& row(int tag);

  void ctor(const Value& params) override;
  void loadOther() override;
  // Props kept inside lose drop detection.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // A prop taken out becomes a drop target again, with everything on it.
  void nodeTouchBegan(LifeNode* node) override;
};

// Takes handbags only and hangs each centred.
class S_wrap_shelf : public StaticNode, public HangingHolder {
 public:
  static constexpr float kSide = 100;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::couture
