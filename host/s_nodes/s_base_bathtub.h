// The bathtub base: a tub on the sink base that takes one character at a time (dressed in bath
// clothes unless a baby), small props that bob on the water, washes dirty pets while its tap
// runs and splashes when tapped while it holds water. A place's tub gives its drop area and
// limits (`BathtubShape`) and its own filling.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "host/s_nodes/bath_clothes.h"
#include "host/s_nodes/s_base_sink.h"

namespace town {

class GenericProp;
class GenericRole;

// The per-place constants of a tub.
struct BathtubShape {
  // Drop area in the tub's space (x, y, width, height). Props are kept within x from the left
  // edge + 16 to the right edge − 20 (less half their width) and y from the area's y − 20 to
  // y + 5; characters lie at the area's y − 10, babies at `babyY`.
  Rect area;
  float babyY = 65;
  // Props whose box with children is narrower than this are taken.
  float maxPropWidth = 110;
  // The effect of a running stream, looped between these two times while water runs.
  std::string waterSound = "sfx26105023";
  double loopFrom = 0.612, loopAt = 4.9;
  // Where the stream's sound is heard from (x relative to the tub) and how far.
  float soundDx = -200;
  float soundFar = 600;
};

class S_baseBathtub : public S_baseSink {
 public:
  // `_status` from the entry (0: never filled), `_canPlaceRole`, category "s_bathtub".
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The saved `status` takes the water state.
  void onExitTransitionStart() override;

  // ---- Water ----
  // Fills the tub once a visit; a place's tub adds its waves and steam.
  void loadWave() override { loadWave(0, false); }
  virtual void loadWave(float delay, bool noSteam);
  // Washes the pet given, or every pet child, while the tap on the tub is open.
  void cleanPet(LifeNode* node = nullptr);
  bool tapOpen() const;
  // The water state: off (1), hot (2), cold (3) or both (4, a wider stream).
  void updateStatus(int status);
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  void playWaterSound() override;
  void stopWaterSound() override;

  // ---- Drops ----
  // Body types that lie differently in the water (`p` in the tub's space).
  virtual void bodyShift(LifeNode* role, Point& p);
  // A character was taken (the base saves `isRole` true).
  virtual void onRoleEntered(LifeNode* node);
  // Splash and its sound, while the tub holds water.
  void loadParticle();
  // Coloured bubbles of a bath salt (tags 1 to 3).
  void loadBubbleParticle(int tag);

  // ---- Bath clothes ----
  // A character that is not special and wears no bath clothes yet is dressed in new ones;
  // its hair then suits what it wears.
  void replace(GenericRole* role);

  // ---- Fields ----
  BathtubShape _shape;
  bool _isRole = false;
  bool _hasLoadWater = false;
  bool _hasIncreaseFlow = false;
  bool _bathAct = false;
  Handle<Node> _baseWave;
  Handle<ParticleSystem> _particle;
  BathClothes _bathClothes;

 protected:
  void increaseWaterflow();
  void decreaseWaterflow();
  // The entry's `status` := value (when the tub has an entry).
  void saveStatus(int value);
};

}  // namespace town
