/*
 * Holds the moving pieces of the candy game: candies, egg, planet, swipe line, time bar and score
 * bar. Most build themselves in a static make and then run as chains of timed actions whose last
 * step calls back into the game. The planet's arrival starts the round, and the egg's burst sends
 * the planet away, which closes it. Pieces keep a raw pointer to the pop-up, so they test
 * isNodeGone or a handle before using it, above all in delayed callbacks. The order of calls
 * matters: a line needs initData before drawLine, and the egg forms only once it has entered the
 * scene.
 */
#include "app/luxurymall/node/sweet/SweetPieces.h"

#include <algorithm>
#include <cmath>

#include "app/luxurymall/node/sweet/PopupSweet.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/tools/guide_tool.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.Sweet", Sweet);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.Egg", Egg);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.MainStar", MainStar);
// The registered names here and on the next line differ from the C++ class names, so renaming a
// class must leave the strings as they are.
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.LineNode1", LineNode);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.ProgressBar", SweetProgressBar);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.ScoreBar", ScoreBar);

namespace {

constexpr const char* kSweet = "luxurymall/3/static/sweet/";
std::string pic(const std::string& rest) { return std::string(kSweet) + rest; }
// Joins stem and number: "item/" with 3 gives item/3.png under kSweet. frameList counts from 1, so
// picture sets must start at 1 and have no gaps.
std::string numbered(const std::string& stem, int n) { return pic(stem + std::to_string(n) + ".png"); }
std::vector<std::string> frameList(const std::string& stem, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(numbered(stem, i));
  return out;
}
// About (0.46, 0.47), slightly off the middle. The bubble around a candy and its burst share it,
// so the burst appears exactly where the bubble was.
const Point kBubbleAnchor(210.f / 455, 180.f / 380);

Point popupCentre() { return Point(V.w_2, V.h_2); }

// A picture of the game added to `parent`, weakly held.
Handle<Sprite> picture(Node* parent, const std::string& path, Point pos, int z) {
  return Handle<Sprite>(snode::addPicture(parent, path, pos, z));
}

// The score bar's position in the pop-up, when both are alive.
std::optional<Point> scoreBarPoint(PopupSweet* popup) {
  if (!popup || isNodeGone(popup)) return std::nullopt;
  ScoreBar* bar = popup->_scoreBar.get();
  if (!bar || isNodeGone(bar)) return std::nullopt;
  return bar->getPosition();
}

}  // namespace

// Shifts a fixed layout point by the global screen offsets. Points given without it stay where
// they are written.
Point sweetOffset(float x, float y) {
  return Point(x + float(globals.X_OFFSET()), y + float(globals.Y_OFFSET()));
}

// ---------------- Candy ----------------

std::shared_ptr<Sweet> Sweet::make(const std::string& imgName, int kind, PopupSweet* popup) {
  auto s = std::make_shared<Sweet>();
  s->_kind = kind;
  s->_popup = popup;
  s->display(imgName);
  Size cs = s->getContentSize();
  auto bubble = Sprite::create(pic("bubble/1.png"));
  bubble->setAnchorPoint(kBubbleAnchor);
  bubble->setPosition(cs.width / 2, cs.height / 2);
  s->addChild(bubble, 1);
  s->_bubble = bubble;
  return s;
}

std::shared_ptr<Sweet> Sweet::make(int kind, PopupSweet* popup) {
  return make(numbered("item/", kind), kind, popup);
}

Point Sweet::launchPoint() { return sweetOffset(450, 326); }

// Harmless when the candy is not listed. That happens to a popped candy, which leaves the list in
// touchEffect and calls this again when its flight ends.
void Sweet::leaveList() {
  if (!_popup || isNodeGone(_popup)) return;
  auto& list = _popup->_sweet;
  auto it = std::find_if(list.begin(), list.end(), [this](const Handle<Sweet>& h) { return h.get() == this; });
  if (it != list.end()) list.erase(it);
}

Point Sweet::flyTarget() {
  int w = int(V.w), h = int(V.h);
  // Eight equal draws: 2 to 5 go below the screen, 6 and 7 to the left, 8 and 9 to the right. Half
  // the candies therefore leave by the bottom and none by the top.
  int edge = N.random(2, 9);
  if (edge <= 5) return Point(float(N.random(0, w)), -100);
  if (edge <= 7) return Point(-100, float(N.random(0, h - 150)));
  return Point(float(w + 100), float(N.random(0, h)));
}

