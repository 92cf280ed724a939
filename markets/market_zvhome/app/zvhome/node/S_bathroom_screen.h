// A folding screen for a bathroom: a tap folds it open or closed with a small bounce. Its state
// is the entry's at every load.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_bathroom_screen : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void changeScreenStatus();
  void openScreen();
  void colseScreen();
  bool _changeTag = false;

 private:
  void bounce(float sx);
};

}  // namespace town::zvhome
