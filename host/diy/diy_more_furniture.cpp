/*
 * Sets up the shared DIY pieces by running the base `ctor` and then changing what it left: what
 * the piece holds and whether it takes touches or drops. The base must run first, since it could
 * otherwise overwrite these settings. The registration function ties the catalogue names to six of
 * the classes.
 */
#include "host/diy/diy_more_furniture.h"

#include "engine/action.h"
#include "host/package.h"

namespace town {

void S_plainFurniture::ctor(const Value& params) {
  BaseFurniture::ctor(params);
  _categoryName = "s_normal";
  _name = params.get("name");
  _ignoreDetect = true;
}

void S_plainFixture::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = defaultPicture_;
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_horse::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.props = false;
  _hold.roles = true;
  _hold.maxRoles = 1;
}

void S_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  _info.read(*this, params);
  // The fallback picture comes from `_info`, so `_info.read` has to come before it.
  if (_imgName.empty()) _imgName = _info.picture(*this);
}

void S_mirror::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _categoryName = "s_mirror";
  _hold.props = false;
}

void S_fishbanner_pole::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.props = false;
}

void S_fishflag::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.props = false;
  _ignoreDetect = true;
  // A flag has no tap of its own: whoever stands behind it answers a finger on it.
  _ignoreTouch = true;
}

void S_fishflag::loadOther() {
  S_hostFurniture::loadOther();
  // The tag varies the swing time so that neighbouring flags fall out of step: tags 0, 1 and 2
  // give 1.6, 1.8 and 2.0 s, and tag 3 is back at 1.6.
  float t = 1.6f + 0.2f * float(_tag % 3);
  runAction(act::repeatForever(act::sequence({act::ease(act::rotateTo(t, 6), "sineInOut"),
                                              act::ease(act::rotateTo(t, -6), "sineInOut")})));
}

void registerDiyMoreFurniture(PackageRegistry& reg) {
  reg.addHost<S_piano>("S_piano");
  reg.addHost<S_horse>("S_horse");
  reg.addHost<S_hanger>("S_hanger");
  reg.addHost<S_mirror>("S_mirror");
  reg.addHost<S_fishbanner_pole>("S_fishbanner_pole");
  reg.addHost<S_fishflag>("S_fishflag");
}

}  // namespace town