void Sweet::flyAction(float time) {
  soundEffect.playEffect("sfx26110040");
  Point end = flyTarget();
  Point start = launchPoint();
  // The curve begins at the current position, so the candy must stand at the launch point first.
  // Its second control point lies halfway across: from x = 450 to an end at x = 100 it is at 275.
  setPosition(start);
  float turn = float(N.random(-360, 360));
  Handle<Sweet> self = snode::handleOf(this);
  runAction(act::sequence(
      {act::spawn({act::bezierTo(time, Point(368.16f, 500.13f), Point((start.x + end.x) / 2, 500.13f), end),
                   act::rotateTo(time, turn), act::scaleTo(time, 1.5f, 1.5f)}),
       act::fn([self] {
         if (Sweet* s = self.get()) {
           s->leaveList();
           s->removeFromParent();
         }
       })}));
}

// Hides the candy and plays copies in its place; the node itself lives on until its flight action
// removes it. The caller adds the point, and must not go on iterating over _sweet, because
// leaveList erases from it.
void Sweet::touchEffect() {
  setVisible(false);
  // Falls back to the parent, so the burst still has somewhere to play without the pop-up.
  Node* popup = _popup && !isNodeGone(_popup) ? _popup : getParent();
  if (popup) {
    Point at = getPosition();
    float scale = getScaleX();
    // The bubble bursts where the candy was.
    auto burst = Sprite::create(pic("bubble/1.png"));
    burst->setAnchorPoint(kBubbleAnchor);
    burst->setPosition(at);
    burst->setScale(scale);
    popup->addChild(burst, getLocalZOrder());
    burst->runAction(act::sequence({act::frames(frameList("bubble/", 7), 0.05), act::remove()}));
    snode::addParticle(popup, "game_xiaomie", at, 1000);
    snode::addParticle(popup, "game_xiaomie2", at, 1000);
    // The trail to the score bar.
    if (auto target = scoreBarPoint(_popup)) {
      auto trail = Tool.createParticle("game_feituowei", popup, false, false);
      if (trail) {
        trail->setPosition(at);
        trail->setLocalZOrder(5000);
        // The raw pointer is used in the callback only after the handle has shown that the pop-up
        // still exists. The bar's position is read again there, in case the bar has moved or gone
        // during the 0.3 s flight.
        PopupSweet* game = _popup;
        Handle<Node> hp(game->self());
        trail->runAction(act::sequence({act::jumpTo(0.3, *target, 50, 1), act::fn([hp, game] {
                                          if (!hp.get()) return;
                                          if (auto p = scoreBarPoint(game)) snode::addParticle(game, "game_fenshu", *p, 5000);
                                        }),
                                        act::remove()}));
      }
    }
    // A fading ghost of the candy.
    auto ghost = Sprite::create(getPicture());
    ghost->setPosition(at);
    ghost->setScale(scale);
    ghost->setOpacity(200);
    popup->addChild(ghost, getLocalZOrder());
    ghost->runAction(act::sequence({act::spawn({act::scaleTo(0.2, 2, 2), act::fadeTo(0.2, 0)}), act::remove()}));
  }
  soundEffect.playEffect("sfx26110041");
  leaveList();
}

// Sends a copy of the candy to the time bar's roll and leaves the candy as it is. Without a living
// pop-up, bar and roll it does nothing.
void Sweet::changeCountEffect() {
  PopupSweet* popup = _popup && !isNodeGone(_popup) ? _popup : nullptr;
  SweetProgressBar* bar = popup ? popup->_progressBar.get() : nullptr;
  Sprite* roll = bar && !isNodeGone(bar) ? bar->_roll.get() : nullptr;
  if (!popup || !roll) return;
  auto copy = Sprite::create(getPicture());
  copy->setPosition(getPosition());
  copy->setScale(getScaleX());
  copy->setOpacity(200);
  popup->addChild(copy, 2001);
  // The roll's centre is converted into the pop-up's space once, so the copy flies to where the
  // roll was at the start, even if it moves on.
  Point target = popup->convertToNodeSpace(roll->convertToWorldSpace(Point(roll->getContentSize().width / 2,
                                                                            roll->getContentSize().height / 2)));
  Handle<Node> hp(popup->self());
  copy->runAction(act::sequence({act::spawn({act::jumpTo(0.4, target, 50, 1), act::scaleTo(0.4, 0.5f, 0.5f)}),
                                 act::fn([hp, target] {
                                   if (Node* p = hp.get()) snode::addParticle(p, "game_naozhong", target, 5000);
                                 }),
                                 act::remove()}));
}

// One rise and fall of 5 to 8 units, each way taking 0.5 to 0.7 s. It ends where it began and does
// not repeat.
void Sweet::floatAction() {
  float height = float(N.random(5, 8));
  double t = N.random(5, 7) / 10.0;
  runAction(act::sequence({act::moveBy(t, Point(0, height)), act::moveBy(t, Point(0, -height))}));
}

// ---------------- Surprise egg ----------------

