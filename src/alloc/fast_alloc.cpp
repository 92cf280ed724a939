// Linked into the game and the benchmarks when they allocate through mimalloc.
#include <mimalloc.h>

namespace {

// A place left frees thousands of nodes; the next place builds as many again at once. The
// memory is kept for it instead of going back to the system and being faulted in again.
const bool g_keepFreedMemory = [] {
  mi_option_disable(mi_option_allow_decommit);
  return true;
}();

}  // namespace
