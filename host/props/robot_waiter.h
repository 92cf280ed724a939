// The robot waiter `D_robot7`: a prop that carries a plate (a static node of the place that
// registers itself as the waiter's `_plate`) and hears when the plate's load changes.
#pragma once

#include "host/props/generic_prop.h"

namespace town {

class D_robot7 : public GenericProp {
 public:
  // The plate's load changed (a prop put on or lifted off). The waiter carries its plate as
  // it is: nothing more is needed here.
  virtual void putIn() { ++_putInCount; }

  Handle<LifeNode> _plate;
  int _putInCount = 0;
};

}  // namespace town
