// Skeletal animation: an armature of picture bones playing named movements with events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace town {

// ---- Animation data ----
//
// A JSON file: {"name": "dice", "bones": [...], "movements": [...]} or several armatures as
// {"armatures": {"dice": {...}, ...}}.
//   bone:     {"name", "display" (picture), "displays" {name: picture}, "x", "y", "rotation",
//              "scaleX", "scaleY", "z", "anchorX", "anchorY", "opacity", "hidden"}
//   movement: {"name", "duration" (s), "loop", "events" [{"time", "name"}],
//              "tracks" {bone: [{"time", "x", "y", "rotation", "scaleX", "scaleY", "opacity",
//                                "display"}]}}
// Bones are flat: positions are in the armature's space. A key's missing fields keep the
// bone's rest value; values between keys are linear, displays switch at their key.

struct BoneKey {
  float time = 0;
  std::optional<float> x, y, rotation, scaleX, scaleY, opacity;
  std::optional<std::string> display;
};

struct FrameEventData {
  float time = 0;
  std::string name;
};

struct MovementData {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<FrameEventData> events;
  std::map<std::string, std::vector<BoneKey>> tracks;
};

struct BoneData {
  std::string name;
  std::string display;
  std::map<std::string, std::string> displays;
  Point position;
  float rotation = 0, scaleX = 1, scaleY = 1;
  int z = 0;
  Point anchor{0.5f, 0.5f};
  float opacity = 255;
  bool hidden = false;
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<MovementData> movements;
  const MovementData* movement(const std::string& name) const;
  // Reads the armature `armatureName` (or the file's only one) from a JSON file.
  static bool load(const std::string& path, const std::string& armatureName, ArmatureData* out,
                   std::string* error);
};

// ---- Nodes ----

class Bone : public Sprite {
 public:
  std::string className() const override { return "Bone"; }
  const std::string& boneName() const { return boneName_; }
  // Shows a display by its name in the bone's data, else a picture path or frame name.
  void changeDisplay(const std::string& display);

 private:
  friend class Armature;
  std::string boneName_;
  std::map<std::string, std::string> displays_;
};

// Movement event kinds passed to the movement handler.
enum MovementEventType : int {
  MOVEMENT_START = 0,
  MOVEMENT_COMPLETE = 1,       // a one-shot movement ended
  MOVEMENT_LOOP_COMPLETE = 2,  // a looping movement finished a loop
};

class Armature : public Node {
 public:
  // Loads "<file>.json" (or "<file>/<armatureName>.json", or `file` itself when it ends in
  // ".json"). Without a data file every movement is a timed state of the default duration,
  // and a still picture "<file>.png" (a placeholder when missing) stands for the armature.
  static std::shared_ptr<Armature> create(const std::string& file,
                                          const std::string& armatureName = "");
  std::string className() const override { return "Armature"; }
  // Builds the bones (for subclasses made with make_shared).
  void init(const std::string& file, const std::string& armatureName);

  bool hasData() const { return hasData_; }
  const ArmatureData& data() const { return data_; }
  const std::string& file() const { return file_; }

  // Plays a movement from its start. loop: -1 as the data says, 0 once, 1 looping.
  // A name the data lacks (or any name without data) plays as a timed state.
  void play(const std::string& movement, int loop = -1);
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  const std::string& getCurrentMovement() const { return current_.name; }
  float getCurrentTime() const { return time_; }
  // Duration in seconds of a movement (the default duration when unknown).
  float getAnimationTime(const std::string& movement) const;
  void setDefaultDuration(float seconds) { defaultDuration_ = seconds; }
  // Adds or replaces a movement (for armatures without data, or timing fixes).
  void defineMovement(const MovementData& m);
  void setSpeedScale(float s) { speed_ = s; }
  float getSpeedScale() const { return speed_; }

  Bone* getBone(const std::string& name) const;
  const std::vector<std::shared_ptr<Bone>>& bones() const { return bones_; }
  // Swaps a bone's display (a display name of the bone, or a picture); false for no such bone.
  bool change(const std::string& bone, const std::string& display);
  bool hideBone(const std::string& bone, bool hidden = true);

  // Movement events: (kind, movement name). Frame events: (event name, movement name).
  void setMovementEventCallback(std::function<void(int, const std::string&)> fn) {
    onMovement_ = std::move(fn);
  }
  void setFrameEventCallback(std::function<void(const std::string&, const std::string&)> fn) {
    onFrame_ = std::move(fn);
  }
  // Subclasses may override; the default calls the callbacks.
  virtual void movementEvent(int kind, const std::string& movement);
  virtual void frameEvent(const std::string& event, const std::string& movement);

  // Advances the playing movement (the node's per-frame update calls it).
  void update(float dt);
  void onEnter() override;

 private:
  void buildBones();
  void applyPose(float t);
  MovementData resolveMovement(const std::string& name) const;

  std::string file_;
  ArmatureData data_;
  bool hasData_ = false;
  std::vector<std::shared_ptr<Bone>> bones_;
  std::map<std::string, BoneData> rest_;
  Point offset_;
  MovementData current_;
  bool playing_ = false;
  bool paused_ = false;
  bool startPending_ = false;
  bool cycleStart_ = true;
  float time_ = 0;
  float speed_ = 1;
  float defaultDuration_ = 1;
  unsigned generation_ = 0;
  bool scheduled_ = false;
  std::function<void(int, const std::string&)> onMovement_;
  std::function<void(const std::string&, const std::string&)> onFrame_;
};
using ArmaturePtr = std::shared_ptr<Armature>;

}  // namespace town
