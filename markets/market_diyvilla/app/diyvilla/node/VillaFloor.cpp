/*
 * Gives the floor backdrops their shared helpers: access to the main layer and strip, placing a
 * picture, and the elevator shaft.
 */
#include "app/diyvilla/node/VillaFloor.h"

#include "app/diyvilla/layer/MainLayer.h"
#include "host/life_tool.h"

namespace town::diyvilla {

void VillaFloor::ctor(const Value& params) {
  FloorBackdrop::ctor(params);
  // On another kind of layer _limitZ keeps its default of -11100.
  if (auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer())) _limitZ = l->_limitZor;
}

MainLayer* VillaFloor::layer() const { return dynamic_cast<MainLayer*>(LifeTool.layer()); }
Node* VillaFloor::strip() const { return LifeTool.strip(); }

Sprite* VillaFloor::pic(const std::string& path, Point at, int z, Point anchor) {
  return addPicture(path, at, z, anchor);
}

void VillaFloor::elevatorShaft(int sign) {
  pic("diyvilla/background/elevatorback.png", {3564.2f, 268.2f}, -9999, {0.5f, 0});
  pic("diyvilla/background/elevatorfront.png", {3713.1f, 295.6f}, -8998, {1, 0});
  // The number is a child of the top piece, so its point is in that picture's coordinates; without
  // the top there is no sign.
  if (Sprite* top = pic("diyvilla/background/elevatortop.png", {3566.4f, 742.6f}, -8997, {0.5f, 1})) {
    auto num = Sprite::create("diyvilla/background/num" + std::to_string(sign) + ".png");
    num->p(161.6f, 67.5f)->to(top);
  }
  pic("diyvilla/background/elevatorlight.png", {3571.8f, 430.5f}, -9999, {0.5f, 0});
  pic("diyvilla/background/2/screen3/wall1.png", {3533.0f, 524.3f}, _limitZ - 30);
  // Picture folders go by floor, one above the sign: sign 2 uses folder 3. Sign 1 gets no window.
  if (sign == 2) pic("diyvilla/background/3/window.png", {3564.8f, 416.1f}, -9999, {0.5f, 0});
  if (sign == 3) pic("diyvilla/background/4/elewin.png", {3568.3f, 332.5f}, -9999, {0.5f, 0});
}

}  // namespace town::diyvilla
