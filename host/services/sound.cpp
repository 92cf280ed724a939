/*
 * Runs sounds as a simulation that needs no audio device: start stores a voice under a new handle,
 * and update moves the clock, the fades and the positions and runs the callbacks that fall due.
 * The mixer functions only mirror that state onto SDL channels while playback is on, so timing is
 * the same without them. Scenes are told apart by serial numbers: endScene deals with the voices
 * begun since the mark set by beginScene. The facades at the end turn names into ids and files and
 * forward to the one shared SoundSystem.
 */
#include "host/services/sound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/error.h"
#include "host/services/log.h"

#ifdef TOWN_HAVE_MIXER
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#endif

namespace town {

namespace fs = std::filesystem;

namespace {
// Tolerance for sums of frame times, in seconds, and for a fade target that counts as silence.
constexpr double kEpsilon = 1e-9;
// The serial of a sound its scene left fading out (below every scene's mark): it fades to its
// end and stops, whatever the scenes after do.
constexpr long kLeftFading = -1;
// Shortest length of a looping sound, in seconds. A loop of length 0 would use up no time in
// advance and restart there until the guard stops it.
constexpr double kMinLoopLength = 0.01;

const char* kindName(SoundKind k) {
  switch (k) {
    case SoundKind::Music:
      return "music";
    case SoundKind::Background:
      return "background";
    case SoundKind::Effect:
      return "effect";
    case SoundKind::Voice:
      return "voice";
  }
  return "effect";
}

// NaN and both infinities become 0, so a bad volume is silent rather than loud.
double clamp01(double v) { return std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0); }

// "playEffectsfx26105020" names the effect "sfx26105020".
std::string effectId(const std::string& name) {
  const std::string member = "playEffect";
  return name.rfind(member, 0) == 0 ? name.substr(member.size()) : name;
}

// "music/bgm26107001.mp3" -> "bgm26107001".
std::string idFromPath(const std::string& path) { return fs::path(path).stem().string(); }
}  // namespace

SoundSystem& soundSystem() {
  static SoundSystem system;
  return system;
}

SoundSystem::SoundSystem() { loadCatalogueText(builtinSoundCatalogue(), "built-in catalogue"); }

SoundSystem::~SoundSystem() { mixerShutdown(); }

// The mixer goes first, because it walks voices_ to free their channel views. Numbering starts
// again at 1, so a handle kept from before a reset may name a new sound afterwards.
void SoundSystem::reset() {
  mixerShutdown();
  voices_.clear();
  records_.clear();
  catalogue_.clear();
  roots_.clear();
  defaultEffect_ = 1.0;
  defaultVoice_ = 2.0;
  defaultMusic_ = 120.0;
  loadCatalogueText(builtinSoundCatalogue(), "built-in catalogue");
  nextHandle_ = 1;
  nextSerial_ = 1;
  sceneSerial_ = 0;
  now_ = 0;
  listener_ = Point();
  background_.reset();
}

void SoundSystem::setResourceRoots(std::vector<fs::path> roots) { roots_ = std::move(roots); }

// A missing file returns false without a log line, so optional catalogues can simply be tried; a
// file that exists but cannot be opened is logged.
bool SoundSystem::loadCatalogueFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    release_print("[SOUND] cannot read the sound catalogue", file.string());
    return false;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return loadCatalogueText(text, file.string());
}

