// `Tool`: the host's node, placement, particle, sound-area, mask, light and festive helpers.
// One member per name, whichever way the market code calls it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/particles.h"
#include "engine/polysprite.h"
#include "engine/sprite.h"
#include "engine/streak.h"
#include "host/services/sound.h"
#include "host/value.h"

namespace town {

// Settings of `Tool.loadLight` (the key names are the callers', `liaghtImg` included).
struct LightParams {
  std::string liaghtImg{};     // the light picture (default "common/light.png")
  std::optional<Point> pos{};  // in the light's parent space (default: the node's centre)
  Color3 color = Color3(255, 255, 255);
  std::optional<Point> anchor{};  // default (0.5, 0.5)
  Node* node = nullptr;           // the lit node
  Node* lightParent = nullptr;    // where the light goes (default: node)
  std::optional<int> zOrder{};    // default 0
  float scaleX = 1, scaleY = 1;
};

// Settings of `Tool.loadFullMaskHole`.
struct MaskHoleParams {
  Node* layer = nullptr;
  Point pos{};              // world point of the hole's centre
  float size = 0.1f;        // hole radius as a fraction of the screen width
  bool isBindTouch = true;  // the dim part takes the touches that begin on it
  int z = 0;
  std::function<void()> callback{};  // once the hole has closed in to its size
};

// The screen dimmed except a round hole. Drawn over the whole screen whatever its parent.
class FullMaskHole : public Node {
 public:
  std::string className() const override { return "FullMaskHole"; }
  Point holeWorld;
  float holeRadius = 50;  // world units
  float dimAlpha = 0.7f;
  // Alpha of the dim part while the hole closes in (0..1 of dimAlpha).
  float shown = 1;
  bool holeContains(const Point& world) const { return world.distance(holeWorld) <= holeRadius; }
  void draw(RenderContext& ctx) override;
  bool touchHit(const Point& world) const override { return !holeContains(world); }
};

// a and b of the line y = a x + b.
struct LineAB {
  float a = 0, b = 0;
};

struct ToolFacade {
  // ---- Anchors, positions, parents ----
  // The offset that, added to a point, makes it the node's position with `anchor` of the node
  // standing on the point (parent space; follows scale, rotation and skew).
  Point getChangeAnchorOffset(const Node* node, const Point& anchor) const;
  // Clamps in place and returns the point. Absent bounds are skipped; equal bounds pin; when a
  // lower bound is above its upper bound the coordinate goes to the midpoint of the two.
  Point& limitNodePos(Point& pos, std::optional<float> minX, std::optional<float> maxX,
                      std::optional<float> minY = std::nullopt,
                      std::optional<float> maxY = std::nullopt) const;
  // A new anchor without moving the node on screen.
  void changeAnchorP(Node* node, const Point& anchor) const;
  // Moves the node under `parent` keeping its place, size and turn on screen (z kept when not
  // given).
  void resetParent(Node* node, Node* parent, std::optional<int> z = std::nullopt) const;
  // Removes a node from play; nothing when it is already gone. A life node's entry leaves the
  // place's layout and its touch registrations end. True when something was removed.
  bool removeNode(Node* node) const;
  bool remove(Node* node) const { return removeNode(node); }
  void cascadeSetIgnoreDetect(Node* node, bool flag = true) const;
  void cascadeSetIgnoreTouch(Node* node, bool flag) const;
  // Opacity applies to all the contents (every node cascades opacity here; kept for callers).
  void setCascadeOpacity(Node* node, bool on) const;

  // ---- Particles, sound, landing dust ----
  // An emitter of a preset added to `parent` (none: unparented). `autoRemove` (default true)
  // removes it when it has finished; `oneShot` false makes it emit until stopped.
  ParticleSystemPtr createParticle(const std::string& name, Node* parent,
                                   std::optional<bool> autoRemove = std::nullopt,
                                   std::optional<bool> oneShot = std::nullopt) const;
  // Makes a playing sound an area sound at a strip point (full within `nearDist` of the
  // listener, silent beyond `farDist`).
  void setEffect(SoundHandle h, const Point& point, std::optional<double> nearDist = std::nullopt,
                 std::optional<double> farDist = std::nullopt) const;
  // Dust under a node that has just reached the floor (in the node's parent).
  ParticleSystemPtr loadCommonFloorPar(Node* node) const;

  // ---- Masks, lights, digits, grid sprites, streamers ----
  // A solid rectangle (default black, opaque), anchor (0, 0).
  std::shared_ptr<LayerColor> loadMask(const Size& size, Color3 color = Color3(0, 0, 0)) const;
  std::shared_ptr<LayerColor> loadMask(float w, float h, Color3 color = Color3(0, 0, 0)) const {
    return loadMask(Size(w, h), color);
  }
  // Replaces any hole mask already on the layer.
  std::shared_ptr<FullMaskHole> loadFullMaskHole(const MaskHoleParams& params) const;
  void removeFullMaskHole(Node* layer) const;
  // A light picture that brightens what it is drawn onto (additive blend).
  SpritePtr loadLight(const LightParams& params) const;
  void changeLightColor(Node* light, const Color3& color) const;
  // Digit pictures `pics` + digit + ".png" left to right, centred on the node's position; each
  // digit takes the larger of its picture width and `itemWidth`, with `margin` between digits.
  NodePtr loadNum(const std::string& pics, int value, float margin = 0, float itemWidth = 0) const;
  PolySpritePtr loadPolySprite(const std::string& picture, int columns, int rows) const;
  // Sets grid point `number` (1-based, row by row from the top left) `offset` away from its rest
  // place. `last` marks the last change of a frame (kept for callers; drawing follows anyway).
  void changePolySprite(PolySprite* poly, int number, const Point& offset, bool last = false) const;
  // A light streak running round the node's edge: one lap in `lapTime` s, trail fading in
  // `fade` s, `times` laps (< 0 for ever), stroke scaled by `strokeScale`.
  StreakPtr createStreamer(Node* node, float lapTime = 1, float fade = 0.08f, int times = -1,
                           float strokeScale = 1) const;
  // Lays the picture over the sprite's centre and fades it in; then the overlay goes, the sprite
  // shows the picture and `done` runs.
  void gradualTransition(Sprite* node, const std::string& picture, float seconds = 1,
                         std::function<void()> done = {}) const;
  // Sideways shake by `strength` units, ending where it started.
  void shakeAction(Node* node, float strength = 4) const;
  // Endless waving of a hanging sign, one wave every `seconds`.
  void flagAction(Node* node, float seconds = 2) const;
  // The line through two points; a vertical line logs and gives a = 0, b = p1.y.
  LineAB getFormulaAB(const Point& p1, const Point& p2) const;
  Value tableClone(const Value& v) const { return v.deepCopy(); }

  // ---- Festivals (device clock; host setting HOST_FESTIVAL forces "christmas", "halloween" or
  // "none") ----
  bool isChristmas() const;  // 1 to 31 December
  bool isHelloween() const;  // 15 October to 7 November
  // "christmas", "halloween" or "" (the markets build "add" + this + "Decorate").
  std::string getNowFestival() const;
  // Ready-made decorations 1 to 3, hanging from their top centre; `swing` starts a gentle sway.
  SpritePtr loadChristmasDecorate(int id, bool swing = true) const;

  // ---- Scenes ----
  // The picture folder of the package being played (its name).
  std::string getScencName() const;
  bool enterSceneWithLoading(const std::string& name, const Value& params = Value()) const;
};
inline constexpr ToolFacade Tool{};

}  // namespace town
