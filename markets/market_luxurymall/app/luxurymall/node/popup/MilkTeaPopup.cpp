/*
 * Builds the scene inside a clip node and runs its levels, with _level selecting the soup picture,
 * the colours and the pearl count. Opening pours the first soup and brings the straw in;
 * createNewLevel then clears the old pearls, chooses colours and places the new ones. Pearls,
 * straw, soup and bar are held through handles, so each use checks that the piece still exists.
 * Bubbles run on their own endless chain, and closing passes _level to the floor's machine.
 */
#include "app/luxurymall/node/popup/MilkTeaPopup.h"

#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/MilkTeaBar.h"
#include "engine/action.h"
#include "engine/shader.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

std::string pic(const std::string& name) { return std::string(MilkTeaPopup::kDir) + name; }

}  // namespace

// Rounds up in whole numbers: 7 pearls give 696 / 7 = 99 and 5 give 694 / 5 = 138. Zero or fewer
// pearls give 0 instead of dividing by zero.
int MilkTeaPopup::sliceWidth(int pearls) { return pearls > 0 ? (690 + pearls - 1) / pearls : 0; }

void MilkTeaPopup::onRender() {
  BasePopup::onRender();
  loadButton();
  Sprite* frame = _frame.get();
  if (!frame) return;
  Size fs = frame->getContentSize();
  Point centre(fs.width / 2, fs.height / 2);

  // The same picture serves as stencil and as backdrop, so whatever is added to the clip shows
  // only within its outline. Inside it the order is soup 10, pearls 11, straw 99, bubbles 9997,
  // light 9998 and bar 9999.
  auto stencil = Sprite::create(pic("back.png"));
  stencil->setPosition(centre);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->to(frame, 99);
  _clip = clip;
  Sprite::create(pic("back.png"))->p(centre.x, centre.y)->to(clip.get(), 1);

  Sprite::create(pic("border.png"))->p(409.6f, 223.4f)->to(frame, 9999);
  Sprite::create(pic("light.png"))->p(409.6f, 223.4f)->to(clip.get(), 9998);

  auto straw = Straw::make(this);
  straw->setRotation(25);
  straw->p(593.1f, 902.4f)->to(clip.get(), 99);
  _straw = straw;

  auto bar = ProgressBar::make(this);
  bar->p(405.3f, 70.5f)->to(clip.get(), 9999);
  _progressBar = bar;

  createRandomBubble();
}

void MilkTeaPopup::startEnter() {
  BasePopup::startEnter();
  gameStart();
  sound.playMusicBackground("45002");
}

void MilkTeaPopup::gameStart() {
  changeSoup();
  if (Straw* s = _straw.get()) s->comeInAction();
}

// Skips pearls that are dead or already gone. The result is a separate list of raw pointers, for
// immediate use only.
std::vector<PearlBone*> MilkTeaPopup::pearls() const {
  std::vector<PearlBone*> out;
  for (auto& h : _pearls)
    if (PearlBone* p = h.get(); p && !isNodeGone(p)) out.push_back(p);
  return out;
}

void MilkTeaPopup::createNewLevel() {
  _absorbNum = 0;
  for (PearlBone* p : pearls()) p->remove();
  _pearls.clear();
  // Level 1 keeps the soup that gameStart has already poured.
  if (_level >= 2) changeSoup();
  confirmColorTab();
  int n = targetNum();
  for (int i = 1; i <= n; ++i) loadPearlBone(confirmColor(), i);
  for (PearlBone* p : pearls()) p->comeInAction();
  if (Straw* s = _straw.get()) s->_absorbTag = false;
}

// With _hasColor at {2, 3, 1} after three levels, level 4 uses {2, 3}, level 5 uses 2 or 3
// together with 1, and later levels use all three colours.
void MilkTeaPopup::confirmColorTab() {
  _colorTab.clear();
  if (_level <= 3) {
    int c = N.randomExcept(1, 3, _hasColor);
    _hasColor.push_back(c);
    _colorTab = {c};
  } else if (_level == 4 && _hasColor.size() >= 2) {
    _colorTab = {_hasColor[0], _hasColor[1]};
  } else if (_level == 5 && _hasColor.size() >= 3) {
    _colorTab = {N.random(1, 2) == 1 ? _hasColor[0] : _hasColor[1], _hasColor[2]};
  } else {
    _colorTab = {1, 2, 3};
  }
}

int MilkTeaPopup::confirmColor() const {
  if (_colorTab.empty()) return 1;
  return _colorTab[size_t(N.random(1, int(_colorTab.size())) - 1)];
}

void MilkTeaPopup::loadPearlBone(int color, int index) {
  ClipNode* clip = _clip.get();
  if (!clip) return;
  int n = targetNum();
  int w = sliceWidth(n);
  // Each pearl gets its own vertical slice, which spreads them across the cup. With 7 pearls,
  // index 1 falls in 60 to 159 and index 7 in 654 to 753; odd ones float high, even ones low.
  int x = N.random(60 + w * (index - 1), 60 + w * index);
  int y = index % 2 == 1 ? N.random(225, 320) : N.random(130, 225);
  auto pearl = PearlBone::make(this, color);
  // Stays invisible until createNewLevel calls comeInAction on the whole set.
  pearl->setScale(0);
  pearl->p(float(x), float(y))->to(clip, 11);
  _pearls.push_back(pearl);
}

