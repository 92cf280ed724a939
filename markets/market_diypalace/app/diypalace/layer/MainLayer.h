// The palace's main layer: two floors on a 7940-unit strip (floor 2 held to x 3050 .. 7940),
// the palace music and on floor 2 the sea; a floor change rises a rippling sea wave and
// reopens the scene behind a sea-blue cover full of bubbles.
#pragma once

#include <functional>
#include <optional>

#include "host/layers/diy_multistorey_main_layer.h"
#include "host/services/sound.h"

namespace town::diypalace {

inline constexpr const char* kTrackPalace = "music/bgm26161002.mp3";
inline constexpr const char* kTrackChristmas = "music/bgm26102021.mp3";
inline constexpr const char* kSeaSound = "sfx26137006";
inline constexpr const char* kWaveSound = "sfx26161017";
inline constexpr const char* kWavePicture = "loading/13/loading.png";
inline constexpr const char* kBubblePicture = "loading/13/bubble.png";
inline constexpr float kUpperLeft = 3050;  // floor 2 starts here
inline constexpr int kLoadingScreen = 13;

class MainLayer : public DiyMultistoreyMainLayer {
 public:
  MainLayer();
  void ctor(const Value& params) override;
  // The arrival cover first, then the DIY layer's build.
  void onRender() override;
  // Floor 1 may swipe vertically only while the strip's x is at or left of 0.
  bool isForbidMoveY(float disy = 0, float py = 0) override;
  // floor(7950 x scale) on floor 1, floor(7945 x scale) on floor 2.
  float getBgMyWidth() const override;
  void loadMultipleMusic(std::optional<int> index = std::nullopt) override;
  // The other floor's holders stand at depth 9999, then the tiles the screen shows.
  void loadFalseFloor(bool isAll) override;
  // Behind the rising wave: the scene again on `index` (x limited to -3050 x scale going up),
  // loading screen 13.
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  // The wave picture rises for 1.5 s with its sound; `fn` runs 0.1 s after, the cover comes
  // 0.7 s into it.
  void loadWave(std::function<void()> fn);
  // The 1024 x 1024 sea-blue cover on `parent`, fading out in 1 s, with 0.5 s of bubbles;
  // `callback` runs when it has faded.
  void seaWaveQuit(Node* parent, std::function<void()> callback = nullptr);

  std::string _moduleName_ = "diypalace";
  SoundHandle _soundEff;
  Handle<Node> _effect;
};

}  // namespace town::diypalace
