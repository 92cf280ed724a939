// The nursery's main layer: the 4530-unit strip of bedroom, bathroom, play room and feeding
// corner with its backdrops and floor, the four music tracks that start together and are
// raised one at a time, the balloon bookkeeping of the balloon stand, and the stage of the
// ten-second star show that the UFO lamp starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"
#include "host/props/balloon_props.h"
#include "host/services/sound.h"

namespace town::nursery {

// A lamp that takes part in the star show (the star lamps; the UFO lamp's copy).
class ShowLamp {
 public:
  virtual ~ShowLamp() = default;
  virtual void startLampEffect() {}
  virtual bool hasStartLampEffect() const { return true; }
  virtual void stopEffect() = 0;
};

// The UFO lamp as the show's end sequence reaches it.
class UfoLampApi {
 public:
  virtual ~UfoLampApi() = default;
  // The copy hanging in the show, the touch mask, the head picture.
  virtual ShowLamp* showCopy() = 0;
  virtual LifeNode* touchMask() = 0;
  virtual Node* head() = 0;
  virtual void setBusy(bool busy) = 0;
  virtual Node* asNode() = 0;
};

// The balloon stand as the main layer asks it for balloons.
class BalloonStandApi {
 public:
  virtual ~BalloonStandApi() = default;
  // One balloon after `time` seconds (3 when absent): on the stand, or at `pos` in the strip.
  virtual void addBalloon(std::optional<float> time, std::optional<Point> pos) = 0;
};

class MainLayer : public BaseMainLayer, public BalloonKeeper {
 public:
  static constexpr float kStripWidth = 4530;
  static constexpr int kTracks = 4;
  static constexpr int kSilence = 5;
  static constexpr int kLullaby = 4;
  static constexpr int kBalloonsKept = 3;
  static constexpr float kShowSeconds = 10;
  static constexpr int kStageZ = 9980000;

  MainLayer();

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // Stage, strip, layout tree, backdrops, floor, nodes, shade mask; the refill 0.3 s later.
  void onRender() override;
  // Music, then the game starts.
  void onEnterTransitionFinish() override;
  // Every track stops.
  void onExitTransitionStart() override;

  // ---- Building ----
  void loadBgNode();
  void loadBg();
  void loadScreen1();
  void loadScreen2();
  void loadScreen3();
  void loadScreen4();
  void setFloorEdgePos();
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;

  // ---- Music ----
  // Starts the four tracks together and raises `index` (the stored choice when absent).
  void loadMultipleMusic(std::optional<int> index = std::nullopt);
  // With a target: raises it and leaves the choice alone. Without: the choice steps
  // 1, 2, 3, 4, 5, 1 ... and is stored. 5 lowers every track.
  void changeMultipleBgm(std::optional<int> targetIndex = std::nullopt);
  // The track raised now (1 to 5).
  int raisedTrack() const { return raised_; }

  // ---- Balloons ----
  // Recounts `_ballons`, stores the count and asks the stand for one more below three.
  void judgeAddBalloon(std::optional<float> time = std::nullopt, std::optional<Point> pos = std::nullopt);
  // More than three balloons: the oldest leaves play and the saved layout.
  void updateBallonNum();
  // The refill run 0.3 s after the render: one request per balloon missing from three.
  void refillBalloons();
  // The host's balloons keep `_ballons`: joining trims it to three, leaving asks for another.
  std::vector<Handle<LifeNode>>& ballonList() override { return _ballons; }
  void balloonJoined() override { updateBallonNum(); }
  void balloonLeft() override { judgeAddBalloon(); }

  // ---- Star show ----
  void loadUFfoEffect();
  void startUfoEffeft();
  void loadStars();
  void beginStarEffect();
  void stopAllEffect();

  // ---- Fields ----
  std::vector<ShowLamp*> effectLamps() const;
  std::vector<Handle<LifeNode>> _effectNodes;
  int _nowMusicIndex = 1;
  std::vector<SoundHandle> _musicTable;
  int _ballonCount = 3;
  std::vector<Handle<LifeNode>> _ballons;
  Handle<LifeNode> _ballonBase;
  Handle<Node> _mountNode;
  Handle<Node> _mountNode2;
  Handle<Node> _mountNode3;
  Handle<Sprite> _effectMask;
  Handle<ParticleSystem> _particle;
  Handle<ParticleSystem> _particle2;
  bool _effectLock = false;
  std::vector<Handle<Sprite>> _stars;
  std::vector<Handle<Sprite>> _dots;
  Handle<LifeNode> _ufo;
  Handle<Node> _ufoLine;
  Handle<LifeNode> _bathtub;
  // Fields the rest of the furniture publishes here.
  Handle<LifeNode> _radio;
  SoundHandle _keySound;
  Handle<LifeNode> _sheep;
  Handle<LifeNode> _puzzleMachine;
  Handle<LifeNode> _bedlamp;
  std::vector<Handle<LifeNode>> _glassDoorTbl;
  Handle<LifeNode> _cabinet2;
  Handle<LifeNode> _oven;
  Handle<LifeNode> _toothChair;

  static constexpr const char* kTrackFiles[kTracks] = {"music/bgm26108001.mp3", "music/bgm26108004.mp3",
                                                       "music/bgm26108005.mp3", "music/bgm26108006.mp3"};

 private:
  int raised_ = 0;
  static constexpr int kShowTimerTag = 0x6c10;
};

// The nursery's main layer while it runs, or null.
MainLayer* nurseryLayer();

}  // namespace town::nursery
