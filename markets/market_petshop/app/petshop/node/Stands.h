// The shop's two display stands, whose log tops keep props where they are let go, and the
// plant pots, which hop when touched.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "app/petshop/node/PetshopFloor.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::petshop {

class S_exhibition_stand1 : public StaticNode, public FloorShade {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_exhibition_stand1";
  // How far below its foot what misses its log tops comes to rest, in front of it.
  static constexpr float kInFront = 15;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The stand covers the doorway's floor line behind it: what would rest behind it rests
  // kInFront in front of its foot.
  std::optional<Point> restClearOf(LifeNode* node, Point at, Size size) override;
  std::optional<int> getPutPoint(Point p) const;
  std::vector<Polygon> _polyTbl;
};

class S_exhibition_stand2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_exhibition_stand2";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override { _ignoreTouch = true; }
  bool staticJudgeNode(LifeNode* node) override;
  std::optional<int> getPutPoint(Point p) const;
  std::vector<Polygon> _polyTbl;
};

class S_plantPot : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_plantPot";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  Handle<Sprite> _show, _shadow;
};

}  // namespace town::petshop
