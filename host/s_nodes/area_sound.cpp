/*
 * Ties a sound's loudness to a furniture's x on the scrolling strip and moves the listener to the
 * view centre in the same coordinates.
 */
#include "host/s_nodes/area_sound.h"

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "engine/director.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::snode {

void areaSound(SoundHandle h, const Node* node, double farExtra) {
  if (!h || !node) return;
  Strip* strip = LifeTool.strip();
  float x = strip ? strip->convertToNodeSpace(node->worldpoint()).x : node->worldx();
  Tool.setEffect(h, Point(x, 0), double(V.w_2) + 200, double(V.w) + farExtra);
  float stripX = strip ? strip->getPositionX() : 0;
  float scale = stripScale();
  // Screen centre turned into strip x: with V.w_2 600, the strip at -300 and scale 1.5, the
  // listener goes to (600 + 300) / 1.5 = 600.
  sound.setSoundAreaCenter(Point((V.w_2 - stripX) / (scale > 0 ? scale : 1), 0));
}

SoundHandle playAreaEffect(const std::string& id, const Node* node, bool loop, double farExtra) {
  SoundHandle h = loop ? soundEffect.playEffect(id, true) : soundEffect.playEffect(id);
  areaSound(h, node, farExtra);
  return h;
}

}  // namespace town::snode
