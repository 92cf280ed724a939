/*
 * Compares, at each move of a touch, the soils under the pour point with those of the move before.
 * A soil that has just come under the point gets one `reachSoil` call; `leaveSoils` runs when the
 * last soil is left or the touch ends over one.
 */
#include "host/props/planting_props.h"

#include <algorithm>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"

namespace town {

namespace {
constexpr int kPourTag = 7401;
}

Point PlantingProp::pourPoint() {
  // The anchor point (the bottom centre by default): it stays put while the prop tips.
  Node* p = getParent();
  return p ? p->convertToWorldSpace(getPosition()) : getPosition();
}

std::vector<PlantingSoil*> PlantingProp::soilsUnder() {
  std::vector<PlantingSoil*> out;
  Point p = pourPoint();
  // The small square just gathers candidates; the test of `plantingArea` against the exact point
  // decides.
  Rect probe(p - Point(1, 1), Size(2, 2));
  std::vector<LifeNode*> near = LifeTool.getNodesByRect(probe, {"StaticNode"});
  std::vector<LifeNode*> soils;
  for (LifeNode* n : near) {
    auto* s = dynamic_cast<PlantingSoil*>(n);
    if (s && !isNodeGone(n) && s->plantingArea().containsPoint(p)) soils.push_back(n);
  }
  LifeTool.sortByPriority(soils);
  for (LifeNode* n : soils) out.push_back(dynamic_cast<PlantingSoil*>(n));
  return out;
}

void PlantingProp::onTouchBegan2(float x, float y, const Touches& t) {
  GenericProp::onTouchBegan2(x, y, t);
  over_.clear();
}

void PlantingProp::onTouchMoved2(float x, float y, const Touches& t) {
  GenericProp::onTouchMoved2(x, y, t);
  if (!_isTouch) return;
  std::vector<PlantingSoil*> now = soilsUnder();
  std::vector<Node*> nodes;
  for (PlantingSoil* s : now) {
    auto* n = dynamic_cast<Node*>(s);
    nodes.push_back(n);
    // `over_` holds bare pointers that are compared here and not followed, so a soil removed since
    // the last move does no harm.
    bool wasOver = std::find(over_.begin(), over_.end(), n) != over_.end();
    if (!wasOver) reachSoil(s);
    if (isNodeGone(this)) return;
  }
  if (nodes.empty() && !over_.empty()) leaveSoils();
  over_ = std::move(nodes);
}

void PlantingProp::onTouchEnded2(float x, float y, const Touches& t) {
  // Runs before the base class handles the release, so a tipped can is already turning back when
  // it is dropped.
  if (!over_.empty()) leaveSoils();
  over_.clear();
  GenericProp::onTouchEnded2(x, y, t);
}

void SeedBag::reachSoil(PlantingSoil* soil) {
  if (soil) soil->seed(_tag);
}

void WateringCan::reachSoil(PlantingSoil* soil) {
  if (!soil) return;
  // Tipped to pour while over a soil.
  stopActionByTag(kPourTag);
  runAction(act::rotateTo(0.15, kPourAngle), kPourTag);
  soil->water();
}

void WateringCan::leaveSoils() {
  // Tipping and righting share one tag, so one replaces the other and they don't pull on the
  // rotation together.
  stopActionByTag(kPourTag);
  runAction(act::rotateTo(0.15, _angle), kPourTag);
}

void registerPlantingProps(PackageRegistry& reg) {
  reg.addHost<SeedBag>("D_seed_bag");
  reg.addHost<WateringCan>("D_pout");
}

}  // namespace town
