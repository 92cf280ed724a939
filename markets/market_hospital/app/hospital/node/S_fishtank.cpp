/*
 * Runs a tank of wandering fish and a drinking fountain on a timer. Each fish chains one swim to
 * the next through its own action callback and enters itself in a list published on the layer. The
 * tank searches that list on a touch, picks one fish up and forwards the finger's moves and
 * release to it. Props dropped into the tank get an endless drift under a tag, which must be
 * stopped when they are grabbed. The fountain toggles on touch and otherwise shuts itself off
 * after 5 s; its timer id, particles and sound handle are kept so that each start or stop can
 * replace the last.
 */
#include "app/hospital/node/S_fishtank.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::hospital {

namespace {
constexpr const char* kTank = "hospital/1/static/fishtank/";
constexpr int kSwimTag = 0x5f11;
constexpr int kAniTag = 0x5f12;
constexpr float kPi = 3.14159265f;

// Returns a pointer into the layer's published map, or null without a layer. With make false, a
// missing list also gives null and is not created. The list holds handles that may have outlived
// their fish, so readers must check each entry.
std::vector<Handle<Node>>* fishTable(bool make) {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return nullptr;
  auto it = layer->published.find("_fishTbl");
  if (it == layer->published.end()) {
    if (!make) return nullptr;
    it = layer->published.emplace("_fishTbl", std::vector<Handle<Node>>{}).first;
  }
  return std::any_cast<std::vector<Handle<Node>>>(&it->second);
}

std::vector<std::string> framePaths(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + ".png");
  return out;
}
}  // namespace

// ---------------- Fish ----------------

void S_fish::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fish";
  _tag = params.get("tag").asInt(1);
  _imgName = params.get("imgName").asString("common/fish2/" + std::to_string(_tag) + "/1.png");
  _ignoreDetect = true;
  // Touches reach the tank, which catches the fish under the finger.
  _ignoreTouch = true;
}

void S_fish::onRender() {
  StaticNode::onRender();
  playSwimAni();
  swimToPos(getRandomPos());
  if (auto* list = fishTable(true)) list->push_back(Handle<Node>(self()));
}

void S_fish::playSwimAni() {
  // Fish 2 has five swim frames, the others are played with six.
  int last = _tag == 2 ? 5 : 6;
  stopActionByTag(kAniTag);
  runAction(act::repeatForever(act::frames(framePaths("common/fish2/" + std::to_string(_tag) + "/", 1, last), 0.1)),
            kAniTag);
}

// Keeps the fish's whole box 10 units inside the tank, assuming a centred anchor. A 60 x 40 fish
// in a 300 x 200 tank gets x 40 to 260 and y 30 to 170. Where the tank is too small the extent
// becomes 0 instead of negative, which leaves a single point.
Rect S_fish::swimRange() const {
  Size f = getContentSize();
  Size t = getParent() ? getParent()->getContentSize() : Size();
  float x0 = f.width / 2 + 10, x1 = t.width - f.width / 2 - 10;
  float y0 = f.height / 2 + 10, y1 = t.height - f.height / 2 - 10;
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

Point S_fish::getRandomPos() const {
  Rect r = swimRange();
  return Point(float(rng().random(int(r.getMinX()), int(std::max(r.getMinX(), r.getMaxX())))),
               float(rng().random(int(r.getMinY()), int(std::max(r.getMinY(), r.getMaxY())))));
}

// The picture faces left, so a positive x scale means left and a negative one right; the size is
// kept through fabs. A target straight above or below counts as right.
void S_fish::fishTurnAround(Point target) {
  float s = std::fabs(getScaleX());
  if (target.x < getPositionX()) {
    setScaleX(s);
    _dir = -1;
  } else {
    setScaleX(-s);
    _dir = 1;
  }
}

// Relies on `_dir`, so fishTurnAround must run first. A move of (-30, 40) gives 53 degrees facing
// left, and (30, 40) gives -53 facing right; both raise the head. Zero distance is handled apart
// because 0 / 0 has no angle.
float S_fish::adjustRotate(Point target) const {
  Point d = target - getPosition();
  float a = 0;
  if (d.x == 0 && d.y == 0) a = 0;
  else if (d.x == 0) a = 90;
  else a = std::atan(std::fabs(d.y) / std::fabs(d.x)) * 180 / kPi;
  bool lower = d.y < 0;
  if (_dir == -1) return lower ? -a : a;
  return lower ? a : -a;
}

void S_fish::swimToPos(Point target) {
  // One swim at a time: `_state` stays 1 until the arrival callback clears it, and only then can
  // the next leg start.
  if (_state == 1) return;
  _state = 1;
  fishTurnAround(target);
  setRotation(adjustRotate(target));
  // Constant speed: 90 units at speed 30 take 3 s.
  float time = getPosition().distance(target) / _speed;
  Handle<S_fish> h = snode::handleOf(this);
  runAction(act::sequence({act::moveTo(time, target), act::fn([h] {
                             S_fish* f = h.get();
                             if (!f) return;
                             f->_state = 0;
                             f->swimToPos(f->getRandomPos());
                           })}),
            kSwimTag);
}

void S_fish::pickFish() {
  // Must be read before the z order is raised below, since putFish restores it.
  _startZ = getLocalZOrder();
  // Also drops the arrival callback, so `_state` stays 1 while the fish is held. The frame
  // animation goes too and is started again below.
  stopAllActions();
  _caught = true;
  setRotation(0);
  float s = relativeScale(getParent(), _size);
  // A positive scale turns the fish to the left, which is why `_dir` is set to -1 along with it.
  setScale(s, s);
  _dir = -1;
  playSwimAni();
  setLocalZOrder(98999);
}

void S_fish::putFish() {
  stopAllActions();
  _caught = false;
  // Without this reset swimToPos would return at once, because the swim cut short by pickFish
  // never cleared it.
  _state = 0;
  playSwimAni();
  swimToPos(getRandomPos());
  setLocalZOrder(_startZ);
}

void S_fish::onTouchMoved2(float x, float y, const Touches&) {
  if (!_caught || !getParent()) return;
  Point p = getParent()->convertToNodeSpace(Point(x, y));
  Rect r = swimRange();
  Tool.limitNodePos(p, r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY());
  setPosition(p);
}

void S_fish::onTouchEnded2(float, float, const Touches&) {
  if (_caught) putFish();
}

// ---------------- Fish tank ----------------

void S_fishtank::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_fishtank";
  _imgName = std::string(kTank) + "1.png";
  _colorId = 4;
  _waves.clear();
}

