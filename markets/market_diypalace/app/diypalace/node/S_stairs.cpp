#include "app/diypalace/node/S_stairs.h"

namespace town::diypalace {

const std::vector<Point>& S_stairs::path() {
  static const std::vector<Point> p = {{8.6f, -5.8f},    {156.1f, 61.0f},  {182.3f, 170.2f}, {70.0f, 274.5f},
                                       {125.9f, 367.5f}, {164.2f, 475.5f}, {160.5f, 539.6f}};
  return p;
}

void S_stairs::ctor(const Value& params) {
  HoppingStairsValues& v = values;
  v.size = Size(255, 535);
  // The picture hangs from the node's top centre.
  v.looks = {{0, {"diypalace/static/stair/1.png", Point(127.5f, 535), Point(0.5f, 1)}}};
  v.holderId = 50;
  v.startPoints = {{1, Point(8.6f, -5.8f)}, {2, Point(160.5f, 589.6f)}};
  v.routes = {{1, path()}, {2, path()}};
  v.topLanding = HoppingStairsValues::TopLanding{};
  v.arrivalPoints = {{2, Point(160.5f - 160, 589.6f + 700)}, {1, Point(8.6f - 150, -5.8f + 100)}};
  v.showDelay = {{1, 0.5f}, {2, 0.5f}};
  v.landShift = {{2, Point(0, 20)}, {1, Point(0, -50)}};
  v.landJitterX = 30;
  // A character found on the upper stairs is set on the floor at the top of the path.
  v.settlePointByTag = {{2, path().back()}};
  HoppingStairs::ctor(params);
}

}  // namespace town::diypalace
