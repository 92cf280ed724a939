// Sound: background music, multi-track music, effects, voice prompts and area sounds.
//
// Every sound is a handle on a timeline driven by `update(dt)`, which the game loop calls once
// per frame: fades progress, time callbacks fire, one-shot sounds end after their duration and
// music loops. Durations come from a catalogue (JSON) with a default per kind, so a handle
// keeps the same timing whether or not it is heard. Real playback through SDL2_mixer happens
// only when enabled (window mode) and the sound's file exists; headless runs are silent.
// `endScene()` stops every sound started since the scene began. Every start, stop, fade and
// seek is recorded for the state dump.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace town {

enum class SoundKind { Music, Background, Effect, Voice };
enum class FadeCurve { Linear };

// The value returned when a sound starts; an empty handle (id 0) means "nothing plays" and
// every operation on it does nothing.
class SoundHandle {
 public:
  SoundHandle() = default;
  explicit SoundHandle(int id) : id_(id) {}
  int id() const { return id_; }
  bool valid() const { return id_ > 0; }
  explicit operator bool() const { return valid(); }
  bool operator==(const SoundHandle& o) const { return id_ == o.id_; }
  // The handle as text, the key of its time callback (`sound.voiceCallbackTable`).
  std::string toString() const { return std::to_string(id_); }

  void setTimeCallback(double t, std::function<void()> fn) const;
  void clearTimeCallback() const;

 private:
  int id_ = 0;
};

struct SoundRecord {
  double time = 0;  // sound clock (seconds of update time)
  std::string op;   // "start", "stop", "end", "fade", "seek"
  std::string id;   // sound id ("sfx26105020", "bgm26145001", ...)
  int handle = 0;
  std::optional<double> value;    // fade target volume or seek position
  std::optional<double> seconds;  // fade duration
  std::string note;               // why a sound stopped ("fadeOut", "endScene", ...)
};

struct SoundState {
  std::string id;
  std::string file;  // resolved file, empty when none exists
  SoundKind kind = SoundKind::Effect;
  bool loop = false;
  double duration = 0;
  double position = 0;
  double volume = 0;           // the handle's own volume
  double effectiveVolume = 0;  // with the area attenuation
  bool area = false;
  bool fading = false;
};

class SoundSystem {
 public:
  static constexpr size_t kMaxRecords = 20000;

  void reset();
  void setResourceRoots(std::vector<std::filesystem::path> roots);
  const std::vector<std::filesystem::path>& resourceRoots() const { return roots_; }
  // Adds or overrides catalogue entries from a JSON file or text:
  //   {"defaultDuration": {"effect": 1, "voice": 2, "music": 120},
  //    "ids": ["sfx26105020", ...], "sounds": {"sfx26105023": {"duration": 6, "loop": false}}}
  bool loadCatalogueFile(const std::filesystem::path& file);
  bool loadCatalogueText(const std::string& json, const std::string& source);
  double defaultDuration(SoundKind kind) const;
  bool inCatalogue(const std::string& id) const { return catalogue_.count(id) > 0; }
  double durationOf(const std::string& id, SoundKind kind) const;
  // Whether an effect loops when the caller does not say (catalogue "loop", default false).
  bool loopsByDefault(const std::string& id) const;

  // Real playback through the audio device (window mode). False when unavailable.
  bool enablePlayback(bool on);
  bool playbackEnabled() const { return playback_; }

  // The file of a sound: `rel` as given, then with .mp3, .ogg and .wav, under each root.
  std::string resolveFile(const std::string& rel) const;
  // An effect or voice id is known when the catalogue has it or its file exists.
  bool knows(const std::string& id) const;

  SoundHandle start(SoundKind kind, const std::string& id, const std::string& file, bool loop,
                    double volume);
  void stop(SoundHandle h, const std::string& note = "");
  void stopKind(SoundKind kind, const std::string& note = "");
  void fadeTo(SoundHandle h, double volume, double seconds);
  void fadeOut(SoundHandle h, double seconds, FadeCurve curve, std::function<void()> done);
  void seek(SoundHandle h, double t);
  void setTimeCallback(SoundHandle h, double t, std::function<void()> fn);
  void clearTimeCallback(SoundHandle h);
  bool hasTimeCallback(SoundHandle h) const;
  void setFinishCallback(SoundHandle h, std::function<void()> fn);
  void setArea(SoundHandle h, Point point, double nearDist, double farDist);
  void clearArea(SoundHandle h);
  void setListener(Point p) { listener_ = p; }
  Point listener() const { return listener_; }

  void update(float dt);
  double now() const { return now_; }
  // Marks the start of a scene; `endScene` stops what started after the mark.
  void beginScene();
  void endScene();

  bool isPlaying(SoundHandle h) const;
  std::optional<SoundState> state(SoundHandle h) const;
  std::vector<SoundHandle> playing() const;
  std::optional<SoundHandle> background() const;
  const std::deque<SoundRecord>& records() const { return records_; }
  nlohmann::json dumpJson() const;

  ~SoundSystem();

 private:
  SoundSystem();
  friend SoundSystem& soundSystem();

