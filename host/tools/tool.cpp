/*
 * Places, moves, removes and decorates scene nodes, and builds the ready-made ones: particles,
 * hole masks, lights, digit rows, streaks and festive pictures. The facade holds no state of its
 * own; what must outlast a call is kept in a node's userData (a layer's current hole mask, the
 * resting point of a running shake) or in the actions the node runs. Conversions between parents
 * go through world space, so the values must be read before the node's parent or anchor changes.
 * The festival checks share one host setting, which is asked before the device date.
 */
#include "host/tools/tool.h"

#include <cmath>
#include <cstdlib>

#include "engine/action.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/package.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

namespace {

// Lets shakeAction stop its own earlier run without ending other actions on the node.
constexpr int kShakeTag = 0x7401;
// The userData key under which a layer keeps the handle of its mask; loading writes it, removal
// reads and erases it.
constexpr const char* kMaskHoleField = "_fullMaskHole";

// Clockwise turn (degrees) and axis scales of a transform.
float cwAngle(const Affine& t) { return radToDeg(std::atan2(-t.b, t.a)); }
// The length of the transformed unit axis, so never negative: a = 3, b = 4 gives 5.
float axisScaleX(const Affine& t) { return std::sqrt(t.a * t.a + t.b * t.b); }
float axisScaleY(const Affine& t) { return std::sqrt(t.c * t.c + t.d * t.d); }

// Crossed bounds must be settled first: with lo = 10 and hi = 4 the result is 7 for every v, while
// the two plain checks below would end on 4, the upper bound.
float clampAxis(float v, std::optional<float> lo, std::optional<float> hi) {
  if (lo && hi && *lo > *hi) return (*lo + *hi) / 2;
  if (lo && v < *lo) v = *lo;
  if (hi && v > *hi) v = *hi;
  return v;
}

// The dust used when no particle file is found: a burst of 0.1 s whose particles grow from about
// 10 to 16 while their alpha runs down to 0.
ParticleConfig dustConfig() {
  ParticleConfig c;
  c.maxParticles = 12;
  c.duration = 0.1f;
  c.life = 0.45f;
  c.lifeVar = 0.1f;
  c.angle = 90;
  c.angleVar = 70;
  c.speed = 45;
  c.speedVar = 15;
  c.gravity = Point(0, -30);
  c.startColor = Color4F(0.85f, 0.82f, 0.78f, 0.8f);
  c.startColorVar = Color4F(0.05f, 0.05f, 0.05f, 0.1f);
  c.endColor = Color4F(0.85f, 0.82f, 0.78f, 0);
  c.startSize = 10;
  c.startSizeVar = 4;
  c.endSize = 16;
  c.positionVar = Point(18, 2);
  return c;
}

}  // namespace

// ---- FullMaskHole ----

void FullMaskHole::draw(RenderContext& ctx) {
  // With shown at 0, as at the start of the closing, nothing is painted and the node is not
  // counted as drawn.
  float alpha = dimAlpha * shown * ctx.opacity();
  if (alpha <= 0) return;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  // The base transform replaces the node's own, so holeWorld can be used as it is and the layer's
  // position or scale does not shift the mask.
  cairo_matrix_t m = toCairo(ctx.base());
  cairo_set_matrix(cr, &m);
  // Under the even-odd rule the circle inside the rectangle is enclosed twice and so stays
  // unpainted; that is what makes the hole.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, V.w, V.h);
  // Without a new sub-path cairo would join the rectangle's corner to the start of the arc with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, holeWorld.x, holeWorld.y, std::max(0.0f, holeRadius), 0, 2 * kPi);
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  ctx.drawnNodes++;
}

// ---- Anchors, positions, parents ----

Point ToolFacade::getChangeAnchorOffset(const Node* node, const Point& anchor) const {
  if (isNodeGone(node)) return Point();
  const Size& s = node->getContentSize();
  Point there = node->nodeToParentTransform().apply(Point(anchor.x * s.width, anchor.y * s.height));
  return node->getPosition() - there;
}

Point& ToolFacade::limitNodePos(Point& pos, std::optional<float> minX, std::optional<float> maxX,
                                std::optional<float> minY, std::optional<float> maxY) const {
  pos.x = clampAxis(pos.x, minX, maxX);
  pos.y = clampAxis(pos.y, minY, maxY);
  return pos;
}