// Merges into what is already loaded: ids and values that the text does not mention keep their
// earlier settings. Text that is not a JSON object returns false before anything has changed.
bool SoundSystem::loadCatalogueText(const std::string& json, const std::string& source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    release_print("[SOUND] sound catalogue " + source + " is not valid JSON:", e.what());
    return false;
  }
  if (!j.is_object()) {
    release_print("[SOUND] sound catalogue " + source + " is not a JSON object; ignored");
    return false;
  }
  // A missing, non-numeric or negative value gives back the default passed in, here the current
  // setting.
  auto number = [](const nlohmann::json& v, double def) {
    return v.is_number() && v.get<double>() >= 0 ? v.get<double>() : def;
  };
  if (auto d = j.find("defaultDuration"); d != j.end() && d->is_object()) {
    defaultEffect_ = number(d->value("effect", nlohmann::json()), defaultEffect_);
    defaultVoice_ = number(d->value("voice", nlohmann::json()), defaultVoice_);
    defaultMusic_ = number(d->value("music", nlohmann::json()), defaultMusic_);
  }
  // A bare id gets an entry without duration or loop: enough for knows to accept it, while
  // durationOf falls back to the default of its kind.
  if (auto ids = j.find("ids"); ids != j.end() && ids->is_array()) {
    for (auto& id : *ids)
      if (id.is_string()) catalogue_[id.get<std::string>()];
  }
  if (auto sounds = j.find("sounds"); sounds != j.end() && sounds->is_object()) {
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
      // The entry is made before the value is checked, so an id whose value is not an object still
      // becomes known.
      auto& entry = catalogue_[it.key()];
      if (!it->is_object()) continue;
      if (auto d = it->find("duration"); d != it->end() && d->is_number() && d->get<double>() >= 0)
        entry.duration = d->get<double>();
      if (auto l = it->find("loop"); l != it->end() && l->is_boolean()) entry.loop = l->get<bool>();
    }
  }
  return true;
}

double SoundSystem::defaultDuration(SoundKind kind) const {
  switch (kind) {
    case SoundKind::Effect:
      return defaultEffect_;
    case SoundKind::Voice:
      return defaultVoice_;
    default:
      return defaultMusic_;
  }
}

double SoundSystem::durationOf(const std::string& id, SoundKind kind) const {
  auto it = catalogue_.find(id);
  if (it != catalogue_.end() && it->second.duration) return *it->second.duration;
  return defaultDuration(kind);
}

bool SoundSystem::loopsByDefault(const std::string& id) const {
  auto it = catalogue_.find(id);
  return it != catalogue_.end() && it->second.loop.value_or(false);
}

// Tries the exact path in a root, then the same path with .mp3, .ogg and .wav, before it moves on
// to the next root. An earlier root therefore wins even if a later one has the exact name. An
// extension already present is replaced: "music/a.wav" can resolve to "music/a.mp3". Empty when
// nothing matches.
std::string SoundSystem::resolveFile(const std::string& rel) const {
  if (rel.empty()) return "";
  std::error_code ec;
  fs::path relPath(rel);
  for (auto& root : roots_) {
    fs::path p = root / relPath;
    if (fs::is_regular_file(p, ec)) return p.string();
    fs::path base = p;
    base.replace_extension();
    for (const char* ext : {".mp3", ".ogg", ".wav"}) {
      fs::path q = base;
      q += ext;
      if (fs::is_regular_file(q, ec)) return q.string();
    }
  }
  return "";
}

// Either a catalogue entry or a file is enough, so an effect without a file can still run its time
// in silence.
bool SoundSystem::knows(const std::string& id) const {
  return catalogue_.count(id) > 0 || !resolveFile("music/" + id).empty();
}

// Null once the sound has stopped or ended, which turns most calls on an old handle into no-ops.
// Look the voice up again after running a callback, since the callback may have erased it.
SoundSystem::Voice* SoundSystem::find(SoundHandle h) {
  auto it = voices_.find(h.id());
  return it == voices_.end() ? nullptr : &it->second;
}

const SoundSystem::Voice* SoundSystem::find(SoundHandle h) const {
  auto it = voices_.find(h.id());
  return it == voices_.end() ? nullptr : &it->second;
}

// Adds to a bounded history for the dump; past kMaxRecords the oldest records are dropped.
void SoundSystem::record(const std::string& op, const Voice& v, int handle,
                         std::optional<double> value, std::optional<double> seconds,
                         const std::string& note) {
  SoundRecord r;
  r.time = now_;
  r.op = op;
  r.id = v.st.id;
  r.handle = handle;
  r.value = value;
  r.seconds = seconds;
  r.note = note;
  records_.push_back(std::move(r));
  while (records_.size() > kMaxRecords) records_.pop_front();
}

