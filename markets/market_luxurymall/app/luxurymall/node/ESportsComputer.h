// The e-sports desk's computer: a tap opens the candy-bubble game full screen (one at a time).
#pragma once

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_computer2 : public StaticNode {
 public:
  std::string className() const override { return "S_computer"; }
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  // Opens the game unless a pop-up is open; false when none was opened.
  bool openGame();

 private:
  StillTap tap_;
};

}  // namespace town::luxurymall
