// The holders that props are put down on: the invisible cabinet compartments and desk tops
// (landing polygons), the bathroom shelf boards, the make-up shelf and its storage box, the
// paint-bucket desk, the photo walls and the lounge table. They take props only.
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::dormitory {

// A holder that judges by one rule: where a released prop lands, or nothing.
class DormHolder : public StaticNode {
 public:
  struct Landing {
    Point pos;
    std::optional<int> z;
  };
  bool staticJudgeNode(LifeNode* node) override;
  virtual std::optional<Landing> land(LifeNode* node) = 0;
  // Runs once the prop is placed.
  virtual void placed(LifeNode* node) { (void)node; }

 protected:
  // The released node's box: its interactive box, or its world bounding box.
  bool useInteractiveBox_ = true;
  Rect box_;
  Point p_;  // the box's bottom centre in this holder's space
};

class S_blank_shelf : public DormHolder {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  std::optional<Landing> land(LifeNode* node) override;
  Polygon _poly;
};

class S_shelf : public DormHolder {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  std::optional<Landing> land(LifeNode* node) override;
  float _bandTop = 10;
};

class S_cosmetics_shelf : public DormHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // The starting props take their depth from their height.
  void initData() override;
  std::optional<Landing> land(LifeNode* node) override;
  static int depthFor(float y) { return y > 60 ? int(2000 - y) : int(y); }
};

class S_storage_box : public DormHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  std::optional<Landing> land(LifeNode* node) override;
};

class S_paint_bucket_desk : public DormHolder {
 public:
  void ctor(const Value& params) override;
  std::optional<Landing> land(LifeNode* node) override;
};

class S_photo_wall : public DormHolder {
 public:
  void ctor(const Value& params) override;
  std::optional<Landing> land(LifeNode* node) override;
  // A new random tilt.
  void placed(LifeNode* node) override;
  // Lifted off the wall: straightened.
  void nodeTouchBegan(LifeNode* node) override;
};

class S_table : public DormHolder {
 public:
  void ctor(const Value& params) override;
  std::optional<Landing> land(LifeNode* node) override;
};

}  // namespace town::dormitory
