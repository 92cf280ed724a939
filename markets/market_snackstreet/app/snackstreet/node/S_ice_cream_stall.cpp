/*
 * Fills in the drop rule that SellerStall applies and adds one picture, leaving the judging to the
 * base class.
 */
#include "app/snackstreet/node/S_ice_cream_stall.h"

#include "host/package.h"

namespace town::snackstreet {

void S_ice_cream_stall::ctor(const Value& params) {
  SellerStall::ctor(params);
  _categoryName = "s_ice_cream_stall";
  _imgName = "snackstreet/static/ice_cream/1.png";
  SellerStallRule& r = _rule;
  r.fullBox = false;
  r.maxW = 260;
  r.minX = 200;
  // Counted from the right edge because of the flag below: on a stall 600 wide the band would end
  // at 490. maxH stays 0, so height is not limited.
  r.maxX = 110;
  r.maxXFromRight = true;
  r.minY = 80;
  r.maxY = 160;
  r.clampLeft = 270;
  r.clampRight = 480;
  r.yLo = 112;
  r.yHi = 125;
  r.roleMinX = 320;
  r.roleMaxX = 420;
  r.sellerX = 370;
  r.sellerYSmall = 155;
  r.sellerYOther = 105;
  r.sellerYBaby = 165;
  r.sellerZ = -999;
}

void S_ice_cream_stall::loadOther() {
  addPicture(this, "snackstreet/static/ice_cream/2.png", {369, getContentSize().height / 2}, -999);
}

TOWN_PACKAGE_CLASS("snackstreet", S_ice_cream_stall::kModule, S_ice_cream_stall);

}  // namespace town::snackstreet
