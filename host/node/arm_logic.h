// `app.common.node.ArmLogic`: an arm drawn from a fixed point to its screen's arm point (a lamp,
// a dental screen), redrawn every frame; it takes no touches.
#pragma once

#include <memory>

#include "engine/sprite.h"

namespace town {

// What the arm asks of the node it follows.
class ArmScreen {
 public:
  virtual ~ArmScreen() = default;
  // The world point the arm reaches to.
  virtual Point getArmPos() = 0;
};

class ArmLogic : public Node {
 public:
  std::string className() const override { return "ArmLogic"; }
  // `fixed` is the arm's fixed end in the space of the node the arm is added to.
  static std::shared_ptr<ArmLogic> create(Node* screen, Point fixed, float width = 8,
                                          Color4F color = Color4F(0.75f, 0.78f, 0.82f, 1));
  void onEnter() override;
  // Draws the arm to the screen's current arm point; nothing when the screen is gone.
  void redraw();
  Point fixedPoint() const { return _fixed; }
  Point reachedPoint() const { return _reached; }

 private:
  Handle<Node> _screen;
  Point _fixed, _reached;
  float _width = 8;
  Color4F _color;
  std::shared_ptr<DrawNode> _line;
};

}  // namespace town