void SoundSystem::runCallback(const std::function<void()>& fn) {
  if (fn) guarded("sound", fn);
}

// Gives a handle even when file is empty: the voice then keeps time, fades and fires callbacks
// unheard.
SoundHandle SoundSystem::start(SoundKind kind, const std::string& id, const std::string& file,
                               bool loop, double volume) {
  int h = nextHandle_++;
  Voice v;
  v.st.id = id;
  v.st.file = file;
  v.st.kind = kind;
  v.st.loop = loop;
  v.st.duration = std::max(durationOf(id, kind), loop ? kMinLoopLength : 0.0);
  v.st.volume = clamp01(volume);
  // Serials grow with each start, which lets endScene tell this scene's sounds from older ones.
  v.serial = nextSerial_++;
  auto& stored = voices_[h] = std::move(v);
  if (kind == SoundKind::Background) background_ = h;
  // Must come before mixerStart, which sets the channel volume from the effective volume computed
  // here.
  refreshVolume(stored);
  record("start", stored, h, stored.st.volume);
  mixerStart(stored);
  return SoundHandle(h);
}

// Cutting a sound off does not run its finish callback; only finishVoice does. A pending fade's
// done is dropped as well.
void SoundSystem::stop(SoundHandle h, const std::string& note) {
  Voice* v = find(h);
  if (!v) return;
  mixerStop(*v);
  record("stop", *v, h.id(), {}, {}, note);
  if (background_ == h.id()) background_.reset();
  voices_.erase(h.id());
}

void SoundSystem::stopKind(SoundKind kind, const std::string& note) {
  // Handles are collected first because stop erases from voices_, which must not happen during the
  // walk.
  std::vector<int> ids;
  for (auto& kv : voices_)
    if (kv.second.st.kind == kind && kv.second.serial != kLeftFading) ids.push_back(kv.first);
  for (int id : ids) stop(SoundHandle(id), note);
}

// Natural end of a sound that does not loop, reached from advance.
void SoundSystem::finishVoice(int handle, const std::string& note) {
  Voice* v = find(SoundHandle(handle));
  if (!v) return;
  mixerStop(*v);
  record("end", *v, handle, {}, {}, note);
  // Moved out so it outlives the voice. It runs after the erase, so the callback finds the sound
  // gone and can start the next one, even as the new background.
  auto finish = std::move(v->finish);
  if (background_ == handle) background_.reset();
  voices_.erase(handle);
  runCallback(finish);
}

// Starts from the volume of this moment, so a fade that replaces a running one does not jump. With
// 0 or non-finite seconds the volume is set at once.
void SoundSystem::fadeTo(SoundHandle h, double volume, double seconds) {
  Voice* v = find(h);
  if (!v) return;
  volume = clamp01(volume);
  seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  record("fade", *v, h.id(), volume, seconds);
  // A replaced fade-out no longer stops the sound, and its done callback is never run.
  v->fade.reset();
  if (seconds <= 0) {
    v->st.volume = volume;
  } else {
    Fade f;
    f.from = v->st.volume;
    f.to = volume;
    f.seconds = seconds;
    v->fade = std::move(f);
  }
  refreshVolume(*v);
  mixerVolume(*v);
}

void SoundSystem::fadeOut(SoundHandle h, double seconds, FadeCurve, std::function<void()> done) {
  Voice* v = find(h);
  if (!v) return;
  seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  record("fade", *v, h.id(), 0.0, seconds, "fadeOut");
  if (seconds <= 0) {
    // Stop first, then done: the same order as when update finishes a longer fade.
    stop(h, "fadeOut");
    runCallback(done);
    return;
  }
  Fade f;
  f.from = v->st.volume;
  f.to = 0;
  f.seconds = seconds;
  f.stopAtEnd = true;
  f.done = std::move(done);
  v->fade = std::move(f);
}

