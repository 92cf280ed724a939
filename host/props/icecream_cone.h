// Ice-cream cones: a cone shows a scoop of a flavour once filled, and cones stack into one
// another. The filled state lives in the cone's entry (`showIceCream`, `iceIndex`) and the cone
// shows its scoop again when it is built from it.
#pragma once

#include <optional>

#include "host/props/generic_prop.h"

namespace town {

class PackageRegistry;

class D_icecreamCone : public GenericProp {
 public:
  // Reads `posIndex`, `showIceCream`, `iceIndex` and `isBase`.
  void ctor(const Value& params) override;
  // A cone saved as filled shows its scoop again.
  void loadOther() override;

  // Shows the scoop of flavour `index`: the picture `index` + "_1.png" in the cone's own
  // picture folder, sitting in the cone's mouth.
  void showIceCream(int index);
  // The top of the stack this cone carries (the cone itself when it carries none).
  D_icecreamCone* returnIceCream();
  // Stacks `node` into this cone, a little higher and behind it, as the layout stacks them.
  // False when `node` is no cone, is this cone or carries it, or when this cone is filled or
  // already carries a cone.
  bool d_icecreamCone(LifeNode* node);
  // The cone this one carries, or null.
  D_icecreamCone* stackedCone() const;

  // The cup place of a machine the cone was put in (0: none); absent until it is set.
  std::optional<int> _posIndex;
  bool _putIceCream = false;
  bool _showIceCream = false;
  int _iceIndex = 1;
  bool _isBase = false;
  Handle<Sprite> _iceCream;

  // Where a stacked cone sits in the one below it.
  static constexpr float kStackX = 15, kStackY = 25;
};

void registerIceCreamCone(PackageRegistry& reg);

}  // namespace town
