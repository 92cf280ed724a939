// The cold mist of a refrigerated holder while one of its doors stands open: one lasting
// emitter that is restarted rather than duplicated, a one-shot burst and the opening sound.
#pragma once

#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::snode {

struct ColdMist {
  static constexpr const char* kMist = "bingxianglz";
  static constexpr const char* kBurst = "bingxiangdakailz";
  static constexpr const char* kSound = "sfx26105040";

  // Restarts the held mist, or creates it in `holder` at `mistAt`, z `z`; then the sound and a
  // fresh burst at `burstAt` (it removes itself when done).
  void start(Node* holder, Point mistAt, Point burstAt, int z = 500);
  // Stops the mist's emission; the emitter stays for the next start.
  void stop();
  bool exists() const { return mist.get() != nullptr; }

  Handle<ParticleSystem> mist;
};

}  // namespace town::snode
