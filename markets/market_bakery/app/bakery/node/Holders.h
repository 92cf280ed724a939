// The bakery's plain holders: tables, the entrance areas, the kitchen wall shelves, the
// scale's weighing plate, the window sill and a general drop area. They take props onto their
// tops by one drop rule (drop point, clamp, bottom-centre placement) and let the rest fall.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::bakery {

// Falls in front of a holder: the node's bottom at the holder's bottom raised by `disy`.
void fallInFront(LifeNode* holder, LifeNode* node, float disy = 0);
// Falls straight down to the node's own floor point.
void fallDown(LifeNode* node);

class S_desk_long : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_desk_long";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // The target on the desk's left end for a prop dropped at `pos` (w, h its box), or none.
  std::optional<Point> judgeDynamicNode(Point pos, float w, float h) const;
};

class S_desk_short : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_desk_short";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_desk_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_desk_normal";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  std::optional<size_t> getPutPoint(Point pos) const;
  std::vector<Polygon> _polyTbl;
};

class S_desk_normal1 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_desk_normal1";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_shelf_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_shelf_normal";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_window_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_window_normal";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_normal";
  void ctor(const Value& params) override;
  void loadOther() override;
  // Tag 1 drops every node beside the area; other tags refuse.
  bool staticJudgeNode(LifeNode* node) override;
};

// What the weighing plate asks of the scale that holds it.
class TrayScale {
 public:
  virtual ~TrayScale() = default;
  virtual void pressUp() = 0;
};

class S_tray : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_tray";
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override {}
};

}  // namespace town::bakery