std::shared_ptr<Egg> Egg::make(PopupSweet* popup) {
  auto e = std::make_shared<Egg>();
  e->_popup = popup;
  e->display(numbered("egg/rotation_", 1));
  e->runAction(act::repeatForever(act::frames(frameList("egg/rotation_", kFrames), 0.08)), kRoAct1);
  e->runAction(act::repeatForever(act::sequence({act::moveBy(1, Point(0, -5)), act::moveBy(1, Point(0, 5))})),
               kRoAct2);
  e->setOpacity(0);
  e->runAction(act::fadeTo(2, 255));
  e->_flame = 1;
  e->stepFlame();
  std::weak_ptr<Egg> we = e;
  // Ticks at the 0.08 s of the rotation frames, so _flame roughly follows the picture being shown;
  // form's ghosts read it.
  e->flameTicker_ = e->schedule(
      [we](float) {
        if (auto egg = we.lock()) egg->stepFlame();
      },
      0.08f);
  return e;
}

// Runs from 1 to kFrames - 1 and then back to 1, which keeps _flame + 1 a valid frame number.
void Egg::stepFlame() { _flame = _flame + 1 >= kFrames ? 1 : _flame + 1; }

void Egg::onEnterTransitionFinish() {
  Sprite::onEnterTransitionFinish();
  form();
}

// Stops the forming sound when the egg leaves the scene early; otherwise only bomb would end it.
void Egg::onExit() {
  sound.stopSound(_sfx26110049);
  _sfx26110049 = SoundHandle();
  Sprite::onExit();
}

void Egg::form() {
  // _forming is not cleared again, so entering the scene a second time does not repeat the show.
  if (_forming || !_popup || isNodeGone(_popup)) return;
  _forming = true;
  // Swipes are ignored until the six pulses are over.
  _touchLock = true;
  PopupSweet* popup = _popup;
  int w = int(V.w), h = int(V.h);
  // Twenty candies, five from each edge in a random order, gather at the centre.
  std::vector<int> order;
  for (int i = 1; i <= 20; ++i) order.push_back(i);
  T.shuffle(order);
  for (int i = 1; i <= 20; ++i) {
    // The shuffled number selects the edge, while i sets the start time, so the edges mix. With o
    // = 7 and i = 3 the candy comes from below after 0.3 s.
    int o = order[size_t(i - 1)];
    auto candy = Sweet::make(N.random(1, 8), popup);
    if (Sprite* b = candy->_bubble.get()) b->setVisible(false);
    Point from;
    if (o <= 5)
      from = Point(float(N.random(0, w)), float(h + 100));
    else if (o <= 10)
      from = Point(float(N.random(0, w)), -100);
    else if (o <= 15)
      from = Point(-100, float(N.random(0, h)));
    else
      from = Point(float(w + 100), float(N.random(0, h)));
    Point to = popupCentre() + Point(float(N.random(-40, 40)), float(N.random(-50, 50)));
    candy->setPosition(from);
    popup->addChild(candy, 100);
    // Each candy takes 0.9 s: it lands after 0.5 s and fades from 0.6 s on. The last one starts at
    // 2.0 s and is gone at 2.9 s.
    candy->runAction(act::sequence(
        {act::delay(i * 0.1),
         act::spawn({act::sequence({act::scaleTo(0.8, 0.5f, 0.5f), act::scaleTo(0.1, 0.7f, 0.7f)}),
                     act::jumpTo(0.5, to, 100, 1), act::sequence({act::delay(0.6), act::fadeTo(0.3, 0)})}),
         act::remove()}));
  }
  int z = getLocalZOrder();
  Handle<Egg> self = snode::handleOf(this);
  // Six pulses, each leaving a ghost of the next rotation frame.
  auto ghost = act::fn([self] {
    Egg* e = self.get();
    if (!e || !e->_popup || isNodeGone(e->_popup)) return;
    auto g = Sprite::create(numbered("egg/rotation_", std::min(e->_flame + 1, kFrames)));
    g->setPosition(e->getPosition());
    g->setScale(e->getScaleX());
    g->setOpacity(e->getOpacity());
    e->_popup->addChild(g, e->getLocalZOrder() + 1);
    float big = 1.2f * e->getScaleX();
    g->runAction(act::sequence({act::spawn({act::scaleTo(0.3, big, big), act::fadeTo(0.3, 0)}), act::remove()}));
  });
  // Six pulses of 0.4 s take 2.4 s, each returning to the resting scale of 1.2. Only then does the
  // next step open the egg to swipes and start its lasting effects.
  runAction(act::sequence(
      {act::repeat(act::sequence({act::scaleTo(0.2, 1.25f, 1.25f), ghost, act::scaleTo(0.2, 1.2f, 1.2f)}), 6),
       act::fn([self] {
         Egg* e = self.get();
         if (!e || !e->_popup || isNodeGone(e->_popup)) return;
         e->_touchLock = false;
         PopupSweet* p = e->_popup;
         snode::addParticle(p, "game_egg1", e->getPosition(), 1000);
         if (auto glow = Tool.createParticle("game_egg2", p, false, false)) {
           glow->setPosition(e->getPosition());
           glow->setLocalZOrder(1000);
         }
         Handle<Egg> inner = snode::handleOf(e);
         // Runs on the egg under its own tag, so bomb can end the halos without touching the egg's
         // other actions.
         e->runAction(act::repeatForever(act::sequence({act::fn([inner] {
                                                          if (Egg* eg = inner.get()) eg->halo();
                                                        }),
                                                        act::delay(3)})),
                      kHaloAct);
         auto colour = Sprite::create(pic("egg/light2.png"));
         colour->setPosition(popupCentre());
         colour->setOpacity(0);
         colour->setScale(1.5f);
         p->addChild(colour, e->getLocalZOrder() - 1);
         // A quarter turn in 0.5 s makes a full turn every 2 s. The light is a child of the
         // pop-up, not of the egg, which is why it is kept in _colour for bomb to remove.
         colour->runAction(act::repeatForever(act::rotateBy(0.5, 90)));
         colour->runAction(act::fadeTo(0.5, 255));
         e->_colour = colour;
         e->showGuide();
       })}));
  // The light under the egg.
  auto under = Sprite::create(pic("egg/light1.png"));
  under->setPosition(popupCentre());
  under->setScale(0);
  under->setOpacity(0);
  popup->addChild(under, z - 1);
  // Appears from 0.5 to 0.8 s, flickers five times for 0.4 s each until 2.8 s, then spreads and
  // fades by 3.3 s.
  under->runAction(act::sequence(
      {act::delay(0.5), act::spawn({act::scaleTo(0.3, 1, 1), act::fadeTo(0.3, 50)}),
       act::repeat(act::sequence({act::fadeTo(0.1, 200), act::delay(0.1), act::fadeTo(0.2, 100)}), 5),
       act::spawn({act::ease(act::scaleTo(0.5, 2, 2), "in", 1), act::ease(act::fadeTo(0.5, 0), "in", 1)}), act::remove()}));
  snode::addParticle(popup, "game_huiju", popupCentre(), 1000);
  soundEffect.playEffect("sfx26110042");
  // The handle is kept so that onExit or bomb can cut this sound short.
  _sfx26110049 = soundEffect.playEffect("sfx26110049");
}

