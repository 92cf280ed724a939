// A stall with a counter for small props and one place behind it for a seller: the drop rule
// the ice-cream and hamburger stalls share, each with its own numbers.
#pragma once

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

struct SellerStallRule {
  bool fullBox = false;       // judge by the box with what the item carries
  float maxW = 0;             // counter: box narrower than this
  float maxH = 0;             // and lower than this (0: any height)
  float minX = 0, maxX = 0;   // drop point band, exclusive
  bool maxXFromRight = false; // maxX counts from the stall's right edge
  float minY = 0, maxY = 0;
  float clampLeft = 0;        // x clamped into [w/2 + clampLeft, clampRight - w/2]
  float clampRight = 0;
  float yLo = 0, yHi = 0;     // y clamped into [yLo, yHi]
  float roleMinY = 20;        // seller: drop point above this
  float roleMinX = 0, roleMaxX = 0;
  float sellerX = 0;
  float sellerYSmall = 0, sellerYOther = 0, sellerYBaby = 0;
  int sellerZ = 0;
};

class SellerStall : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  bool isFitter(const std::string& categoryName) const { return isSmallKind(categoryName); }
  bool isExistenceRole() const { return hasRoleChild(this); }
  // Where a character of that kind stands behind the counter (bottom centre).
  Point sellerPlace(const std::string& kind) const;

  SellerStallRule _rule;
};

}  // namespace town::snackstreet
