// The garage's lamps and shelves. `S_lamp`: the host's switched lamp with two glows in front of
// its body. `S_shelf`: a drop area by `tag` 1 to 9 (shelves, pegboards and
// height-limited shelves) that holds props at a clamped spot; only tag 9 shows a picture.
#pragma once

#include <optional>

#include "host/node/life_node.h"
#include "host/s_nodes/s_bright_lamp.h"

namespace town::diyluxuryhome {

class S_lamp : public S_baseBrightLamp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void brightOpen() override;
  void brightClose() override;
  // The lamp with its glows while they are lit.
  Rect getTouchBox() override;
  Handle<Sprite> _light1, _light2;
};

class S_shelf : public StaticNode {
 public:
  enum class Kind { Shelf, Pegboard, Limited };
  struct Spec {
    Kind kind;
    Size size;
    std::optional<float> tallest;  // height-limited shelves take props lower than this
  };
  // The kind by tag; nothing for a tag outside 1 to 9.
  static std::optional<Spec> specOf(int tag);
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Where a prop `w` x `h` released with its bottom centre at `p` (shelf space) stands, or
  // nothing when the shelf refuses it.
  std::optional<Point> spotFor(Point p, float w, float h) const;
};

}  // namespace town::diyluxuryhome