// One wave of light behind the egg. The circle lasts 3 s, the same as the repeat interval, so one
// ends as the next begins; the three lights start 0.5 s apart and the last is gone at 2.5 s.
void Egg::halo() {
  PopupSweet* p = _popup && !isNodeGone(_popup) ? _popup : nullptr;
  if (!p) return;
  int z = getLocalZOrder() - 1;
  auto circle = Sprite::create(pic("egg/circle.png"));
  circle->setPosition(popupCentre());
  circle->setOpacity(0);
  circle->setScale(0);
  p->addChild(circle, z);
  circle->runAction(act::sequence(
      {act::spawn({act::fadeIn(1), act::scaleTo(1, 1.3f, 1.3f)}), act::delay(1), act::fadeOut(1), act::remove()}));
  for (double d : {0.0, 0.5, 1.0}) {
    auto light = Sprite::create(pic("egg/light.png"));
    light->setPosition(popupCentre());
    light->setScale(0);
    p->addChild(light, z);
    light->runAction(act::sequence(
        {act::delay(d), act::spawn({act::scaleTo(1.5, 1.3f, 1.3f), act::fadeOut(1.5)}), act::remove()}));
  }
}

void Egg::showGuide() {
  if (_popup && !isNodeGone(_popup))
    GuideTool.loadHandGuide(_popup, sweetOffset(333, 270), sweetOffset(633, 270), 3);
}

// Called each time a swipe enters the egg. A counted swipe bounces the egg, adds a point and
// deepens the crack; a swipe that comes during the 0.18 s bounce is dropped.
void Egg::eggTouchEffect() {
  if (_touchLock || _scaleEffectLock) return;
  PopupSweet* p = _popup && !isNodeGone(_popup) ? _popup : nullptr;
  if (p) GuideTool.removeHand(p);
  // Tested before the count goes up, so the burst comes on the swipe after kSwipes counted ones.
  // That swipe adds no point and no crack.
  if (_touchCount >= kSwipes) {
    bomb();
    return;
  }
  _scaleEffectLock = true;
  Handle<Egg> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.08, 1.4f, 1.4f), act::scaleTo(0.1, 1.2f, 1.2f), act::fn([self] {
                             // The hand returns only after the bounce. The same lock holds bomb
                             // back until then, so this cannot bring the hand back over a bursting
                             // egg.
                             if (Egg* e = self.get()) {
                               e->_scaleEffectLock = false;
                               e->showGuide();
                             }
                           })}));
  ++_touchCount;
  if (p)
    if (ScoreBar* bar = p->_scoreBar.get()) bar->add();
  soundEffect.playEffect("sfx26110043");
  // Lets the star particles start at most once a second, however fast the swipes come.
  if (!_starPar && p) {
    _starPar = true;
    snode::addParticle(p, "particles/yqjl.plist", popupCentre(), getLocalZOrder() - 1);
    runAction(act::sequence({act::delay(1), act::fn([self] {
                               if (Egg* e = self.get()) e->_starPar = false;
                             })}));
  }
  // The crack picture follows the count up to 6 and then stays at the last one. The first swipe
  // creates the child and later ones only change its picture.
  std::string crack = numbered("egg/crack_", std::min(_touchCount, 6));
  if (Sprite* c = _crack.get())
    c->display(crack);
  else {
    Size s = getContentSize();
    _crack = picture(this, crack, Point(s.width / 2, s.height / 2), 1);
  }
}

