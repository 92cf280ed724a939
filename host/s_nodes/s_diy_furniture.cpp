/*
 * Sets how many characters each piece may hold, after the base ctor has run, so these limits stand
 * over whatever it put in `_hold`.
 */
#include "host/s_nodes/s_diy_furniture.h"

namespace town {

void S_kid_bed_ladder::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.roles = true;
  _hold.maxRoles = 1;
}

void S_kid_bed_oceanUnder::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.roles = true;
  _hold.maxRoles = 2;
}

void S_tent::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.roles = true;
  _hold.maxRoles = 2;
}

void S_tv::ctor(const Value& params) {
  S_decoration::ctor(params);
  _onWall = params.get("onWall").truthy();
}

}  // namespace town
