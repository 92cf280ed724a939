// The nursery's hit mask `S_normal`: a rectangle (invisible, or showing one picture) that its
// owner lays over part of itself; taps and, where the owner wants them, drops go to callbacks
// the owner sets on the instance. The invisible wall column `S_colum` and the floor strip
// `S_floor` (class name "S_normal") that keeps what lands on it inside its rectangle.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town::nursery {

inline constexpr const char* kNodeModule = "app.nursery.node.";

class S_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_normal";
  using TapFn = std::function<void(float x, float y, const Touches& t)>;
  // Answers the toolkit's drop question: false refuses, true handles.
  using DropFn = std::function<bool(LifeNode* node)>;
  // Whether the mask takes a touch at a world point; unset, it takes every touch on its box.
  using TouchAtFn = std::function<bool(const Point& world)>;

  // Base keys only; `_ignoreDetect` set until the owner clears it.
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  bool canBeTouch(const Point& world) override { return !touchAt || touchAt(world); }

  // A mask made in code: built from {position, anchor, z, imgName}, added to `parent` at `z`,
  // sized (the picture's size when none is given and a picture is shown) and registered with
  // the toolkit so that it gets taps and drops. Not part of any saved layout.
  static S_normal* make(Node* parent, int z, Point pos, std::optional<Point> anchor = std::nullopt,
                        std::optional<Size> size = std::nullopt, const std::string& imgName = "");

  TapFn onTap;
  DropFn onDrop;
  TouchAtFn touchAt;
};

class S_colum : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_colum";
  void ctor(const Value& params) override;
  void loadOther() override;
  // Anything but clothes released above the column's foot falls to the foot line.
  bool staticJudgeNode(LifeNode* node) override;
};

class S_floor : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_floor";
  void ctor(const Value& params) override;
  void loadOther() override;
  // A prop narrower than the strip, or a character above its foot, lands inside the rectangle.
  bool staticJudgeNode(LifeNode* node) override;
  // Content size by tag; other tags take tag 1's.
  static Size sizeOfTag(int tag);
};

}  // namespace town::nursery
