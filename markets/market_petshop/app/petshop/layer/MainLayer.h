// The pet shop's main layer: the 5200-unit strip of the garden playground, the shop and the
// raised grooming room, its backdrop pictures with night pictures and swaying plants, the
// walkable floor, the layout, the view's slide down near the grooming room, the music and the
// registries by which the place's nodes find each other.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"

namespace town::petshop {

inline constexpr int kSceneId = 23;

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 5200;
  // Over the last 520 units of scrolling the view slides down by up to 84 units.
  static constexpr float kSlideRange = 520;
  static constexpr float kSlideDepth = 84;
  static constexpr const char* kMusicDigits = "17001";

  MainLayer();

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // Strip, backdrop, layout, nodes, then the offset ticker.
  void onRender() override;
  // Game start, then the music.
  void onEnterTransitionFinish() override;
  // The music stops before the base's leaving work.
  void onExitTransitionStart() override;

  // ---- Building steps ----
  void loadBgNode();
  void loadBgModule();
  void loadScreen1();
  void loadScreen2();
  void loadScreen3();
  void loadNightNode();
  void setFloorEdgePos();
  // The endless sway of a plant picture, at a pace of its own between 1.0 and 2.0 s.
  void naturalPlantBreathe(Node* node);
  // Starts the ticker of the view's vertical offset (every 1/60 s).
  void updateBgNodePos();
  // The holder's and the fixed bars' place for the strip's scroll now (what the ticker runs; the
  // host's fall asks it at other scrolls too).
  void updateBgNodeY() override;
  // The holder's offset for a strip x (screen units, <= 0).
  static float offsetFor(float stripX, float minX, float scale);

  // ---- Services of the furniture ----
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  // Answered for the host; nothing in the place reads it.
  static std::vector<Point> getEdgeLimitMinPos();
  // Scrolls the view until the twin of burrow `node` stands in the screen's middle (or the
  // strip's end stops it); `cb` is never called.
  void moveScreen(LifeNode* node, std::function<void()> cb = {});

  // ---- Fields ----
  std::string _preScene;
  Handle<Node> _emptyNode;
  // Balls of the ball-pitching machine; the dustbin takes the ones it swallows out.
  std::vector<Handle<LifeNode>> _tennis;
  // Light sources of the place (lamps add themselves at game start).
  std::vector<Handle<LifeNode>> _lights;
  // The burrow pair by tag; `_hasBurrowTbl` once the first burrow registered.
  std::map<int, Handle<LifeNode>> _burrowTbl;
  bool _hasBurrowTbl = false;
  // Plants that sway and their half-swing times (read by tests).
  struct Sway {
    Handle<Node> node;
    float t1 = 0, t2 = 0;
  };
  std::vector<Sway> _sways;
};

// The pet shop's main layer while it runs, or null.
MainLayer* mainLayer();

}  // namespace town::petshop
