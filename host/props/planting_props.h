// Planting: soils that take seeds and water, the seed bag `D_seed_bag` (its tag is the seed
// type) and the watering props `D_pout`. A bag or a watering can carried over a soil sows or
// waters it: once each time it comes over that soil.
#pragma once

#include <vector>

#include "host/props/generic_prop.h"

namespace town {

class PackageRegistry;

// A planting soil of a place. Soils are static nodes that also derive from this.
class PlantingSoil {
 public:
  virtual ~PlantingSoil() = default;
  // Plants seed type `tag` in an empty soil: true; a soil that holds a seed answers false.
  virtual bool seed(int tag) = 0;
  virtual void water() = 0;
  // World area a seed or water must come down into to reach the soil.
  virtual Rect plantingArea() = 0;
};

// A prop that works on the soils it is carried over.
class PlantingProp : public GenericProp {
 public:
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  // The world point from which the seeds or the water fall (its anchor point).
  virtual Point pourPoint();
  // The soil under the pour point came within reach.
  virtual void reachSoil(PlantingSoil* soil) = 0;
  // The prop is over no soil any more.
  virtual void leaveSoils() {}
  // The soils of the place whose area holds the pour point, front-most first.
  std::vector<PlantingSoil*> soilsUnder();

 protected:
  std::vector<Node*> over_;  // the soils it was over at the last move
};

class SeedBag : public PlantingProp {
 public:
  void reachSoil(PlantingSoil* soil) override;
};

class WateringCan : public PlantingProp {
 public:
  static constexpr float kPourAngle = -30;
  void reachSoil(PlantingSoil* soil) override;
  void leaveSoils() override;
};

// Registers `D_seed_bag` and `D_pout` with these classes (after the generic props).
void registerPlantingProps(PackageRegistry& reg);

}  // namespace town
