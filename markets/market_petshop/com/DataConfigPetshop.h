// First-run defaults of the pet shop package: the place keeps all its state in its saved
// layout, so there is no storage key to write.
#pragma once

namespace town::petshop {

struct DataConfigPetshop {
  static void run() {}
};

}  // namespace town::petshop