// Ends the egg's idle effects, plays the burst and, on a second action, times the candy shower and
// the planet's departure. Without a pop-up only the burst is played.
void Egg::bomb() {
  if (_bombLock) return;
  _bombLock = true;
  PopupSweet* popup = _popup && !isNodeGone(_popup) ? _popup : nullptr;
  // Everything else the egg runs stops at once; what is already gone is skipped.
  stopActionByTag(kRoAct1);
  stopActionByTag(kRoAct2);
  stopActionByTag(kHaloAct);
  if (flameTicker_) unschedule(flameTicker_);
  flameTicker_ = 0;
  if (Sprite* c = _crack.get()) c->removeFromParent();
  if (Sprite* c = _colour.get()) c->removeFromParent();
  sound.stopSound(_sfx26110049);
  Point at = sweetOffset(461.8f, 255);
  setPosition(at);
  // The 17 frames last 1.7 s. The egg is then hidden rather than removed, because the action that
  // later sends the planet away still runs on it.
  runAction(act::sequence({act::frames(frameList("egg/bomb_", 17), 0.1), act::hide()}));
  if (!popup) return;
  Handle<Node> hp(popup->self());
  int z = getLocalZOrder();
  auto shower = act::fn([hp, popup, at, z] {
    // The handle guards the raw pop-up pointer, since both callbacks fire long after bomb has
    // returned.
    if (!hp.get()) return;
    int w = int(V.w), h = int(V.h);
    for (int i = 1; i <= 16; ++i) {
      auto candy = Sweet::make(N.random(1, 8), popup);
      if (Sprite* b = candy->_bubble.get()) b->setVisible(false);
      candy->setPosition(at - Point(0, 50));
      popup->addChild(candy, 100);
      // The first eight candies leave on the left, the other eight on the right. The hop is only
      // 1.0 to 1.5 units high, so the paths are almost straight.
      Point to(i <= 8 ? -100.f : float(w + 100), float(N.random(0, h - 150)));
      double t = N.random(50, 70) / 100.0;
      float hop = float(N.random(100, 150)) / 100;
      candy->runAction(act::sequence({act::jumpTo(t, to, hop, 1), act::remove()}));
    }
    soundEffect.playEffect("sfx26110044");
    for (int side = 0; side < 2; ++side) {
      auto ribbon = snode::addParticle(popup, "particles/game_caidai.plist", side == 0 ? Point(V.w, 0) : Point(0, 0), z);
      if (ribbon && side == 1) ribbon->setScaleX(-1);
    }
    // Without a score bar the candies fly to the top centre instead.
    Point score = scoreBarPoint(popup).value_or(Point(V.w_2, V.h));
    for (int i = 1; i <= 10; ++i) {
      auto candy = Sweet::make(N.random(1, 8), popup);
      if (Sprite* b = candy->_bubble.get()) b->setVisible(false);
      candy->setPosition(popupCentre());
      candy->setOpacity(200);
      popup->addChild(candy, 5000);
      // Flight times grow from 0.1 to 1.0 s, so ten candies that start together arrive one after
      // another.
      candy->runAction(act::sequence({act::spawn({act::jumpTo(i * 0.1, score, 50, 1), act::scaleTo(i * 0.1, 0.3f, 0.3f)}),
                                      act::fadeTo(0.2, 50), act::remove()}));
    }
    if (ScoreBar* bar = popup->_scoreBar.get()) bar->addMany(20);
  });
  auto away = act::fn([hp, popup] {
    if (!hp.get()) return;
    if (MainStar* m = popup->_mainStar.get(); m && !isNodeGone(m))
      m->leave();
    else
      popup->gameFinish();
  });
  // The shower starts after 1.04 s, while the burst is still playing. The 2 s pause equals the
  // time addMany needs for 20 points, so the counting can finish before the planet leaves.
  runAction(act::sequence({act::delay(13 * 0.08), shower, act::delay(2), away}));
}

// ---------------- Candy planet ----------------