void ToolFacade::changeAnchorP(Node* node, const Point& anchor) const {
  if (isNodeGone(node)) return;
  const Size& s = node->getContentSize();
  // Must be worked out before the anchor changes, because the transform depends on it. An unscaled
  // node 100 wide at x = 200 with its anchor in the middle, given anchor x = 0, moves its position
  // to 150 and looks unmoved.
  Point there = node->nodeToParentTransform().apply(Point(anchor.x * s.width, anchor.y * s.height));
  node->setAnchorPoint(anchor);
  node->setPosition(there);
}

void ToolFacade::resetParent(Node* node, Node* parent, std::optional<int> z) const {
  if (isNodeGone(node) || !parent || isNodeGone(parent)) return;
  // Either case would make a loop in the tree, and walks up or down it would not end.
  if (node == parent || node->isAncestorOf(parent)) {
    release_print("[TOOL] resetParent: a node cannot go under itself");
    return;
  }
  // World point and old transform are read while the node still hangs under its old parent; after
  // reparent they would describe the new place.
  Point world = node->worldpoint();
  Affine oldParent =
      node->getParent() ? node->getParent()->nodeToWorldTransform() : Affine::identity();
  Affine newParent = parent->nodeToWorldTransform();
  float sx = node->getScaleX(), sy = node->getScaleY();
  float nsx = axisScaleX(newParent), nsy = axisScaleY(newParent);
  // Scale 1 under a parent of scale 2, moved under one of 0.5, becomes 1 * 2 / 0.5 = 4. A new
  // parent with zero scale on an axis leaves the node's own scale there, which avoids dividing by
  // zero.
  if (nsx > 0) sx = sx * axisScaleX(oldParent) / nsx;
  if (nsy > 0) sy = sy * axisScaleY(oldParent) / nsy;
  // Turns add up along the tree: 10 degrees under a parent at 30, moved under one at 45, becomes
  // -5.
  float rot = node->getRotation() + cwAngle(oldParent) - cwAngle(newParent);
  node->reparent(parent->self(), z ? *z : node->getLocalZOrder());
  node->setScale(sx, sy);
  node->setRotation(rot);
  node->setPosition(parent->convertToNodeSpace(world));
}

bool ToolFacade::removeNode(Node* node) const {
  if (isNodeGone(node)) return false;
  // A prop or character a fixture takes away while the place plays, its entry still in the
  // place's list (carried off a tray return, swallowed by a bin, a coin spent), is used up:
  // the ledger records it before the place is written without it. One whose entry was filed
  // elsewhere first (a gift sent to another place) only leaves the scene.
  if (auto* l = asLife(node); l && !LifeTool.leaving && !l->_isClone && LifeTool.inPlaceLayout(l)) {
    l->removeFromPlay();
    return true;
  }
  // A life node's removal during play also takes its entry out of the place and ends its
  // touch registrations (LifeNode::cleanup); during the scene's teardown it does not.
  node->remove();
  return true;
}

void ToolFacade::cascadeSetIgnoreDetect(Node* node, bool flag) const {
  // The qualifier reaches the free function; the bare name would find this member and call itself
  // without end. The same goes for the next wrapper and for enterSceneWithLoading.
  town::cascadeSetIgnoreDetect(node, flag);
}

void ToolFacade::cascadeSetIgnoreTouch(Node* node, bool flag) const {
  town::cascadeSetIgnoreTouch(node, flag);
}

void ToolFacade::setCascadeOpacity(Node* node, bool on) const {
  if (isNodeGone(node)) return;
  node->userData()["_cascadeOpacity"] = on;
}

// ---- Particles, sound, landing dust ----

ParticleSystemPtr ToolFacade::createParticle(const std::string& name, Node* parent,
                                             std::optional<bool> autoRemove,
                                             std::optional<bool> oneShot) const {
  auto ps = ParticleSystem::createPreset(name);
  ps->setName(name);
  ps->setAutoRemoveOnFinish(autoRemove.value_or(true));
  // Only an explicit false changes the duration; an absent value leaves the preset's own.
  if (oneShot && !*oneShot) ps->setDuration(-1);
  if (parent && !isNodeGone(parent)) parent->addChild(ps);
  return ps;
}

void ToolFacade::setEffect(SoundHandle h, const Point& point, std::optional<double> nearDist,
                           std::optional<double> farDist) const {
  setSoundArea(h, point, nearDist.value_or(V.w_2), farDist.value_or(V.w));
}

