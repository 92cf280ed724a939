// Small shared pieces of the upper floor's laundry corner, balcony and bathroom: layer fields,
// area sounds and segment loops, frame series, bounces, releases at a point and the touch
// hand-over to the strip of furniture that has no tap of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::zvhome::wet {

// MARKET_BG_SCALE2 (1 when unset).
float bgScale();

// A node another node of the floor published on the main layer, or null.
template <class T = LifeNode>
T* layerField(const std::string& name) {
  BaseMainLayer* layer = LifeTool.layer();
  return layer ? layer->publishedNode<T>(name) : nullptr;
}
void setLayerField(const std::string& name, Node* node);

// Makes a playing sound an area sound at the node's x on the strip (y 0), near half the
// screen plus 200, far the screen plus 400, and puts the listener at the view centre.
void areaSound(SoundHandle h, const Node* node);
// Plays an effect as an area sound at the node.
SoundHandle playAreaEffect(const std::string& id, const Node* node, bool loop = false);
// Repeats the stretch from `from` to `to` seconds of a playing sound (a time callback that
// seeks back at `to`).
void segmentLoop(SoundHandle h, double to, double from);
// Sends a looping sound to its tail at `at` seconds and ends the loop, so the tail plays once.
void playTail(SoundHandle h, double at);
// Stops a sound and forgets its handle.
void stopSound(SoundHandle& h);

// prefix + n + ".png" for n from `from` to `to` (either direction).
std::vector<std::string> framePaths(const std::string& prefix, int from, int to);

// A picture child.
SpritePtr picture(Node* parent, const std::string& path, Point pos, int z = 0,
                  Point anchor = Point(0.5f, 0.5f));

// The press bounce of taps and the shower: (1.1, 0.9) of `base` in 0.1 s, back in 0.1 s.
void pressBounce(Node* node, float base, std::function<void()> done, int tag = -1);
// The wobble of racks: (1, 1.05), (1, 0.95), (1, 1.03), (1, 1) of `base`.
void shelfWobble(Node* node, float base, std::function<void()> done);

// Scale of a life node in its parent for its `_size`.
float ownScale(const LifeNode* node);
// Bottom centre of the item's interactive box in `space`, with that box's size there.
struct Drop {
  Point p;
  float w = 0;
  float h = 0;
};
Drop dropOf(LifeNode* item, const Node* space, bool cascadeBox = false, bool worldBox = false);
// The offset that puts the item's bottom centre (or another anchor) on a point.
Point anchorShift(const LifeNode* item, Point anchor = Point(0.5f, 0));

// Releases a node at a world point (its anchor point goes there) as a finger would: it
// leaves its holder for the main layer keeping its size, then the fixtures under it judge it.
void releaseAt(LifeNode* node, Point world);

// Hand a touch to the strip, so the place scrolls.
void passBegin(float x, float y, const Touches& t, LifeNode* from);
void passMove(float x, float y, const Touches& t, LifeNode* from);
void passEnd(float x, float y, const Touches& t, LifeNode* from);
// True when a prop or character inside `holder` that a finger may take lies under the point.
bool takeableChildAt(const Node* holder, const Point& world);
// Furniture that answers no tap: its touches scroll the strip, and where a prop it holds lies
// under the finger (even one drawn behind the furniture's front) the prop is picked up.
template <class Base>
class StripTouch : public Base {
 public:
  bool canBeTouch(const Point& world) override { return !takeableChildAt(this, world); }
  void onTouchBegan2(float x, float y, const Touches& t) override { passBegin(x, y, t, this); }
  void onTouchMoved2(float x, float y, const Touches& t) override { passMove(x, y, t, this); }
  void onTouchEnded2(float x, float y, const Touches& t) override { passEnd(x, y, t, this); }
};

// A bool or int field hung on a node (`_isFloat`, `_moveAct`).
bool flag(const LifeNode* node, const std::string& name);
void setFlag(LifeNode* node, const std::string& name, bool on);

// Every life child of a node.
std::vector<LifeNode*> lifeChildren(const Node* node);

}  // namespace town::zvhome::wet