Point MainStar::orbitPoint(int i) {
  static const Point pts[kOrbitPoints] = {{282, 153}, {311, 123}, {284, 92}, {241, 76}, {179, 69},
                                          {115, 66},  {51, 79},   {-4, 102}, {1, 138},  {55, 164},
                                          {126, 171}, {174, 171}, {239, 164}};
  return pts[size_t((i - 1 + kOrbitPoints) % kOrbitPoints)];
}

std::shared_ptr<MainStar> MainStar::make(PopupSweet* popup) {
  auto m = std::make_shared<MainStar>();
  m->_popup = popup;
  m->setContentSize(Size(257, 287));
  auto star = Sprite::create(numbered("main/frame_", 1));
  star->setPosition(150, 131);
  star->setScale(0.85f);
  m->addChild(star, 0);
  star->runAction(act::repeatForever(act::frames(frameList("main/frame_", 12), 0.1)));
  m->_mainStar = star;
  picture(m.get(), pic("main/loop1.png"), Point(150, 100), 0);
  // Lies behind the planet at -10, while loop1 is drawn over it. The moons move between these two
  // parts of the ring.
  picture(m.get(), pic("main/loop2.png"), Point(150, 142), -10);
  for (size_t i = 0; i < 3; ++i) {
    m->_moons[i] = picture(m.get(), numbered("main/", int(i + 1)), orbitPoint(m->_moonPoint[i]), 0);
    m->moonStep(i);
  }
  return m;
}

// Moves one moon to its next point in 0.5 s and then calls itself again, so the orbit lasts as
// long as the planet and the moon do.
void MainStar::moonStep(size_t i) {
  Sprite* moon = _moons[i].get();
  if (!moon) return;
  // Wraps without reaching 0: kOrbitPoints is followed by 1.
  int next = _moonPoint[i] % kOrbitPoints + 1;
  _moonPoint[i] = next;
  // From point 10 the moon passes behind the planet, and from point 2 in front again. It grows to
  // 1.1 on the near side and shrinks to 0.9 from point 7, which gives the flat path some depth.
  if (next == 10) moon->setLocalZOrder(-1);
  if (next == 2) {
    moon->setLocalZOrder(1);
    moon->runAction(act::scaleTo(1, 1.1f, 1.1f));
  }
  if (next == 7) moon->runAction(act::scaleTo(1, 0.9f, 0.9f));
  Handle<MainStar> self(std::static_pointer_cast<MainStar>(this->self()));
  moon->runAction(act::sequence({act::moveTo(0.5, orbitPoint(next)), act::fn([self, i] {
                                   if (MainStar* m = self.get()) m->moonStep(i);
                                 })}));
}

void MainStar::enterAction1() {
  setPosition(954.24f, 381.56f);
  Handle<MainStar> self(std::static_pointer_cast<MainStar>(this->self()));
  Point mid = sweetOffset(683.33f, 0);
  // Set after the offset so that the height stays fixed. Both curves use mid, which joins them
  // without a jump.
  mid.y = 5.55f;
  runAction(act::sequence(
      {A::actionBezierTo(1, sweetOffset(953.47f, 270), mid, Point(954.49f + float(globals.X_OFFSET()), 182.69f),
                         Point(904.11f + float(globals.X_OFFSET()), -22.36f)),
       A::actionBezierTo(2, mid, sweetOffset(465.00f, 270), Point(117.08f + float(globals.X_OFFSET()), 30.19f),
                         Point(-440.84f + float(globals.X_OFFSET()), 556.03f))}));
  // Runs beside the 3 s flight but takes 3.2 s, so the planet has arrived when the last step
  // starts the round.
  runAction(act::sequence({act::spawn({act::scaleTo(1.2, 3, 3), act::rotateTo(1.2, 0)}),
                           act::spawn({act::rotateTo(1, 10), act::scaleTo(1, 1.5f, 1.5f)}),
                           act::spawn({act::scaleTo(1, 1, 1), act::rotateTo(1, -15)}), act::fn([self] {
                             MainStar* m = self.get();
                             if (!m) return;
                             // Squashes pivot near the planet's bottom.
                             if (Sprite* s = m->_mainStar.get()) Tool.changeAnchorP(s, Point(0.5f, 0.1f));
                             if (m->_popup && !isNodeGone(m->_popup)) m->_popup->start();
                           })}));
}

// Squashes the planet for 0.3 s at each launch. The lock drops calls made meanwhile, as
// overlapping scale actions would fight each other.
void MainStar::mainStarScale() {
  Sprite* star = _mainStar.get();
  if (_mainStarScaleLock || !star) return;
  _mainStarScaleLock = true;
  // Must match the scale set in make, or the planet would change size after its first squash. The
  // first step gives 0.935 wide by 0.765 high.
  const float b = 0.85f;
  Handle<MainStar> self(std::static_pointer_cast<MainStar>(this->self()));
  star->runAction(act::sequence({act::scaleTo(0.1, 1.1f * b, 0.9f * b), act::scaleTo(0.1, 0.95f * b, 1.05f * b),
                                 act::scaleTo(0.1, b, b), act::fn([self] {
                                   if (MainStar* m = self.get()) m->_mainStarScaleLock = false;
                                 })}));
}