void MilkTeaPopup::changeSoup() {
  ClipNode* clip = _clip.get();
  if (!clip) return;
  if (Sprite* old = _soup.get(); old && !isNodeGone(old)) {
    // Ends a rise still in progress, which would otherwise work against the sinking move.
    old->stopAllActions();
    old->runAction(act::sequence({act::ease(act::moveBy(1.5, Point(0, -350)), "sineOut"), act::remove()}));
  }
  int level = std::clamp(_level, 1, 6);
  auto soup = Sprite::create(pic("soup/" + std::to_string(level) + ".png"));
  soup->p(409.6f, -86)->to(clip, 10);
  _soup = soup;
  soup->runAction(act::ease(act::moveBy(1.5, Point(0, 400)), "sineOut"));
  shaderWave1(soup.get());
}

void MilkTeaPopup::shaderWave1(Sprite* soup) {
  if (!soup || globals.IS_LOW_DEVICE()) return;
  ShaderProgramPtr prog = createShaderProgram("shader/wave3.vsh", "shader/wave3.fsh");
  if (!prog) return;
  prog->setUniformFloat("u_high", 0.03f);
  prog->setUniformFloat("u_speed", 3);
  prog->setUniformFloat("u_waveNum", 6);
  prog->setUniformFloat("u_offY", 0.3f);
  prog->setUniformFloat("opc", 0);
  setShaderProgram(*soup, prog);
  // Tenths of opacity, counted whole so that the eighth tick finds exactly 0.7.
  auto steps = std::make_shared<int>(0);
  // The ticker needs its own id to cancel itself, but the id exists only once schedule returns,
  // hence the shared cell.
  auto id = std::make_shared<int>(0);
  std::weak_ptr<ShaderProgram> weak = prog;
  *id = soup->schedule(
      [soup, steps, id, weak](float) {
        auto p = weak.lock();
        if (!p) return;
        if (*steps < 7) {
          ++*steps;
          p->setUniformFloat("opc", float(*steps) / 10.0f);
          return;
        }
        soup->stopAllActions();
        soup->unschedule(*id);
      },
      0.1f);
}

// Each run waits 0.3 to 1.0 s, adds a bubble and queues the next run. The weak pointer ends the
// chain once the pop-up is gone.
void MilkTeaPopup::createRandomBubble() {
  std::weak_ptr<MilkTeaPopup> wp = selfAs<MilkTeaPopup>();
  runAction(act::sequence({act::delay(N.random(3, 10) / 10.0), act::fn([wp] {
                             auto p = wp.lock();
                             if (!p) return;
                             p->addBubble();
                             p->createRandomBubble();
                           })}));
}

void MilkTeaPopup::addBubble() {
  ClipNode* clip = _clip.get();
  if (!clip) return;
  int k = N.random(1, 3);
  auto bubble = Sprite::create(pic("bubble/" + std::to_string(k) + ".png"));
  bubble->p(float(N.random(100, 700)), -10)->to(clip, 9997);
  bubble->setScale(N.random(5, 15) / 10.0f);
  bubble->setOpacity(150);
  double t = N.random(20, 40) / 10.0;
  float rise = float(N.random(200, 350));
  bubble->runAction(act::ease(act::moveBy(t, Point(0, rise)), "sineIn"));
  // The fade fills the last second of the rise: with t = 2.7 it starts at 1.7 s, and removal comes
  // as the bubble stops.
  bubble->runAction(act::sequence({act::delay(t - 1), act::fadeOut(1), act::remove()}));
}

void MilkTeaPopup::gameOver() {
  std::weak_ptr<MilkTeaPopup> wp = selfAs<MilkTeaPopup>();
  runAction(act::sequence({act::delay(2), act::fn([wp] {
                             if (auto p = wp.lock()) p->quit();
                           })}));
}

void MilkTeaPopup::quit(bool noIcon) {
  // Keeps the sound and the music change from repeating when gameOver's delayed call finds the
  // pop-up already closing.
  if (_isQuit) return;
  soundEffect.playEffect("sfx26109015");
  if (Tool.isChristmas())
    sound.playMusicBackground("02021");
  else
    sound.playMusicBackground("45001");
  BasePopup::quit(noIcon);
}

void MilkTeaPopup::afterQuit() {
  BasePopup::afterQuit();
  if (MainLayer* l = dynamic_cast<MainLayer*>(layer()))
    if (S_milktea_machine* m = l->milkteaMachine()) m->finishGame(_level);
}

}  // namespace town::luxurymall

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.popup.MilkTeaPopup", town::luxurymall::MilkTeaPopup);