  struct Fade {
    double from = 0, to = 0, seconds = 0, elapsed = 0;
    bool stopAtEnd = false;
    std::function<void()> done;
  };
  struct Voice {
    SoundState st;
    long serial = 0;
    std::optional<Fade> fade;
    std::optional<double> callbackTime;
    std::function<void()> callback;
    std::function<void()> finish;
    Point areaPoint;
    double nearDist = 0, farDist = 0;
    int channel = -1;           // mixer channel while heard
    void* chunkView = nullptr;  // mixer chunk that plays from the current position
  };

  Voice* find(SoundHandle h);
  const Voice* find(SoundHandle h) const;
  void record(const std::string& op, const Voice& v, int handle, std::optional<double> value = {},
              std::optional<double> seconds = {}, const std::string& note = "");
  void refreshVolume(Voice& v);
  void advance(int handle, double dt);
  void finishVoice(int handle, const std::string& note);
  void runCallback(const std::function<void()>& fn);
  // Mixer side (no-ops without the mixer or with playback off).
  void mixerStart(Voice& v);
  void mixerStop(Voice& v);
  void mixerVolume(Voice& v);
  void mixerShutdown();

  std::vector<std::filesystem::path> roots_;
  struct CatalogueEntry {
    std::optional<double> duration;
    std::optional<bool> loop;
  };
  std::map<std::string, CatalogueEntry> catalogue_;
  double defaultEffect_ = 1.0, defaultVoice_ = 2.0, defaultMusic_ = 120.0;
  std::map<int, Voice> voices_;
  std::deque<SoundRecord> records_;
  int nextHandle_ = 1;
  long nextSerial_ = 1;
  long sceneSerial_ = 0;
  double now_ = 0;
  Point listener_;
  std::optional<int> background_;
  bool playback_ = false;
  std::map<std::string, void*> chunks_;  // loaded mixer chunks by file
  friend class SoundHandle;
};

SoundSystem& soundSystem();

// `sound.voiceCallbackTable[tostring(h)] = nil` ends a segment loop.
struct VoiceCallbackTable {
  bool has(const std::string& handleText) const;
  void erase(const std::string& handleText) const;
};

struct SoundFacade {
  static constexpr FadeCurve fadeLinear = FadeCurve::Linear;
  VoiceCallbackTable voiceCallbackTable{};

  // Starts every track at once, silent (volume 0), looping; handles in the order of `paths`
  // ("music/bgm26107001.mp3" and the like).
  std::vector<SoundHandle> playMultipleMusic(const std::vector<std::string>& paths) const;
  void stopMultipleMusic() const;
  void voiceFadeTo(SoundHandle h, double volume, double seconds) const;
  // Fades to silence, stops the sound, then calls `done` (dropped if the sound is stopped
  // before the fade ends).
  void voiceFadeOut(SoundHandle h, double seconds, FadeCurve curve = fadeLinear,
                    std::function<void()> done = {}) const;
  // One time callback per handle: `fn` runs whenever playback reaches `t` seconds.
  void setTimeCallback(SoundHandle h, double t, std::function<void()> fn) const;
  void clearTimeCallback(SoundHandle h) const;
  void setCurrentTime(SoundHandle h, double t) const;
  // `fn` runs when a one-shot sound plays to its end.
  void setFinishCallback(SoundHandle h, std::function<void()> fn) const;
  void stopSound(SoundHandle h) const;
  void stop(SoundHandle h) const { stopSound(h); }
  // Takes the handle out of the area sounds (its volume is its own again).
  void stopSoundArea(SoundHandle h) const;
  void setSoundAreaCenter(Point listener) const;
  // The background track "bgm261" + the digits ("45001" -> "bgm26145001"; fewer than five
  // digits are padded with zeros, "1001" names the hospital track "bgm26151001"). It replaces
  // the background track playing, looping unless `loop` is false.
  SoundHandle playMusicBackground(const std::string& digits, bool loop = true) const;
  void stopMusic() const;

  void update(float dt) const { soundSystem().update(dt); }
  void beginScene() const { soundSystem().beginScene(); }
  void endScene() const { soundSystem().endScene(); }
};
inline constexpr SoundFacade sound{};

// Effects ("sfx" + 8 digits) and voice prompts ("v" + 6 digits) by id. An id the catalogue
// does not have and whose file does not exist plays nothing (empty handle, a log line).
// "playEffectsfx26105020" (the member name) is accepted for "sfx26105020".
struct EffectFacade {
  SoundKind kind = SoundKind::Effect;
  SoundHandle playEffect(const std::string& id, std::optional<bool> loop = {}) const;
  bool has(const std::string& id) const;
  double soundDuration(const std::string& id) const;
  // Stops every effect playing now.
  void stopNowSound() const;
};
inline constexpr EffectFacade soundEffect{SoundKind::Effect};
inline constexpr EffectFacade soundVoice{SoundKind::Voice};

// Area sound: full volume within `nearDist` of the listener, silent beyond `farDist`, linear in
// between. (`Tool:setEffect` of the markets.)
inline constexpr double kDefaultAreaNear = 512;
inline constexpr double kDefaultAreaFar = 1024;
void setSoundArea(SoundHandle h, Point point, double nearDist = kDefaultAreaNear,
                  double farDist = kDefaultAreaFar);
// Attenuation factor for a distance.
double areaFactor(double distance, double nearDist, double farDist);

// The built-in catalogue (JSON text).
const char* builtinSoundCatalogue();

}  // namespace town
