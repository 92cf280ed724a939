// Area sounds of furniture: a sound heard fully near the view centre and fading out across the
// screen, placed at the furniture's x on the strip.
#pragma once

#include <string>

#include "engine/node.h"
#include "host/services/sound.h"

namespace town::snode {

// Makes a playing sound an area sound at the node's x on the strip (y 0), near half the screen
// plus 200, far the screen plus 400, and puts the listener at the view centre.
// `farExtra` is what the far distance adds to the screen width.
void areaSound(SoundHandle h, const Node* node, double farExtra = 400);
// Plays an effect as an area sound at the node.
SoundHandle playAreaEffect(const std::string& id, const Node* node, bool loop = false,
                           double farExtra = 400);

}  // namespace town::snode
