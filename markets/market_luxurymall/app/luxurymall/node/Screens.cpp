/*
 * Runs the mall's switchable screens, where status 1 is off and 2 is on. `ToggleScreen` builds the
 * layers and plays the power frames forwards or backwards, calling `loadContent`, `startContent`
 * and `deleteContent` at set moments so the content changes underneath them. The ad screen shows a
 * bone clip that restarts itself; the television shows a spinning background, a pulsing item and
 * note particles. Content goes inside the clip node, below the power picture, except for the
 * particles, which hang on the television itself.
 */
#include "app/luxurymall/node/Screens.h"

#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

// ---------------- The toggle ----------------

std::string ToggleScreen::powerFrame(int i) {
  return "luxurymall/1/static/adscreen/open/" + std::to_string(i) + ".png";
}

void ToggleScreen::ctor(const Value& params) {
  StaticNode::ctor(params);
  const ScreenValues& v = values();
  _categoryName = v.category;
  _imgName = v.frame;
  // A status other than 2 counts as off; without a saved one, the ad screen starts on and the
  // television off.
  _status = paramInt(params, "status", v.defaultStatus) == 2 ? 2 : 1;
  _ignoreDetect = true;
}

void ToggleScreen::onRender() {
  TapFixture::onRender();
  const ScreenValues& v = values();
  Sprite::create(v.light)->p(v.lightPos.x, v.lightPos.y)->to(this, v.lightZ);
  auto stencil = Sprite::create(v.clip);
  stencil->setPosition(v.clipPos);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  // At -99 the clipped picture lies under the light, whose order is -1 on the ad screen and 999 on
  // the television.
  clip->to(this, -99);
  _clip = clip;
  auto bg = Sprite::create(v.bg);
  bg->p(v.clipPos.x, v.clipPos.y)->to(clip.get(), 0);
  _bg = bg;
  auto power = Sprite::create(powerFrame(1));
  // Order 1000 keeps the power picture above the content, which is added at 998 or 999. Frame 1
  // stays visible while the screen is off.
  power->p(v.openPos.x, v.openPos.y)->to(clip.get(), 1000);
  power->setSkewY(v.openSkewY);
  _openAnim = power;
}

void ToggleScreen::initData() {
  // A screen saved as on gets its content at once, with no power animation or sound; one saved as
  // off keeps frame 1 showing.
  if (_status != 2) return;
  loadContent();
  startContent();
  if (Sprite* s = _openAnim.get()) s->hide();
}

void ToggleScreen::tvEvent() {
  elasticAction();
  switchScreen();
}

void ToggleScreen::elasticAction() {
  runAction(act::sequence({act::scaleTo(0.1, 1.03f, 0.97f), act::scaleTo(0.1, 0.97f, 1.03f), act::scaleTo(0.1, 1, 1)}));
}

void ToggleScreen::switchScreen() {
  // The status flips before the animation, so leaving halfway through saves the new state.
  _status = _status == 1 ? 2 : 1;
  if (_status == 1) {
    soundEffect.playEffect("sfx26132020");
    closeAnimAction();
  } else {
    soundEffect.playEffect("sfx26132019");
    openAnimAction();
  }
}

void ToggleScreen::openAnimAction() {
  Sprite* s = _openAnim.get();
  if (!s) {
    // No animation will run to release the tag, so it is released here.
    _touchTag = false;
    return;
  }
  std::vector<std::string> frames;
  for (int i = 1; i <= kPowerFrames; ++i) frames.push_back(powerFrame(i));
  Handle<ToggleScreen> self = handleOf(this);
  // Stopping the previous run also drops its pending callbacks, so an old load or delete cannot
  // fire during the new one.
  s->stopAllActions();
  s->show();
  // The spawn lasts as long as its longer branch, so `startContent` never comes before the load at
  // 0.5 s. The power picture is hidden last, once the content has been started.
  s->runAction(act::sequence({act::spawn({act::frames(frames, kFrameTime), act::sequence({act::delay(0.5), act::fn([self] {
                                                                                   if (ToggleScreen* t = self.get())
                                                                                     t->loadContent();
                                                                                 })})}),
                              act::fn([self] {
                                ToggleScreen* t = self.get();
                                if (!t) return;
                                t->_touchTag = false;
                                t->startContent();
                              }),
                              act::hide()}));
}

void ToggleScreen::closeAnimAction() {
  Sprite* s = _openAnim.get();
  if (!s) {
    // Without the picture there is nothing to wait for, so the content goes immediately.
    deleteContent();
    _touchTag = false;
    return;
  }
  std::vector<std::string> frames;
  for (int i = kPowerFrames; i >= 1; --i) frames.push_back(powerFrame(i));
  Handle<ToggleScreen> self = handleOf(this);
  s->stopAllActions();
  s->show();
  // The content is removed 0.1 s in, behind the reversed frames. There is no hide at the end:
  // frame 1 stays as the switched-off picture.
  s->runAction(act::sequence({act::spawn({act::frames(frames, kFrameTime), act::sequence({act::delay(0.1), act::fn([self] {
                                                                                   if (ToggleScreen* t = self.get())
                                                                                     t->deleteContent();
                                                                                 })})}),
                              act::fn([self] {
                                if (ToggleScreen* t = self.get()) t->_touchTag = false;
                              })}));
}

void ToggleScreen::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Ad screen ----------------

const ScreenValues& S_ad_screen::screenValues() {
  static const ScreenValues v{"s_ad_screen",
                              "luxurymall/1/static/adscreen/master.png",
                              "luxurymall/1/static/adscreen/light.png",
                              {60.1f, 94.1f},
                              -1,
                              "luxurymall/1/static/adscreen/clip.png",
                              {59.2f, 81.9f},
                              "luxurymall/1/static/adscreen/bg.png",
                              {59.2f, 71.9f},
                              0,
                              2};
  return v;
}

