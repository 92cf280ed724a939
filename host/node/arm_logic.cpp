/*
 * Keeps a line stretched from a fixed point to the followed screen's arm point by redrawing one
 * DrawNode child on entering and on every update.
 */
#include "host/node/arm_logic.h"

namespace town {

std::shared_ptr<ArmLogic> ArmLogic::create(Node* screen, Point fixed, float width, Color4F color) {
  auto arm = std::make_shared<ArmLogic>();
  arm->_screen = screen ? Handle<Node>(screen->self()) : Handle<Node>();
  arm->_fixed = fixed;
  arm->_width = width;
  arm->_color = color;
  arm->_line = DrawNode::create();
  arm->addChild(arm->_line);
  arm->unbindTouch();
  return arm;
}

void ArmLogic::onEnter() {
  Node::onEnter();
  std::weak_ptr<Node> me = self();
  scheduleUpdate([me](float) {
    if (auto a = std::dynamic_pointer_cast<ArmLogic>(me.lock())) a->redraw();
  });
  redraw();
}

void ArmLogic::redraw() {
  Node* s = _screen.get();
  auto* screen = dynamic_cast<ArmScreen*>(s);
  // Returning here comes before clear(), so the line drawn last stays as it was.
  if (!_line || !screen || isNodeGone(s) || !getParent()) return;
  Point p = getParent()->convertToNodeSpace(screen->getArmPos());
  // The line is the arm's child, so both ends are converted into the arm's own space; _fixed is
  // kept in the parent's.
  p = convertToNodeSpace(getParent()->convertToWorldSpace(p));
  _reached = p;
  _line->clear();
  _line->drawLine(convertToNodeSpace(getParent()->convertToWorldSpace(_fixed)), p, _width, _color);
}

}  // namespace town
