/*
 * Gives a compartment its size and landing height from its tag, then judges releases against them.
 * A known compartment refuses what does not fit by returning false, while an unknown tag still
 * takes the node and sets it on the floor in front.
 */
#include "app/supermarket/node/S_empty_shelf.h"

#include "host/services/log.h"
#include "host/tools/tool.h"

namespace town::supermarket {

std::optional<S_empty_shelf::Board> S_empty_shelf::boardOf(int tag) {
  switch (tag) {
    case 1: return Board{{60, 57}, 10};
    case 2: case 3: return Board{{230, 84}, 10};
    case 4: return Board{{135, 88}, 10};
    case 5: case 6: return Board{{122, 72}, 20};
    default: return std::nullopt;
  }
}

void S_empty_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_empty_shelf";
  _tag = params.get("tag").asInt(1);
}

void S_empty_shelf::loadOther() {
  std::optional<Board> b = boardOf(_tag);
  _known = b.has_value();
  if (!b) {
    release_print("S_empty_shelf: no compartment ", _tag, "; it takes nothing");
    setContentSize(Size());
    return;
  }
  setContentSize(b->size);
  _maxY = b->maxY;
}

bool S_empty_shelf::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (!_known) {
    placeFloorFor(node, 0, false);
    return true;
  }
  Release r = releaseOf(node, this);
  Size cs = getContentSize();
  if (node->_myType != "DynamicNode" || r.w > 2 * cs.width || r.h > cs.height || !(r.pos.y > -10))
    return false;
  // Keeps the foot 10 beyond half the prop's width from the left and 5 beyond it from the right:
  // in the 60 wide board of tag 1, a prop 20 wide lands at x 20 to 45 and y 0 to 10.
  Tool.limitNodePos(r.pos, r.w / 2 + 10, cs.width - r.w / 2 - 5, 0.f, _maxY);
  placeAtFoot(this, node, r.pos);
  return true;
}

void S_empty_shelf::placeFloorFor(LifeNode* node, float disy, bool behind) {
  // Measured from the whole desk, so that the node lands in front of it.
  if (LifeNode* desk = holder()) return desk->placeFloorFor(node, disy, behind);
  StaticNode::placeFloorFor(node, disy, behind);
}

}  // namespace town::supermarket