// Keeps the time callback, so seeking back to before its time lets it fire again.
void SoundSystem::seek(SoundHandle h, double t) {
  Voice* v = find(h);
  if (!v) return;
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, v->st.duration);
  record("seek", *v, h.id(), t);
  v->st.position = t;
  // The mixer plays a view cut at the position, so a new position needs a new view.
  mixerStart(*v);
}

// A sound holds one time callback and a new one replaces it. An empty function or a non-finite
// time clears it instead.
void SoundSystem::setTimeCallback(SoundHandle h, double t, std::function<void()> fn) {
  Voice* v = find(h);
  if (!v) return;
  if (!fn || !std::isfinite(t)) {
    clearTimeCallback(h);
    return;
  }
  v->callbackTime = t;
  v->callback = std::move(fn);
}

void SoundSystem::clearTimeCallback(SoundHandle h) {
  Voice* v = find(h);
  if (!v) return;
  v->callbackTime.reset();
  v->callback = nullptr;
}

bool SoundSystem::hasTimeCallback(SoundHandle h) const {
  const Voice* v = find(h);
  return v && v->callbackTime.has_value();
}

void SoundSystem::setFinishCallback(SoundHandle h, std::function<void()> fn) {
  if (Voice* v = find(h)) v->finish = std::move(fn);
}

// Full volume up to nearDist, none from farDist, linear between: with 100 and 300, a distance of
// 150 gives 1 - 50 / 200 = 0.75. When farDist is not beyond nearDist the volume drops straight to
// 0 past nearDist, which also avoids dividing by zero.
double areaFactor(double distance, double nearDist, double farDist) {
  if (!std::isfinite(distance)) return 0;
  if (distance <= nearDist) return 1;
  if (farDist <= nearDist || distance >= farDist) return 0;
  return 1 - (distance - nearDist) / (farDist - nearDist);
}

void SoundSystem::setArea(SoundHandle h, Point point, double nearDist, double farDist) {
  Voice* v = find(h);
  if (!v) return;
  v->st.area = true;
  v->areaPoint = point;
  v->nearDist = nearDist;
  v->farDist = farDist;
  refreshVolume(*v);
  mixerVolume(*v);
}

void SoundSystem::clearArea(SoundHandle h) {
  Voice* v = find(h);
  if (!v) return;
  v->st.area = false;
  refreshVolume(*v);
  mixerVolume(*v);
}

// Keeps the set volume apart from the heard one, so fades and areas combine: volume 0.5 at area
// factor 0.5 is heard at 0.25. Call it after a change of either or of the listener, and before
// mixerVolume, which reads the result.
void SoundSystem::refreshVolume(Voice& v) {
  double factor = 1;
  if (v.st.area) factor = areaFactor(v.areaPoint.distance(listener_), v.nearDist, v.farDist);
  v.st.effectiveVolume = clamp01(v.st.volume) * factor;
}

// Spends dt in pieces, each ending at the next event: the callback time, the end of the sound or
// the end of the frame. For a 2 s loop at 1.5 with dt 1, the first 0.5 reaches the end, the
// position returns to 0 and the other 0.5 leaves it at 0.5.
void SoundSystem::advance(int handle, double dt) {
  double remaining = dt;
  // A callback that seeks back keeps a segment looping; the bound only stops a callback that
  // seeks to where it fires from spinning within one frame.
  for (int guard = 0; guard < 64 && remaining > kEpsilon; ++guard) {
    // Looked up anew in each round, because the callback of the round before may have stopped the
    // sound.
    Voice* v = find(SoundHandle(handle));
    if (!v) return;
    const double pos = v->st.position;
    const double dur = v->st.duration;
    const double inf = std::numeric_limits<double>::infinity();
    // Only a time strictly ahead counts, so a callback does not fire again where it has just
    // fired. A time of 0 or less is therefore never reached, nor is one past the duration.
    const double toCallback =
        (v->callbackTime && pos < *v->callbackTime) ? *v->callbackTime - pos : inf;
    const double toEnd = std::max(0.0, dur - pos);
    // On a tie the callback goes before the end, so one set exactly at the duration still fires.
    if (toCallback <= toEnd && toCallback <= remaining) {
      // The exact time is stored before the call, so a seek made by the callback is kept and the
      // next round goes on from there.
      v->st.position = *v->callbackTime;
      remaining -= toCallback;
      auto fn = v->callback;  // the callback may replace or clear itself
      runCallback(fn);
      continue;
    }
    if (toEnd <= remaining) {
      remaining -= toEnd;
      if (v->st.loop) {
        // Back at 0 the callback time lies ahead again, so it fires once per pass of the loop.
        v->st.position = 0;
        mixerStart(*v);
        continue;
      }
      finishVoice(handle, "");
      return;
    }
    v->st.position = pos + remaining;
    return;
  }
}

