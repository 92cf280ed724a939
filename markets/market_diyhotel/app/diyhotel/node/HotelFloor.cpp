/*
 * Places the hotel floors' pictures against a depth base read from the current layer at
 * construction; if that layer is not a multistorey one, the default base stays.
 */
#include "app/diyhotel/node/HotelFloor.h"

#include "app/diyhotel/layer/MainLayer.h"
#include "host/life_tool.h"

namespace town::diyhotel {

void HotelFloor::ctor(const Value& params) {
  FloorBackdrop::ctor(params);
  if (auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer())) _limitZ = l->_limitZor;
}

MainLayer* HotelFloor::layer() const { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

Sprite* HotelFloor::pic(const std::string& path, Point at, int dz, bool absolute, Point anchor, Node* parent) {
  return addPicture(path, at, absolute ? dz : _limitZ + dz, anchor, parent);
}

}  // namespace town::diyhotel
