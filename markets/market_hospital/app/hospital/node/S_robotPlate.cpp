#include "app/hospital/node/S_robotPlate.h"

namespace town::hospital {

const RobotPlateValues& S_robotPlate::values() const {
  static const RobotPlateValues v = [] {
    RobotPlateValues r;
    r.picture = "hospital/dynamic/robot/3.png";
    r.front = "hospital/dynamic/robot/3_2.png";
    r.frontPos = Point(68.9f, 11.6f);
    r.widthMargin = 40;
    r.maxHeight = kMaxHeight;
    r.maxChildren = kMaxChildren;
    r.minY = 3;
    r.maxY = 10;
    r.refusedFall = true;
    return r;
  }();
  return v;
}

}  // namespace town::hospital
