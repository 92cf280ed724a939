#include "app/luxurymall/node/sweet/SweetPieces.h"

#include <algorithm>
#include <cmath>

#include "app/luxurymall/node/sweet/PopupSweet.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.Sweet", Sweet);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.Egg", Egg);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.MainStar", MainStar);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.LineNode1", LineNode);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.ProgressBar", SweetProgressBar);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.ScoreBar", ScoreBar);

namespace {
constexpr const char* kSweet = "luxurymall/3/static/sweet/";
std::string pic(const std::string& rest) { return std::string(kSweet) + rest; }
}  // namespace

// ---------------- Candy ----------------

std::shared_ptr<Sweet> Sweet::make(int kind, PopupSweet* popup) {
  auto s = std::make_shared<Sweet>();
  s->_kind = kind;
  s->_popup = popup;
  s->display(pic("item/" + std::to_string(kind) + ".png"));
  Size cs = s->getContentSize();
  auto bubble = Sprite::create(pic("bubble/1.png"));
  bubble->setAnchorPoint(Point(210.f / 455, 180.f / 380));
  bubble->setPosition(cs.width / 2, cs.height / 2);
  s->addChild(bubble, 1);
  s->_bubble = bubble;
  return s;
}

void Sweet::flyAction(float time) {
  // Out towards a random edge beyond the screen.
  float w = float(V.w), h = float(V.h);
  Point to;
  switch (N.random(1, 3)) {
    case 1: to = Point(-100, float(N.random(int(h / 3), int(h)))); break;
    case 2: to = Point(w + 100, float(N.random(int(h / 3), int(h)))); break;
    default: to = Point(float(N.random(0, int(w))), h + 100); break;
  }
  Handle<Sweet> self = snode::handleOf(this);
  runAction(act::sequence({act::moveTo(time, to), act::fn([self] {
                             if (Sweet* s = self.get(); s && !s->_popped) s->removeFromParent();
                           })}));
}

void Sweet::touchEffect() {
  if (_popped) return;
  _popped = true;
  stopAllActions();
  soundEffect.playEffect("sfx26110048");
  if (_popup) {
    auto& list = _popup->_sweet;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Handle<Sweet>& h) { return h.get() == this; }),
               list.end());
    _popup->add(1);
  }
  runAction(act::sequence({act::spawn({act::scaleTo(0.15, 1.3f, 1.3f), act::fadeOut(0.15)}), act::remove()}));
}

// ---------------- Surprise egg ----------------

std::shared_ptr<Egg> Egg::make(PopupSweet* popup) {
  auto e = std::make_shared<Egg>();
  e->_popup = popup;
  e->display(pic("egg/1.png"));
  return e;
}

void Egg::appear() {
  _touchLock = true;
  setScale(0);
  Handle<Egg> self = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::scaleTo(0.6, 1, 1), "backout"), act::fn([self] {
                             if (Egg* e = self.get()) e->_touchLock = false;
                           })}));
}

void Egg::eggTouchEffect() {
  if (_touchLock || _scaleEffectLock || _bombLock) return;
  if (_touchCount >= kSwipes) {
    bomb();
    return;
  }
  ++_touchCount;
  if (_popup) _popup->add(1);
  int crack = std::min(_touchCount, 6);
  if (Sprite* c = _crack.get())
    c->display(pic("egg/crack" + std::to_string(crack) + ".png"));
  else {
    Size s = getContentSize();
    _crack = snode::addPicture(this, pic("egg/crack" + std::to_string(crack) + ".png"), Point(s.width / 2, s.height / 2), 5);
  }
  soundEffect.playEffect("sfx26110050");
  _scaleEffectLock = true;
  Handle<Egg> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.08, 1.1f, 0.9f), act::scaleTo(0.08, 1, 1), act::fn([self] {
                             if (Egg* e = self.get()) e->_scaleEffectLock = false;
                           })}));
}

