// Instances of sprite classes (a Sprite subclass with behaviour of its own).
#pragma once

#include <memory>

#include "engine/sprite.h"

namespace town {

// A new instance of sprite class T, centred on its position as `Sprite::create` gives a plain
// sprite; a class built with std::make_shared alone would keep the node's bottom-left anchor.
template <class T>
std::shared_ptr<T> createSpriteOf() {
  auto s = std::make_shared<T>();
  s->setAnchorPoint({0.5f, 0.5f});
  return s;
}

}  // namespace town
