// The multi-floor DIY main layer (LIFE_LAYER_MULTI): a building shown one floor at a time on
// one strip, furnished with the DIY frame, whose floors change by a vertical swipe, stairs or
// an elevator, each change re-entering the scene. A package gives its values (scene, floors,
// strip width and scroll limits per floor, depth base) and its floor backdrops.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/diy/diy_frame.h"
#include "host/layers/base_main_layer.h"

namespace town {

class DiyPopup;

struct DiyMultistoreyValues {
  std::string sceneName;  // "diyvilla"
  int placeId = 0;        // the main layer's `_sceneId` when the entry names none
  int minFloor = 1, maxFloor = 1, defaultFloor = 1;
  float stripWidth = 0;  // design units, every floor
  // Scroll limits per floor in design units (times MARKET_BG_SCALE2): `maxX`, and `minX` as
  // the screen width minus `minXWidth` (the strip's own width when unset).
  struct Row {
    float maxX = 0;
    std::optional<float> minXWidth;
  };
  std::map<int, Row> rows;
  // The package's depth base, read from this global (its default when unset).
  std::string limitZorGlobal;
  int limitZorDefault = -11100;
  // Pop-up module of the elevator's floor choice.
  std::string elevatorPopup;
  // The white cover over the opening (a place with a cover of its own goes without).
  bool whiteCover = true;
};

class DiyMultistoreyMainLayer : public MultistoreyMainLayer, public DiyFrame {
 public:
  DiyMultistoreyMainLayer() { TAG = "DiyMultistoreyMainLayer"; }
  // The package's values; set in the subclass's constructor.
  DiyMultistoreyValues values;

  void ctor(const Value& params) override;
  // The frame, strip, floors, layout, DIY bars, floor polygon and the white cover, in order.
  void onRender() override;
  // The white cover waits 0.3 s, then the music and the game start and it fades in 0.2 s.
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void gameInitFinish() override;
  void touchBg() override;

  virtual void loadBgNode();
  virtual void setBgMoveLimitX();
  virtual void loadBgModule() { loadFloor(); }
  virtual void setFloorEdgePos();
  // For a node that carries `_nowFloorIndex`, that floor's walk polygon; else `_poly`.
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  std::vector<Polygon> getWallEdgePos() override;
  // The music of the place (one track); none by default.
  virtual void loadMultipleMusic(std::optional<int> index = std::nullopt) { (void)index; }
  bool isForbidMoveY(float disy = 0, float py = 0) override { (void)disy, (void)py; return true; }
  // Re-enters the scene on `index` at the strip's x (limited to the target floor's maxX), with
  // `downTag`, `isFadeWhite` and `forceType` 10.
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  // The buildings' plain floor change: page statistics, then the scene again with nowIndex,
  // arriveFloor, nowBgPoint (the strip's x as it stands), isFloorMove, isMulChange, and the
  // scene's isDiyhouse and sceneId; nothing else.
  void enterFloorAsEntered(int index, bool arriveFloor, bool isMulChange);
  std::string falseFloorPicture(int floor, int tile, bool night) override;
  // Vertical swipes between floors only in play mode.
  bool canSwipeFloors() override { return diyDecorateLock(); }
  // With the role bar in, moves below y 140 x scale (over the bar) do not scroll.
  bool stripMoveBlocked(float y) override;
  // Every touch of the place on or off.
  void contorLifeTouch(bool lock);
  void hideBtn();
  // The DIY craft pop-up over a piece of furniture (once at a time per piece).
  DiyPopup* loadDIYPopup(LifeNode* node, const std::string& name);
  void resetNowPy();
  // Opens the cabin's doors and the floor choice; nothing without a cabin.
  void loadElevatorPopup() override;
  // The shown floor's strip bounds, when its backdrop has them.
  std::optional<FloorBackdrop::MoveRect> getLimitMoveRect(LifeNode* node = nullptr);
  // Rippling water on a backdrop picture (the engine's wave shader with its 1/30 s ticker).
  void shaderWave(Node* node, float high, float speed, float waveNum, float offY);
  // While furnishing, the item bar steps aside while a prop, a character or a piece is carried
  // and comes back after the release (2 s; 0.2 s for a piece just taken out of the bar).
  void nodeTouchBeganEvent(LifeNode* node) override;
  void nodeTouchEndEvent(LifeNode* node) override;
  void pieceDragBegan(LifeNode* piece, bool fromBar) override;
  void pieceDragEnded(LifeNode* piece) override;

  // Play mode: the DIY tools are closed.
  bool diyDecorateLock() const { return !_isDiyMode; }
  bool diyBarOpen() const;
  float maxXOf(int floor) const;

  float _diyBgOffsetY = 0;
  float _limitMoveLeft = 0;
  std::optional<float> _limitMoveRight;
  Handle<Node> _diyUpAddBg;
  Value _diyPhoto = Value::table(), _diySwing = Value::table(), _diyHourse = Value::table(),
        _diyTent = Value::table(), _diyFlowerbed = Value::table(), _diyPotting = Value::table(),
        _diyLamp = Value::table(), _diyCarpet = Value::table(), _hideRoleList = Value::table(),
        _carTab = Value::table();

 private:
  std::shared_ptr<FloorBackdrop> backdropFor(int floor);
};

}  // namespace town