void S_fishtank::loadOther() {
  _lid = snode::addPicture(this, std::string(kTank) + "2.png", Point(88, 129), 480);
  _water = Handle<Node>(snode::addPicture(this, std::string(kTank) + "3.png", Point(85.4f, 1.2f), 401, Point(0.5f, 0)));
  auto flower = snode::addPicture(this, std::string(kTank) + "4.png", Point(91, 87), 401);
  flower->setVisible(false);
  _waterFlower = Handle<Node>(flower);
  S_baseSink::loadOther();
  Handle<S_fishtank> h = snode::handleOf(this);
  // The first burst comes at once, the next ones 3 s apart. The loop runs on the tank itself and
  // ends with its stopAllActions.
  runAction(act::repeatForever(act::sequence({act::fn([h] {
                                                if (S_fishtank* t = h.get()) t->bubbleBurst();
                                              }),
                                              act::delay(3)})));
}

void S_fishtank::bubbleBurst() {
  Size s = getContentSize();
  int n = rng().random(3, 6);
  Handle<S_fishtank> h = snode::handleOf(this);
  for (int i = 0; i < n; ++i) {
    // Bubbles start 0.15 s apart, so a burst of six is out after 0.75 s. Each fades within 2 s and
    // is removed after 3 s, when the longest of its three joint actions ends.
    runAction(act::sequence({act::delay(0.15 * i), act::fn([h, s] {
                               S_fishtank* t = h.get();
                               if (!t) return;
                               auto b = Sprite::create(std::string(kTank) + "4.png");
                               b->setScale(0);
                               // The max keeps the random range valid in a tank narrower than 60.
                               b->setPosition(float(rng().random(30, std::max(30, int(s.width) - 30))), 0);
                               t->addChild(b);
                               b->runAction(act::sequence(
                                   {act::spawn({act::moveBy(2.5, Point(0, s.height - 20)), act::scaleTo(3, 0.7f, 0.7f),
                                                act::fadeOut(2)}),
                                    act::remove()}));
                             })}));
  }
}

void S_fishtank::initData() {
  int index = 0;
  // The index counts every child, not just props, so the drift direction follows a prop's place
  // among the children.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    ++index;
    auto* n = asLife(c.get());
    if (n && n->_myType == "DynamicNode") nodeFloatingAct(index, n);
  }
}

bool S_fishtank::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  float w = getContentSize().width;
  // The limit of 22 is on the tank's direct children, rising bubbles included, not on props alone.
  bool fits = getChildrenCount() <= 22 && node->_myType == "DynamicNode" && d.p.x > 0 && d.p.x < w && d.p.y > 10 &&
              d.h < 80 && d.w < 80;
  if (!fits) {
    // A prop that does not fit still counts as handled: it goes to the floor and the answer is
    // true.
    node->placeFloor();
    return true;
  }
  Point p = d.p;
  // For a 40 x 60 prop in a tank 300 wide, x is held to 65 to 225 and y to 40 to 150.
  Tool.limitNodePos(p, d.w / 2 + 45, w - d.w - 35, 40, 180 - d.h / 2);
  soundEffect.playEffect("sfx26109049");
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.noSnd = true;
  node->placeNode(this, pp);
  // The placement may have ended the node, so it is checked before the drift starts.
  if (!isNodeGone(node)) nodeFloatingAct(rng().random(1, 2), node);
  return true;
}

