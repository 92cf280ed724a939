/*
 * Attaches one pulsing glow sprite to a node and finds it again by its child tag, so no separate
 * record of marked nodes is kept.
 */
#include "host/tools/entrance_halo_tool.h"

#include "engine/action.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace town {

Node* EntranceHaloToolFacade::halo(Node* node) const {
  if (!node || isNodeGone(node)) return nullptr;
  return node->getChildByTag(kTag);
}

Node* EntranceHaloToolFacade::loadHalo(Node* node) const {
  if (!node || isNodeGone(node)) return nullptr;
  if (Node* had = halo(node)) return had;
  auto& tc = TextureCache::instance();
  // The fallback size is registered only when neither a manifest size nor a file is found, and
  // before the sprite is created from that picture.
  if (!tc.manifestSize(kPicture) && !tc.resolve(kPicture)) tc.setManifestSize(kPicture, Size(300, 120));
  auto glow = Sprite::create(kPicture);
  glow->setAnchorPoint({0.5f, 0.5f});
  glow->setPosition(node->getContentSize().width / 2, 0);
  // The start opacity equals the value each 2 s cycle ends on, so the pulse repeats without a
  // jump.
  glow->setOpacity(90);
  node->addChild(glow, -1, kTag);
  glow->runAction(act::repeatForever(
      act::sequence({act::fadeTo(1.0, 200), act::fadeTo(1.0, 90)})));
  return glow.get();
}

}  // namespace town
