// Furniture of the cottage whose working is the place's own: the sofa, the two tables, the
// lamps, the bedside cabinet and the wardrobe's hangers. The holders among them keep props on
// a band above their top; characters are taken by none of them.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_base_lamp.h"

namespace town::christmashouse {

// A holder whose props stand on a band of its top: x within its width (inset by `inset`), y
// from `top` to `top + band` (holder space), drawn at `zBase` - y. A prop released above
// `top - reach` is put there; anything else is not its own.
class TopHolder : public StaticNode {
 public:
  bool staticJudgeNode(LifeNode* node) override;
  float _top = 0;
  float _band = 20;
  float _reach = 20;
  float _inset = 0;
  int _zBase = 1000;
};

class S_sofa : public TopHolder {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_sofa";
  void ctor(const Value& params) override;
};

class S_table : public TopHolder {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_table";
  void ctor(const Value& params) override;
};

// What wraps props on the wrapping table (the packing paper registers itself there).
class PackingSheets {
 public:
  virtual ~PackingSheets() = default;
  // Whether the released prop lies over the sheets.
  virtual bool isOverSheets(LifeNode* node) = 0;
  // Wraps the prop; false when it was not wrapped.
  virtual bool packing(LifeNode* node) = 0;
};

class S_table2 : public TopHolder {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_table2";
  void ctor(const Value& params) override;
  // A prop over the sheets goes to the packing paper; other props onto the top.
  bool staticJudgeNode(LifeNode* node) override;
  Handle<LifeNode> _packingPaper;
};

class S_bed_cabinet : public TopHolder {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_bed_cabinet";
  void ctor(const Value& params) override;
};

// Tag 1 the string of lights at the top of the strip, tag 2 the bedside lamp; a tap switches
// it, saved as `status` (1 on, 2 off).
class S_lamp : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_lamp";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  std::string lampPicture() const override;
  std::string lightPicture() const override;
  // The lamp answers over what it shows: its own picture and, while lit, its light.
  Rect getTouchBox() override;
};

class S_hanger : public S_baseHanger {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_hanger";
  void ctor(const Value& params) override;
};

}  // namespace town::christmashouse
