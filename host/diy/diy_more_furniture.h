// DIY pieces several DIY places name: a plain piece of furniture (picture only), a plain
// fixture of a building's shell, and furniture of the catalogue that has no other home
// (organ, sea horse, hanger, mirror, banner pole and its fish flags).
#pragma once

#include "host/diy/base_furniture.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town {

class PackageRegistry;

// DIY furniture that is only its picture: never offered a drop.
class S_plainFurniture : public BaseFurniture {
 public:
  void ctor(const Value& params) override;
};

// A picture of a building's shell (platform, pool ...) drawn at its entry's depth, taking no
// touch and no drops. `defaultPicture` names the picture when the entry gives none.
class S_plainFixture : public StaticNode {
 public:
  explicit S_plainFixture(std::string defaultPicture = "") : defaultPicture_(std::move(defaultPicture)) {}
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }

 private:
  std::string defaultPicture_;
};

// A pipe organ: props stand on it.
class S_piano : public S_hostFurniture {};
// A sea horse one character rides.
class S_horse : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
// A clothes hanger (one garment) as DIY furniture.
class S_hanger : public S_baseHanger {
 public:
  void ctor(const Value& params) override;
  HostFurnitureInfo _info;
};
// A standing mirror, a banner pole and the fish flags on it: pictures that take nothing; a
// flag sways in the water and takes no touch, so a character behind it is lifted through it.
class S_mirror : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
class S_fishbanner_pole : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
class S_fishflag : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
};

void registerDiyMoreFurniture(PackageRegistry& reg);

}  // namespace town
