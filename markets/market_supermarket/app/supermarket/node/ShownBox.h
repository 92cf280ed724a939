// A fixture whose pictures reach past its box answers touches over what it shows: its box
// widened by each visible picture given.
#pragma once
#include <initializer_list>

#include "engine/node.h"

namespace town::supermarket {

inline Rect withShown(Rect box, std::initializer_list<Node*> pictures) {
  for (Node* p : pictures)
    if (p && p->isVisibleCascade()) box = box.unionWith(p->getBoundingBoxWorld());
  return box;
}

}  // namespace town::supermarket
