/*
 * Runs the mist, burst and sound of an opened cold holder, keeping a handle to the mist so that
 * later starts reuse it.
 */
#include "host/s_nodes/cold_mist.h"

#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::snode {

void ColdMist::start(Node* holder, Point mistAt, Point burstAt, int z) {
  if (!holder || isNodeGone(holder)) return;
  // A mist that still exists keeps its first position and z; the new arguments then move only the
  // burst.
  if (ParticleSystem* p = mist.get()) {
    p->resetSystem();
  } else if (auto ps = Tool.createParticle(kMist, nullptr, false, false)) {
    ps->setPosition(mistAt);
    holder->addChild(ps, z);
    mist = Handle<ParticleSystem>(ps);
  }
  soundEffect.playEffect(kSound);
  if (auto burst = Tool.createParticle(kBurst, nullptr)) {
    burst->setPosition(burstAt);
    holder->addChild(burst, z);
  }
}

void ColdMist::stop() {
  if (ParticleSystem* p = mist.get()) p->stopSystem();
}

}  // namespace town::snode
