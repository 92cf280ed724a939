/*
 * Supplies the numbers by which SellerStall judges drops and adds the pictures that stand behind
 * and in front of the seller.
 */
#include "app/snackstreet/node/S_hamburger_stall.h"

#include "host/package.h"

namespace town::snackstreet {

void S_hamburger_stall::ctor(const Value& params) {
  SellerStall::ctor(params);
  _categoryName = "s_hamburger_stall";
  _imgName = "snackstreet/static/hamburger/1.png";
  SellerStallRule& r = _rule;
  // A box 60 wide lands with its bottom centre at x 320 to 450, half its width inside each clamp.
  // Boxes stay under 100 wide, so the lower limit never passes the upper one. roleMinY keeps its
  // default of 20.
  r.fullBox = true;
  r.maxW = 100;
  r.maxH = 200;
  r.minX = 290;
  r.maxX = 510;
  r.minY = 90;
  r.maxY = 180;
  r.clampLeft = 290;
  r.clampRight = 480;
  r.yLo = 125;
  r.yHi = 135;
  r.roleMinX = 290;
  r.roleMaxX = 460;
  r.sellerX = 380;
  r.sellerYSmall = 130;
  r.sellerYOther = 80;
  r.sellerYBaby = 140;
  r.sellerZ = -1;
}

void S_hamburger_stall::loadOther() {
  Size s = getContentSize();
  addPicture(this, "snackstreet/static/hamburger/2.png", {387.7f, 260}, -9999);
  addPicture(this, "snackstreet/static/hamburger/3.png", {319.4f, 139.2f});
  addPicture(this, "snackstreet/static/hamburger/4.png", {s.width / 2, s.height / 2}, 999);
  addPicture(this, "snackstreet/static/hamburger/mask.png", {341.4f, 51.6f}, -1);
}

TOWN_PACKAGE_CLASS("snackstreet", S_hamburger_stall::kModule, S_hamburger_stall);

}  // namespace town::snackstreet
