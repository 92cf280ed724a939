// The board-game carpet of the kids' room: a tap opens the board game for two players.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_monopoly : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_monopoly";
  static constexpr const char* kFolder = "zvhome/2/static/monolopy/";

  void ctor(const Value& params) override;
  // The two pieces on the carpet and the pulsing glow behind it.
  void loadOther() override;
  // Opens the game at the first contact, unless the place is blocked or another finger is
  // down.
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void openMonopolyPopupByTap();
  void lightAct();

  Handle<Sprite> _light;
};

}  // namespace town::zvhome
