// The nursery's fixtures answer a finger over every picture they show: their own box joined
// with the world boxes of the plain pictures below them (ropes, lights, frames, lips), never
// with the props, characters or fixtures they hold, which answer for themselves.
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::nursery {

inline void joinPictures(Node* n, Rect& box) {
  for (auto& c : n->getChildren()) {
    Node* k = c.get();
    if (!k->isVisible() || asLife(k)) continue;
    if (auto* s = dynamic_cast<Sprite*>(k); s && s->getOpacity() > 0) {
      Rect r = s->getBoundingBoxWorld();
      if (r.size.width > 0 && r.size.height > 0) box = box.unionWith(r);
    }
    joinPictures(k, box);
  }
}

inline Rect pictureTouchBox(LifeNode* self, Rect own) {
  joinPictures(self, own);
  return own;
}

}  // namespace town::nursery
