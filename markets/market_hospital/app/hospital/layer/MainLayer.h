// The hospital's main layer: the 5700-unit strip of the floor shown on the multi-floor base,
// its backdrop and layout, the music, the elevator pop-up with its 0.5 s guard, the floor
// change, the release hook that asks worn tools whether they may stay, and the ground floor's
// pick-up and release hooks (the scale and the fish tank).
#pragma once

#include <optional>

#include "host/layers/base_main_layer.h"

namespace town::hospital {

// What the main layer needs of the weighing scale registered as `_balance`.
class BalanceRefresh {
 public:
  virtual ~BalanceRefresh() = default;
  virtual void updateBalance() = 0;
};

class MainLayer : public MultistoreyMainLayer {
 public:
  static constexpr float kStripWidth = 5700;
  static constexpr const char* kElevatorPopupModule = "app.hospital.node.PopupElevator";
  static constexpr const char* kFirstEnterKeyPrefix = "MARKET_FIRSET_ENTER_SCENE10_";

  MainLayer();

  void ctor(const Value& params) override;
  // Strip, backdrop, layout tree, nodes, walk polygon, then the screen-fixed bars.
  void onRender() override;
  // Game start, then the hospital's music.
  void onEnterTransitionFinish() override;

  void loadBgNode();
  // The scene's start point x.
  float getBgXByPreScene();
  float getDefaultBgX() override;
  void setFloorEdgePos();
  Node* getFloorNode(LifeNode* node = nullptr, LifeNode* fromStatic = nullptr) override;
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  std::string falseFloorPicture(int floor, int tile, bool night) override;

  // Floor 1 only: the scale is refreshed; a prop floating in the fish tank stops floating.
  void nodeTouchBeganEvent(LifeNode* node) override;
  void nodeTouchEndEvent(LifeNode* node) override;
  void loadElevatorPopup() override;
  void openGuide() override {}
  void overHandle() {}

  // The first-entry marker read at construction (nothing reads it further).
  std::optional<double> _firstEnterMark;

 private:
  void refreshBalance();
};

}  // namespace town::hospital
