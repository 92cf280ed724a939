// The robot waiter `D_robot7`: a prop that carries a plate (a static node of the place that
// registers itself as the waiter's `_plate`) and hears when the plate's load changes. When it is
// built it registers as the main layer's `_robotWaiter`, ready (`_status` 1) to be handed dishes.
#pragma once

#include "host/props/generic_prop.h"

namespace town {

class D_robot7 : public GenericProp {
 public:
  void onRender() override;
  // The plate's load changed (a prop put on or lifted off). The waiter carries its plate as
  // it is: nothing more is needed here.
  virtual void putIn() { ++_putInCount; }
  // Puts a dish on its plate as a drop there would; false when there is no plate or the plate
  // refuses the dish, which then stays where it is.
  virtual bool carryTargetFood(LifeNode* dish);

  Handle<LifeNode> _plate;
  int _putInCount = 0;
};

}  // namespace town