void Egg::bomb() {
  if (_bombLock) return;
  _bombLock = true;
  soundEffect.playEffect("sfx26110051");
  if (_popup) _popup->add(20);
  PopupSweet* popup = _popup;
  Handle<Node> hp = popup ? Handle<Node>(popup->self()) : Handle<Node>();
  runAction(act::sequence({act::spawn({act::scaleTo(0.2, 1.5f, 1.5f), act::fadeOut(0.2)}), act::delay(2),
                           act::fn([hp, popup] {
                             if (!hp.get()) return;
                             if (MainStar* m = popup->_mainStar.get())
                               m->leave();
                             else
                               popup->gameFinish();
                           }),
                           act::remove()}));
}

// ---------------- Candy planet ----------------

std::shared_ptr<MainStar> MainStar::make(PopupSweet* popup) {
  auto m = std::make_shared<MainStar>();
  m->_popup = popup;
  m->setContentSize(Size(257, 287));
  auto star = Sprite::create(pic("star/1.png"));
  star->setPosition(150, 131);
  star->setScale(0.85f);
  m->addChild(star, 1);
  return m;
}

void MainStar::enterScreen() {
  Point home(float(V.w) / 2, 120);
  setPosition(home.x, -300);
  Handle<MainStar> self = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveTo(1, home), "sineout"), act::fn([self] {
                             if (MainStar* m = self.get(); m && m->_popup) m->_popup->start();
                           })}));
}

void MainStar::squash() {
  if (_mainStarScaleLock) return;
  _mainStarScaleLock = true;
  Handle<MainStar> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.05f, 0.95f), act::scaleTo(0.1, 1, 1), act::fn([self] {
                             if (MainStar* m = self.get()) m->_mainStarScaleLock = false;
                           })}));
}

void MainStar::leave() {
  Handle<MainStar> self = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveBy(1, Point(0, -500)), "sinein"), act::fn([self] {
                             if (MainStar* m = self.get(); m && m->_popup) m->_popup->gameFinish();
                           })}));
}

// ---------------- Line ----------------

void LineNode::grow(float dis, float time) {
  maxDis = dis;
  float w = getContentSize().width;
  scaleXNum = w > 0 ? dis / w : 0;
  setScaleX(0);
  runAction(act::sequence({act::scaleTo(time, scaleXNum, 1), act::fadeOut(0.2), act::remove()}));
}

// ---------------- Time bar ----------------

std::shared_ptr<SweetProgressBar> SweetProgressBar::make() {
  auto b = std::make_shared<SweetProgressBar>();
  b->display(pic("progress/base.png"));
  Size s = b->getContentSize();
  auto fill = Sprite::create(pic("progress/bar.png"));
  fill->setAnchorPoint(Point(0, 0.5f));
  fill->setPosition(0, s.height / 2);
  b->addChild(fill, 1);
  b->_fill = fill;
  return b;
}

void SweetProgressBar::setValue(int seconds) {
  _value = std::max(0, seconds);
  if (Sprite* f = _fill.get()) f->setScaleX(float(_value) / PopupSweet::kGameSeconds);
}

void SweetProgressBar::countDown(float step, int seconds, std::function<void()> done) {
  setValue(seconds);
  Handle<SweetProgressBar> self = snode::handleOf(this);
  runAction(act::repeat(act::sequence({act::delay(step), act::fn([self, done] {
                                         SweetProgressBar* b = self.get();
                                         if (!b || b->_value <= 0) return;
                                         b->setValue(b->_value - 1);
                                         if (b->_value == 0 && done) done();
                                       })}),
                        seconds));
}

// ---------------- Score bar ----------------

std::shared_ptr<ScoreBar> ScoreBar::make() {
  auto b = std::make_shared<ScoreBar>();
  b->display(pic("score/base.png"));
  b->setScore(0);
  return b;
}

void ScoreBar::setScore(int score) {
  _score = score;
  for (auto& d : _digits)
    if (Sprite* s = d.get()) s->removeFromParent();
  _digits.clear();
  std::string text = std::to_string(score);
  Size s = getContentSize();
  float x = s.width / 2 - 9.f * float(text.size() - 1);
  for (char c : text) {
    auto digit = snode::addPicture(this, "common/number/1/" + std::string(1, c) + ".png", Point(x, s.height / 2), 2);
    _digits.push_back(digit);
    x += 18;
  }
}

}  // namespace town::luxurymall
