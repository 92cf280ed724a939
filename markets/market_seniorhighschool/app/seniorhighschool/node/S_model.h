// The club floor's drone corner: the console with its two desk tops, the power button (the
// drone flies out and lands), the photo button, the joystick that pans the town map on the
// camera screen, the camera screen that writes its lens into a picture file, the printer that
// hands the photo out, the model cabinet and the robots' table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "host/node/life_node.h"

namespace town::seniorhighschool {

class S_model_screen;
class S_model_rocker;
class S_model_btn_turn;
class S_model_printer;

// The club photo number under the storage key, 0 when absent or outside 0 to 30.
int clubPhotoNumber();
// The file of club photo `n` under the picture folder ("<folder>/club/<n>.png").
std::optional<std::string> clubPhotoPath(int n);

// Who the drone corner's nodes are to each other, found on the main layer when present and
// alive.
S_model_screen* modelScreen();
S_model_rocker* modelRocker();
S_model_btn_turn* modelBtnTurn();
S_model_printer* modelPrinter();

class S_model_console : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Where a prop of width `w` whose box bottom is at `p` stands on a desk top, or nothing.
  static std::optional<Point> landing(float w, Point p);
};

// `status` 1 off, 2 on (absent: on); saved on leaving.
class S_model_btn_turn : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void turnOn(bool isInitData = false);
  void turnOff(bool isInitData = false);
  std::string picture() const;
};

class S_model_btn_photo : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _canTouch = true;
};

class S_model_rocker : public StaticNode {
 public:
  static constexpr float _limitRot = 30, _radius = 100, _focusSpeed = -6;
  static constexpr int kGuideTag = 0x7e01, kFocusTag = 0x7e02, kBackTag = 0x7e03;
  static constexpr float kBallRestY = 15;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void openGuide();
  void stopGuide();
  bool guideRunning() const { return _guideOn; }
  // One pan step of the focus timer (-0.06 times the offset at full speed).
  Point focusStep() const;

  bool _canTouch = true;
  bool _isTouch = false;
  bool _guideOn = false;
  Point _startPos;
  std::optional<Point> _offset;
  int _dir = 0;
  Handle<Sprite> _shaft, _ball;
};

class S_model_screen : public StaticNode {
 public:
  // Bounds of the map in the lens at rest, and the widening while the joystick is held.
  static constexpr float kDown = 10, kUp = -140, kLeft = 8, kRight = -1190;
  static constexpr float kWideY = 30, kWideX = 70;
  static constexpr int kZoomInTag = 0x7e11, kZoomBackTag = 0x7e12, kBreathTag = 0x7e13, kFramesTag = 0x7e14,
                       kSwingTag = 0x7e15, kFlashTag = 0x7e16;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;

  void turnOn(bool isInitData = false);
  void turnOff(bool isInitData = false);
  void takePhotoAct();
  void moveMapEvent(Point step);
  void lensZoomIn();
  void lensBack();
  void startBreath();
  void stopBreath();
  // Writes the lens into the next club photo file; the number written, or nothing.
  std::optional<int> capture();
  Point mapPos() const;
  // The map position brought inside the rest bounds.
  static Point restBounded(Point p);

  bool _isTurnOn = false;
  bool _isInTakePhoto = false;
  bool _zoomIn = false, _zoomBack = false;
  bool _circleBreath = false, _swing = false;
  std::vector<bool> _lineBreath;
  Point _mapPos{-270, -50};
  Handle<Sprite> _inner, _flash, _lens, _centre;
  Handle<Node> _holder, _map;
  Handle<ClipNode> _clip;
  struct Line {
    Handle<Sprite> sprite;
    Point rest, out;
  };
  std::vector<Line> _lines;
  Point _lensRest;

 private:
  void runFrames(bool forward, bool instant);
  void breatheLine(size_t i);
};

// The printer on the console: each photo slides out and drops in front of the console; at
// most ten prints of one visit stay.
class S_model_printer : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  static constexpr size_t kMaxPhotos = 10;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void appearPhoto();
  std::vector<Handle<LifeNode>> _photos;
};

class S_model_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  struct Landing {
    Point p;
    std::optional<int> z;
  };
  // Where a prop of width `w` whose box bottom is at `p` stands, or nothing.
  static std::optional<Landing> landing(float w, Point p);
};

// The robots' table: a robot standing on it shows off 5 s after the previous show ended.
class S_model_table : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  static constexpr float kShowWait = 5;
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void startShowTimer();
  static bool isRobot(const LifeNode* node);
  static std::optional<Point> landing(float w, Point p);

  std::vector<Handle<LifeNode>> _robots;
  bool _timerOn = false;
};

}  // namespace town::seniorhighschool
