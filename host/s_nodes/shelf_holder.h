// Holders that things hang from. A hanging holder (a fireplace hook, a stocking pegboard) holds
// what it takes hanging; a hook holder (`ShelfHolder`) also hangs a prop that hangs (its entry
// names a `shelfAngle`) released over it, asked first, before the ordinary drop rules.
#pragma once

namespace town {

class LifeNode;

class HangingHolder {
 public:
  virtual ~HangingHolder() = default;
  // Whether `held`, one of its children, hangs from it (everything it holds, by default).
  virtual bool holdsHanging(const LifeNode* held) const;
};

class ShelfHolder : public HangingHolder {
 public:
  // Hangs the prop on a hook; false when it was not hung (the ordinary drop rules follow).
  virtual bool placeNodeToShelf(LifeNode* node) = 0;
  // A hook holder may hold other things lying on it; only the props that hang hang from it.
  bool holdsHanging(const LifeNode* held) const override;
};

// Whether a node hangs from a hanging holder, its parent. What hangs never holds anything
// itself: a prop released over it falls past it.
bool hangsFromHolder(const LifeNode* node);

}  // namespace town