ParticleSystemPtr ToolFacade::loadCommonFloorPar(Node* node) const {
  if (isNodeGone(node) || !node->getParent()) return nullptr;
  Node* parent = node->getParent();
  ParticleSystemPtr ps;
  // A particle file that can be found wins over the built-in dust.
  if (TextureCache::instance().resolve("particles/common_floor.plist")) {
    ps = ParticleSystem::createWithFile("particles/common_floor.plist");
  } else {
    ps = ParticleSystem::create(dustConfig());
  }
  ps->setName("common_floor");
  ps->setAutoRemoveOnFinish(true);
  Rect box = node->getBoundingBoxWorld();
  // The emitter becomes a sibling of the node, so the bottom centre of its world box is brought
  // into the parent's space.
  ps->setPosition(parent->convertToNodeSpace(Point(box.getMidX(), box.getMinY())));
  parent->addChild(ps, node->getLocalZOrder() + 1);
  return ps;
}

// ---- Masks, lights, digits, grid sprites, streamers ----

std::shared_ptr<LayerColor> ToolFacade::loadMask(const Size& size, Color3 color) const {
  return LayerColor::create(Color4B(color.r, color.g, color.b, 255), size);
}

std::shared_ptr<FullMaskHole> ToolFacade::loadFullMaskHole(const MaskHoleParams& params) const {
  Node* layer = params.layer;
  if (isNodeGone(layer)) {
    release_print("[TOOL] loadFullMaskHole: no layer");
    return nullptr;
  }
  // The layer remembers a single mask; without this an older one would stay on screen with nothing
  // left to find it by.
  removeFullMaskHole(layer);
  auto mask = std::make_shared<FullMaskHole>();
  mask->holeWorld = params.pos;
  float target = std::max(0.0f, params.size) * V.w;
  // From a centre on the screen the farthest corner is at most about 1.42 times the longer side
  // away, so at 1.5 times the hole starts out larger than the screen.
  float from = std::max(V.w, V.h) * 1.5f;
  mask->holeRadius = from;
  mask->shown = 0;
  layer->addChild(mask, params.z);
  layer->userData()[kMaskHoleField] = Handle<Node>(mask);
  if (params.isBindTouch) {
    TouchHandlers h;
    // touchHit is false inside the hole, so touches there miss the mask and can reach what lies
    // below, while those on the dim part are swallowed.
    h.began = [](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); };
    mask->bindTouch(std::move(h));
  }
  // A plain pointer is enough because the mask itself runs the action; a shared pointer held in
  // that action would make the mask keep itself alive.
  FullMaskHole* raw = mask.get();
  auto closeIn = act::tween(0.35, [raw, from, target](Node*, double t) {
    // Fast at first, then slowing: from 1500 to 100, halfway through the radius is already about
    // 510. The dimming reaches full strength at that same halfway point.
    double e = std::sin(t * kPi / 2);
    raw->holeRadius = float(from + (target - from) * e);
    raw->shown = float(std::min(1.0, t * 2));
  });
  // Copied because the action runs after the caller's params may be gone.
  std::function<void()> cb = params.callback;
  mask->runAction(act::sequence({closeIn, act::fn([cb] {
                                   if (cb) cb();
                                 })}));
  return mask;
}

void ToolFacade::removeFullMaskHole(Node* layer) const {
  if (isNodeGone(layer)) return;
  auto& data = layer->userData();
  auto it = data.find(kMaskHoleField);
  if (it == data.end()) return;
  // The pointer form of any_cast gives null for another type instead of throwing. The mask may
  // have left the scene by another way, hence the second test; the record is erased in each case.
  if (auto* h = std::any_cast<Handle<Node>>(&it->second)) {
    if (!isNodeGone(*h)) h->get()->remove();
  }
  data.erase(it);
}

SpritePtr ToolFacade::loadLight(const LightParams& p) const {
  Node* parent = p.lightParent ? p.lightParent : p.node;
  auto light = Sprite::create(p.liaghtImg.empty() ? "common/light.png" : p.liaghtImg);
  setBlendFunc(*light, BlendFunc::additive());
  light->setColor(p.color);
  light->setAnchorPoint(p.anchor.value_or(Point(0.5f, 0.5f)));
  light->setScale(p.scaleX, p.scaleY);
  Point pos;
  // An explicit position wins. Otherwise the light goes to the lit node's centre, taken through
  // world space if it hangs under another parent. With neither position nor node it stays at (0,
  // 0).
  if (p.pos) {
    pos = *p.pos;
  } else if (p.node && !isNodeGone(p.node)) {
    Point centre(p.node->cw() / 2, p.node->ch() / 2);
    pos = (parent && parent != p.node)
              ? parent->convertToNodeSpace(p.node->convertToWorldSpace(centre))
              : centre;
  }
  light->setPosition(pos);
  if (parent && !isNodeGone(parent)) parent->addChild(light, p.zOrder.value_or(0));
  return light;
}