void SoundSystem::update(float dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  now_ += dt;
  // Callbacks may start or stop sounds, so the frame works on a list of handles. Sounds started
  // during it first move in the next frame, and stopped ones are skipped.
  std::vector<int> ids;
  ids.reserve(voices_.size());
  for (auto& kv : voices_) ids.push_back(kv.first);
  for (int id : ids) {
    Voice* v = find(SoundHandle(id));
    if (!v) continue;
    if (v->fade) {
      Fade& f = *v->fade;
      f.elapsed += dt;
      double k = std::min(1.0, f.elapsed / f.seconds);
      // Linear by elapsed time: from 1 to 0 over 2 s, 0.5 s in gives k = 0.25 and volume 0.75.
      v->st.volume = f.from + (f.to - f.from) * k;
      if (f.elapsed >= f.seconds - kEpsilon) {
        v->st.volume = f.to;
        bool stopAtEnd = f.stopAtEnd;
        // Taken out before the reset, which destroys the fade that holds it.
        auto done = std::move(f.done);
        v->fade.reset();
        if (stopAtEnd) {
          // A finished fade-out ends here, before advance, so no time or finish callback of this
          // sound runs in its last frame.
          stop(SoundHandle(id), "fadeOut");
          runCallback(done);
          continue;
        }
      }
    }
    advance(id, dt);
    // advance may have ended the sound, so the old pointer must not be used.
    if ((v = find(SoundHandle(id)))) {
      refreshVolume(*v);
      mixerVolume(*v);
    }
  }
}

// Marks where the scene's sounds begin: with nextSerial_ at 5, serials 1 to 4 belong to earlier
// scenes and outlive this one's end, while 5 and up are its own.
void SoundSystem::beginScene() { sceneSerial_ = nextSerial_; }

void SoundSystem::endScene() {
  std::vector<int> ids;
  for (auto& kv : voices_)
    if (kv.second.serial >= sceneSerial_) ids.push_back(kv.first);
  // Callbacks of the scene's sounds are dropped, not run: their nodes are going away.
  for (int id : ids) {
    Voice* v = find(SoundHandle(id));
    if (!v) continue;
    // Judged by the target, so a fadeTo that heads for 0 counts as leaving just like a fadeOut. A
    // fade to any other volume is cut.
    const bool fadingOut = v->fade && v->fade->to <= kEpsilon && v->fade->elapsed < v->fade->seconds - kEpsilon;
    if (!fadingOut) {
      stop(SoundHandle(id), "endScene");
      continue;
    }
    // Faded out as the place is left: heard to the end of its fade, then stopped. It belongs
    // to no scene now, so no later scene's end or `stopKind` cuts it.
    v->serial = kLeftFading;
    // A fade made by fadeTo would otherwise leave the voice in place, silent, after reaching 0.
    v->fade->stopAtEnd = true;
    v->fade->done = nullptr;
    v->callbackTime.reset();
    v->callback = nullptr;
    v->finish = nullptr;
    // Gives up the background slot, so the next playMusicBackground does not cut this fade short.
    if (background_ == id) background_.reset();
    // Records the time still to fade, not the full length: 0.5 s into a 2 s fade gives 1.5.
    record("fade", *v, id, 0.0, v->fade->seconds - v->fade->elapsed, "leaving");
  }
  // Moves the mark past the sounds just handled, so a second endScene with no new sounds does
  // nothing.
  sceneSerial_ = nextSerial_;
}

