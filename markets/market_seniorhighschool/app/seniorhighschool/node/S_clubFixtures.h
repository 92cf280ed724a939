// The club floor's fixtures that open, hold things or give light: the window and door leaves,
// the window's base with its falling leaves, the window shelf, the book shelf, the candle
// stack and the swinging spotlights; and the plain sofa, carpet and doorway.
#pragma once

#include <vector>

#include "host/s_nodes/s_base_lamp.h"
#include "host/s_nodes/s_host_furniture.h"
#include "host/s_nodes/s_node_util.h"
#include "host/s_nodes/strip_pass_tap.h"

namespace town::seniorhighschool {

// A leaf that a tap opens and closes: the open picture at `_closePos` + `_openOffset`, the
// closed one at `_closePos` with a short bounce; `isOpen` saved on leaving.
class S_base_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // Toggles the leaf (`init`: shows the saved state without toggling).
  void changeWindow(bool init = false);
  void openDoor();
  void closeDoor();
  virtual void openEff();
  virtual void closeEff();
  std::string closedPicture() const { return _prePath + std::to_string(_tag) + ".png"; }

  bool _isOpen = false;
  Point _closePos, _openOffset{-30, -20}, _openPos;
  std::string _prePath = "club/static/window/";
  bool _isDoorMove = false;
};

// The window's leaves: drops pass on.
class S_window2 : public S_base_door {
 public:
  bool staticJudgeNode(LifeNode*) override { return false; }
};

// The door's leaves: the window leaf's mechanics with the door's folder and sounds.
class S_base_door2 : public S_base_door {
 public:
  void openEff() override;
  void closeEff() override;
};

// A door leaf: what is released over it falls to the floor at once.
class S_door2 : public S_base_door2 {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

// The window frame: its shadow, its Halloween look, and leaves falling past it outside.
class S_window_base : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void dropLeaves();

  Point _leafOrigin;
  Handle<Node> _leafNode;
};

// The shelf under the window: props stand on it between heights 25 and 35, also one let go
// with its middle over the board.
class S_window_shelf : public StaticNode {
 public:
  void ctor(const Value& params) override;
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Where a prop of box size `b` released at `p` stands, or nothing.
  static std::optional<Point> landing(Size extent, Size b, Point p);
};

// The book shelf: two shelves of three columns; a shelved prop takes no drops itself.
class S_bookshelf : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // Where a prop of box size `b` released at `p` stands and its z, or nothing.
  static std::optional<std::pair<Point, int>> landing(Size b, Point p);
};

// Candles: a tap (passed on to the strip's scroll) lights or puts them out.
class S_candle_stack : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void candleEvent();
  void lightFire();
  void extinFire();
  bool isLit() const { return _status == 1; }

  struct Fire {
    Handle<Sprite> sprite;
    float scale = 1;
  };
  std::vector<Fire> _fires;
  Handle<Sprite> _light;
  bool _touchTag = false;
  snode::StripPassTap tap_;
};

// A stage lamp that swings without end; with `needProjection` a light spot sways on the wall.
class S_spotlight : public S_baseLamp {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  void startSwing();
  // Answers over its head and the beam it casts while lit.
  Rect getTouchBox() override { return snode::shownPicturesBox(this); }

  bool _isFlipX = false;
  bool _needProjection = false;
  Handle<Sprite> _projection;
  Point _projectionHome;
  float _swingTime = 0;
};

// The sofa seats one character and takes props; the carpet takes props on the floor; the
// doorway is a picture.
class S_sofa : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
class S_carpet : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
class S_door_out : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
};

}  // namespace town::seniorhighschool
