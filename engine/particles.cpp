/*
 * Runs an emitter node whose settings come from an XML plist or from built-in defaults, and paints
 * its particles with cairo. The loader fills a config, the create functions hand it to a new
 * system, and entering the tree schedules a per-frame step. That step emits new particles with
 * their rates of change already worked out, ages the whole list and drops the dead. Drawing and
 * bounds read the same list and place each particle through one offset map, so the two agree on
 * where a particle stands. A broken file or picture falls back to the default look or to round
 * dots.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>

#include "engine/blit.h"
#include "engine/random.h"
#include "engine/render.h"

namespace town {

namespace fs = std::filesystem;

namespace {

// Setting TOWN_QUIET to any value, even an empty one, silences these lines, since only its
// presence is tested.
void logParticles(const std::string& line) {
  if (!std::getenv("TOWN_QUIET")) std::cerr << "particles: " << line << "\n";
}

// Logs a line once per key, so a missing file named every frame does not flood the log.
void logOnce(const std::string& key, const std::string& line) {
  // Lives as long as the process. Callers put "file " or "texture " before the path, so one path
  // can still be reported once for each problem.
  static std::set<std::string> seen;
  if (seen.insert(key).second) logParticles(line);
}

// -1..1, from the game's seeded source.
float spread() { return float(rng().uniform() * 2 - 1); }
// Gives a value within `var` either side of `base`: 10 with 3 lands in 7..13. It draws a random
// number even when `var` is 0, so adding or reordering calls shifts all later draws from the
// seeded source.
float vary(float base, float var) { return base + var * spread(); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The length is compared first because the subtraction is unsigned and would wrap for a short
// string.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Holds the dictionary's values by kind. Booleans are kept as the numbers 1 and 0.
struct PlistValues {
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> strings;
  double num(const std::string& k, double fallback) const {
    auto it = numbers.find(k);
    return it == numbers.end() ? fallback : it->second;
  }
  bool has(const std::string& k) const { return numbers.count(k) > 0; }
};

}  // namespace

// Every failure returns before the first write to `out`, so the caller's settings are then
// untouched. On success a missing key keeps the value already in `out`, except for the texture.
// `error` may be null.
bool loadParticlePlist(const std::string& path, ParticleConfig* out, std::string* error) {
  auto file = TextureCache::instance().resolve(path);
  if (!file) {
    if (error) *error = "no file";
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_file(file->c_str());
  if (!res) {
    if (error) *error = std::string("not readable XML: ") + res.description();
    return false;
  }
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) {
    if (error) *error = "no dictionary";
    return false;
  }
  PlistValues v;
  // A plist dictionary is a flat run of key, value, key, value, so a key's value is its next
  // sibling. Values of other kinds, such as nested arrays, are skipped, and a repeated key takes
  // its last value.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    pugi::xml_node val = k.next_sibling();
    if (!val) break;
    std::string key = k.text().get();
    std::string kind = val.name();
    if (kind == "real" || kind == "integer")
      v.numbers[key] = val.text().as_double();
    else if (kind == "true")
      v.numbers[key] = 1;
    else if (kind == "false")
      v.numbers[key] = 0;
    else if (kind == "string")
      v.strings[key] = val.text().get();
  }
  ParticleConfig& c = *out;
  // The field's present value serves as the fallback, which is how absent keys leave it unchanged.
  auto f = [&](const char* key, float& field) { field = float(v.num(key, field)); };
  c.maxParticles = std::max(0, int(v.num("maxParticles", c.maxParticles)));
  f("duration", c.duration);
  f("particleLifespan", c.life);
  f("particleLifespanVariance", c.lifeVar);
  f("emissionRate", c.emissionRate);
  f("angle", c.angle);
  f("angleVariance", c.angleVar);
  // Only 1 selects Radius; any other number means Gravity.
  c.mode =
      int(v.num("emitterType", c.mode)) == 1 ? ParticleConfig::Radius : ParticleConfig::Gravity;
  f("speed", c.speed);
  f("speedVariance", c.speedVar);
  f("gravityx", c.gravity.x);
  f("gravityy", c.gravity.y);
  f("radialAcceleration", c.radialAccel);
  f("radialAccelVariance", c.radialAccelVar);
  f("tangentialAcceleration", c.tangentialAccel);
  f("tangentialAccelVariance", c.tangentialAccelVar);
  // The larger radius is where a particle starts and the smaller where it ends, so the usual
  // motion is inward.
  f("maxRadius", c.startRadius);
  f("maxRadiusVariance", c.startRadiusVar);
  f("minRadius", c.endRadius);
  f("minRadiusVariance", c.endRadiusVar);
  f("rotatePerSecond", c.rotatePerSecond);
  f("rotatePerSecondVariance", c.rotatePerSecondVar);
  auto color = [&](const std::string& prefix, Color4F& col) {
    col.r = float(v.num(prefix + "Red", col.r));
    col.g = float(v.num(prefix + "Green", col.g));
    col.b = float(v.num(prefix + "Blue", col.b));
    col.a = float(v.num(prefix + "Alpha", col.a));
  };
  color("startColor", c.startColor);
  color("startColorVariance", c.startColorVar);
  color("finishColor", c.endColor);
  color("finishColorVariance", c.endColorVar);
  f("startParticleSize", c.startSize);
  f("startParticleSizeVariance", c.startSizeVar);
  f("finishParticleSize", c.endSize);
  f("finishParticleSizeVariance", c.endSizeVar);
  f("rotationStart", c.startSpin);
  f("rotationStartVariance", c.startSpinVar);
  f("rotationEnd", c.endSpin);
  f("rotationEndVariance", c.endSpinVar);
  f("sourcePositionVariancex", c.positionVar.x);
  f("sourcePositionVariancey", c.positionVar.y);
  // Left unset here, and read only after the conversion has succeeded. An absent or unaccepted
  // number keeps the blend factor already in the config.
  BlendFactor src, dst;
  if (v.has("blendFuncSource") && blendFactorFromNumber(int(v.num("blendFuncSource", 0)), &src))
    c.blend.src = src;
  if (v.has("blendFuncDestination") &&
      blendFactorFromNumber(int(v.num("blendFuncDestination", 0)), &dst))
    c.blend.dst = dst;
  auto tex = v.strings.find("textureFileName");
  if (tex != v.strings.end() && !tex->second.empty()) {
    // Texture names are relative to the plist's folder, else looked up as pictures.
    std::string beside = (fs::path(path).parent_path() / tex->second).string();
    // For "particles/fire.plist" naming "dot.png", "particles/dot.png" is tried first. If it does
    // not resolve, the bare name is stored and setTextureByPath() decides what to do with it.
    c.texture = TextureCache::instance().resolve(beside) ? beside : tex->second;
  } else {
    c.texture.clear();
  }
  return true;
}

ParticleConfig ParticleSystem::defaultConfig() {
  ParticleConfig c;
  // A positive rate takes precedence over the one update() derives from count and life; 200 a
  // second for 0.15 s makes 30 particles.
  c.emissionRate = 200;  // the whole burst within its 0.15 s
  return c;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
  auto p = std::make_shared<ParticleSystem>();
  p->config_ = config;
  if (!config.texture.empty()) p->setTextureByPath(config.texture);
  return p;
}

// Never fails outright: an unreadable file still yields a system, with the default config.
std::shared_ptr<ParticleSystem> ParticleSystem::createWithFile(const std::string& path) {
  ParticleConfig cfg;  // plain settings: a file's rate follows from its count and life
  std::string error;
  if (!loadParticlePlist(path, &cfg, &error)) {
    logOnce("file " + path, "\"" + path + "\": " + error + "; the built-in look stands in");
    cfg = defaultConfig();
  }
  return create(cfg);
}

// A name ending in ".plist" is used as a path. Otherwise "smoke" becomes "particles/smoke.plist"
// if that resolves, and the default config if not.
std::shared_ptr<ParticleSystem> ParticleSystem::createPreset(const std::string& name) {
  if (endsWith(name, ".plist")) return createWithFile(name);
  std::string file = "particles/" + name + ".plist";
  if (TextureCache::instance().resolve(file)) return createWithFile(file);
  return create(defaultConfig());
}

// Leaves the texture null for an empty or unknown path, which makes draw() paint round dots.
void ParticleSystem::setTextureByPath(const std::string& path) {
  auto& cache = TextureCache::instance();
  if (path.empty()) {
    texture_.reset();
    return;
  }
  if (!cache.has(path) && !cache.frame(path) && !cache.resolve(path)) {
    logOnce("texture " + path, "particle picture \"" + path + "\" is missing; round dots stand in");
    texture_.reset();
    return;
  }
  if (auto fr = cache.frame(path))
    texture_ = fr->texture;
  else
    texture_ = cache.get(path);
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  // Entering the tree again must not add a second callback, or particles would age twice per
  // frame.
  if (!scheduled_) {
    scheduled_ = true;
    scheduleUpdate([this](float dt) { update(dt); });
  }
}

// Ends emission only; living particles go on moving in update() until their time runs out.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  // Clearing an already empty list alters nothing on screen, so it is not counted as a change.
  if (!particles_.empty()) ++changes_;
  particles_.clear();
}

// The emitter's place in the space its particles are left behind in: world for Free, the parent's
// for Relative. emit() stores it and offsetMap() subtracts the current one, so both must be taken
// under the same position type.
Point ParticleSystem::referencePoint() const {
  switch (positionType_) {
    case PositionType::Free:
      return convertToWorldSpace(Point());
    case PositionType::Relative:
      return getPosition();
    case PositionType::Grouped:
      break;
  }
  return {};
}

// Maps a particle's emission point to how far it now stands from the emitter, in emitter space.
ParticleSystem::OffsetMap ParticleSystem::offsetMap() const {
  OffsetMap m;
  if (positionType_ == PositionType::Grouped) return m;
  m.moves = true;
  m.reference = referencePoint();
  Affine t = positionType_ == PositionType::Free ? nodeToWorldTransform() : nodeToParentTransform();
  // Only a difference of two points is mapped, so translation must not count. With a scale of 2,
  // an emitter that moved from x = 100 to 130 gives -30, mapped to -15 in node space, which puts
  // the particle back where it was born.
  t.tx = t.ty = 0;
  m.toNode = t.inverse();
  return m;
}

void ParticleSystem::emit() {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVar));
  // Avoids dividing by zero below. update() still deducts this attempt from its counter, so its
  // loop ends even if no particle is born.
  if (p.timeToLive <= 0) return;
  p.pos = Point(c.positionVar.x * spread(), c.positionVar.y * spread());
  p.origin = referencePoint();
  auto col = [](const Color4F& base, const Color4F& var) {
    return Color4F(clamp01(vary(base.r, var.r)), clamp01(vary(base.g, var.g)),
                   clamp01(vary(base.b, var.b)), clamp01(vary(base.a, var.a)));
  };
  Color4F start = col(c.startColor, c.startColorVar);
  Color4F end = col(c.endColor, c.endColorVar);
  // Turns a start and end value into a change per second: size 40 to 10 over 2 s gives -15.
  float inv = 1 / p.timeToLive;
  p.color = start;
  p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                         (end.a - start.a) * inv);
  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
  // A negative end size means the particle keeps its starting size.
  float endSize = c.endSize < 0 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVar));
  p.deltaSize = (endSize - p.size) * inv;
  p.rotation = vary(c.startSpin, c.startSpinVar);
  p.deltaRotation = (vary(c.endSpin, c.endSpinVar) - p.rotation) * inv;
  float a = degToRad(vary(c.angle, c.angleVar));
  if (c.mode == ParticleConfig::Gravity) {
    float s = vary(c.speed, c.speedVar);
    p.dir = Point(std::cos(a) * s, std::sin(a) * s);
    p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
  } else {
    // The random position set above has no effect in this mode: update() overwrites it from angle
    // and radius in the same step.
    p.radius = vary(c.startRadius, c.startRadiusVar);
    p.deltaRadius = (vary(c.endRadius, c.endRadiusVar) - p.radius) * inv;
    p.angle = a;
    // Holds radians per second, despite its name.
    p.degreesPerSecond = degToRad(vary(c.rotatePerSecond, c.rotatePerSecondVar));
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (dt <= 0) return;
  const ParticleConfig& c = config_;
  if (active_) {
    // Without an explicit rate, 100 particles with a life of 2 s give 50 a second, enough to keep
    // about the maximum alive.
    float rate = c.emissionRate > 0 ? c.emissionRate : (c.life > 0 ? c.maxParticles / c.life : 0);
    if (rate > 0) {
      // The fraction carries over between frames: 50 a second over 0.03 s is 1.5, so one particle
      // now and 0.5 kept.
      emitCounter_ += dt * rate;
      while (emitCounter_ >= 1 && int(particles_.size()) < c.maxParticles) {
        emit();
        emitCounter_ -= 1;
      }
      // When the list is full, the whole particles still owed are dropped (3.4 becomes 0.4), so
      // freed room does not cause a burst.
      if (emitCounter_ > 1) emitCounter_ = std::fmod(emitCounter_, 1.0f);
    }
    elapsed_ += dt;
    // A negative duration runs until stopped. Checked after emitting, so the final step still
    // contributes particles.
    if (c.duration >= 0 && elapsed_ >= c.duration) stopSystem();
  }
  // Living particles move, fade and die every step.
  if (!particles_.empty()) ++changes_;
  for (auto& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) continue;
    if (c.mode == ParticleConfig::Gravity) {
      Point radial;
      float len = p.pos.length();
      // A particle right at the emitter has no outward direction, and dividing by its length would
      // blow up.
      if (len > 1e-6f) radial = p.pos / len;
      Point tangential(-radial.y, radial.x);
      Point acc = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
      // Velocity is updated before position: speed 100 up under gravity -200 for 0.1 s becomes 80
      // and moves the particle 8.
      p.dir += acc * dt;
      p.pos += p.dir * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      // The signs place the particle opposite its angle: angle 0 with radius 10 stands at (-10,
      // 0).
      p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
  }
  // Done after the loop so that iteration is not disturbed; the survivors keep their order, hence
  // their draw order.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.timeToLive <= 0; }),
                   particles_.end());
  // Kept last because removal may release the final reference to this node.
  if (autoRemove_ && isFinished() && getParent()) removeFromParent(true);
}

// The box is in node space, and is empty when no particle would show.
std::optional<Rect> ParticleSystem::drawnBounds() const {
  std::optional<Rect> box;
  if (particles_.empty()) return box;
  OffsetMap offsets = offsetMap();
  for (const auto& p : particles_) {
    if (clamp01(p.color.a) <= 0 || p.size <= 0) continue;
    Point at = p.pos;
    if (offsets.moves) at += offsets.toNode.apply(p.origin - offsets.reference);
    // A turned square picture reaches half its diagonal from the centre.
    float reach = p.size * 0.75f;
    // Half the diagonal is about 0.707 of the size, so 0.75 leaves a little room: size 20 reaches
    // 15 rather than 14.1.
    Rect r(at.x - reach, at.y - reach, 2 * reach, 2 * reach);
    box = box ? box->unionWith(r) : r;
  }
  return box;
}

void ParticleSystem::draw(RenderContext& ctx) {
  if (particles_.empty() || ctx.opacity() <= 0) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyNodeSpace();
  cairo_set_operator(cr, blendOperatorFor(config_.blend));
  const Color3& tint = ctx.color();
  float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
  cairo_surface_t* surf = texture_ ? texture_->surface() : nullptr;
  Size ts = texture_ ? texture_->size() : Size();
  OffsetMap offsets = offsetMap();
  // Particles wholly outside the picture drawn into are left out: a particle covers at most a
  // circle of its size (a turned square picture its diagonal).
  cairo_surface_t* target = cairo_get_target(cr);
  // Only image surfaces report their size here; for others it stays 0, which turns off the culling
  // below.
  const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
  const float targetW = image ? float(cairo_image_surface_get_width(target)) : 0;
  const float targetH = image ? float(cairo_image_surface_get_height(target)) : 0;
  const Affine toDevice = ctx.base() * ctx.world();
  // Bounds how far the node's map can lengthen a reach along either device axis: 2 for a plain
  // doubling, about 1.41 for a 45 degree turn.
  const float stretch = std::max(std::fabs(toDevice.a) + std::fabs(toDevice.c), std::fabs(toDevice.b) + std::fabs(toDevice.d));
  // Round dots go through the engine's own disc fill where it can, which looks at the target, the
  // clip and the node's map once for all of them.
  std::optional<DiscPainter> discs;
  if (!(surf && ts.width > 0 && ts.height > 0) && ownTransformedBlit()) {
    cairo_matrix_t nodeToDevice;
    cairo_get_matrix(cr, &nodeToDevice);
    discs.emplace(cr, nodeToDevice, cairo_get_operator(cr));
  }
  for (auto& p : particles_) {
    float a = clamp01(p.color.a) * ctx.opacity();
    if (a <= 0 || p.size <= 0) continue;
    float r = clamp01(p.color.r) * tr, g = clamp01(p.color.g) * tg, b = clamp01(p.color.b) * tb;
    Point at = p.pos;
    if (offsets.moves) at += offsets.toNode.apply(p.origin - offsets.reference);
    if (targetW > 0 && targetH > 0) {
      Point d = toDevice.apply(at);
      float reach = p.size * 0.75f * stretch + 2;
      if (d.x < -reach || d.y < -reach || d.x > targetW + reach || d.y > targetH + reach) continue;
    }
    // When the fill declines, the dot falls through to the plain cairo arc below.
    if (discs && discs->fill(at.x, at.y, p.size / 2, r, g, b, a)) continue;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    if (surf && ts.width > 0 && ts.height > 0) {
      // The picture fills a square of the particle's size, upright in picture space.
      cairo_rotate(cr, -degToRad(p.rotation));
      // Fits the longer side and keeps the proportions: a 64 by 32 picture at size 16 gets 0.25
      // and covers 16 by 8.
      float k = p.size / std::max(ts.width, ts.height);
      // Picture rows run downward while node space runs upward, hence the negative y. The shift
      // that follows is in picture units, so it must come after the scale to centre the picture on
      // the particle.
      cairo_scale(cr, k, -k);
      cairo_translate(cr, -ts.width / 2, -ts.height / 2);
      // Near-white particles show the picture's own colours; the mask in the other branch uses
      // only its alpha.
      if (r > 0.98f && g > 0.98f && b > 0.98f) {
        cairo_set_source_surface(cr, surf, 0, 0);
        cairo_paint_with_alpha(cr, a);
      } else {
        // A tinted particle: its picture's shape in the particle colour.
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_mask_surface(cr, surf, 0, 0);
      }
    } else {
      // A round dot the engine's disc fill did not take.
      cairo_set_source_rgba(cr, r, g, b, a);
      // cairo_fill empties the path afterwards, so the next dot's arc starts without a line
      // joining it to this one.
      cairo_arc(cr, 0, 0, p.size / 2, 0, 2 * kPi);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace town
