// The dough item of the bakery's production line (`D_dough`): batter or dough in one of six
// batter colours (its tag), pressed into one of five shapes, baked, and stamped with one of six
// patterns. Every change is kept in its own entry key, so a rebuilt dough looks as it did.
//
// Entry keys: `tag` colour 1 to 6, `isCookie` the batter kind, `status` its state number,
// `shape` 0 (none) or 1 to 5, `isRipe` baked, `icon` 0 (none) or 1 to 6.
// Pictures: batter "bakery/dynamic/dough/paste/<colour>.png", dough
// "bakery/dynamic/dough/<colour>.png", a shape "bakery/dynamic/dough/shape<n>/<colour>.png";
// a baked look adds "_2" to the picture; a pattern lies on top,
// "bakery/dynamic/dough/icon/<pattern>.png".
#pragma once

#include "host/props/generic_prop.h"

namespace town {

// The six batter colours (1 plain batter); other numbers give colour 1.
Color4B batterColor(int index);

class DoughProp : public GenericProp {
 public:
  static constexpr int kShapes = 5;
  static constexpr int kPatterns = 6;

  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;

  // The colour number `colour` (saved as `tag`). `keepLook` true keeps shape and pattern (a
  // dough that is no longer batter, or carries something); false shows plain batter again.
  void setColorWithTag(int colour, bool keepLook = false);
  // Poured back into a bowl: plain batter again (shape and pattern gone).
  void changeToPaste();
  // The mould shape 1 to 5 (others ignored).
  void changeShapeStatus(int shape);
  // The stamp pattern 1 to 6 (others ignored).
  void loadIcon(int pattern);
  // Baked look on or off (saved as `isRipe`).
  void ripening(bool flag) override;

  // The picture of the present state.
  std::string statePicture() const;

  bool _isCookie = false;
  Color4B _color;
  int _shape = 0;
  int _icon = 0;

 private:
  void refresh();
  Handle<Sprite> pattern_;
};

}  // namespace town
