// The bathroom's wall mirror: glass with a soft light over it; no interaction.
#pragma once

#include "app/zvhome/node/WetRoomKit.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_mirror : public wet::StripTouch<StaticNode> {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
};

}  // namespace town::zvhome
