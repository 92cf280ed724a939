// The plain furniture of the dormitory: the lounge's back door, the desks and shelves, the
// wardrobe doors, the anime-fan corner's cart and its blind-box shelf. Surfaces hold what the
// table puts on them and take props released over their top band.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town::dormitory {

// A surface at height `top` (own units) across its width: props released with their bottom
// centre over its front (from its foot, or 25 below the top when that is lower) up to 100
// above the top land on it, inside its width from `left` up to `right` (the part a finger can
// reach).
class DormSurface : public StaticNode {
 public:
  bool staticJudgeNode(LifeNode* node) override;
  // Where a released prop lands (own space), or nothing when the surface does not take it.
  std::optional<Point> landing(LifeNode* node) const;

  float _top = 0;
  float _left = 0;
  std::optional<float> _right;
};

// The lounge's door to elsewhere: a picture on the wall, no tap and no drop.
class S_emptyDoor : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

// Desks and shelf boards, by tag: 2 to 4 low desks, 5 the small desk, 6 and 7 long desks,
// 8 the dressing desk, 9 the upper shelf. The boys' long desk (7) seats props left of the drum
// kit standing before its right end, the anime fan's desk (4) left of its blind-box shelf.
class S_desk : public DormSurface {
 public:
  void ctor(const Value& params) override;
};

// A wardrobe compartment's door: a tap swings it open or shut, kept as `status` (1 shut,
// 2 open). It takes no drops; shut it stands behind the clothes beside it, open in front of
// them (kOpenZ).
class S_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void showStatus(bool animate);

  static constexpr int kOpenZ = 10;
  bool _isActing = false;
};

// The lounge cart: what it takes stands in a row on its top, each prop in front of those to its
// right (depth rowZ of its x: one step a book's place, 20 units), as the books stand at the
// start (x 72 to 132, z 999 to 996); a book put back where it stood keeps its place in the row.
class S_cart : public DormSurface {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  static int rowZ(float x) { return kRowFrontZ - int(std::lround(x / kRowStep)); }

  static constexpr int kRowFrontZ = 1003;
  static constexpr float kRowStep = 20;
};

// Two rows of dolls behind a cover: a doll goes back onto the row nearer to where it is let go
// (front row y 40.2, back row y 60.8), and the shelf's own cover back onto its front.
class S_blindbox_shelf : public DormSurface {
 public:
  static constexpr float kFrontRow = 40.2f;
  static constexpr float kBackRow = 60.8f;
  static constexpr Point kCoverPos{88.3f, 30.2f};
  static constexpr int kCoverZ = 9999;

  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::dormitory