bool SoundSystem::isPlaying(SoundHandle h) const { return find(h) != nullptr; }

// Returns a copy. Its fading flag is filled in here from the voice's fade.
std::optional<SoundState> SoundSystem::state(SoundHandle h) const {
  const Voice* v = find(h);
  if (!v) return std::nullopt;
  SoundState s = v->st;
  s.fading = v->fade.has_value();
  return s;
}

std::vector<SoundHandle> SoundSystem::playing() const {
  std::vector<SoundHandle> out;
  for (auto& kv : voices_) out.emplace_back(kv.first);
  return out;
}

std::optional<SoundHandle> SoundSystem::background() const {
  if (!background_) return std::nullopt;
  return SoundHandle(*background_);
}

// Optional fields are written only when set. "volume" is the heard level after the area factor,
// and "heard" needs both a file and playback turned on.
nlohmann::json SoundSystem::dumpJson() const {
  nlohmann::json records = nlohmann::json::array();
  for (auto& r : records_) {
    nlohmann::json j = {{"time", r.time}, {"op", r.op}, {"id", r.id}, {"handle", r.handle}};
    if (r.value) j["value"] = *r.value;
    if (r.seconds) j["seconds"] = *r.seconds;
    if (!r.note.empty()) j["note"] = r.note;
    records.push_back(std::move(j));
  }
  nlohmann::json playing = nlohmann::json::array();
  for (auto& kv : voices_) {
    auto& s = kv.second.st;
    playing.push_back({{"handle", kv.first},
                       {"id", s.id},
                       {"kind", kindName(s.kind)},
                       {"position", s.position},
                       {"volume", s.effectiveVolume},
                       {"loop", s.loop},
                       {"leaving", kv.second.serial == kLeftFading},
                       {"heard", !s.file.empty() && playback_}});
  }
  return {{"time", now_}, {"records", std::move(records)}, {"playing", std::move(playing)}};
}

// ---- mixer ----

#ifdef TOWN_HAVE_MIXER

namespace {
// ALSA writes lines of its own to stderr when it finds no sound card, before the mixer's error
// comes back; the one line below says all the player needs. Its error handler is set in the
// library SDL loads (a second dlopen gives the same library), kept loaded so it stays set.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&quietAlsaError);
}
}  // namespace

