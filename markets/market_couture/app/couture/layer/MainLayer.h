// The couture shop's main layer: a strip of four 1024-unit screens with its backdrop and walk
// polygon, the layout (`Configchristmas` for a first visit in December, else `Config`), and the
// shop's one background track, started as the enter transition ends and published as `_bgm`
// for the speaker, stopped when the shop is left. Shelf areas publish themselves as
// `_upShelf` / `_downShelf`.
#pragma once

#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town::couture {

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 4096;
  static constexpr const char* kMusic = "45002";

  MainLayer();

  void ctor(const Value& params) override;
  // Strip and bars, layout, backdrop, floor.
  void onRender() override;
  // The music starts before game start.
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void enterGuide() override {}
  std::string getConfigFilename(int floor) override;

  void loadBg();
  // Starts the shop's track (a handle left from an earlier start is stopped first) and
  // publishes it as `_bgm`.
  void playMusic();

  LifeNode* upShelf() const { return publishedNode<LifeNode>("_upShelf"); }
  LifeNode* downShelf() const { return publishedNode<LifeNode>("_downShelf"); }

  // The distinct pictures of the backdrop.
  static std::vector<std::string> backdropPictures();

  SoundHandle _bgm;
};

}  // namespace town::couture
