/*
 * Runs the speaker as a switch whose look and sound change together, and lets small props rest on
 * the window sill. `openSound` and `stopSoundAction` are the two ends: they set the status, then
 * the bar, the music volume, the pulse and the notes. `_tag` 2 makes a different speaker, which
 * follows the track of a `MultipleBgmLayer` and leaves the stored setting and the volume alone.
 */
#include "app/zvhome/node/S_sound.h"

#include <string>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kBarFolder = "nursery/dynamic/sound/bar/";
constexpr const char* kHorn = "zvhome/2/dynamic/window/horn.png";
constexpr int kBarTag = 7301;
}  // namespace

// ---------------- Speaker ----------------

void S_sound::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sound";
  if (_imgName.empty()) _imgName = "zvhome/2/dynamic/window/sound.png";
  // The stored setting, never the table's.
  _status = int(ST.getNumber(kStatusKey).value_or(kOn)) == kOff ? kOff : kOn;
  _ignoreDustbin = true;
}

void S_sound::loadOther() {
  if (_tag == 2) {
    auto bar = kit::addPic(this, std::string(kBarFolder) + "1.png", Point(39.3f, 44.9f), 1,
                           Point(0.5f, 0));
    bar->setScale(0.9f);
    _bar = Handle<Sprite>(bar);
  }
  if (auto* layer = LifeTool.layer()) layer->publish("_radio", this);
  if (TextureCache::instance().resolve(kHorn))
    kit::addPic(this, kHorn, Point(getContentSize().width / 2, 42.2f), 0);
}

MultipleBgmLayer* S_sound::trackSwitcher() const {
  return dynamic_cast<MultipleBgmLayer*>(LifeTool.layer());
}

// With tag 2 the speaker stands for a track: it shows as off while track 2 plays and as on
// otherwise, also when there is no switcher. Passing true to `openSound` shows that state without
// switching the track.
void S_sound::initData() {
  if (_tag == 2) {
    _status = kOff;
    MultipleBgmLayer* sw = trackSwitcher();
    if (sw && sw->nowMusicIndex() == 2)
      stopSoundAction();
    else
      openSound(true);
    return;
  }
  if (_status == kOn)
    openSound();
  else
    stopSound(true);
}

void S_sound::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  if (_status == kOff)
    openSound();
  else
    stopSound();
}

bool S_sound::staticJudgeNode(LifeNode* node) {
  (void)node;
  return false;
}

void S_sound::openSound(bool notChange) {
  // The status has to be set first, because `controlVoice` raises the volume just when `_status`
  // is already `kOn`.
  changeStatus(kOn);
  startBarAction();
  controlVoice(true);
  if (_soundAct == 0) {
    float s = relativeScale(getParent(), _size);
    _soundAct = runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.2, 1.05f * s, 0.95f * s), act::scaleTo(0.2, s, 1.05f * s),
                       act::scaleTo(0.2, s, s)})));
  }
  if (!notChange)
    if (MultipleBgmLayer* sw = trackSwitcher()) sw->changeMultipleBgm();
  loadParticle();
}

// Without tag 2 the speaker turns off outright, whatever `noChange` says. With tag 2 it switches
// the track instead and turns off just when the new index is 2; on another track it stays on.
void S_sound::stopSound(bool noChange) {
  if (_tag != 2) {
    stopSoundAction();
    return;
  }
  MultipleBgmLayer* sw = trackSwitcher();
  if (!sw || noChange) return;
  sw->changeMultipleBgm();
  if (sw->nowMusicIndex() == 2) stopSoundAction();
}

void S_sound::stopSoundAction() {
  changeStatus(kOff);
  stopBarAction();
  controlVoice(false);
  if (_soundAct != 0) {
    stopAction(_soundAct);
    _soundAct = 0;
  }
  // The pulse can be cut off in the middle of a squash, so the resting scale is put back.
  setScale(relativeScale(getParent(), _size));
  if (_particles.size() > 1)
    for (auto& p : _particles) p->stopSystem();
}

void S_sound::changeStatus(int status) {
  _status = status;
  // A speaker with tag 2 must not write the shared setting, or its track state would decide
  // whether the home's music is on at the next visit.
  if (_tag != 2) {
    ST.setNumber(kStatusKey, status);
    if (MainLayer* layer = kit::homeLayer()) layer->_bgmStatus = status;
  }
  LifeTool.saveNodeInfo(this, "status", Value(status));
}

void S_sound::controlVoice(bool isOpen) {
  if (_tag == 2) return;
  MainLayer* layer = kit::homeLayer();
  if (!layer || layer->_musicTable.empty()) return;
  double volume = isOpen && _status == kOn ? 1 : 0;
  sound.voiceFadeTo(layer->_musicTable.front(), volume, 0.5);
}

// Builds up to three note emitters once and restarts them on later openings. If none could be
// made, the list stays empty and the next opening tries again.
void S_sound::loadParticle() {
  if (!_particles.empty()) {
    for (auto& p : _particles) p->resetSystem();
    return;
  }
  for (int i = 1; i <= 3; ++i) {
    auto p = Tool.createParticle("yueqilz", this, false, false);
    if (!p) continue;
    p->setPosition(35, 60);
    p->setLocalZOrder(50);
    if (i > 1) p->setTextureByPath("particles/note/" + std::to_string(i) + ".png");
    _particles.push_back(p);
  }
}

void S_sound::startBarAction() {
  Sprite* bar = _bar.get();
  if (!bar) return;
  std::vector<std::string> frames;
  for (int i = 1; i <= 6; ++i)
    frames.push_back(std::string(kBarFolder) + std::to_string(i) + ".png");
  // Stopping by tag first keeps a second start from running two loops on the bar. Six frames at
  // 1/13 s make one loop of about 0.46 s.
  bar->stopActionByTag(kBarTag);
  bar->runAction(act::repeatForever(act::frames(frames, 1.0 / 13)), kBarTag);
}

void S_sound::stopBarAction() {
  Sprite* bar = _bar.get();
  if (!bar) return;
  bar->stopActionByTag(kBarTag);
  bar->display(std::string(kBarFolder) + "1.png");
}

// ---------------- Window sill ----------------

void S_window::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window";
  _imgName = globals.IS_MARKET_NIGHT() ? "zvhome/2/static/window/window_night.png"
                                       : "zvhome/2/static/window/window.png";
  _ignoreTouch = true;
}

void S_window::loadOther() {
  kit::addPic(this, "zvhome/2/static/window/light.png", Point(191.1f, 3.8f), 0);
}

bool S_window::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::interactiveDrop(node, this);
  if (d.w > 250 || d.h > 150 || !kit::isProp(node)) {
    placeFloorFor(node, 0, true);
    return true;
  }
  Point target = d.p;
  // The prop stays half its width inside the sill: 100 wide gives x from 75 to 310. At the widest
  // allowed, 250, the range is still 150 to 235; a width limit above 335 would turn it round.
  Tool.limitNodePos(target, 25 + d.w / 2, 360 - d.w / 2, 20, 27);
  kit::placeBottom(node, this, target, PlaceParams());
  return true;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_sound", S_sound);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_window", S_window);

}  // namespace town::zvhome
