/*
 * Runs a music box that steps the layer's track, a nail that holds one hanging prop, and a stand
 * that refills itself with balloons. The box and the stand register themselves with the nursery's
 * main layer, which holds the track index and the balloon count they read. The box and the nail
 * set up their state in `initData`, from the layer's track and from the nail's children. Work that
 * runs later, from a timer or at the end of an animation, goes through handles, because the node
 * may be gone by then.
 */
#include "app/nursery/node/Toys.h"

#include "com/DataConfigNursery.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/balloon_props.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::nursery {

// ---------------- Music box ----------------

void S_sound::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sound";
  _status = kPlaying;
  _ignoreDustbin = true;
}

void S_sound::loadOther() {
  auto bar = snode::addPicture(this, "nursery/dynamic/sound/bar/1.png", {39.3f, 44.9f}, 1, {0.5f, 0});
  bar->setScale(0.9f);
  _bar = Handle<Sprite>(bar);
  if (MainLayer* l = nurseryLayer()) l->_radio = snode::handleOf<LifeNode>(this);
}

// Passing true makes `openSound` show the playing state and leave the track alone, so entering the
// place does not skip to the next tune.
void S_sound::initData() {
  MainLayer* l = nurseryLayer();
  if (l && l->_nowMusicIndex == MainLayer::kSilence)
    stopSoundAction();
  else
    openSound(true);
}

void S_sound::onTouchBegan2(float, float, const Touches&) {
  MainLayer* l = nurseryLayer();
  if (!l || l->_effectLock) return;
  openSound(false);
}

// Shows the playing state first and steps the track afterwards. If the step lands on silence,
// `stopSoundAction` undoes the pulse and the winding just started.
void S_sound::openSound(bool notChange) {
  changeStatus(kPlaying);
  startBarAction();
  // The stored id is the guard: a tap during play would otherwise stack a second endless pulse on
  // the first. The pulse is built around the resting scale `s`, so at 0.8 it goes to 0.84 by 0.76,
  // then 0.8 by 0.84, then back to 0.8.
  if (!_soundAct) {
    float s = relativeScale(getParent(), _size);
    _soundAct = runAction(act::repeatForever(act::sequence(
        {act::scaleTo(0.2, 1.05f * s, 0.95f * s), act::scaleTo(0.2, s, 1.05f * s), act::scaleTo(0.2, s, s)})));
  }
  if (notChange) return;
  MainLayer* l = nurseryLayer();
  if (!l) return;
  l->changeMultipleBgm();
  if (l->_nowMusicIndex == MainLayer::kSilence)
    stopSoundAction();
  else
    loadParticle();
}

void S_sound::stopSoundAction() {
  changeStatus(kStopped);
  stopBarAction();
  if (_soundAct) stopAction(_soundAct);
  _soundAct = 0;
  // The pulse can be cut at any point of its loop, so the resting scale is put back by hand.
  setScale(relativeScale(getParent(), _size));
  // The handles stay in `_particles`, so `loadParticle` can restart the same systems later.
  for (auto& h : _particles)
    if (ParticleSystem* p = h.get()) p->stopSystem();
}

void S_sound::changeStatus(int status) {
  _status = status;
  if (_myInfo.isTable()) _myInfo["params"]["status"] = status;
}

// The first call creates the note systems and later calls restart them. The first system keeps its
// own texture, while the second and third take `2.png` and `3.png`. A system that can't be created
// is skipped, and if none could be, the list stays empty and the next call tries again.
void S_sound::loadParticle() {
  if (_particles.empty()) {
    for (int i = 1; i <= 3; ++i) {
      auto p = Tool.createParticle("yueqilz", this, false, false);
      if (!p) continue;
      p->setPosition(35, 60);
      p->setLocalZOrder(50);
      if (i > 1) p->setTextureByPath("particles/note/" + std::to_string(i) + ".png");
      _particles.push_back(Handle<ParticleSystem>(p));
    }
    return;
  }
  for (auto& h : _particles)
    if (ParticleSystem* p = h.get()) p->resetSystem();
}

void S_sound::startBarAction() {
  Sprite* bar = _bar.get();
  if (!bar || _barAct) return;
  std::vector<std::string> frames;
  for (int i = 1; i <= 6; ++i) frames.push_back("nursery/dynamic/sound/bar/" + std::to_string(i) + ".png");
  _barAct = bar->runAction(act::repeatForever(act::frames(frames, 1.0 / 13)));
}

void S_sound::stopBarAction() {
  Sprite* bar = _bar.get();
  if (!bar) return;
  if (_barAct) bar->stopAction(_barAct);
  _barAct = 0;
  // Goes back to the first picture so that the key does not freeze halfway through a turn.
  bar->display("nursery/dynamic/sound/bar/1.png");
}

// ---------------- Nail ----------------

void S_nail::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_nail";
  _imgName = "nursery/static/nail.png";
}

void S_nail::loadOther() {
  Size cs = getContentSize();
  setContentSize(Size(cs.width, cs.height + 50));
}

// A restored nail may already carry a prop, so the flag is worked out from the children. Plain
// pictures have no `_myType` and do not count.
void S_nail::initData() {
  _isHang = false;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) _isHang = true;
}

