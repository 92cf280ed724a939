// The mall's main layer: the 5594-unit strip of the floor shown, its backdrop and layout, the
// music, the milk-tea and elevator pop-ups, the flat pictures of the other floors and the floor
// change. The nodes of a floor reach each other through it.
#pragma once

#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"

namespace town::luxurymall {

class S_elevator;
class S_elevator_door;
class S_elevator_button;
class S_milktea_machine;
class S_milktea_door;
class S_milktea_exit;
class S_doll_machine;
class Clamp;

class MainLayer : public MultistoreyMainLayer {
 public:
  static constexpr float kStripWidth = 5594;
  static constexpr float kTileWidth = 1024;
  static constexpr int kTiles = 6;
  static constexpr const char* kMilkTeaModule = "app.luxurymall.node.popup.MilkTeaPopup";
  static constexpr const char* kElevatorModule = "app.luxurymall.node.PopupElevator";

  MainLayer();

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // Strip, backdrop, layout, nodes, walk polygon, the fixed bars and the night mask.
  void onRender() override;
  // Game start, then the music.
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;

  // ---- Building steps ----
  void loadBgNode();
  // The strip's start x: the x of the scene's `nowBgPoint`.
  float getBgXByPreScene();
  float getDefaultBgX() override { return getBgXByPreScene(); }
  void setFloorEdgePos();

  // ---- Services of the floors' nodes ----
  Node* getFloorNode(LifeNode* node = nullptr, LifeNode* fromStatic = nullptr) override;
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  const Polygon& getShotEdgePos() const { return _shotPoly; }
  void loadMilkTeaPopup();
  void loadElevatorPopup() override;
  // Every other floor as flat pictures of the tiles under the screen.
  void loadFalseFloor(bool isAll) override;
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  void extraDoResume() override;
  bool roleDiyGuide() override;
  void openGuide() override {}
  // The end-of-floor event "recordLuxurymall" + floor + "End".
  void overHandle() override;

  // The cabin and its doors and call buttons, when alive.
  S_elevator* elevator() const;
  std::vector<S_elevator_door*> elevatorDoors() const;
  std::vector<S_elevator_button*> elevatorButtons() const;

  // ---- Fields ----
  Polygon _shotPoly;
  std::vector<Handle<LifeNode>> _kitchenFoodList;
  // Set for a moment by a tapped light-grid cell, which keeps the background-tap halo sound quiet.
  bool _clicking = false;
  // The parameters of the last floor change (kept for the checks of the floor change).
  Value _lastFloorChange;

  // ---- The milk-tea bar and the claw machine, published while floor 1 is built ----
  Handle<LifeNode> _milkteaMachine, _milkteaDoor, _milkteaExit, _dollMachine, _dollDoor;
  Handle<Node> _clamp;
  // ---- Published while floor 2 is built ----
  Handle<LifeNode> _dollcabindoor, _storageroom;
  // The toy shop's large toy: the floor's photo corner.
  Handle<LifeNode> _shotArea;
  // Each when set and alive, else null.
  S_milktea_machine* milkteaMachine() const;
  S_milktea_door* milkteaDoor() const;
  S_milktea_exit* milkteaExit() const;
  S_doll_machine* dollMachine() const;
  Clamp* clamp() const;
};

}  // namespace town::luxurymall
