// Holders with hooks that hanging props are hung on: a prop that hangs (its entry names a
// `shelfAngle`) released over such a holder asks it first, before the ordinary drop rules.
#pragma once

namespace town {

class LifeNode;

class ShelfHolder {
 public:
  virtual ~ShelfHolder() = default;
  // Hangs the prop on a hook; false when it was not hung (the ordinary drop rules follow).
  virtual bool placeNodeToShelf(LifeNode* node) = 0;
};

}  // namespace town
