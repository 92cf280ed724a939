// The villa's own plain node classes: surfaces, partitions and the pool.
#pragma once

#include "host/diy/base_furniture.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town::diyvilla {

// A floor or wall surface: the host's DIY surface.
class S_texture : public S_base_texture {
 public:
  // Floors show designs 37 to 42, walls 31 to 34.
  std::pair<int, int> patternRange() const override { return isWall() ? std::pair{31, 34} : std::pair{37, 42}; }
};

// A partition (`rect`, `filterFloor`, `isDiyroom`), and the base of the villa's doors: it keeps
// the entry's `contentSize`.
class S_column : public town::S_column {
 public:
  void ctor(const Value& params) override {
    town::S_column::ctor(params);
    Size cs = params.get("contentSize").asSize(Size());
    if (cs.width > 0 && cs.height > 0) _contentSize = cs;
  }
};

// The floor-2 pool: a picture drawn at its entry's depth that takes nothing.
class S_pool : public StaticNode {
 public:
  void ctor(const Value& params) override {
    StaticNode::ctor(params);
    _categoryName = "s_pool";
    if (_imgName.empty()) _imgName = "diyvilla/static/pool/1.png";
    _ignoreTouch = true;
    _ignoreDetect = true;
  }
  bool staticJudgeNode(LifeNode*) override { return false; }
};

}  // namespace town::diyvilla