void MainStar::leave() {
  Handle<MainStar> self(std::static_pointer_cast<MainStar>(this->self()));
  runAction(act::sequence(
      {act::spawn({act::bezierTo(1, Point(659.80f, 206.93f), Point(922.69f, 256.66f), Point(V.w + 280, V.h)),
                   act::scaleTo(1, 0.5f, 0.5f)}),
       act::fn([self] {
         // This callback closes the game, so the pop-up stays open until the planet has flown out.
         if (MainStar* m = self.get(); m && m->_popup && !isNodeGone(m->_popup)) m->_popup->gameFinish();
       })}));
}

// ---------------- Line ----------------

std::shared_ptr<LineNode> LineNode::make(const std::string& imgName, Node* main) {
  auto l = std::make_shared<LineNode>();
  l->display(imgName);
  l->_main = main;
  return l;
}

// Works out the stretch for a wanted length: a 200 wide picture and a distance of 50 give 0.25.
// Without a distance the line keeps its natural length, and a picture without width gives 0. The
// line starts with no width, ready for drawLine to grow it.
void LineNode::initData(std::optional<float> dis) {
  length = getContentSize().width;
  maxDis = dis.value_or(length);
  scaleXNum = length > 0 ? maxDis / length : 0;
  setScaleX(0);
}

// Grows to the stretch from initData in 0.3 s while the thickness goes to 2. An empty callback is
// allowed.
void LineNode::drawLine(std::function<void()> callback) {
  runAction(act::sequence({act::scaleTo(0.3, scaleXNum, 2), act::fn([callback] {
                             if (callback) callback();
                           })}));
}

void LineNode::outStage() { runAction(act::sequence({act::fadeTo(0.5, 0), act::remove()})); }

// ---------------- Time bar ----------------

std::shared_ptr<SweetProgressBar> SweetProgressBar::make(Point initPos, int orientation, Node* layer) {
  auto b = std::make_shared<SweetProgressBar>();
  b->_initPos = initPos;
  b->_layer = layer;
  // Any value other than 1 is treated as 2, the upright bar. Its fill then changes along y only,
  // while 1 makes it change along x.
  b->_orientation = orientation == 1 ? 1 : 2;
  b->display(pic("bar/1.png"));
  Size s = b->getContentSize();
  Point centre(s.width / 2, s.height / 2);
  picture(b.get(), pic("bar/3.png"), centre, 2);
  FillBarPtr fill = U.loadProgressBar(pic("bar/2.png"), FillBar::Type::Bar, Point(0, 0),
                                         b->_orientation == 1 ? Point(1, 0) : Point(0, 1));
  fill->setPosition(centre);
  fill->setPercentage(100);
  b->addChild(fill, 3);
  b->_bar = Handle<FillBar>(fill);
  auto roll = picture(b.get(), pic("bar/roll.png"), Point(s.width / 2, 283), 20);
  if (Sprite* r = roll.get())
    r->runAction(act::repeatForever(act::sequence({act::rotateTo(0.2, -8), act::rotateTo(0.2, 8)})));
  b->_roll = roll;
  return b;
}

float SweetProgressBar::fillHeight() const {
  FillBar* f = _bar.get();
  return f ? f->getContentSize().height : 0;
}

// Takes a share from 0 to 1, which the fill needs as a percentage: 0.4 becomes 40. Each accepted
// call also raises _count, the figure changeCount works from.
void SweetProgressBar::setValue(float value, float time) {
  if (!_canAction) return;
  ++_count;
  if (FillBar* f = _bar.get()) f->runAction(FillBar::progressTo(time, value * 100));
  rollMove(value, time);
}

// Keeps the roll at the edge of the fill, 10 units above it: height 300 and value 0.5 give y =
// 160. The previous move is stopped first so that two moves do not pull at the roll.
void SweetProgressBar::rollMove(float value, float time) {
  Sprite* r = _roll.get();
  if (!r) return;
  if (_moveAct >= 0) r->stopAction(_moveAct);
  _moveAct = r->runAction(act::moveTo(time, Point(r->getPositionX(), fillHeight() * value + 10)));
}

// The first argument is ignored, and the fill runs down from wherever it stands. Fill and roll get
// the same time, so they go down together.
void SweetProgressBar::countDown(float, float time) {
  if (FillBar* f = _bar.get()) {
    if (_countDownAct >= 0) f->stopAction(_countDownAct);
    _countDownAct = f->runAction(FillBar::progressTo(time, 0));
  }
  rollMove(0, time);
}

