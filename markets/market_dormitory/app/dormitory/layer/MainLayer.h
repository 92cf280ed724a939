// The dormitory's main layer: the 5400-unit strip with its 37 backdrop pictures, the walkable
// floor, the layout and the one background track that the speaker fades.
#pragma once

#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town::dormitory {

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 5400;
  static constexpr const char* kMusic = "72001";

  MainLayer();

  // ---- Life cycle ----
  // Floor from the scene (1 when it gives none); touch open.
  void ctor(const Value& params) override;
  // Strip and bars, layout, backdrop, floor, music.
  void onRender() override;
  void enterGuide() override {}

  // ---- Building steps ----
  void loadBgNode();
  void loadBg();
  void setFloorEdgePos();
  // Starts the place's track; a handle left from an earlier start is stopped first.
  void loadMultipleMusic();

  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;

  // The distinct pictures of the backdrop, in table order.
  static std::vector<std::string> backdropPictures();

  // ---- Fields ----
  SoundHandle _bgm;
};

}  // namespace town::dormitory