void ToolFacade::changeLightColor(Node* light, const Color3& color) const {
  if (!isNodeGone(light)) light->setColor(color);
}

NodePtr ToolFacade::loadNum(const std::string& pics, int value, float margin,
                            float itemWidth) const {
  auto box = Node::create();
  box->setAnchorPoint(Point(0.5f, 0.5f));
  box->setCascadeColorEnabled(true);
  if (value < 0) release_print("[TOOL] loadNum: negative value shown without sign", value);
  std::string digits = std::to_string(std::abs(value));
  // Two passes are needed: the height that centres the digits is known once all the pictures are
  // measured.
  std::vector<SpritePtr> sprites;
  float x = 0, h = 0;
  std::vector<float> centres;
  for (size_t i = 0; i < digits.size(); ++i) {
    auto d = Sprite::create(pics + digits[i] + ".png");
    // Widths 12 and 26 with itemWidth 20 and margin 2 give slots of 20 and 26, centres at 10 and
    // 35 and a total width of 48.
    float slot = std::max(d->cw(), itemWidth);
    if (i > 0) x += margin;
    centres.push_back(x + slot / 2);
    x += slot;
    h = std::max(h, d->ch());
    sprites.push_back(d);
  }
  box->setContentSize(Size(x, h));
  for (size_t i = 0; i < sprites.size(); ++i) {
    sprites[i]->setAnchorPoint(Point(0.5f, 0.5f));
    sprites[i]->setPosition(centres[i], h / 2);
    box->addChild(sprites[i]);
  }
  return box;
}

PolySpritePtr ToolFacade::loadPolySprite(const std::string& picture, int columns, int rows) const {
  return PolySprite::create(picture, std::max(2, columns), std::max(2, rows));
}

void ToolFacade::changePolySprite(PolySprite* poly, int number, const Point& offset,
                                  bool last) const {
  (void)last;
  if (isNodeGone(poly)) return;
  if (number < 1 || number > poly->vertexCount()) {
    release_print("[TOOL] changePolySprite: no grid point", number);
    return;
  }
  // Grid point 1 is index 0; the check above lets numbers through up to vertexCount, the last
  // index plus one.
  poly->setVertexOffset(number - 1, offset);
}

StreakPtr ToolFacade::createStreamer(Node* node, float lapTime, float fade, int times,
                                     float strokeScale) const {
  if (isNodeGone(node)) return nullptr;
  float w = node->cw(), h = node->ch();
  auto streak = Streak::create(std::max(0.01f, fade), 1, 10 * strokeScale, Color3(255, 255, 255));
  streak->setPosition(0, 0);
  node->addChild(streak, 9999);
  float perimeter = 2 * (w + h);
  // A floor on the lap time keeps the endless repeat from running laps of no length.
  double lap = std::max(0.05f, lapTime);
  // Each side takes its share of the lap, so the speed is even: a node of 300 by 100 with a 1 s
  // lap spends 0.375 s on a long side and 0.125 s on a short one. A node without size gets four
  // equal quarters, which avoids dividing by zero.
  auto leg = [&](float len, Point to) {
    return act::moveTo(perimeter > 0 ? lap * len / perimeter : lap / 4, to);
  };
  // Starts and ends at (0, 0), so repeated laps join without a jump.
  auto one = act::sequence(
      {leg(h, Point(0, h)), leg(w, Point(w, h)), leg(h, Point(w, 0)), leg(w, Point(0, 0))});
  // A finite streak removes itself after its laps, and 0 counts as one lap; an endless one stays
  // on the node.
  if (times < 0)
    streak->runAction(act::repeatForever(one));
  else
    streak->runAction(act::sequence({act::repeat(one, std::max(1, times)), act::remove()}));
  return streak;
}

void ToolFacade::gradualTransition(Sprite* node, const std::string& picture, float seconds,
                                   std::function<void()> done) const {
  // For a node already gone, done is not called.
  if (isNodeGone(node)) return;
  auto overlay = Sprite::create(picture);
  overlay->setAnchorPoint(Point(0.5f, 0.5f));
  overlay->setPosition(node->cw() / 2, node->ch() / 2);
  overlay->setOpacity(0);
  node->addChild(overlay);
  // The callback runs when the fade is over, and either sprite may have left by then, so it holds
  // handles and tests them rather than keeping raw pointers.
  Handle<Sprite> self(std::static_pointer_cast<Sprite>(node->self()));
  Handle<Sprite> over(overlay);
  overlay->runAction(
      act::sequence({act::fadeIn(std::max(0.0f, seconds)), act::fn([self, over, picture, done] {
                       // Overlay and sprite change in the same callback, so no frame falls between
                       // them.
                       if (!isNodeGone(over)) over->remove();
                       if (!isNodeGone(self)) self->display(picture);
                       if (done) done();
                     })}));
}

