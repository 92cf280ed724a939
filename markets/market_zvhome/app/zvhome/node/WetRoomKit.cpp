/*
 * Wraps the host's layer, sound, picture and geometry calls in free functions for wet-room
 * furniture. They keep no state of their own: what they change lies in the nodes passed in, the
 * sound service or the main layer. Several quietly do nothing on a null node, handle or layer. The
 * sound helpers work on a handle that the caller keeps and finally gives to stopSound.
 */
#include "app/zvhome/node/WetRoomKit.h"

#include "engine/action.h"
#include "engine/director.h"
#include "host/s_nodes/area_sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::zvhome::wet {

float bgScale() { return snode::stripScale(); }

void setLayerField(const std::string& name, Node* node) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish(name, node);
}

void areaSound(SoundHandle h, const Node* node) { snode::areaSound(h, node); }

SoundHandle playAreaEffect(const std::string& id, const Node* node, bool loop) {
  return snode::playAreaEffect(id, node, loop);
}

void segmentLoop(SoundHandle h, double to, double from) {
  if (!h) return;
  // The lambda copies the handle, so the loop outlives the caller's variable; with to = 5 and from
  // = 2 the stretch from 2 to 5 seconds repeats.
  sound.setTimeCallback(h, to, [h, from] { sound.setCurrentTime(h, from); });
}

void playTail(SoundHandle h, double at) {
  if (!h) return;
  sound.setCurrentTime(h, at);
  // The callback set by segmentLoop would seek back again before the tail; dropping this handle's
  // table entry is what ends the loop.
  sound.voiceCallbackTable.erase(h.toString());
}

// The handle is emptied even when it held nothing, so a second call does nothing.
void stopSound(SoundHandle& h) {
  if (h) sound.stopSound(h);
  h = SoundHandle();
}

std::vector<std::string> framePaths(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  int step = from <= to ? 1 : -1;
  // Both ends are included, so 3 to 1 gives 3, 2, 1 and equal ends give one path.
  for (int i = from;; i += step) {
    out.push_back(prefix + std::to_string(i) + ".png");
    if (i == to) break;
  }
  return out;
}

SpritePtr picture(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  return snode::addPicture(parent, path, pos, z, anchor);
}

void pressBounce(Node* node, float base, std::function<void()> done, int tag) {
  snode::squash(node, base, {{1.1f, 0.9f}, {1, 1}}, 0.1f, std::move(done), tag);
}

void shelfWobble(Node* node, float base, std::function<void()> done) {
  // Without a node `done` is not called, so a caller can't rely on it to unlock anything.
  if (!node) return;
  node->runAction(
      act::sequence({act::scaleTo(0.15, base, base * 1.05f), act::scaleTo(0.1, base, base * 0.95f),
                     act::scaleTo(0.08, base, base * 1.03f), act::scaleTo(0.05, base, base),
                     act::fn(std::move(done))}));
}

float ownScale(const LifeNode* node) { return relativeScale(node->getParent(), node->_size); }

// `cascadeBox` wins over `worldBox`; with neither, the interactive box is used. A null item or
// space gives a zero drop.
Drop dropOf(LifeNode* item, const Node* space, bool cascadeBox, bool worldBox) {
  Drop d;
  if (!item || !space) return d;
  Rect box = cascadeBox ? item->getCascadeBoundingBoxWorld()
                        : (worldBox ? item->getBoundingBoxWorld() : item->getInteractiveBox());
  Point a = space->convertToNodeSpace(Point(box.getMinX(), box.getMinY()));
  Point b = space->convertToNodeSpace(Point(box.getMaxX(), box.getMaxY()));
  d.p = space->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // The absolute difference keeps the size positive in a mirrored space, where the corners swap
  // sides.
  d.w = std::fabs(b.x - a.x);
  d.h = std::fabs(b.y - a.y);
  return d;
}

Point anchorShift(const LifeNode* item, Point anchor) {
  return Tool.getChangeAnchorOffset(item, anchor);
}

void releaseAt(LifeNode* node, Point world) {
  if (!node || isNodeGone(node)) return;
  Node* top = LifeTool.layer();
  if (!top) top = LifeTool.strip();
  if (!top) return;
  LifeTool.clearNodeData(node);
  if (node->getParent() != top) Tool.resetParent(node, top, 1000);
  // Set after the change of parent, since the point must be in the new parent's space.
  node->setPosition(top->convertToNodeSpace(world));
  node->placeStaticNode(world);
}

void passBegin(float x, float y, const Touches& t, LifeNode* from) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->touchSuperRootNodeBegin(x, y, t, from);
}
void passMove(float x, float y, const Touches& t, LifeNode* from) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->touchSuperRootNodeMove(x, y, t, from);
}
void passEnd(float x, float y, const Touches& t, LifeNode* from) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->touchSuperRootNodeEnd(x, y, t, from);
}

// Looks at direct children, not deeper ones, and tests their bounding box, not the picture's
// shape.
bool takeableChildAt(const Node* holder, const Point& world) {
  if (!holder) return false;
  for (auto& c : holder->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || l->_ignoreTouch || !l->isVisible()) continue;
    if (l->_myType != "DynamicNode" && l->_myType != "RoleNode") continue;
    if (l->getBoundingBoxWorld().containsPoint(world)) return true;
  }
  return false;
}

bool flag(const LifeNode* node, const std::string& name) {
  if (!node) return false;
  auto it = node->fields.find(name);
  if (it == node->fields.end()) return false;
  // A field of another type, such as an int, reads as false, the same as a missing one.
  if (auto* b = std::any_cast<bool>(&it->second)) return *b;
  return false;
}

void setFlag(LifeNode* node, const std::string& name, bool on) {
  if (node) node->fields[name] = on;
}

std::vector<LifeNode*> lifeChildren(const Node* node) {
  std::vector<LifeNode*> out;
  if (!node) return out;
  for (auto& c : node->getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved()) out.push_back(l);
  }
  return out;
}

}  // namespace town::zvhome::wet