void S_fishtank::nodeFloatingAct(int index, LifeNode* node) {
  if (!node) return;
  // Ends an earlier drift, so that repeated calls do not stack two loops on one node.
  node->stopActionByTag(kSinTag);
  float dir = index % 2 == 1 ? 1.f : -1.f;
  float d = float(rng().random(10, 20)) * dir;
  // The two legs have opposite offsets, such as (-15, -10) and (15, 10), so they balance out over
  // a round. Swapping them at random varies which way a prop sets off.
  ActionPtr a = act::sinBy(8, Point(-d, -10), 3, 2);
  ActionPtr b = act::sinBy(8, Point(d, 10), 3, 2);
  if (rng().random(0, 1) == 1) std::swap(a, b);
  node->runAction(act::repeatForever(act::sequence({a, b})), kSinTag);
  node->fields["_sinAction"] = true;
}

// A drift left running would pull the prop away from the finger, so both tagged movements end here
// and their marks are erased with them.
void S_fishtank::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  node->stopActionByTag(kSinTag);
  node->fields.erase("_sinAction");
  node->stopActionByTag(kMoveActTag);
  node->fields.erase("_moveAct");
}

void S_fishtank::onTouchBegan2(float x, float y, const Touches& t) {
  _touchFish.reset();
  auto* list = fishTable(false);
  if (!list) return;
  std::vector<LifeNode*> hits;
  for (auto& h : *list) {
    auto* f = dynamic_cast<S_fish*>(h.get());
    if (f && !isNodeGone(f) && f->getInteractiveBox().containsPoint(Point(x, y))) hits.push_back(f);
  }
  if (hits.empty()) return;
  soundEffect.playEffect("sfx26109048");
  LifeTool.sortByPriority(hits);
  // The cast holds because only S_fish nodes were put into hits.
  auto* fish = static_cast<S_fish*>(hits.front());
  fish->pickFish();
  // Fish ignore touches themselves, so the tank must hand on each phase.
  fish->onTouchBegan2(x, y, t);
  _touchFish = snode::handleOf(fish);
}

void S_fishtank::onTouchMoved2(float x, float y, const Touches& t) {
  if (S_fish* f = _touchFish.get()) f->onTouchMoved2(x, y, t);
}

void S_fishtank::onTouchEnded2(float x, float y, const Touches& t) {
  if (S_fish* f = _touchFish.get()) f->onTouchEnded2(x, y, t);
  _touchFish.reset();
}

void S_fishtank::onExitTransitionStart() {
  stopAllActions();
  S_baseSink::onExitTransitionStart();
}

void S_fishtank::onDestructor() {
  stopAllActions();
  S_baseSink::onDestructor();
}

// ---------------- Water fountain ----------------

void S_water_fountain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_water_fountain";
  _imgName = "common/machine1/1.png";
  _size = 1.3f;
  _colorId = 1;
  // A copy of the member for readers of the field table; the two must stay equal.
  fields["_colorId"] = _colorId;
}

void S_water_fountain::loadOther() {
  Size s = getContentSize();
  float cx = s.width / 2;
  const float heights[] = {81, 134, 163, 190, 174.5f};
  // Picture n is placed at heights[n - 2] with z order n, so part 2 sits at 81 and part 6 at
  // 174.5. Part 5 is the water surface that pulses while the water runs.
  for (int n = 2; n <= 6; ++n) {
    std::string pic = "common/machine1/" + std::to_string(n) + (n == 6 ? "_1.png" : ".png");
    auto part = snode::addPicture(this, pic, Point(n == 2 ? cx + 1 : cx, heights[n - 2]), n);
    if (n == 5) _surface = part;
  }
  auto water = snode::addPicture(this, "common/machine1/water/water1.png", Point(cx, 66), 10);
  water->setVisible(false);
  _water = water;
  // The content reaches as high as the parts do.
  Rect all = getBoundingBoxWorld();
  for (auto& c : getChildren())
    if (c->isVisible()) all = all.unionWith(c->getBoundingBoxWorld());
  // Only the height grows; the width stays, so positions taken from its middle remain centred.
  setContentSize(Size(s.width, all.size.height));
}

