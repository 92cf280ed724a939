// First-run defaults of the snack street: the place reads no stored key, so it writes none.
#pragma once

namespace town::snackstreet {

struct DataConfigSnackstreet {
  static void run() {}
};

}  // namespace town::snackstreet
