// The living and dining tables: props released over a table are put on its top, into a band
// (the first screen's table) or fitted into the top's polygon; characters are set down in front
// or on the dining room's fixed line. No table refuses a release. A prop set on a top stands in
// front of the lamps and televisions standing there.
#pragma once

#include <utility>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// A table whose top is a polygon.
class S_polyTable : public StaticNode {
 public:
  // A table answers drops only: a tap over it reaches what stands behind it (the storeroom).
  bool hasTapHandlers() const override { return false; }
  std::pair<bool, Point> judgeInside(LifeNode* node, Point pos) const;
  Point dirOffset(int dir, Point centre, Point left, Point right) const;
  void loadOther() override {}
  Polygon _polyTb;

 protected:
  // Places a prop on the top with its bottom centre at `at`.
  void putOnTop(LifeNode* node, Point at);
  void readPicture(const Value& params, const char* def);
};

class S_desk1 : public StaticNode {
 public:
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFixPos(LifeNode* node, float disy = 90);
};

class S_desk6 : public S_polyTable {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFixPos(LifeNode* node, float disy = 230);
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

class S_desk7 : public S_polyTable {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_desk8 : public S_polyTable {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

}  // namespace town::zvhome
