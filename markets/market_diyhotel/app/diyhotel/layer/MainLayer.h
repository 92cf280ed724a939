// The hotel's main layer: three floors on a 4700-unit strip scrolled over 4500, opening on
// floor 1; the hotel's music (two tracks alternating over the entries of a run, the
// festive track in December), the entry event, the floor change with the hotel's seven
// parameters, and the single door closed when furnishing opens. The manor and the luxury
// home vary it.
#pragma once

#include <optional>
#include <string>

#include "host/layers/diy_multistorey_main_layer.h"

namespace town::diyhotel {

// The run's music alternation (1 or 2), in memory only.
inline constexpr const char* kMusicIndexGlobal = "G_DIYHOTEL_MUSIC_INDEX";
inline constexpr const char* kChristmasTrack = "music/bgm26102021.mp3";
inline constexpr float kScrollWidth = 4500;

class MainLayer : public DiyMultistoreyMainLayer {
 public:
  MainLayer();
  void ctor(const Value& params) override;
  void onRender() override;
  void loadMultipleMusic(std::optional<int> index = std::nullopt) override;
  // The next index of the alternation (absent: 1; then 2, 1, 2 ...), stored in the global.
  static int nextMusicIndex();
  static std::string trackFor(int index);
  // nowIndex, arriveFloor, nowBgPoint (the strip's x), isFloorMove, isMulChange, isDiyhouse
  // and sceneId; nothing else.
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  float falseFloorTileY(int floor) const override { return floor == 1 ? 0 : -12; }
  float getBgMyWidth() const override;
  void openDIYEvent() override;
  void loadCloud() {}
  void enterGuide() {}
  bool _isReset = false;
};

}  // namespace town::diyhotel
