// The Christmas house's main layer: the 4830-unit strip with its pictures and decorations, the
// walkable floor, the layout, the two music tracks, the snowfalls and the loaders of the gift
// delivery and postcard pop-ups; fields by which the cottage's nodes reach each other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town {
class BasePopup;
}

namespace town::christmashouse {

// The x range of a snowfall, in the coordinates of the layer it falls on.
struct SnowConfig {
  float offset1 = 0;
  float offset2 = 0;
};

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 4830;
  static constexpr int kSnowWave = 8;
  static constexpr const char* kSnowPicture = "christmashouse/background/snow.png";
  static constexpr const char* kPlaceTrack = "music/bgm26102022.mp3";
  static constexpr const char* kGiftTrack = "music/bgm29701003.mp3";
  static constexpr const char* kGiftPopupModule = "app.christmashouse.node.gift.PopupGift";
  static constexpr const char* kCardPopupModule = "app.christmashouse.node.popup.PopupCard";
  static constexpr const char* kCardFrame = "christmashouse/static/popup/ui/frame.png";

  MainLayer();

  // ---- Life cycle ----
  // The scene id from the entry (`sceneId`), else 32; a new empty `_drawCard`.
  void ctor(const Value& params) override;
  // Strip, pictures, layout, nodes, then the two tracks (before any node's initData).
  void onRender() override;
  void enterGuide() override {}

  // ---- Building steps ----
  void loadBgNode();
  void loadBgModule();
  void loadBg();
  void setFloorEdgePos();
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  // Starts both tracks silent, then raises track 1 at once.
  void loadMultipleMusic();

  // An endless snowfall on `layer`: waves of 1 to `roundNum` flakes over the config's x range
  // every 0.6 to 1.0 s, for as long as the layer exists. Returns the node carrying the waves.
  Node* loadSnows(Node* layer, int zOrder, int roundNum, SnowConfig config);
  // One flake falling, turning and swaying, then fading out.
  static void createSnow(Node* layer, int zOrder, float x, float startY);
  static void snowFloat(Node* flake, int dir);

  // ---- Pop-up loaders ----
  // The gift-delivery pop-up, added at z 50 in the screen's middle but not entered; null when
  // its class is missing.
  std::shared_ptr<BasePopup> appearPopup();
  // The postcard pop-up over its mask, entered, with its analytics.
  void loadCardPopup();

  // The music track of the place (1) or of the gift delivery (2), or an empty handle.
  SoundHandle track(int n) const;

  // ---- Fields ----
  std::vector<SoundHandle> _musicTable;
  std::vector<Handle<LifeNode>> _drawCard;
  Handle<LifeNode> _radio;
  Handle<LifeNode> _crystalball;
  Handle<LifeNode> _postCard;
  Handle<LifeNode> _fire;
  Handle<Node> _cardMask;
};

// The running Christmas house's main layer, or null.
MainLayer* mainLayer();

}  // namespace town::christmashouse
