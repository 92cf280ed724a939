/*
 * Loads skeletal data from JSON, turns each bone record into a child node and poses those nodes
 * over time. init() finds and loads the file, then buildBones() records the rest values and the
 * offset that applyPose() later relies on. play() copies a movement into current_, and the
 * scheduled update() moves time_ forward, fires events and applies the pose. Handlers may call
 * play() or stop() in the middle of an update, so both raise generation_, and update() quits as
 * soon as it sees the number change.
 */
#include "engine/armature.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/error.h"

namespace town {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

void logArmature(const std::string& line) {
  if (!std::getenv("TOWN_QUIET")) std::cerr << "armature: " << line << "\n";
}

// Repeats are judged by the key, not the text, and the set is shared by all armatures for the life
// of the process.
void logOnce(const std::string& key, const std::string& line) {
  static std::set<std::string> seen;
  if (seen.insert(key).second) logArmature(line);
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A missing key and a value of the wrong type both give the fallback, so neither makes the load
// fail.
float num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Keeps "absent" apart from 0: applyPose() puts the bone's rest value in place of an absent field,
// while a written 0 is used as it is.
std::optional<float> optNum(const json& j, const char* key) {
  auto it = j.find(key);
  if (it != j.end() && it->is_number()) return it->get<float>();
  return std::nullopt;
}

std::string str(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A picture named in a data file: beside the file when it is there, else as written.
std::string picturePath(const std::string& dataFile, const std::string& picture) {
  if (picture.empty()) return picture;
  std::string beside = (fs::path(dataFile).parent_path() / picture).string();
  return TextureCache::instance().resolve(beside) ? beside : picture;
}

// The floor for movement durations. update() subtracts the duration once per loop, so it has to be
// above zero.
constexpr float kMinDuration = 1e-3f;
// Slack for comparing times in update(), so that float rounding neither drops an event nor delays
// the end of a movement by a frame.
constexpr float kTimeEps = 1e-5f;

}  // namespace

// ---- Data ----

const MovementData* ArmatureData::movement(const std::string& name) const {
  for (auto& m : movements)
    if (m.name == name) return &m;
  return nullptr;
}

// Parses into a local and moves it to *out only at the end, so a failed load leaves *out
// untouched. `error` may be null.
bool ArmatureData::load(const std::string& path, const std::string& armatureName, ArmatureData* out,
                        std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot open";
    return false;
  }
  json root;
  try {
    root = json::parse(in);
  } catch (const std::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
    return false;
  }
  const json* arm = &root;
  if (root.is_object() && root.contains("armatures") && root["armatures"].is_object()) {
    const json& all = root["armatures"];
    if (all.empty()) {
      if (error) *error = "no armature in the file";
      return false;
    }
    auto it = all.find(armatureName);
    // An unknown armature name falls back to the first entry in key order, not in file order,
    // because json objects are kept sorted by key.
    arm = it != all.end() ? &*it : &all.begin().value();
  }
  if (!arm->is_object()) {
    if (error) *error = "not an armature object";
    return false;
  }
  ArmatureData d;
  d.name = str(*arm, "name");
  if (d.name.empty()) d.name = armatureName;
  // num() and str() tolerate wrong types, but value() throws on them. One "hidden" written as a
  // string therefore rejects the whole file.
  try {
    if (arm->contains("bones") && (*arm)["bones"].is_array()) {
      for (auto& b : (*arm)["bones"]) {
        BoneData bd;
        bd.name = str(b, "name");
        // Tracks, rest values and getBone() all find a bone by its name, so a record without one
        // is dropped.
        if (bd.name.empty()) continue;
        bd.display = picturePath(path, str(b, "display"));
        if (b.contains("displays") && b["displays"].is_object())
          for (auto it = b["displays"].begin(); it != b["displays"].end(); ++it)
            if (it->is_string()) bd.displays[it.key()] = picturePath(path, it->get<std::string>());
        bd.position = Point(num(b, "x", 0), num(b, "y", 0));
        bd.rotation = num(b, "rotation", 0);
        bd.scaleX = num(b, "scaleX", 1);
        bd.scaleY = num(b, "scaleY", 1);
        bd.z = int(num(b, "z", 0));
        bd.anchor = Point(num(b, "anchorX", 0.5f), num(b, "anchorY", 0.5f));
        bd.opacity = std::clamp(num(b, "opacity", 255), 0.0f, 255.0f);
        bd.hidden = b.value("hidden", false);
        d.bones.push_back(std::move(bd));
      }
    }
    if (arm->contains("movements") && (*arm)["movements"].is_array()) {
      for (auto& m : (*arm)["movements"]) {
        MovementData md;
        md.name = str(m, "name");
        if (md.name.empty()) continue;
        md.duration = std::max(kMinDuration, num(m, "duration", 1));
        md.loop = m.value("loop", false);
        if (m.contains("events") && m["events"].is_array())
          for (auto& e : m["events"]) md.events.push_back({num(e, "time", 0), str(e, "name")});
        // update() fires events in list order, so they must be ascending in time. The sort is not
        // stable: events with equal times may come in either order.
        std::sort(md.events.begin(), md.events.end(),
                  [](const FrameEventData& a, const FrameEventData& b) { return a.time < b.time; });
        if (m.contains("tracks") && m["tracks"].is_object()) {
          for (auto it = m["tracks"].begin(); it != m["tracks"].end(); ++it) {
            if (!it->is_array()) continue;
            std::vector<BoneKey> keys;
            for (auto& k : *it) {
              BoneKey bk;
              bk.time = num(k, "time", 0);
              bk.x = optNum(k, "x");
              bk.y = optNum(k, "y");
              bk.rotation = optNum(k, "rotation");
              bk.scaleX = optNum(k, "scaleX");
              bk.scaleY = optNum(k, "scaleY");
              bk.opacity = optNum(k, "opacity");
              if (k.contains("display") && k["display"].is_string())
                bk.display = k["display"].get<std::string>();
              keys.push_back(std::move(bk));
            }
            // applyPose() stops its search at the first key later than t, which works only on
            // ascending times.
            std::sort(keys.begin(), keys.end(),
                      [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
            md.tracks[it.key()] = std::move(keys);
          }
        }
        d.movements.push_back(std::move(md));
      }
    }
  } catch (const std::exception& e) {
    if (error) *error = std::string("bad value: ") + e.what();
    return false;
  }
  *out = std::move(d);
  return true;
}

// ---- Bone ----

void Bone::changeDisplay(const std::string& display) {
  // A name not in the bone's own table is passed on as it stands. `this->` is needed because the
  // parameter hides the method of the same name.
  auto it = displays_.find(display);
  this->display(it != displays_.end() ? it->second : display);
}

// ---- Armature ----

std::shared_ptr<Armature> Armature::create(const std::string& file,
                                           const std::string& armatureName) {
  auto a = std::make_shared<Armature>();
  a->init(file, armatureName);
  return a;
}

void Armature::init(const std::string& file, const std::string& armatureName) {
  file_ = file;
  setName(armatureName);
  auto& cache = TextureCache::instance();
  std::vector<std::string> candidates;
  if (endsWith(file, ".json")) {
    candidates.push_back(file);
  } else {
    // For file "anim/hero" and armature "boss" the order is "anim/hero.json",
    // "anim/hero/boss.json", "anim/hero/hero.json".
    candidates.push_back(file + ".json");
    if (!armatureName.empty()) candidates.push_back(file + "/" + armatureName + ".json");
    candidates.push_back(file + "/" + fs::path(file).filename().string() + ".json");
  }
  for (auto& c : candidates) {
    auto found = cache.resolve(c);
    if (!found) continue;
    std::string error;
    if (ArmatureData::load(*found, armatureName, &data_, &error)) {
      hasData_ = true;
    } else {
      logOnce("bad " + *found, "animation data \"" + *found + "\" is unusable (" + error +
                                   "); movements play as timed states");
    }
    // The first candidate that resolves settles the matter: if it fails to load, the later ones
    // are not tried.
    break;
  }
  if (!hasData_)
    logOnce("none " + file,
            "no animation data for \"" + file + "\"; movements play as timed states");
  buildBones();
}

void Armature::buildBones() {
  for (auto& b : bones_) b->removeFromParent(true);
  bones_.clear();
  rest_.clear();
  std::vector<BoneData> list = data_.bones;
  if (!hasData_) {
    // A still picture stands for the armature, its bottom centre on the origin.
    BoneData still;
    still.name = "still";
    still.display = file_ + ".png";
    still.anchor = Point(0.5f, 0);
    list.push_back(still);
  }
  Rect box;
  bool any = false;
  for (auto& bd : list) {
    auto b = std::make_shared<Bone>();
    b->boneName_ = bd.name;
    b->setName(bd.name);
    b->displays_ = bd.displays;
    b->setAnchorPoint(bd.anchor);
    if (!bd.display.empty()) b->display(bd.display);
    b->setPosition(bd.position);
    b->setRotation(bd.rotation);
    b->setScale(bd.scaleX, bd.scaleY);
    b->setOpacity(uint8_t(std::lround(bd.opacity)));
    b->setVisible(!bd.hidden);
    rest_[bd.name] = bd;
    // Only bones with a texture count towards the box. They are measured at their data positions,
    // before the offset is added.
    if (b->getTexture()) {
      Rect r = b->getBoundingBox();
      box = any ? box.unionWith(r) : r;
      any = true;
    }
    bones_.push_back(b);
  }
  // Node space starts at the bones' lower-left corner; the default anchor keeps the skeleton's
  // origin on the node's position, and a set anchor moves the box as it would a sprite.
  if (any && box.size.width > 0 && box.size.height > 0) {
    // Example: a box with origin (-20, 0) and size 40 x 100 gives offset (20, 0) and anchor (0.5,
    // 0), so a bone at (0, 0) in the data moves to (20, 0).
    offset_ = Point(-box.origin.x, -box.origin.y);
    setContentSize(box.size);
    setAnchorPoint(Point(offset_.x / box.size.width, offset_.y / box.size.height));
  } else {
    offset_ = Point();
  }
  // The loop above made one bone per record, so both lists share their indexes.
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i]->setPosition(list[i].position + offset_);
    addChild(bones_[i], list[i].z);
  }
}

void Armature::onEnter() {
  Node::onEnter();
  // A node can enter more than once. A second scheduled update would advance time_ twice per
  // frame.
  if (!scheduled_) {
    scheduled_ = true;
    scheduleUpdate([this](float dt) { update(dt); });
  }
}

// Returns a copy, which play() may change without touching the data. The timed fallback has no
// tracks or events, so it moves no bone but still runs its duration and reports its start and end.
MovementData Armature::resolveMovement(const std::string& name) const {
  if (const MovementData* m = data_.movement(name)) return *m;
  MovementData timed;
  timed.name = name;
  timed.duration = std::max(kMinDuration, defaultDuration_);
  return timed;
}

// A movement that is already playing keeps its old values, since current_ is a separate copy. The
// change shows at the next play().
void Armature::defineMovement(const MovementData& m) {
  MovementData copy = m;
  copy.duration = std::max(kMinDuration, copy.duration);
  for (auto& existing : data_.movements)
    if (existing.name == copy.name) {
      existing = copy;
      return;
    }
  data_.movements.push_back(copy);
}

// This is the unscaled length: at a speed scale of 2, a result of 1 takes half a second to play.
float Armature::getAnimationTime(const std::string& movement) const {
  if (const MovementData* m = data_.movement(movement)) return m->duration;
  return std::max(kMinDuration, defaultDuration_);
}

void Armature::play(const std::string& movement, int loop) {
  if (hasData_ && !data_.movement(movement))
    logOnce(file_ + "#" + movement,
            "\"" + file_ + "\" has no movement \"" + movement + "\"; it plays as a timed state");
  current_ = resolveMovement(movement);
  if (loop == 0)
    current_.loop = false;
  else if (loop > 0)
    current_.loop = true;
  // Raised even when the same movement is replayed, so an update() in progress still notices the
  // restart.
  ++generation_;
  playing_ = true;
  paused_ = false;
  // The start event waits for the next update(), so a handler set just after play() still receives
  // it.
  startPending_ = true;
  cycleStart_ = true;
  time_ = 0;
  // Poses the bones at once, so the first frame does not show the previous movement's pose.
  applyPose(0);
}

// Fires no completion event, and leaves time_ and the bones where they are.
void Armature::stop() {
  ++generation_;
  playing_ = false;
  startPending_ = false;
}

Bone* Armature::getBone(const std::string& name) const {
  for (auto& b : bones_)
    if (b->boneName_ == name) return b.get();
  return nullptr;
}

// False means only that the bone is missing. An unknown display name still returns true, since it
// is then taken as a picture.
bool Armature::change(const std::string& bone, const std::string& display) {
  Bone* b = getBone(bone);
  if (!b) {
    logOnce(file_ + " bone " + bone, "\"" + file_ + "\" has no bone \"" + bone + "\" to change");
    return false;
  }
  b->changeDisplay(display);
  return true;
}

bool Armature::hideBone(const std::string& bone, bool hidden) {
  Bone* b = getBone(bone);
  if (!b) return false;
  b->setVisible(!hidden);
  return true;
}

void Armature::movementEvent(int kind, const std::string& movement) {
  if (onMovement_) onMovement_(kind, movement);
}

void Armature::frameEvent(const std::string& event, const std::string& movement) {
  if (onFrame_) onFrame_(event, movement);
}

// Only bones with a track in the current movement are written. The others keep what they last had
// and do not return to rest.
void Armature::applyPose(float t) {
  for (auto& [boneName, keys] : current_.tracks) {
    if (keys.empty()) continue;
    Bone* b = getBone(boneName);
    auto restIt = rest_.find(boneName);
    if (!b || restIt == rest_.end()) continue;
    const BoneData& rest = restIt->second;
    // The keys around t (clamped at both ends).
    size_t hi = 0;
    while (hi < keys.size() && keys[hi].time <= t) ++hi;
    // Example: with keys at 0, 0.5 and 1 and t = 0.6, hi is 2, so k0 is the key at 0.5, k1 the key
    // at 1 and f = 0.2; x from 10 to 20 gives 12. Before the first key or after the last, k0 and
    // k1 are the same key, the span is 0 and f stays 0.
    const BoneKey& k0 = keys[hi == 0 ? 0 : hi - 1];
    const BoneKey& k1 = keys[std::min(hi, keys.size() - 1)];
    float span = k1.time - k0.time;
    float f = span > 0 ? std::clamp((t - k0.time) / span, 0.0f, 1.0f) : 0.0f;
    // The rest value fills in for each side on its own. If only k0 sets x, the bone glides back to
    // its rest x by k1, even when a later key sets x again.
    auto lerp = [&](const std::optional<float>& a, const std::optional<float>& c, float restValue) {
      float va = a.value_or(restValue), vc = c.value_or(restValue);
      return va + (vc - va) * f;
    };
    b->setPosition(Point(lerp(k0.x, k1.x, rest.position.x), lerp(k0.y, k1.y, rest.position.y)) +
                   offset_);
    b->setRotation(lerp(k0.rotation, k1.rotation, rest.rotation));
    b->setScale(lerp(k0.scaleX, k1.scaleX, rest.scaleX), lerp(k0.scaleY, k1.scaleY, rest.scaleY));
    b->setOpacity(
        uint8_t(std::lround(std::clamp(lerp(k0.opacity, k1.opacity, rest.opacity), 0.0f, 255.0f))));
    // The last display switch at or before t.
    for (size_t i = hi; i-- > 0;)
      if (keys[i].display) {
        if (b->getPicture() != *keys[i].display) b->changeDisplay(*keys[i].display);
        break;
      }
  }
}

void Armature::update(float dt) {
  if (!playing_ || paused_) return;
  unsigned gen = generation_;
  // A copy, because a handler that calls play() replaces current_ and its name.
  const std::string name = current_.name;
  auto fire = [&](int kind) {
    guarded("armature event", [&] { movementEvent(kind, name); });
    return gen == generation_;  // false when the handler played or stopped something
  };
  if (startPending_) {
    // Cleared before the event fires: a handler that calls play() sets the flag again, and
    // clearing it afterwards would lose that start event.
    startPending_ = false;
    if (!fire(MOVEMENT_START)) return;
  }
  float prev = time_;
  time_ += dt * speed_;
  float duration = std::max(kMinDuration, current_.duration);
  // A long step may cross several loops; each crossing is reported.
  for (int guard = 0; guard < 10000; ++guard) {
    float end = std::min(time_, duration);
    for (auto& e : current_.events) {
      // At the start of a cycle an event at time 0 counts. Later the lower bound is exclusive: an
      // event at 0.5 that fired when a step ended at 0.5 is not fired again by the next step,
      // whose prev is 0.5.
      bool after = cycleStart_ ? e.time >= prev - kTimeEps : e.time > prev + kTimeEps;
      if (after && e.time <= end + kTimeEps) {
        guarded("armature event", [&] { frameEvent(e.name, name); });
        // play() swaps out the event list being walked here, so the loop must not go on after a
        // change.
        if (gen != generation_) return;
      }
    }
    cycleStart_ = false;
    // Example: a looping movement of duration 1 with time_ at 2.3 passes here twice, leaving 1.3
    // and then 0.3, and reports two finished loops. The third pass fires the events up to 0.3 and
    // breaks.
    if (time_ + kTimeEps < duration) break;
    if (!current_.loop) {
      time_ = duration;
      // Set before the completion event, so the handler sees a finished movement and a play() it
      // makes is not overwritten.
      playing_ = false;
      applyPose(duration);
      fire(MOVEMENT_COMPLETE);
      return;
    }
    time_ -= duration;
    // The end test lets a cycle finish up to kTimeEps early, so the remainder can be slightly
    // negative.
    if (time_ < kTimeEps) time_ = 0;
    prev = 0;
    cycleStart_ = true;
    if (!fire(MOVEMENT_LOOP_COMPLETE)) return;
  }
  // Posed once, after all crossings, so a long step does not pose the bones for the loops it
  // skipped.
  applyPose(time_);
}

}  // namespace town