std::shared_ptr<AdBone> AdBone::make(Node* ad) {
  auto b = std::make_shared<AdBone>();
  ArmatureParams ap;
  ap.file = "bone/xsp2";
  ap.armatureName = "xsp2";
  (void)ad;  // the clip never reads its screen
  b->ctor(ap);
  b->unbindArmatureTouch();
  return b;
}

// Opacity cascades to every bone, so the clip fades whole.
void AdBone::onRender() {}

void AdBone::xsp2_01() { play("xsp2_01", 0); }

void AdBone::movementHandler(int kind, const std::string& movement) {
  // The name must match the one passed to `play`, or the clip would not fade and start again.
  if (kind == 1 && movement == "xsp2_01") boneFadeOutAction();
}

void AdBone::boneFadeOutAction() {
  // The action belongs to the bone itself, so a weak pointer avoids the bone keeping itself alive.
  std::weak_ptr<AdBone> wp = selfAs<AdBone>();
  // The clip restarts while fully faded out, 1.2 s after the fade begins, so its jump back to the
  // start is not seen.
  runAction(act::sequence({act::fadeOut(0.2), act::delay(1), act::fn([wp] {
                             if (auto b = wp.lock()) b->xsp2_01();
                           }),
                           act::fadeIn(0.2)}));
}

void S_ad_screen::loadAd() {
  ClipNode* clip = _clip.get();
  if (!clip) return;
  // Any earlier bone is removed first, so repeated loads do not stack clips. The new one stays
  // idle until `startPlay`.
  deleteAd();
  auto bone = AdBone::make(this);
  bone->setScale(1.3f);
  bone->p(108.7f, 44.8f)->to(clip, 999);
  _adBone = bone;
}

void S_ad_screen::deleteAd() {
  if (AdBone* b = _adBone.get(); b && !isNodeGone(b)) b->remove();
  _adBone = Handle<AdBone>();
}

void S_ad_screen::startPlay() {
  if (AdBone* b = _adBone.get(); b && !isNodeGone(b)) b->xsp2_01();
}

// ---------------- Television ----------------

const ScreenValues& S_tv::screenValues() {
  static const ScreenValues v{"s_tv",
                              "luxurymall/1/static/tv/master.png",
                              "luxurymall/1/static/tv/light.png",
                              {77.9f, 66.7f},
                              999,
                              "luxurymall/1/static/tv/clip.png",
                              {89.2f, 59.9f},
                              "luxurymall/1/static/tv/bg.png",
                              {89.2f, 56.9f},
                              12,
                              1};
  return v;
}

void S_tv::loadAnimation() {
  // `loadGood` must come before `goodElasticAction`, which pulses the sprite it has just created.
  loadParticle();
  bgRotateAction();
  loadGood();
  goodElasticAction();
}

void S_tv::loadParticle() {
  // Three existing systems are restarted rather than created again, since `deleteAnimation` only
  // stops them.
  if (_particles.size() == 3) {
    for (auto& h : _particles)
      if (ParticleSystem* p = h.get()) p->resetSystem();
    return;
  }
  _particles.clear();
  for (int i = 1; i <= 3; ++i) {
    auto p = Tool.createParticle("yueqilz", this, false, false);
    if (!p) continue;
    p->setLocalZOrder(50);
    p->setPosition(90, 50);
    if (i > 1) p->setTextureByPath("particles/note/" + std::to_string(i) + ".png");
    _particles.push_back(p);
  }
}

void S_tv::bgRotateAction() {
  Sprite* bg = _bg.get();
  if (!bg) return;
  // Without this stop, a second call would add another endless turn on top of the first and double
  // the speed.
  if (_spinAct) bg->stopAction(_spinAct);
  _spinAct = bg->runAction(act::repeatForever(act::rotateBy(1, 360)));
}

void S_tv::loadGood() {
  ClipNode* clip = _clip.get();
  if (!clip) return;
  // The two items are drawn in pairs. If 1 comes first, the list is {1} and the next draw is 2;
  // the list is then emptied, so the third draw may be either, even 2 again.
  int n = N.randomExcept(1, 2, _goods);
  _goods.push_back(n);
  if (_goods.size() >= 2) _goods.clear();
  if (Sprite* old = _good.get()) old->remove();
  auto good = Sprite::create("luxurymall/1/static/tv/good/" + std::to_string(n) + ".png");
  good->setSkewY(15);
  good->p(91.2f, 59.9f)->to(clip, 998);
  _good = good;
  _goodNumber = n;
}

void S_tv::goodElasticAction() {
  // The endless pulse goes on a fresh sprite and ends when that sprite is removed.
  if (Sprite* g = _good.get())
    g->runAction(act::repeatForever(act::sequence({act::scaleTo(0.25, 1.3f, 1.3f), act::scaleTo(0.25, 1.1f, 1.1f)})));
}

void S_tv::deleteAnimation() {
  if (_particles.size() > 1)
    for (auto& h : _particles)
      if (ParticleSystem* p = h.get()) p->stopSystem();
  if (Sprite* bg = _bg.get(); bg && _spinAct) bg->stopAction(_spinAct);
  // Zero means that no spin is running. `_goods` is left alone, so a half-finished pair carries on
  // at the next switch-on.
  _spinAct = 0;
  if (Sprite* g = _good.get()) g->remove();
  _good = Handle<Sprite>();
  _goodNumber = 0;
}

// The registered path is built from the class name, so renaming a class also changes the path it
// is found under.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_ad_screen);
MALL_CLASS(S_tv);
#undef MALL_CLASS

}  // namespace town::luxurymall
