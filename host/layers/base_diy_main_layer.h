// The main-layer base of the DIY places (`app.common.BaseDiyMainLayer`): the build order
// (strip and background through the hooks, the layout into `_bg`, the fixed bars), the entry
// mask, the DIY pop-up loader, the design button and item bar of the furnishing frame
// (host/diy/diyroom_tool.h) and the fields the DIY places share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/diy/diy_frame.h"
#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town {

class DiyPopup;

class BaseDiyMainLayer : public BaseMainLayer, public DiyFrame {
 public:
  BaseDiyMainLayer() { TAG = "BaseDiyMainLayer"; }

  // ---- Life cycle (overrides call the base first) ----
  void ctor(const Value& params) override;
  // `_sceneId` from the scene, loadBgNode(), loadBgModule(), `_poly`, the layout, the fixed
  // bars, initGameData(); the entry mask blocks touches until the game has started.
  void onRender() override;
  // The base game start, then the entry mask fades; touch opens when judgeLifeTouch() agrees;
  // then enterGuide().
  void gameStart() override;
  // Music of `_musicTable` stopped, then the base's saving.
  void onExitTransitionStart() override;

  // ---- Hooks of the DIY layers ----
  // The strip (with LifeTool.init) and whatever holds it. Default: the house's strip.
  virtual void loadBgNode();
  // The background pictures. Default: the house's background.
  virtual void loadBgModule();
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  // Wall quadrilaterals (corners lower left, upper left, upper right, lower right).
  std::vector<Polygon> getWallEdgePos() override;
  virtual void initGameData() {}
  // Whether touch opens once the entry mask has gone.
  virtual bool judgeLifeTouch() { return true; }

  // ---- Operations ----
  Node* getFloorNode(LifeNode* node = nullptr, LifeNode* fromStatic = nullptr) override;
  using BaseMainLayer::ownerRoleStaticNode;
  // A character becomes a resident of the place at `pos` (strip space), saved.
  void ownerRoleStaticNode(LifeNode* role, Point pos, std::optional<int> z = std::nullopt);
  void fixedNodeQuit();
  // The craft pop-up over a furniture node; nothing while the node has one open.
  virtual DiyPopup* loadDIYPopup(LifeNode* node, const std::string& name);
  // The pop-up class the package brings (`<folder>.node.popup.DiyPopup`), else the host's.
  virtual std::shared_ptr<DiyPopup> makeDiyPopup();

  // The house's floor polygon (13 points, strip units; its upper edge is the back line of the
  // floor) and its four wall quadrilaterals.
  static Polygon houseFloorPolygon();
  static std::vector<Polygon> houseWallQuads();
  // Width of the house's strip in design units.
  static constexpr float kHouseWidth = 6680;
};

}  // namespace town
