// The pigment bar of the cake painting pop-up: six tubes in a scrolling bar, four in view; a
// tube dragged out of its cell prepares the part due in its colour and, one check later,
// paints it.
#pragma once

#include <optional>
#include <string>

#include "engine/polysprite.h"
#include "host/bar/base_scrollview.h"

namespace town::bakery {

class Cake;
class PopupCake;

struct PigmentColors {
  std::optional<Color3> cell;  // handed to the cake; none for pigment 1
  std::optional<Color3> tint;  // the blob's tint; none for pigment 1
};
// Pigments 1 to 6.
PigmentColors pigmentColors(int id);
// The colour key a pigment paints: "_" + (id + 1).
std::string pigmentKey(int id);

class ScrollViewCake : public BaseScrollview {
 public:
  ScrollViewCake() { TAG = "ScrollViewCake"; }
  void ctor(const ScrollviewParams& params) override;
  void loadClippingNode() override;
  // Calls `cb` when given, else opens the bar to touches.
  void enter(std::function<void()> cb = {});
  // Stops scrolling, touches and actions; the bar stays.
  void quit();

  std::string _clipMaskImg;
};

// The dragged tube.
class Pigment : public Sprite {
 public:
  std::string className() const override { return "Pigment"; }
  static constexpr const char* kTube = "bakery/static/popup/colors/prop.png";
  static constexpr float kTurn = -70;
  void ctor(Cake* cake, const std::string& colorKey, int id);
  // True when this check painted the part due.
  bool draw(Point startPos, Point pos);
  void doPressAct();
  void colorNodePressAct();
  void fallDown();
  // The nozzle marker (made on first use).
  Sprite* helpNode();

  Handle<Cake> _cake;
  std::string _cakeColor;
  int _id = 1;
  std::optional<Color3> _color;
  Handle<Sprite> _colorNode;
  Handle<Sprite> _helpNode;
  Handle<PolySprite> _poly;
  int _pressAct = 0;
  bool _pressEnd = false;
  bool _canTouch = false;
};

class ItemPigment : public BaseItem {
 public:
  ItemPigment() { TAG = "ItemPigment"; }
  static constexpr float kCheck = 1.f / 30;
  void ctor(const ItemParams& params) override;
  void createContent() override;
  void beganEven(float x, float y) override;
  NodePtr createMoveNode(float x, float y) override;
  void movedEven(float x, float y) override;
  void endedEven(float x, float y) override;
  void appearCell();
  void openTouchCheckCrash();
  void paintSuccessEvent();
  void stopCheckCrashAction();
  PopupCake* popup() const;
  Pigment* tube() const { return dynamic_cast<Pigment*>(_move.get()); }

  std::optional<Color3> _color;
  Handle<ScrollViewCake> _scrollView;
  bool _hasOpenCheck = false;
  int _checkCrashAction = 0;
  Point _lastPos;
  bool _canTouch = true;
  // Set by a paint: the rest of that touch does nothing.
  bool _painted = false;
};

}  // namespace town::bakery
