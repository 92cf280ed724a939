// Storage of the school: five shelf cabinets that only frame their empty places and draw
// their shelf boards; the empty places, window sills and the carton that take props.
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town::seniorhighschool {

// A shelf cabinet: never tapped nor offered a drop; its boards at depths -2, -4, -6.
class S_shelfCabinet : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  struct Board {
    std::string picture;
    Point pos;
  };
  void ctor(const Value& params) override;
  void loadOther() override;
  // Its extent when it has no picture of its own.
  virtual Size extent() const = 0;
  virtual std::vector<Board> boards() const = 0;
};

class S_book_cabinet : public S_shelfCabinet {
 public:
  void ctor(const Value& params) override;
  Size extent() const override { return Size(); }
  std::vector<Board> boards() const override;
};
class S_magazine_cabinet : public S_shelfCabinet {
 public:
  Size extent() const override { return Size(192, 305); }
  std::vector<Board> boards() const override;
};
class S_prop_cabinet : public S_shelfCabinet {
 public:
  Size extent() const override { return Size(107, 305); }
  std::vector<Board> boards() const override;
};
class S_tape_cabinet : public S_shelfCabinet {
 public:
  Size extent() const override { return Size(159, 189); }
  std::vector<Board> boards() const override;
};
class S_window_cabinet : public S_shelfCabinet {
 public:
  Size extent() const override { return Size(100, 220); }
  std::vector<Board> boards() const override;
};

// The common first step of the receivers' judges: the released node's world box and its
// bottom centre in the receiver's space.
struct DropInfo {
  Rect r;
  Point p;
  static DropInfo of(LifeNode* node, Node* receiver);
};

// An invisible shelf that sets props down on its floor line with a hop of 2.
class S_place_empty : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The point a prop of box `r` released at `p` stands at, or nothing when refused.
  static std::optional<Point> landing(Size extent, const Rect& r, Point p);
};

// A broad ledge that takes props (the upper right of a sill wider than 200 takes nothing).
class S_window_sill : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  static std::optional<Point> landing(Size extent, const Rect& r, Point p);
};

// A box: props go inside; what it does not keep lands in front of it or behind it.
class S_carton : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::seniorhighschool
