// The home's main layer: the 5050-unit strip of the floor shown, its backdrop and layout, the
// music, the fields the furniture and plays share, the pop-up loaders, the pictures of the
// other floor and the floor change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town {
class BasePopup;
}

namespace town::zvhome {

class MainLayer : public MultistoreyMainLayer {
 public:
  static constexpr float kStripWidth = 5050;
  static constexpr const char* kMusicTrack = "music/bgm26107001.mp3";
  static constexpr const char* kSoundStatusKey = "ZVH_SOUND_STATUS";

  MainLayer();

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // Strip, backdrop, layout, nodes, walk polygon, music.
  void onRender() override;
  // Game start, then the floor-begin event.
  void onEnterTransitionFinish() override;
  // An open pop-up closes first, then the music stops.
  void onExitTransitionStart() override;

  // ---- Building steps ----
  void loadBgNode();
  void setFloorEdgePos();
  // The strip's shade mask, which the lamps shift.
  void loadHomeShadeMask();
  void loadMultipleMusic();
  // "recordZvhomeFloor<n>Begin" when the recorder knows that event.
  void recordFloorBegin();

  // ---- Services of the furniture ----
  Node* getFloorNode(LifeNode* node = nullptr, LifeNode* fromStatic = nullptr) override;
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  // Re-enters the home on floor `index` with the strip's x kept. A nil index keeps the
  // parameter out (the scene then opens its default floor).
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  void enterNextFloorValue(const Value& index, bool arriveFloor, bool isMulChange);
  // The change effect on node1 and a pulse of node2.
  void loadChangeParticleB(Node* node1, Node* node2 = nullptr);

  // ---- Pop-up loaders ----
  void loadPuzzlesPopup();
  void loadCakePopup(const Value& id, const Value& colorId, const Value& creamInfoTb,
                     const Value& decInfoTb);
  void loadMonopolyPopup();
  void loadDrawPopup();
  void loadElevatorPopup();
  // Runs the open pop-up's own closing at once (before the home is left, so what it saves is
  // saved). True when there was one.
  bool closeOpenPopup();

  // Whether the guide locks the back and refresh buttons; none on the ordinary layer (the
  // guide layer answers).
  virtual std::optional<bool> isZvhomeGuideUiButtonLocked() { return std::nullopt; }

  // ---- Fields ----
  std::vector<Handle<LifeNode>> _soil;
  int _randMonoIndex = 1;
  std::vector<Handle<LifeNode>> _cakeTb;
  std::vector<int> _cakeIndexTb;
  std::vector<Handle<LifeNode>> _newCakes;
  Handle<BasePopup> _cakePopup;
  std::vector<SoundHandle> _musicTable;
  int _bgmStatus = 2;
  std::string _preScene;
  // Set by the guide layer only; nil here.
  Value _hasIconGuide;
  Value _hasFinishRoleGuide;

 protected:
  // Builds a play's pop-up (a plain pop-up with a close button until the play's class is
  // registered) and adds it at z 50 with anchor (0, 0); the caller enters it.
  std::shared_ptr<BasePopup> makePopup(const std::string& module, const std::string& frameName,
                                       bool withLayer, const Value& values = Value::table());
  // The trace line of the play loaders (the cake loader adds its cake values).
  void tracePopupLoader(const std::string& loader, const Value* cakeId = nullptr,
                        const Value* cakeColorId = nullptr);
};

}  // namespace town::zvhome
