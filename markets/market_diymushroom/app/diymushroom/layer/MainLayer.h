// The mushroom house's main layer: a one-floor strip 7000 units wide (the river garden at the
// left end, four walled rooms to its right), its landscape with small motions, the floor
// polygon and wall areas, the music and the DIY frame; the item bar steps aside while a piece
// is dragged in furnishing mode.
#pragma once

#include <vector>

#include "host/diy/diy_frame.h"
#include "host/layers/base_main_layer.h"

namespace town::diymushroom {

inline constexpr const char* kMusicTrack = "music/bgm26156002.mp3";
inline constexpr int kLimitZor = -9997;
inline constexpr float kStripWidth = 7000;

class MainLayer : public BaseMainLayer, public DiyFrame {
 public:
  MainLayer() { TAG = "Main"; }

  void ctor(const Value& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  void gameInitFinish() override;
  void onExitTransitionStart() override;
  void enterGuide() override {}

  void loadBgNode();
  void setFloorEdgePos();
  // A copy of the floor polygon, whatever node asks.
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  std::vector<Polygon> getWallEdgePos() override;
  void loadBgModule();
  void initGameData();

  // Landscape pieces.
  void loadRiverGround();
  void loadFlower();
  void loadWallLine();
  void loadColumn();
  void loadWindow1();
  void loadWindow2();
  // Endless skew of (2, 0) and (-2, 0) degrees, each step RD.number(10, 20) / 10 / speed s.
  void plantBreathe(Node* node, float speed = 1);
  Node* loadWaterGrass(Node* parent, int id, int z, Point pos);
  Node* loadWaterLight(Node* parent, int id, int z, Point pos, float scale);
  // Endless random drift of a water light around its `_pos`.
  void moveAction(Node* node);

  // Furnishing mode only: the item bar leaves while a piece is held and comes back after
  // 0.2 s (a piece taken out of the bar) or 2 s (any other).
  void nodeTouchBeganEvent(LifeNode* node) override;
  void nodeTouchEndEvent(LifeNode* node) override;
  void pieceDragBegan(LifeNode* piece, bool fromBar) override;
  void pieceDragEnded(LifeNode* piece) override;
  // Play mode: the DIY tools are closed.
  bool diyDecorateLock() const { return !_isDiyMode; }

  int _limitZor = kLimitZor;
  std::vector<Handle<Node>> _waterLights;
};

MainLayer* mushroomLayer();

}  // namespace town::diymushroom
