/*
 * Starts a package and its scene from one row of constants. `start` replaces the shared `game`
 * object, writes the defaults and then installs the rules that `placement` copies out of the row.
 * `DiyFamilyScene` holds a reference to its row, not a copy, so the row must outlive the scene.
 */
#include "host/diy/diy_family.h"

#include "host/diy/diy_scene.h"
#include "host/game.h"
#include "host/services/globals.h"
#include "host/services/native.h"

namespace town {

namespace diy::family {

namespace {
DiyFamilyMember row(std::string name, int id, bool stacked, bool trace, std::string global, int limit, int start,
                    bool arrive, bool index) {
  DiyFamilyMember m;
  // `name` is copied here and moved on the next line; in the other order `package` could end up
  // empty.
  m.package = name;
  m.sceneName = std::move(name);
  m.sceneId = id;
  m.stackedFloors = stacked;
  m.traceDepth = trace;
  m.limitZorGlobal = std::move(global);
  m.limitZor = limit;
  m.nowTblIndexStart = start;
  m.storesArriveFloor = arrive;
  m.storesNowIndex = index;
  return m;
}
}  // namespace

const DiyFamilyMember& palace() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for a scene. The depth limit works out to -11100.
  static const DiyFamilyMember m = [] {
    auto r = row("diypalace", 55, false, true, "G_diypalaceLimitZor", -10110 + 10 - 1000, 2, true, true);
    r.reservedHolderIds = {50};  // the stairs
    return r;
  }();
  return m;
}
const DiyFamilyMember& home() {
  static const DiyFamilyMember m = [] {
    auto r = row("diyhome", 39, true, false, "G_diyHomeLimitZor", -10110 + 10, 2, false, true);
    r.reservedHolderIds = {50};  // the stairs
    return r;
  }();
  return m;
}
const DiyFamilyMember& restaurant() {
  static const DiyFamilyMember m = [] {
    auto r = row("diyrestaurant", 50, true, true, "G_diyrestaurantLimitZor", -10110 + 10 - 1000, 2, false, true);
    r.reservedHolderIds = {50};  // the stairs
    return r;
  }();
  return m;
}
const DiyFamilyMember& mushroom() {
  static const DiyFamilyMember m = row("diymushroom", 56, false, false, "", 0, 3, false, false);
  return m;
}

DiyPackageConfig placement(const DiyFamilyMember& m) {
  DiyPackageConfig c;
  c.package = m.package;
  c.sceneId = m.sceneId;
  c.topMargin = 0;
  c.lowestBottom = m.stackedFloors ? stackedLowestBottom : fixedLowestBottom;
  c.traceDepth = m.traceDepth;
  c.nowTblIndexStart = m.nowTblIndexStart;
  c.reservedHolderIds = m.reservedHolderIds;
  return c;
}

void runDefaults(const DiyFamilyMember& m) {
  // The mushroom row has an empty global name and so skips this step.
  if (!m.limitZorGlobal.empty()) globals.set(m.limitZorGlobal, m.limitZor);
  writeDefaults(m.nowTblIndexStart);
}

void start(const DiyFamilyMember& m) {
  game = std::make_shared<qx::GameBase>();
  game->TAG = "game";
  runDefaults(m);
  install(placement(m));
}

}  // namespace diy::family

DiyFamilyScene::DiyFamilyScene(const DiyFamilyMember& m) : member(m) {
  package = m.package;
}

void DiyFamilyScene::ctor(const Value& params) {
  assertParameters(params);
  const Value& p = _params;
  _nowBgPoint = p.get("nowBgPoint").isPoint() ? p.get("nowBgPoint").asPoint() : Point(0, 0);
  // This runs after `assertParameters`, so it overrides whatever floor flag was there before.
  if (!member.storesArriveFloor) _arriveFloor = false;
  // A member that stores the index still falls back to 1 when the entry's `nowIndex` is no number;
  // the mushroom house gets 1 in any case.
  if (!member.storesNowIndex || !p.get("nowIndex").isNumber()) _nowIndex = 1;
  // Cleared first, so a second `ctor` without a `sceneId` does not keep the earlier one.
  _sceneIdParam.reset();
  if (p.get("sceneId").isNumber()) _sceneIdParam = p.get("sceneId").asInt();
  _fromDiyFurni = p.get("fromDiyFurni");
}

void DiyFamilyScene::beginPage() { NV.sceneActivating(kDiyActivityLabel); }

}  // namespace town
