// The mall's scene: one scene for all three floors; the entry parameters say which floor opens,
// where the strip stands and whether an elevator ride brought characters. The back key closes
// an open pop-up before it leaves the place.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::luxurymall {

inline constexpr int kSceneId = 45;
inline constexpr const char* kSceneName = "luxurymall";
inline constexpr const char* kSceneClassName = "Luxurymall";
inline constexpr int kFloorCount = 3;

class Luxurymall : public MarketScene {
 public:
  Luxurymall();

  // Copies nowIndex (1 when absent or not a floor), arriveFloor, isFloorMove (never false),
  // nowBgPoint ((0, 0) when absent), isReset and isFadeWhite.
  void ctor(const Value& params) override;
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  // The per-floor hook adds what its floor preloads: nothing on any floor of the mall.
  Value getResourcesInfos() override;
  // An open pop-up closes first; otherwise the place is left through the button layer.
  void onKeypadBackHandler() override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}

  // The preload hooks of the floors (floor 3 has none).
  static void getResFloor1(Value& list) { (void)list; }
  static void getResFloor2(Value& list) { (void)list; }
};

}  // namespace town::luxurymall
