// DIY furniture (`app.common.node.BaseFurniture`) and the floor and wall surfaces of DIY places
// (`app.common.diyroom_nodes.node.S_base_texture`).
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town {

// A piece of DIY furniture: `_typeName` "Furniture"; `isFlip` stands it mirrored, and what is
// put into it is saved in its unmirrored frame. Picture: the entry's `imgName`, else
// "diyroom/static/<category>/<tag>.png".
class BaseFurniture : public StaticNode {
 public:
  BaseFurniture() { _typeName = "Furniture"; }
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // Mirrors the piece and records it in its entry.
  virtual void setFlip(bool flip);
};

// A surface laid out from its entry: `name` ("ground" or "wall"), `contentSize`, `nowId` (the
// pattern shown) and `info` {`contentInfo` tiles left to right ({`id`, `offset` or `pos`,
// `isFlipX`, `z`}), `dis`, `ignorePolyInfo`}. Tile pictures:
// "diyroom/texture/<name>/<nowId>/<id>.png". A surface takes no drops.
class S_base_texture : public StaticNode {
 public:
  static constexpr int kPatterns = 6;
  // The patterns a tap steps through (first, last); 1 to 6 unless a place has its own.
  virtual std::pair<int, int> patternRange() const { return {1, kPatterns}; }
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The next pattern (after the last comes the first), shown and saved.
  void stepPattern();
  void setPattern(int id);
  std::string tilePicture(int tileId) const;
  bool isWall() const { return _surfaceName == "wall"; }
  // Inside the surface's box and outside the parts it ignores (`ignorePolyInfo`).
  bool coversWorldPoint(const Point& world) const;

  std::string _surfaceName;
  int _nowId = 1;
  Value _info;
  std::vector<Handle<Node>> _tiles;

 private:
  void layTiles();
};

}  // namespace town
