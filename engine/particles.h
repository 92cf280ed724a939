// Particle emitters: built-in looks by preset name or emitter settings read from plist files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/shader.h"
#include "engine/texture.h"

namespace town {

// Emitter settings. Angles in degrees (0 = along +x, counter-clockwise), lengths in design
// units, times in seconds; every "Var" is a +/- spread around its value.
struct ParticleConfig {
  enum Mode { Gravity = 0, Radius = 1 };
  int maxParticles = 30;
  float duration = 0.15f;  // emitting time; < 0 emits until stopped
  float emissionRate = 0;  // particles a second; 0: maxParticles / life
  float life = 1, lifeVar = 0.25f;
  float angle = 90, angleVar = 180;
  int mode = Gravity;
  // Gravity mode.
  float speed = 90, speedVar = 40;
  Point gravity{0, -80};
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  // Radius mode: from startRadius towards endRadius while turning.
  float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;
  // Looks.
  Color4F startColor{1, 0.8f, 0.3f, 1}, startColorVar{0, 0.2f, 0.7f, 0};
  Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
  float startSize = 9, startSizeVar = 3;
  float endSize = 3, endSizeVar = 1;  // endSize < 0: keeps the start size
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Point positionVar{4, 4};
  std::string texture;  // empty: round dots of the particle colour
  BlendFunc blend = BlendFunc::normal();
};

// Reads the common emitter keys of a plist file into `out` (keys not present keep their
// defaults); false with `error` set when the file is missing or not a plist dictionary.
bool loadParticlePlist(const std::string& path, ParticleConfig* out, std::string* error);

class ParticleSystem : public Node {
 public:
  // Where particles live once emitted: in the world (moving the emitter leaves them behind),
  // relative to the emitter's parent (moving the parent takes them along), or in the emitter.
  enum class PositionType { Free, Relative, Grouped };

  static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config);
  // The built-in look: a short burst of small coloured points living about one second.
  static ParticleConfig defaultConfig();
  // From a plist file; a missing or broken file logs a line and gives the built-in look.
  static std::shared_ptr<ParticleSystem> createWithFile(const std::string& path);
  // By preset name: the name itself when it is a plist file, else "particles/<name>.plist"
  // when that exists, else the built-in look.
  static std::shared_ptr<ParticleSystem> createPreset(const std::string& name);
  std::string className() const override { return "ParticleSystem"; }

  ParticleConfig& config() { return config_; }
  const ParticleConfig& config() const { return config_; }

  // Stops emitting; living particles fade out on their own.
  void stopSystem();
  // Starts emitting again from the beginning, dropping the living particles.
  void resetSystem();
  void start() { resetSystem(); }
  bool isActive() const { return active_; }
  size_t getParticleCount() const { return particles_.size(); }
  // Stopped and no particle left.
  bool isFinished() const { return !active_ && particles_.empty(); }
  // Counts the steps that moved living particles and the resets that dropped some: what the
  // frame's signature (engine/redraw.h) reads of a shown system.
  uint64_t changeCount() const { return changes_; }
  // The node-space box the shown particles cover as draw() places them; nothing when none shows.
  std::optional<Rect> drawnBounds() const;

  void setPositionType(PositionType t) { positionType_ = t; }
  PositionType getPositionType() const { return positionType_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  void setTexture(TexturePtr tex) { texture_ = std::move(tex); }
  // A picture from the texture cache; a path that is not there logs a line and leaves dots.
  void setTextureByPath(const std::string& path);
  const TexturePtr& getTexture() const { return texture_; }

  void setStartColor(const Color4F& c) { config_.startColor = c; }
  void setStartColorVar(const Color4F& c) { config_.startColorVar = c; }
  void setEndColor(const Color4F& c) { config_.endColor = c; }
  void setEndColorVar(const Color4F& c) { config_.endColorVar = c; }
  void setDuration(float d) { config_.duration = d; }
  void setEmissionRate(float r) { config_.emissionRate = r; }
  void setBlendFunc(BlendFunc f) { config_.blend = f; }

  // Advances emission and particles (the node's per-frame update calls it).
  void update(float dt);
  void draw(RenderContext& ctx) override;
  void onEnter() override;

 private:
  struct Particle {
    Point pos;     // in emitter space at emission, moved since
    Point origin;  // the emitter's reference point when it was emitted
    Point dir;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, radius = 0, deltaRadius = 0, degreesPerSecond = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };
  void emit();
  Point referencePoint() const;
  struct OffsetMap {
    bool moves = false;
    Point reference;
    Affine toNode;
  };
  OffsetMap offsetMap() const;

  ParticleConfig config_;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  uint64_t changes_ = 0;
  PositionType positionType_ = PositionType::Free;
  bool active_ = true;
  bool autoRemove_ = false;
  bool scheduled_ = false;
  float elapsed_ = 0;
  float emitCounter_ = 0;
};
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace town
