// The spray can of a craft's bar (`app.diyroom02.node.Bursh`): dragged out over the craft it
// sprays paint of its colour 90 units above the finger, with splashes and a spray sound; the
// craft paints along each stroke and judges where the can was let go.
#pragma once

#include "engine/particles.h"
#include "app/diyroom02/node/Item.h"
#include "host/services/sound.h"

namespace town::diyroom02 {

// What a craft that is painted with spray cans answers.
class PaintCraft {
 public:
  virtual ~PaintCraft() = default;
  virtual void beganEven(int id) { (void)id; }
  virtual void endedEven(int id) { (void)id; }
  virtual void endedEvenAll(int id) { (void)id; }
  virtual void actionErase(Point from, Point to) = 0;
  // True when the can was let go in the right place.
  virtual bool detecting(Node* can, int id) = 0;
  virtual bool isPaintCompleted(int paint) = 0;
};

struct BurshParams : CraftItemParams {
  int paint = 1;  // paint number 1 to 5
};

class Bursh : public Item {
 public:
  static constexpr float kPaintAbove = 90;
  Bursh() { TAG = "Bursh"; }
  static std::shared_ptr<Bursh> create(const BurshParams& params);
  // Start and end colour of the splashes of a paint (1 to 5).
  static Color4B paintColor(int paint);

  NodePtr createMoveNode(float x, float y) override;
  void beganEven(float x, float y) override;
  void movedEven(float x, float y) override;
  void endedEven(float x, float y) override;
  void endedEvenAll(float x, float y) override;
  void actionSpray(Node* node);
  void stopSpray() {}
  void actionDisappear() {}
  PaintCraft* paintCraft() const;

  int id = 1;
  Handle<ParticleSystem> splashParticle;
  SoundHandle spraySnd;
  Point beganPoint, endedPoint;
};

}  // namespace town::diyroom02
