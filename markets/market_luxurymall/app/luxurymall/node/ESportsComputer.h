// The e-sports desk's computer: a tap bounces it and opens the candy-bubble game full screen
// (one at a time); its title badge pulses, and its screen can blink on and off.
#pragma once

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_computer2 : public StaticNode {
 public:
  std::string className() const override { return "S_computer"; }
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  // Acts at touch-down; the touch does not scroll the place.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  // Opens the game unless a pop-up is open; false when none was opened.
  bool openGame();
  // The screen fades in, then closeComputer().
  void openComputer();
  // The screen fades out.
  void closeComputer();

  bool _powerAniMove = false;
  bool _touchLock = false;
  Handle<Sprite> _screen, _text;
};

}  // namespace town::luxurymall
