// The hammers of the crafts. `Hammer` (`app.diyroom02.node.Hammer`) drives the four nails of a
// nailing step: dragged near an open nail it jumps onto it and strikes; each nail takes three
// strikes and the nails open in order. `Hammer2` (`app.diyroom02.node.Hammer2`, class name
// "Hammer") drives one nail: dropped once onto it, every tap strikes; after three it leaves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace town::diyroom02 {

class DiyPopup;

// A nail of a nailing step.
class Nail : public Sprite {
 public:
  std::string className() const override { return "Nail"; }
  int beatCount = 0;  // strikes so far
  int _index = 1;     // order in which the nails open
  int nailIndex = 1;  // which row of hammer positions it uses
};

// The nailing play behind a craft's `maskPopup`.
class NailPlay {
 public:
  virtual ~NailPlay() = default;
  int nailIndex = 1;  // the nail being worked, 1 to 4
  virtual void actionShake(int nail) = 0;
  // Counts a strike on the nail (its `beatCount` includes it afterwards).
  virtual void updateBeatCount(Nail* node) = 0;
  // True when the nail is finished and the play moves on.
  virtual bool updateNailIndex(Nail* node) = 0;
};

// What the hammers need of the object they are given as `mainLayer`, and of the craft.
class NailHost {
 public:
  virtual ~NailHost() = default;
  NailPlay* maskPopup = nullptr;
  // Nail groups, the nail first in each.
  std::vector<std::vector<Handle<Nail>>> nails;
  // For `Hammer2`: drive the nail one step; the step after the nail.
  virtual void actionNailMove() {}
  virtual void enterNextStep() {}
};

class HammerBase : public Sprite {
 public:
  // Hint pulse on `node` every `time` seconds (scale by 1 + size and back, twice).
  void openGuide(Node* node, float size = 0.2f, float time = 3);
  void stopGuide(Node* node);
  virtual bool hintSound() const { return true; }
  // The 200 x 300 node (anchor (0.64, 0.3)) with its hammer picture at (120, 90) and its hidden
  // spark; answers the hammer picture.
  Sprite* buildParts(DiyPopup* popup, const std::string& picture, Point anchor, const std::string& sparkPicture,
                     Point sparkAt);
  // Moves under the pop-up keeping its place on the screen, once.
  void moveUnderPopup();

  Handle<DiyPopup> _popup;
  float _size = 1;
  bool isBeating = false;
  Handle<Sprite> hammer, spark;
  int _guideAct = 0;
  float _scaleSize = 1;
  bool _changeToMoveNode = false;

 protected:
  Handle<Node> guideNode_;
};

class Hammer : public HammerBase {
 public:
  static constexpr float kStrikeTravel = 30;
  static constexpr float kNailReach = 60;
  std::string className() const override { return "Hammer"; }
  // Hammer positions per nail: before the first strike and after each of three.
  static const std::array<std::array<Point, 4>, 4>& locatePoint();
  static std::shared_ptr<Hammer> create(NailHost* mainLayer, DiyPopup* popup);

  int onTouchBegan(float x, float y);
  void onTouchMoved(float x, float y);
  void actionMoveToNail(Nail* node);
  void actionBeat(Nail* node);
  void actionSpark();
  void actionDisappear();
  Point checkWorld() const;
  // The finger point clamped into the hammer's area.
  static Point clampToArea(Point p);

  NailHost* mainLayer = nullptr;
  int _nailCount = 1;
  bool _canTouch = true;
  int _act = 0;
  Handle<Node> _check;
  Point _beganPos;
};

class Hammer2 : public HammerBase {
 public:
  std::string className() const override { return "Hammer"; }
  static std::shared_ptr<Hammer2> create(NailHost* main, DiyPopup* popup);
  bool hintSound() const override { return false; }

  int onTouchBegan(float x, float y);
  void onTouchMoved(float x, float y);
  void onTouchEnded(float x, float y);
  void actionBeat();
  void actionSpark();
  void goBackToHand();
  static Point nailPoint();

  NailHost* _main = nullptr;
  bool isEnter = false;
  int beatCount = 0;
  bool _dragging = false;
  bool _left = false;
};

}  // namespace town::diyroom02
