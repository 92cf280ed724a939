// Linked into the game and the benchmarks when they allocate through mimalloc.
#include <mimalloc.h>

namespace {

const bool g_allocatorOptions = [] {
  // A place left frees thousands of nodes; the next place builds as many again at once. The
  // memory is kept for it instead of going back to the system and being faulted in again.
  mi_option_disable(mi_option_allow_decommit);
  // The memory is asked for in large pages where the system grants them (on Linux, marked for
  // transparent huge pages): every pass over a large place (its teardown's five, its drawing)
  // touches tens of thousands of nodes spread over tens of megabytes, and with small pages each
  // node costs an address translation the processor no longer holds, so a node of a large
  // place cost half as much again as one of a small place.
  mi_option_enable(mi_option_large_os_pages);
  return true;
}();

}  // namespace
