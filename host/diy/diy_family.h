// The family of DIY packages that start alike: the undersea palace, the two-storey DIY home,
// the DIY restaurant and the mushroom house. Each member is a row of constants; the package
// start (game object, first-run defaults, placement rules) and the scene class are one design.
#pragma once

#include <optional>
#include <string>

#include "host/diy/diy_package.h"
#include "host/scene_base.h"

namespace town {

struct DiyFamilyMember {
  std::string package;    // "diypalace"
  std::string sceneName;  // "diypalace"
  int sceneId = 0;        // where the landing clamp runs
  bool stackedFloors = false;  // lowest bottom 15 above the node's floor, else a fixed 20
  bool traceDepth = false;
  std::string limitZorGlobal;  // empty: the member sets none
  int limitZor = 0;
  int nowTblIndexStart = 2;
  bool storesArriveFloor = false;
  bool storesNowIndex = true;
  // Holder ids the member's own classes fix.
  std::vector<int> reservedHolderIds;
};

namespace diy::family {

const DiyFamilyMember& palace();
const DiyFamilyMember& home();
const DiyFamilyMember& restaurant();
const DiyFamilyMember& mushroom();

// The placement constants of a member.
DiyPackageConfig placement(const DiyFamilyMember& m);
// The first-run defaults: the lowest-depth global at every start, then NOW_TBLINDEX,
// TBLINDEX_POOL and FIRST_DIY where absent.
void runDefaults(const DiyFamilyMember& m);
// The package start: a new game object, the defaults, the placement rules.
void start(const DiyFamilyMember& m);

}  // namespace diy::family

// A member's scene: stores the entry parameters it needs, names "main" and "button",
// preloads nothing, reports the DIY activity label and hands the back key to its button layer.
class DiyFamilyScene : public MarketScene {
 public:
  explicit DiyFamilyScene(const DiyFamilyMember& member);
  void ctor(const Value& params) override;
  void onRender() override {}
  void onEnterTransitionFinish() override {}
  void beginPage() override;
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }

  const DiyFamilyMember& member;
  // `sceneId` as the entry gave it (none from the hub).
  std::optional<int> _sceneIdParam;
  Value _fromDiyFurni;
};

}  // namespace town
