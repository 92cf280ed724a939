// The cake pop-up's bar cells (`CakeItem`: shapes, colours, creams, decorations) and the copies
// dragged out of them (`CakeMove`: a cake shape, a bowl, a piping bag or a decoration).
#pragma once

#include <memory>
#include <string>

#include "engine/particles.h"
#include "host/bar/base_scrollview.h"

namespace town::zvhome {

class Cake;
class CakePopup;

struct CakeMoveParams {
  int barId = 1;
  int id = 1;
  CakePopup* popup = nullptr;
  Node* layer = nullptr;
};

class CakeMove : public Sprite {
 public:
  std::string className() const override { return "CakeMove"; }
  // Item `id` of bar `barId`; a piping bag gets its nozzle node.
  static std::shared_ptr<CakeMove> create(const CakeMoveParams& params);
  static std::string picture(int barId, int id);

  // Piping bag: the cream particle at the nozzle.
  void loadCreamParticle();
  void removeCreamParticle();
  // Decoration lying on the cake: a touch lifts it off again; let go it is set down anew
  // through the pop-up, or falls away when it does not fit.
  void enableLift();

  int _barId = 1;
  int _id = 1;
  Handle<CakePopup> _popup;
  Handle<Node> _layer;
  Handle<Node> _detectNode;
  bool _canTouch = false;
  Handle<Cake> _cake;

 private:
  Handle<ParticleSystem> particle_;
  bool lifted_ = false;
  Point offset_;
};

class CakeItem : public BaseItem {
 public:
  static constexpr float kRestTime = 0.15f;
  static constexpr float kRestPath = 5;
  CakeItem() { TAG = "CakeItem"; }

  // `values.offsetP` shifts the icon; `values.iconScale` scales it. The node tag is
  // barId x 10 + id.
  void ctor(const ItemParams& params) override;
  void createContent() override;
  void beganEven(float x, float y) override;
  NodePtr createMoveNode(float x, float y) override;
  void movedEven(float x, float y) override;
  void endedEven(float x, float y) override;
  void endedEvenAll(float x, float y) override;
  // The cells make no click sound of their own.
  void playClickSound() override {}

  // Piping bag: tries to pipe once the finger has rested for 0.15 s.
  void startDetectionAct();
  void stopDetectionAct();
  // Shows the marked or the plain cell picture.
  void setMarked(bool marked);

  CakePopup* popup() const;
  CakeMove* move() const;

  Point _offsetP;
  bool _canMove = false;
  Point _lastPoint;
  float _pathLength = 0;

 private:
  void detectionFired();
  int restTimer_ = 0;
  bool fingerDown_ = false;
};

}  // namespace town::zvhome