// Ignores both arguments and fills the bar by _count / kFullCount, at most 1. The countdown and
// the roll's move are stopped first, or they would keep pulling both back down.
void SweetProgressBar::changeCount(float, float) {
  FillBar* f = _bar.get();
  Sprite* r = _roll.get();
  if (f && _countDownAct >= 0) f->stopAction(_countDownAct);
  _countDownAct = -1;
  if (r && _moveAct >= 0) r->stopAction(_moveAct);
  float part = std::min(1.0f, float(_count) / kFullCount);
  if (f) f->runAction(FillBar::progressTo(0.2, part * 100));
  if (r) _moveAct = r->runAction(act::moveTo(0.2, Point(r->getPositionX(), fillHeight() * part)));
}

void SweetProgressBar::leave() {
  runAction(act::sequence({act::delay(1), act::ease(act::moveTo(0.5, Point(-100, getPositionY())), "backIn")}));
  // The ten swings of 0.1 s fill the 1 s delay before the bar slides out, and the last step sets
  // the roll upright. stopAllActions also ends the roll's move, so its stored id is reset.
  if (Sprite* r = _roll.get()) {
    r->stopAllActions();
    _moveAct = -1;
    r->setRotation(0);
    std::vector<ActionPtr> shake;
    for (int i = 0; i < 10; ++i) shake.push_back(act::rotateTo(0.1, i % 2 ? -5.f : 5.f));
    shake.push_back(act::rotateTo(0, 0));
    r->runAction(act::sequence(shake));
  }
  soundEffect.playEffect("sfx26110052");
}

// ---------------- Score bar ----------------

std::shared_ptr<ScoreBar> ScoreBar::make(int score, const std::string& imgName) {
  auto b = std::make_shared<ScoreBar>();
  b->display(imgName.empty() ? pic("score/base.png") : imgName);
  // A negative starting score counts as 0.
  b->_score = std::max(0, score);
  Size s = b->getContentSize();
  for (size_t i = 0; i < 3; ++i) {
    auto digit = picture(b.get(), pic("score/0.png"), Point(s.width / 2, s.height / 2), 2);
    if (Sprite* d = digit.get()) {
      d->setScale(0.8f);
      d->setVisible(false);
    }
    b->_num[i] = digit;
  }
  b->showScore();
  return b;
}

// Positions run from the units leftwards, matching the digit order in showScore. With two digits
// the units stand at c + 20 and the tens at c - 20.
std::vector<float> ScoreBar::posX(int digits) const {
  float c = getContentSize().width / 2;
  if (digits <= 1) return {c};
  if (digits == 2) return {c + 20, c - 20};
  return {c + 30, c, c - 30};
}

void ScoreBar::showScore() {
  // Three digits at most: a larger score shows 999.
  int shown = std::min(_score, kMaxShown);
  // Units come first: 47 gives {7, 4, 0} and a count of 2, so the third digit stays hidden. Only
  // the display is capped; _score keeps its full value. A digit once shown is not hidden again
  // here, which suits a score that only grows.
  int digit[3] = {shown % 10, shown / 10 % 10, shown / 100 % 10};
  int count = 1 + (shown >= 10) + (shown >= 100);
  std::vector<float> xs = posX(count);
  for (size_t i = 0; i < 3; ++i) {
    Sprite* d = _num[i].get();
    if (!d) continue;
    d->display(pic("score/" + std::to_string(digit[i]) + ".png"));
    if (int(i) < count) {
      d->setPositionX(xs[i]);
      d->setVisible(true);
    }
  }
}

void ScoreBar::add(int num) {
  _score += num;
  showScore();
  soundEffect.playEffect("sfx26110015");
}

// Adds one point every 0.1 s, so 20 points take 2 s and _score reaches its total only at the end.
// Zero or a negative number does nothing.
void ScoreBar::addMany(int num) {
  Handle<ScoreBar> self(std::static_pointer_cast<ScoreBar>(this->self()));
  std::vector<ActionPtr> steps;
  for (int i = 0; i < num; ++i) {
    steps.push_back(act::delay(0.1));
    steps.push_back(act::fn([self] {
      if (ScoreBar* b = self.get()) {
        b->add();
        b->scaleEffect();
      }
    }));
  }
  if (!steps.empty()) runAction(act::sequence(steps));
}

// A bounce takes 0.18 s, longer than the 0.1 s between addMany's points. The lock therefore skips
// about every second one instead of letting bounces overlap.
void ScoreBar::scaleEffect() {
  if (_scaleLock) return;
  _scaleLock = true;
  Handle<ScoreBar> self(std::static_pointer_cast<ScoreBar>(this->self()));
  runAction(act::sequence({act::scaleTo(0.08, 1.2f, 1.2f), act::scaleTo(0.1, 1, 1), act::fn([self] {
                             if (ScoreBar* b = self.get()) b->_scaleLock = false;
                           })}));
}

}  // namespace town::luxurymall