bool S_nail::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  auto* prop = dynamic_cast<GenericProp*>(node);
  // The change to the hanging form comes before the tests, so `_canHang` and the interactive box
  // below are read from the prop as it will hang.
  if (prop && prop->offers("changeToHang")) {
    prop->changeToHang();
    Tool.changeAnchorP(prop, Point(0.5f, 1));
  }
  if (node->_myType != "DynamicNode" || !prop || !prop->_canHang || _isHang ||
      !getInteractiveBox().intersectsRect(node->getInteractiveBox()))
    return false;
  _isHang = true;
  PlaceParams pp;
  // The offset turns a position meant for the prop's top centre into one for its own anchor, so
  // the top centre lands on the pin.
  pp.pos = kPin + Tool.getChangeAnchorOffset(node, Point(0.5f, 1));
  node->placeNode(this, pp);
  shakeShelf();
  return true;
}

// Ends a swing that is still running and straightens the prop, then frees the nail for the next
// one.
void S_nail::nodeTouchBegan(LifeNode* item) {
  if (!item) return;
  item->stopAllActions();
  item->setRotation(0);
  _isHang = false;
}

// The four moves add up to zero (-2 + 3 - 2 + 1), so the nail ends where it began. `_shakeing`
// refuses a second shake until the last step clears it.
void S_nail::shakeShelf() {
  if (_shakeing) return;
  _shakeing = true;
  Handle<S_nail> me = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(0.15, Point(0, -2)), act::moveBy(0.1, Point(0, 3)), act::moveBy(0.08, Point(0, -2)),
                           act::moveBy(0.05, Point(0, 1)), act::fn([me] {
                             if (S_nail* n = me.get()) n->_shakeing = false;
                           })}));
  int count = 0;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    ++count;
    // The first prop starts to swing after 0.1, the second also after 0.1 (0.05 x 2), and a third
    // would follow after 0.15.
    float delay = count == 1 ? 0.1f : 0.05f * float(count);
    Handle<LifeNode> lh = snode::handleOf(l);
    plan(
        [lh] {
          LifeNode* item = lh.get();
          if (!item) return;
          SwingParams sp;
          auto it = item->fields.find("_shelfAngle");
          // The pointer form of `any_cast` gives null for a value of another type, so a missing or
          // non-float angle falls back to 0.
          sp.targetAngle = it != item->fields.end() && std::any_cast<float>(&it->second) ? *std::any_cast<float>(&it->second) : 0.f;
          sp.amplitude = 0.7f;
          actionFn.swingAction2(item, sp);
        },
        delay);
  }
}

// ---------------- Balloon stand ----------------

void S_balloonbase::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_balloonbase";
  _imgName = "nursery/static/balloonbase/1.png";
}

void S_balloonbase::loadOther() {
  MainLayer* l = nurseryLayer();
  // With one balloon counted and three kept, two are added. Without a layer the difference is 0
  // and nothing is added; a count above the limit gives a negative number, which the loop also
  // skips.
  int missing = MainLayer::kBalloonsKept - (l ? l->_ballonCount : MainLayer::kBalloonsKept);
  for (int i = 0; i < missing; ++i) addBalloon(0.f, std::nullopt);
}

void S_balloonbase::onRender() {
  StaticNode::onRender();
  if (_isClone) return;
  if (MainLayer* l = nurseryLayer()) l->_ballonBase = snode::handleOf<LifeNode>(this);
}

bool S_balloonbase::staticJudgeNode(LifeNode* node) {
  if (!node || node->_categoryName != "d_ballonRope") return false;
  PlaceParams pp;
  pp.pos = kRopePoint + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  return true;
}

// Without `pos` the balloon appears at the stand's centre as its child. With `pos` it becomes a
// child of the strip, so the point must be in the strip's space. Position and tag are fixed now,
// but the parent is looked up when the delay ends.
void S_balloonbase::addBalloon(std::optional<float> time, std::optional<Point> pos) {
  Size cs = getContentSize();
  Point at = pos.value_or(Point(cs.width / 2, cs.height / 2));
  int tag = N.random(4, 6);
  bool onStrip = pos.has_value();
  Handle<S_balloonbase> me = snode::handleOf(this);
  plan(
      [me, at, tag, onStrip] {
        S_balloonbase* stand = me.get();
        if (!stand) return;
        Node* parent = onStrip ? static_cast<Node*>(LifeTool.strip()) : stand;
        if (!parent) return;
        Value entry = Value::object(
            {{"node", "D_ballon"},
             {"params", Value::object({{"position", Value(at)}, {"tag", tag}, {"status", 0}, {"z", -1}})}});
        auto* balloon = dynamic_cast<D_ballon*>(LifeTool.loadUI(entry, parent));
        if (!balloon) return;
        // The count rises and is stored in the callback given to `inflation`, so a balloon that
        // failed to load is not counted. The callback captures nothing and does not need the stand
        // to be alive.
        balloon->inflation(at, parent, [] {
          if (MainLayer* l = nurseryLayer()) {
            ++l->_ballonCount;
            ST.setNumber(kBalloonCountKey, l->_ballonCount);
          }
        });
      },
      time.value_or(kDefaultDelay));
}

void S_balloonbase::updateBallonNum() {
  if (MainLayer* l = nurseryLayer()) l->updateBallonNum();
}

}  // namespace town::nursery
