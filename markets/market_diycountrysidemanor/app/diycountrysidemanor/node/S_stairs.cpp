#include "app/diycountrysidemanor/node/S_stairs.h"

#include "game_init.h"

namespace town::diycountrysidemanor {

const std::vector<Point>& S_stairs::route1() {
  static const std::vector<Point> p = {{140, 36.4f}, {140.9f, 96.5f}, {152.5f, 141.0f}, {166.0f, 178.6f}, {180.4f, 243.7f}};
  return p;
}

const std::vector<Point>& S_stairs::route2() {
  static const std::vector<Point> p = {{193.6f, 138.4f}, {170.5f, 121.2f}, {166.3f, 91.3f}, {162.2f, 58.6f}, {162.5f, 14.6f}};
  return p;
}

void S_stairs::ctor(const Value& params) {
  HoppingStairsValues& v = values;
  v.size = Size(280, 535);
  v.looks = {{1, {"diycountrysidemanor/static/stair/1.png", Point(140, 0), Point(0.5f, 0)}},
             {2, {"diycountrysidemanor/static/stair/2.png", Point(140, 0), Point(0.5f, 0)}}};
  v.holderId = kStairsHolderId;
  v.startPoints = {{1, Point(140, 36.4f)}, {2, Point(154.5f, 5)}};
  v.routes = {{1, route1()}, {2, route2()}};
  v.sceneId = kSceneId;
  // Going up: the floor-2 start point moved by (20, 100); going down: the floor-1 start point.
  v.arrivalPoints = {{2, Point(174.5f, 105)}, {1, Point(140, 36.4f)}};
  v.showDelay = {{1, 0.5f}, {2, 0.2f}};
  // After its hops an arrived character falls to its own floor point.
  v.landShift.clear();
  HoppingStairs::ctor(params);
  // Only tags 1 and 2 are stairs: any other tag has no size and no picture.
  if (_tag != 1 && _tag != 2) values.size = Size(0, 0);
}

}  // namespace town::diycountrysidemanor
