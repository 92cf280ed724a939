// The CT film `D_ct_film`: a printed scan (tag 1 or 2 picks the picture) that shows its lit look
// while it hangs on a light box whose light is on (a holder of category "s_ct_view", status 1).
#pragma once

#include "host/props/generic_prop.h"

namespace town {

class D_ct_film : public GenericProp {
 public:
  void loadOther() override;
  LifeNode* placeNode(Node* parent, const PlaceParams& params = {}) override;
  void placeFloor(std::optional<Point> point = std::nullopt) override;
  // Lit look on a lit light box, the plain look anywhere else.
  void cheackCtImage();
  bool isLit() const { return _lit; }

 private:
  bool _lit = false;
};

}  // namespace town
