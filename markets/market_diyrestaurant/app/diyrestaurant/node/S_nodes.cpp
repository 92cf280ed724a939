/*
 * Gives the host's walking stairs their numbers and turns partition columns with a `contentSize`
 * into picture pieces stretched to that extent.
 */
#include "app/diyrestaurant/node/S_nodes.h"

namespace town::diyrestaurant {

WalkingStairsValues stairsValues() {
  WalkingStairsValues v;
  const std::string f = "diyrestaurant/static/stair/";
  v.pictures = {{f + "1.png", {171.5f, 650}, {0.5f, 1}, 0},
                {f + "2.png", {279.9f, 90.3f}, {0.5f, 0.5f}, 999},
                {f + "3.png", {171.7f, 649.6f}, {0.5f, 1}, 500},
                {f + "4.png", {172.2f, 651.7f}, {0.5f, 1}, 999}};
  v.startUp = {120, 0};
  v.startDown = {195, 520};
  v.hops = {{30, 30},   {30, 30},   {40, 40},   {25, 40}, {-40, 40}, {-45, 40},
            {-45, 45}, {-30, 50}, {15, 60}, {30, 60}, {30, 60},  {20, 60}};
  v.landUpY = 20;
  v.landDownY = -50;
  v.thingFall = false;
  v.haloPositions = {{200, 325}, {172, 595}};
  return v;
}

void S_column::ctor(const Value& params) {
  town::S_column::ctor(params);
  _isCover = params.get("contentSize").isTable() || params.get("contentSize").isPoint();
  // A covering piece is placed by its lower left corner; the base ctor has already run, so this
  // anchor stands.
  if (_isCover) _anchor = Point(0, 0);
}

void S_column::loadDisplay() {
  if (!_isCover) return;
  display("diyrestaurant/static/column/" + std::to_string(_tag) + ".png");
  if (_contentSize.width > 0) {
    // The scale is extent over picture size: 300 over a picture 150 wide gives 2; a picture
    // without size is left unscaled.
    Size own = getContentSize();
    if (own.width > 0 && own.height > 0) setScale(_contentSize.width / own.width, _contentSize.height / own.height);
  }
}

}  // namespace town::diyrestaurant