void S_water_fountain::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_water_fountain::touchEvent() {
  // A pending shut-off must go first, or it would cut short the run that this touch may start.
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
  float b = relativeScale(getParent(), _size);
  stopActionByTag(0x5f20);
  // The bounce ends on the absolute scale b, so quick taps cannot add up to a growing or shrinking
  // fountain.
  runAction(act::sequence({act::scaleTo(0.1, b * 1.05f, b * 0.98f), act::scaleTo(0.1, b, b)}), 0x5f20);
  if (_isOpen) stopWater();
  else waterFlowsOut();
}

void S_water_fountain::loadParticle() {
  Sprite* water = _water.get();
  if (!_particle && water) {
    if (auto ps = Tool.createParticle("yinshuijilz", water, false, false)) {
      ps->setPosition(water->getContentSize().width / 2, 2);
      ps->setScale(0.8f);
      _particle = Handle<Node>(ps);
    }
  }
  if (!_particle2) {
    if (auto ps = Tool.createParticle("qipaolz", this, false, false)) {
      ps->setPosition(getContentSize().width / 2 + 10, 134);
      ps->setScale(0.85f);
      _particle2 = Handle<Node>(ps);
    }
  }
}

void S_water_fountain::waterFlowsOut() {
  _isOpen = true;
  if (Sprite* s = _surface.get()) {
    s->stopAllActions();
    s->runAction(act::repeatForever(act::sequence({act::scaleTo(0.3, 1, 0.8f), act::scaleTo(0.3, 1, 1)})));
  }
  // Has to be read before loadParticle: particles created by this call are already starting, while
  // those from an earlier run need a reset.
  bool first = !_particle && !_particle2;
  loadParticle();
  if (!first)
    for (Node* n : {_particle.get(), _particle2.get()})
      if (auto* ps = dynamic_cast<ParticleSystem*>(n)) ps->resetSystem();
  if (Sprite* w = _water.get()) {
    w->stopAllActions();
    w->setVisible(true);
    // Three frames of rising water play once in 0.3 s, then frames 4 to 6 loop until stopWater.
    w->runAction(act::sequence({act::frames(framePaths("common/machine1/water/water", 1, 3), 0.1),
                                act::repeatForever(act::frames(framePaths("common/machine1/water/water", 4, 6), 0.1))}));
  }
  playWorkSound("sfx26102020");
  cupFullWater();
  Handle<S_water_fountain> h = snode::handleOf(this);
  // Overwrites the stored id, so a caller must have cancelled any earlier timer, as touchEvent
  // does.
  _autoAct = plan(
      [h] {
        if (S_water_fountain* f = h.get()) {
          // The timer has fired, so its id is cleared before stopWater could try to unschedule it.
          f->_autoAct = 0;
          f->stopWater();
        }
      },
      5);
}

void S_water_fountain::stopWater() {
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
  _isOpen = false;
  if (Sprite* s = _surface.get()) s->stopAllActions();
  for (Node* n : {_particle.get(), _particle2.get()})
    if (auto* ps = dynamic_cast<ParticleSystem*>(n)) ps->stopSystem();
  playWorkSound("sfx26102021");
  if (Sprite* w = _water.get()) {
    w->stopAllActions();
    w->runAction(act::sequence({act::frames(framePaths("common/machine1/water/water", 7, 9), 0.1), act::hide()}));
  }
}

void S_water_fountain::cupFullWater() {
  // Works on a copy of the child list, so a cup that changes the children while filling does not
  // upset the loop.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids)
    if (auto* cup = dynamic_cast<GenericProp*>(c.get()); cup && !isNodeGone(cup) && cup->_categoryName == "d_cup")
      cup->canAppearWater(this);
}

// One working sound at a time: the running-water sound is cut before the closing one starts, and
// the reverse.
void S_water_fountain::playWorkSound(const char* id) {
  stopWorkSound();
  _nowSnd = soundEffect.playEffect(id);
}

void S_water_fountain::stopWorkSound() {
  if (_nowSnd) sound.stopSound(_nowSnd);
  _nowSnd = SoundHandle();
}

bool S_water_fountain::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect world = node->getBoundingBoxWorld();
  Size box = world.size;
  Point p = convertToNodeSpace(Point(world.getMidX(), world.getMinY()));
  float w = getContentSize().width;
  if (node->_myType == "DynamicNode" && box.width < 90 && box.height < 50 && p.y > 20 && p.x > 0 && p.x < w) {
    // A box 60 wide on a fountain 200 wide is held to x 30 to 170; the height is then fixed at the
    // tray, 32.
    Tool.limitNodePos(p, box.width / 2, w - box.width / 2);
    p.y = 32;
    PlaceParams pp;
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.high = 5;
    node->placeNode(this, pp);
    return true;
  }
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_water_fountain::onExitTransitionStart() {
  // The timer and the sound must not go on once the scene is being left.
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
  stopWorkSound();
  StaticNode::onExitTransitionStart();
}

}  // namespace town::hospital