void ToolFacade::shakeAction(Node* node, float strength) const {
  if (isNodeGone(node)) return;
  auto& data = node->userData();
  Point home = node->getPosition();
  // A shake begun during another takes the stored resting point, not the displaced one: a node at
  // rest at x = 100 and caught at 103 still ends at 100. A record left behind on a node that runs
  // no action is ignored.
  if (auto it = data.find("_toolShakeHome");
      it != data.end() && node->getNumberOfRunningActions() > 0) {
    node->stopActionByTag(kShakeTag);
    if (auto* p = std::any_cast<Point>(&it->second)) home = *p;
    node->setPosition(home);
  }
  // Kept until the last step of the sequence erases it, so that a later shake starts from wherever
  // the node stands then.
  data["_toolShakeHome"] = home;
  float s = strength;
  Node* raw = node;
  auto seq = act::sequence(
      {act::moveTo(0.04, home + Point(s, 0)), act::moveTo(0.05, home + Point(-s, 0)),
       act::moveTo(0.05, home + Point(s * 0.6f, 0)), act::moveTo(0.05, home + Point(-s * 0.6f, 0)),
       act::moveTo(0.04, home), act::fn([raw] { raw->userData().erase("_toolShakeHome"); })});
  node->runAction(seq, kShakeTag);
}

void ToolFacade::flagAction(Node* node, float seconds) const {
  if (isNodeGone(node)) return;
  // Half the wave goes to each side: 2 seconds gives 1 s towards 4 and 1 s towards -4. The first
  // swing starts from the node's present skew.
  double half = std::max(0.1f, seconds) / 2;
  node->runAction(
      act::repeatForever(act::sequence({act::ease(act::skewTo(half, 4, 0), "sineinout"),
                                        act::ease(act::skewTo(half, -4, 0), "sineinout")})));
}

LineAB ToolFacade::getFormulaAB(const Point& p1, const Point& p2) const {
  if (p1.x == p2.x) {
    release_print("[TOOL] getFormulaAB: the two points stand one above the other", p1.x);
    return {0, p1.y};
  }
  // The points (0, 1) and (2, 5) give a = 2 and b = 1. Equal x values have returned above, so the
  // divisor is not zero.
  float a = (p2.y - p1.y) / (p2.x - p1.x);
  return {a, p1.y - a * p1.x};
}

// ---- Festivals ----

namespace {
std::string forcedFestival() {
  std::string f = globals.text("HOST_FESTIVAL");
  // Makes the setting case-blind. The cast matters because tolower is undefined for negative char
  // values.
  for (auto& c : f) c = char(std::tolower(static_cast<unsigned char>(c)));
  return f;
}
}  // namespace

bool ToolFacade::isChristmas() const {
  std::string f = forcedFestival();
  // A setting that isn't empty decides alone, without the date; "none" matches neither festival
  // and so turns both off.
  if (!f.empty()) return f == "christmas";
  return deviceClock().now().month == 12;
}

bool ToolFacade::isHelloween() const {
  std::string f = forcedFestival();
  if (!f.empty()) return f == "halloween";
  DeviceTime t = deviceClock().now();
  return (t.month == 10 && t.day >= 15) || (t.month == 11 && t.day <= 7);
}

std::string ToolFacade::getNowFestival() const {
  if (isChristmas()) return "christmas";
  if (isHelloween()) return "halloween";
  return "";
}

SpritePtr ToolFacade::loadChristmasDecorate(int id, bool swing) const {
  if (id < 1 || id > 3) {
    release_print("[TOOL] loadChristmasDecorate: no decoration", id, "- 1 used");
    id = 1;
  }
  auto deco = Sprite::create("christmas/decorate/" + std::to_string(id) + ".png");
  // The top centre is also the pivot, so the sway swings the picture from its hanging point.
  deco->setAnchorPoint(Point(0.5f, 1));
  if (swing) {
    deco->runAction(
        act::repeatForever(act::sequence({act::ease(act::rotateTo(1.2, 3), "sineinout"),
                                          act::ease(act::rotateTo(1.2, -3), "sineinout")})));
  }
  return deco;
}

// ---- Scenes ----

std::string ToolFacade::getScencName() const { return PackageRegistry::instance().currentName(); }

bool ToolFacade::enterSceneWithLoading(const std::string& name, const Value& params) const {
  return town::enterSceneWithLoading(name, params);
}

}  // namespace town