// Returns whether playback is on afterwards, which is false when the device cannot be opened. Each
// failure undoes the steps that had succeeded before it.
bool SoundSystem::enablePlayback(bool on) {
  if (on == playback_) return playback_;
  if (!on) {
    mixerShutdown();
    return false;
  }
  silenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    release_print("[SOUND] no audio device:", std::string(SDL_GetError()), "; sounds are silent");
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    release_print("[SOUND] cannot open audio:", std::string(Mix_GetError()), "; sounds are silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(64);
  playback_ = true;
  // Sounds already running join in at their current positions.
  for (auto& kv : voices_) mixerStart(kv.second);
  return true;
}

// Also restarts a voice after a seek or a loop, so it first drops the old channel and view.
void SoundSystem::mixerStart(Voice& v) {
  mixerStop(v);
  if (!playback_ || v.st.file.empty()) return;
  auto it = chunks_.find(v.st.file);
  if (it == chunks_.end()) {
    Mix_Chunk* c = Mix_LoadWAV(v.st.file.c_str());
    if (!c) release_print("[SOUND] cannot load", v.st.file, std::string(Mix_GetError()));
    // A failed load is stored as null too, so the file is not tried and logged again at each
    // start.
    it = chunks_.emplace(v.st.file, c).first;
  }
  auto* chunk = static_cast<Mix_Chunk*>(it->second);
  if (!chunk) return;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return;
  const Uint32 frame = Uint32(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  // Bytes, cut to whole frames so the channels stay aligned. With 16-bit stereo at 44100 Hz a
  // frame is 4 bytes, and position 1.5 gives 66150 * 4 = 264600.
  const Uint32 offset = Uint32(v.st.position * freq) * frame;
  if (frame == 0 || offset >= chunk->alen) return;  // the file is shorter: silent tail
  // A view on the loaded samples that starts at the position; it owns no sample memory.
  Mix_Chunk* view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
  if (!view) return;
  // Played once even for loops: advance restarts them, which keeps the mixer in step with the
  // simulated position.
  int channel = Mix_PlayChannel(-1, view, 0);
  if (channel < 0) {
    Mix_FreeChunk(view);
    return;
  }
  v.channel = channel;
  v.chunkView = view;
  mixerVolume(v);
}

void SoundSystem::mixerStop(Voice& v) {
  if (!v.chunkView) return;
  auto* view = static_cast<Mix_Chunk*>(v.chunkView);
  // A channel whose view has played out may since have been given to another voice, so it is
  // halted only if it still holds this view. That comes before the view is freed.
  if (v.channel >= 0 && Mix_GetChunk(v.channel) == view) Mix_HaltChannel(v.channel);
  Mix_FreeChunk(view);
  v.chunkView = nullptr;
  v.channel = -1;
}

void SoundSystem::mixerVolume(Voice& v) {
  if (!v.chunkView || v.channel < 0) return;
  // The same ownership check: without it this could change the volume of another voice's sound.
  if (Mix_GetChunk(v.channel) != static_cast<Mix_Chunk*>(v.chunkView)) return;
  Mix_Volume(v.channel, int(v.st.effectiveVolume * MIX_MAX_VOLUME + 0.5));
}

// Views go before the chunks whose samples they point into, and the chunks before the audio device
// closes. The voices stay and keep running in silence.
void SoundSystem::mixerShutdown() {
  for (auto& kv : voices_) mixerStop(kv.second);
  if (!playback_) return;
  for (auto& kv : chunks_)
    if (kv.second) Mix_FreeChunk(static_cast<Mix_Chunk*>(kv.second));
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  playback_ = false;
}

#else

bool SoundSystem::enablePlayback(bool on) {
  if (on) release_print("[SOUND] built without an audio mixer; sounds are silent");
  return false;
}
void SoundSystem::mixerStart(Voice&) {}
void SoundSystem::mixerStop(Voice&) {}
void SoundSystem::mixerVolume(Voice&) {}
void SoundSystem::mixerShutdown() {}

#endif

// ---- handles and facades ----

void SoundHandle::setTimeCallback(double t, std::function<void()> fn) const {
  soundSystem().setTimeCallback(*this, t, std::move(fn));
}

void SoundHandle::clearTimeCallback() const { soundSystem().clearTimeCallback(*this); }

namespace {
// The whole text must be a positive number in int range: "12" gives handle 12, while "", "0" and
// "12a" give the default handle.
SoundHandle handleFromText(const std::string& text) {
  char* end = nullptr;
  long id = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || id <= 0 || id > std::numeric_limits<int>::max())
    return SoundHandle();
  return SoundHandle(int(id));
}
}  // namespace

bool VoiceCallbackTable::has(const std::string& handleText) const {
  return soundSystem().hasTimeCallback(handleFromText(handleText));
}

void VoiceCallbackTable::erase(const std::string& handleText) const {
  soundSystem().clearTimeCallback(handleFromText(handleText));
}

// Starts every path as a loop at volume 0, so layers run together and can be faded in with
// voiceFadeTo. The handles come back in the order of the paths.
std::vector<SoundHandle> SoundFacade::playMultipleMusic(
    const std::vector<std::string>& paths) const {
  std::vector<SoundHandle> out;
  out.reserve(paths.size());
  for (auto& path : paths) {
    // A bare name is looked up under "music/"; a path with a slash is taken as it stands.
    std::string rel = path.find('/') == std::string::npos ? "music/" + path : path;
    auto& sys = soundSystem();
    out.push_back(sys.start(SoundKind::Music, idFromPath(path), sys.resolveFile(rel), true, 0));
  }
  return out;
}

void SoundFacade::stopMultipleMusic() const { soundSystem().stopKind(SoundKind::Music); }

void SoundFacade::voiceFadeTo(SoundHandle h, double volume, double seconds) const {
  soundSystem().fadeTo(h, volume, seconds);
}

void SoundFacade::voiceFadeOut(SoundHandle h, double seconds, FadeCurve curve,
                               std::function<void()> done) const {
  soundSystem().fadeOut(h, seconds, curve, std::move(done));
}

void SoundFacade::setTimeCallback(SoundHandle h, double t, std::function<void()> fn) const {
  soundSystem().setTimeCallback(h, t, std::move(fn));
}

void SoundFacade::clearTimeCallback(SoundHandle h) const { soundSystem().clearTimeCallback(h); }

void SoundFacade::setCurrentTime(SoundHandle h, double t) const { soundSystem().seek(h, t); }

void SoundFacade::setFinishCallback(SoundHandle h, std::function<void()> fn) const {
  soundSystem().setFinishCallback(h, std::move(fn));
}

void SoundFacade::stopSound(SoundHandle h) const { soundSystem().stop(h); }

void SoundFacade::stopSoundArea(SoundHandle h) const { soundSystem().clearArea(h); }

void SoundFacade::setSoundAreaCenter(Point listener) const { soundSystem().setListener(listener); }

SoundHandle SoundFacade::playMusicBackground(const std::string& digits, bool loop) const {
  std::string id;
  if (digits.rfind("bgm", 0) == 0) {
    id = digits;
  } else if (digits == "1001") {
    id = "bgm26151001";  // the hospital preloads this track under the short name
  } else {
    // Short numbers are padded to five digits: "7001" becomes "07001" and then "bgm26107001".
    // Longer ones are kept whole.
    std::string padded = digits;
    if (padded.size() < 5) padded.insert(0, 5 - padded.size(), '0');
    id = "bgm261" + padded;
  }
  auto& sys = soundSystem();
  // Must come before start, which puts the new handle in the background slot; after it, this
  // lookup would find the new track.
  if (auto bg = sys.background()) sys.stop(*bg, "replaced");
  SoundHandle h = sys.start(SoundKind::Background, id, sys.resolveFile("music/" + id), loop, 1);
  return h;
}

void SoundFacade::stopMusic() const { soundSystem().stopKind(SoundKind::Background); }

// Unlike the music calls, an unknown name starts nothing and gives the default handle. A loop
// argument overrides the catalogue's loop setting.
SoundHandle EffectFacade::playEffect(const std::string& name, std::optional<bool> loop) const {
  auto& sys = soundSystem();
  const std::string id = effectId(name);
  if (!sys.knows(id)) {
    release_print("[SOUND] no sound " + id + "; nothing plays");
    return SoundHandle();
  }
  std::string file = sys.resolveFile("music/" + id);
  return sys.start(kind, id, file, loop.value_or(sys.loopsByDefault(id)), 1);
}

bool EffectFacade::has(const std::string& name) const {
  return soundSystem().knows(effectId(name));
}

double EffectFacade::soundDuration(const std::string& name) const {
  return soundSystem().durationOf(effectId(name), kind);
}

// Stops the sounds of this facade's kind, whoever started them, except those left fading out by an
// ended scene.
void EffectFacade::stopNowSound() const { soundSystem().stopKind(kind); }

void setSoundArea(SoundHandle h, Point point, double nearDist, double farDist) {
  soundSystem().setArea(h, point, nearDist, farDist);
}

}  // namespace town
