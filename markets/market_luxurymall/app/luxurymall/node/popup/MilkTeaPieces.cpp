// The pieces of the pearl play: the pearls, the straw and the progress bar.
#include <cmath>

#include "app/luxurymall/node/popup/MilkTeaPopup.h"
#include "engine/action.h"
#include "engine/sprite_class.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

std::string pic(const std::string& name) { return std::string(MilkTeaPopup::kDir) + name; }

// The growing squash of an appearing pearl and of a landing hop.
ActionPtr squashSteps() {
  // Wide and flat alternates with narrow and tall over 0.85 seconds. The scales are absolute, so
  // the pearl ends at exactly 1 whatever scale it had at the start.
  return act::sequence({act::scaleTo(0.3, 1.35f, 0.8f), act::scaleTo(0.15, 0.9f, 1.2f), act::scaleTo(0.15, 1, 1),
                        act::scaleTo(0.15, 1.2f, 0.9f), act::scaleTo(0.1, 1, 1)});
}

int sign() { return N.random(0, 1) == 0 ? -1 : 1; }

}  // namespace

// ---------------- Pearl ----------------

std::shared_ptr<PearlBone> PearlBone::make(MilkTeaPopup* popup, int tag) {
  // Only prepares the pearl; its look and breathing are set up by initData when onRender runs. A
  // tag outside 1 to 3 becomes 1. The popup may be null, in which case moveAction uses the first
  // level's movement.
  auto p = std::make_shared<PearlBone>();
  ArmatureParams ap;
  ap.file = "bone/zz";
  ap.armatureName = "zz";
  p->ctor(ap);
  if (popup) p->_popup = Handle<MilkTeaPopup>(popup->selfAs<MilkTeaPopup>());
  p->_tag = tag >= 1 && tag <= 3 ? tag : 1;
  return p;
}

MilkTeaPopup* PearlBone::popup() const {
  // Goes through the handle on each call, so delayed callbacks get null once the popup is gone.
  MilkTeaPopup* p = _popup.get();
  return p && !isNodeGone(p) ? p : nullptr;
}

void PearlBone::onRender() { initData(); }

void PearlBone::initData() {
  if (_tag == 2)
    initBone2();
  else if (_tag == 3)
    initBone3();
  else
    initBone1();
  playBreath();
}

// The three looks share one skeleton. This one switches the common bones to their _c displays and
// hides the bones ending in _h and _l, which belong to the other two looks, so that only one set
// shows.
void PearlBone::initBone1() {
  change("zz_st", "zz_st_c");
  change("zz_saih", "zz_saih_c");
  change("zz_hdj_y", "zz_hdj_y_c");
  change("zz_hdj_z", "zz_hdj_z_c");
  change("zz_hdj", "zz_hdj_c");
  for (const char* b : {"zz_zui_h", "zz_zui_l", "zz_yj_h", "zz_yj_l", "zz_xg", "zz_xg_x"}) hideBone(b);
}

void PearlBone::initBone2() {
  change("zz_st", "zz_st_h");
  change("zz_saih", "zz_saih_h");
  // This look has no displays of its own for the three zz_hdj bones, so they are hidden as well.
  for (const char* b : {"zz_hdj_y", "zz_hdj_z", "zz_hdj", "zz_zui_c", "zz_zui_l", "zz_yj_c", "zz_yj_l", "zz_xg", "zz_xg_x"})
    hideBone(b);
}

void PearlBone::initBone3() {
  change("zz_st", "zz_st_l");
  change("zz_saih", "zz_saih_l");
  change("zz_hdj_y", "zz_hdj_y_l");
  change("zz_hdj_z", "zz_hdj_z_l");
  change("zz_hdj", "zz_hdj_l");
  for (const char* b : {"zz_zui_c", "zz_zui_h", "zz_yj_c", "zz_yj_h", "zz_xg", "zz_xg_x"}) hideBone(b);
}

void PearlBone::playBreath() { play(N.random(1, 2) == 1 ? "zz_hx" : "zz_hx1", 1); }

void PearlBone::movementHandler(int kind, const std::string& movement) {
  // Breathing goes on by picking one of the two movements afresh each time one reports kind 2. The
  // name test matters: zz_bx1, played while the pearl is sucked in, must not be replaced by a
  // breath.
  if (kind == 2 && (movement == "zz_hx" || movement == "zz_hx1")) playBreath();
}

// One movement runs at a time. The steps are relative, so two sequences running together would add
// up and carry the pearl off its path. Scale actions are tracked separately and keep running.
void PearlBone::runMove(ActionPtr a) {
  if (_moveAct) stopAction(_moveAct);
  _moveAct = runAction(std::move(a));
}

void PearlBone::stopMoveAction() {
  if (_moveAct) stopAction(_moveAct);
  _moveAct = 0;
}

void PearlBone::comeInAction() {
  int d1 = sign(), d2 = sign();
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  // A random wait of 0.1 to 1 second keeps the pearls from all appearing at once.
  _scaleAct = runAction(act::sequence({act::delay(N.random(1, 10) / 10.0), act::fn([] {
                                         soundEffect.playEffect("sfx26152004");
                                       }),
                                       squashSteps(), act::fn([wp, d1, d2] {
                                         auto p = wp.lock();
                                         if (!p) return;
                                         // Cleared only when the appearing squash has ended, so
                                         // that detectAbsorbPearl counts the pearl as free from
                                         // its first move on.
                                         p->_hasAbsorb = false;
                                         p->moveAction(d1, d2);
                                       })}));
}

void PearlBone::moveAction(int d1, int d2) {
  MilkTeaPopup* pop = popup();
  // Level 1, a missing popup and any level outside 2 to 6 all use the first movement.
  switch (pop ? pop->_level : 1) {
    case 2: moveAction2(d1, d2); break;
    case 3: moveAction3(d1, d2); break;
    case 4: moveAction4(d1, d2); break;
    case 5: moveAction5(); break;
    case 6: moveAction6(d1, d2); break;
    default: moveAction1(d1, d2); break;
  }
}

void PearlBone::moveAction1(int d1, int d2) {
  float dx = float(N.random(20, 30)), dy = float(N.random(15, 25));
  double t = N.random(15, 25) / 10.0;
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  // The four steps form a closed diamond. With both directions 1, dx 25 and dy 20 the pearl passes
  // (25, 20), (50, 0) and (25, -20) and is back where it began. Each round draws new sizes, yet
  // the pearl does not drift.
  runMove(act::sequence({act::moveBy(t, Point(d1 * dx, d2 * dy)), act::moveBy(t, Point(d1 * dx, -d2 * dy)),
                         act::moveBy(t, Point(-d1 * dx, -d2 * dy)), act::moveBy(t, Point(-d1 * dx, d2 * dy)),
                         act::fn([wp, d1, d2] {
                           if (auto p = wp.lock()) p->moveAction1(d1, d2);
                         })}));
}

bool PearlBone::detectNewAct2(float x, int d2, int moveIndex, int* nd1, int* nd2) {
  // Picks the vertical direction the zigzag would take next: after steps 1 and 2 the next step
  // goes against d2, after steps 3 and 4 it goes with it. Only the horizontal direction is turned,
  // so the wave continues smoothly at the edge.
  int v = moveIndex <= 2 ? -d2 : d2;
  if (x < 60) {
    *nd1 = 1;
    *nd2 = v;
    return true;
  }
  if (x > 750) {
    *nd1 = -1;
    *nd2 = v;
    return true;
  }
  return false;
}

void PearlBone::moveAction2(int d1, int d2) {
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  float y = getPositionY();
  // Outside the band from 100 to 400 a single correcting step comes first, 100 down or 10 up, and
  // then the method starts over. A pearl at 430 goes to 330; one at 60 needs four steps to reach
  // 100, which already counts as inside.
  if (y > 400 || y < 100) {
    float dx = float(N.random(40, 80));
    double t = N.random(15, 25) / 10.0;
    bool high = y > 400;
    int nd2 = high ? -1 : 1;
    runMove(act::sequence({act::moveBy(t, Point(d1 * dx, high ? -100.0f : 10.0f)), act::fn([wp, d1, nd2] {
                             if (auto p = wp.lock()) p->moveAction2(d1, nd2);
                           })}));
    return;
  }
  float dx = float(N.random(40, 80)), dy = float(N.random(40, 80));
  double t = N.random(15, 25) / 10.0;
  std::vector<ActionPtr> steps;
  // The vertical steps cancel out over one round while the horizontal ones add up to four times
  // dx, so the pearl travels sideways in waves.
  const Point moves[4] = {{d1 * dx, d2 * dy}, {d1 * dx, -d2 * dy}, {d1 * dx, -d2 * dy}, {d1 * dx, d2 * dy}};
  for (int i = 0; i < 4; ++i) {
    steps.push_back(act::moveBy(t, moves[i]));
    int index = i + 1;
    steps.push_back(act::fn([wp, d2, index] {
      auto p = wp.lock();
      if (!p) return;
      int n1 = 0, n2 = 0;
      // Checked after each step, not during it, so a pearl may pass the edge by up to one step.
      // Turning calls moveAction2, whose runMove stops this sequence and drops its remaining
      // steps.
      if (detectNewAct2(p->getPositionX(), d2, index, &n1, &n2)) p->moveAction2(n1, n2);
    }));
  }
  steps.push_back(act::fn([wp, d1, d2] {
    if (auto p = wp.lock()) p->moveAction2(d1, d2);
  }));
  runMove(act::sequence(steps));
}

// The first level's diamond and the pulse run side by side as separate actions; the diamond's
// restarts leave the pulse alone.
void PearlBone::moveAction3(int d1, int d2) {
  moveAction1(d1, d2);
  moveAction3_1();
}

void PearlBone::moveAction3_1() {
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  // While the flag is on, detectAbsorbPearl skips the pearl. It covers the time from the start of
  // the swelling until the scale is back at 1, so the pearl can be caught only during the wait of
  // 1 to 2 seconds and the final 0.4 seconds of wobble.
  auto big = [wp](bool on) {
    return act::fn([wp, on] {
      if (auto p = wp.lock()) p->_bigTag = on;
    });
  };
  _pulseAct = runAction(act::sequence(
      {act::delay(N.random(10, 20) / 10.0), big(true), act::scaleTo(0.3, 1.8f, 1.3f), act::scaleTo(0.15, 1.4f, 1.7f),
       act::scaleTo(0.15, 1.5f, 1.5f), act::scaleTo(0.15, 1.7f, 1.4f), act::scaleTo(0.3, 1, 1), big(false),
       act::scaleTo(0.15, 0.9f, 1.2f), act::scaleTo(0.15, 1.2f, 0.9f), act::scaleTo(0.1, 1, 1), act::fn([wp] {
         if (auto p = wp.lock()) p->moveAction3_1();
       })}));
}

bool PearlBone::detectNewAct4(Point p, int d1, int d2, int* nd1, int* nd2) {
  float x = p.x, y = p.y;
  struct Rule {
    bool hit;
    int a, b;
  };
  // The first matching rule wins, so the corners must stand before the single edges. At (50, 100)
  // the corner rule sends the pearl right and up; the plain left-edge rule would keep d2 and could
  // let it sink further. At (50, 200) only the left edge matches and d2 is kept.
  const Rule rules[] = {
      {x < 60 && y < 130, 1, 1},   {x > 750 && y < 130, -1, 1}, {x < 60 && y > 320, 1, -1},
      {x > 750 && y > 320, -1, -1}, {x < 60, 1, d2},             {x > 750, -1, d2},
      {y < 130, d1, 1},            {y > 320, d1, -1},
  };
  for (const Rule& r : rules)
    if (r.hit) {
      *nd1 = r.a;
      *nd2 = r.b;
      return true;
    }
  return false;
}

void PearlBone::moveAction4(int d1, int d2) {
  float dx = float(N.random(20, 30)), dy = float(N.random(20, 30));
  double t = N.random(15, 25) / 100.0;
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  // The pearl flies straight in short steps until one ends beyond an edge. Then moveAction4
  // replaces the endless action with one in the new direction and with new random sizes. If the
  // pearl is still outside after a step, this happens again with the direction still pointing
  // inwards.
  runMove(act::repeatForever(act::sequence({act::moveBy(t, Point(d1 * dx, d2 * dy)), act::fn([wp, d1, d2] {
                                              auto p = wp.lock();
                                              if (!p) return;
                                              int n1 = 0, n2 = 0;
                                              if (detectNewAct4(p->getPosition(), d1, d2, &n1, &n2))
                                                p->moveAction4(n1, n2);
                                            })})));
}

void PearlBone::moveAction5() {
  float r = float(N.random(40, 70));
  int c = sign();
  Point at = getPosition();
  // The centre lies r to one side of the pearl. With the pearl at x = 300, r = 50 and c = 1 it is
  // at 350, and 180 degrees on that circle is x = 300 again, so the movement starts without a
  // jump.
  Point centre(at.x + c * r, at.y);
  // The pearl starts on the circle's side away from the centre.
  float startDeg = c > 0 ? 180 : 0;
  runMove(act::repeatForever(act::moveOval(3.0, centre, r, r, c > 0, startDeg)));
}

int PearlBone::detectNewAct6(float x, int d1) {
  if (x < 60) return 1;
  if (x > 750) return -1;
  return d1;
}

void PearlBone::moveAction6(int d1, int d2) {
  float dx = float(N.random(50, 80));
  float H = float(N.random(270, 320));
  Point at = getPosition();
  // The time follows from the height to climb at 300 units a second plus a random share, divided
  // by 1.5. From y = 120 with H = 300 and t2 = 0.5 this gives (0.6 + 0.5) / 1.5, about 0.73
  // seconds. The limits below keep duration and height valid for a pearl that is already above H.
  float t1 = (H - at.y) / 300.0f;
  float t2 = N.random(40, 80) / 100.0f;
  Point to(at.x + 2 * dx * d1, float(N.random(120, 150)));
  double t = std::max(0.05f, (t1 + t2) / 1.5f);
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  runMove(act::sequence({act::ease(act::jumpTo(t, to, std::max(0.0f, H - at.y), 1), "sineInOut"), act::fn([wp] {
                           if (auto p = wp.lock()) p->squash();
                         }),
                         act::delay(0.3), act::fn([wp, d1, d2] {
                           auto p = wp.lock();
                           // The edge is tested after landing, so a hop may end beyond it and the
                           // next one leads back. The pause of 0.3 seconds is shorter than the
                           // squash, which therefore continues into the next hop.
                           if (p) p->moveAction6(detectNewAct6(p->getPositionX(), d1), d2);
                         })}));
}

void PearlBone::squash(float delay) {
  // Replaces a squash still in progress, since two scale actions at once would fight over the same
  // value.
  if (_scaleAct) stopAction(_scaleAct);
  _scaleAct = runAction(delay > 0 ? act::sequence({act::delay(delay), squashSteps()}) : squashSteps());
}

void PearlBone::absorbAction() {
  MilkTeaPopup* pop = popup();
  if (!pop) return;
  // Counted at the moment of the catch. The progress bar and the level check read this number only
  // about 0.8 seconds later, in absorbAction1.
  pop->_absorbNum += 1;
  _hasAbsorb = true;
  soundEffect.playEffect("sfx26152005");
  soundEffect.playEffect("sfx26152007");
  Straw* straw = pop->_straw.get();
  // The pearl becomes a child of the straw, behind it, so the positions used below are in the
  // straw's space and the pearl follows the finger.
  if (straw) Tool.resetParent(this, straw, -1);
  stopAllActions();
  // The stored ids belong to actions just stopped and must not be used again. The flag and scale
  // are reset too, as a pulse or squash may have been cut off halfway.
  _moveAct = _scaleAct = _pulseAct = 0;
  _bigTag = false;
  setScale(1);
  play("zz_bx1", 0);
  std::weak_ptr<PearlBone> wp = selfAs<PearlBone>();
  runAction(act::sequence({act::jumpTo(0.3, Point(25, 10), 10, 1), act::delay(0.5),
                           act::moveBy(0, Point(5, 0)), act::fn([wp] {
                             if (auto p = wp.lock()) p->absorbAction1();
                           })}));
}

void PearlBone::absorbAction1() {
  MilkTeaPopup* pop = popup();
  if (!pop) return;
  setRotation(-30);
  // Has to run before finishLevel, which raises the level: the bar's target is looked up from the
  // current level and count.
  if (ProgressBar* bar = pop->_progressBar.get()) bar->riseUpAction();
  Straw* straw = pop->_straw.get();
  if (pop->_absorbNum < pop->targetNum()) {
    // Frees the straw for the next catch. After the level's last pearl it is left locked here, so
    // no further pearl is taken while the level ends.
    if (straw) straw->_absorbTag = false;
  } else {
    finishLevel();
  }
  soundEffect.playEffect("sfx26152006");
  if (straw && !isNodeGone(straw))
    straw->runAction(act::sequence(
        {act::ease(act::scaleTo(0.2, 1.15f, 1.15f), "sineOut"), act::ease(act::scaleTo(0.2, 1, 1), "sineOut")}));
  runAction(act::moveBy(0.5, Point(10, 100)));
}

void PearlBone::finishLevel() {
  MilkTeaPopup* pop = popup();
  if (!pop) return;
  if (ProgressBar* bar = pop->_progressBar.get()) bar->finishLevel();
  pop->_level += 1;
  // Level 6 is the last: finishing it raises the counter to 7 and ends the game.
  if (pop->_level < 7) {
    std::weak_ptr<MilkTeaPopup> wp = pop->selfAs<MilkTeaPopup>();
    // The wait runs on the popup, not on this pearl, so it does not depend on the pearl staying
    // alive. The popup may be closed during that second, hence the second look at _isQuit.
    pop->runAction(act::sequence({act::delay(1), act::fn([wp] {
                                    auto p = wp.lock();
                                    if (p && !p->_isQuit) p->createNewLevel();
                                  })}));
  } else {
    pop->gameOver();
  }
}

// ---------------- Straw ----------------

std::shared_ptr<Straw> Straw::make(MilkTeaPopup* popup) {
  auto s = createSpriteOf<Straw>();
  // The picture must be set before build, which places its parts by the straw's content size.
  s->display(pic("straw.png"));
  if (popup) s->_popup = Handle<MilkTeaPopup>(popup->selfAs<MilkTeaPopup>());
  s->build();
  return s;
}

void Straw::build() {
  Size cs = getContentSize();
  Sprite::create(pic("straw1.png"))->p(cs.width / 2, cs.height / 2)->to(this, -9999);
  // A fully transparent marker for the straw's tip. tipWorld converts its position, so moving it
  // moves the point at which pearls are caught.
  auto help = Sprite::create("common/help.png");
  help->setOpacity(0);
  help->p(42.2f, 27.4f)->to(this, 0);
  _helpNode = help;
  // The handlers hold weak pointers because the straw owns them; a strong one would keep the straw
  // alive for good.
  std::weak_ptr<Straw> wp = selfAs<Straw>();
  bindTouch({[wp](float x, float y, const Touches& t) {
               auto s = wp.lock();
               return s ? s->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [wp](float x, float y, const Touches& t) {
               auto s = wp.lock();
               return s ? s->onTouchMoved(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [wp](float x, float y, const Touches& t) {
               if (auto s = wp.lock()) s->onTouchEnded(x, y, t);
             },
             nullptr});
}

void Straw::comeInAction() {
  std::weak_ptr<Straw> wp = selfAs<Straw>();
  runAction(act::sequence({act::delay(1), act::fn([] { soundEffect.playEffect("sfx26111008"); }),
                           act::ease(act::moveTo(0.5, Point(493.1f, 350.4f)), "backOut"), act::fn([wp] {
                             auto s = wp.lock();
                             if (!s) return;
                             MilkTeaPopup* p = s->_popup.get();
                             // The first level starts when the straw has slid in. Both locks are
                             // opened after that, so the straw can neither be dragged nor catch
                             // anything during its entrance.
                             if (p && !isNodeGone(p) && !p->_isQuit) p->createNewLevel();
                             s->_touchTag = false;
                             s->_absorbTag = false;
                           })}));
}

int Straw::onTouchBegan(float, float, const Touches&) {
  return _touchTag ? int(SIGN_TOUCH_NONE) : int(SIGN_TOUCH_BEGAN_SWALLOWS);
}

Point Straw::positionForTouch(Point screen) const {
  // The finger's point in the play area, as the straw's parent sees it.
  Node* parent = getParent();
  Point local = parent ? parent->convertToNodeSpace(screen) : screen;
  // Puts the straw half its width to the left of the finger and slightly higher, less the screen
  // offsets, then keeps it in the play area. With no offset, a finger at y = 260 gives 268.3,
  // which is raised to 290.
  Point p(local.x - getContentSize().width / 2 - float(globals.X_OFFSET()),
          local.y + 8.3f - float(globals.Y_OFFSET()));
  Tool.limitNodePos(p, 117.0f, 800.0f, 290.0f, 500.0f);
  return p;
}

Point Straw::tipWorld() const {
  Sprite* h = _helpNode.get();
  return const_cast<Straw*>(this)->convertToWorldSpace(h ? h->getPosition() : Point(0, 0));
}

int Straw::onTouchMoved(float x, float y, const Touches&) {
  if (_touchTag) return int(SIGN_TOUCH_NONE);
  setPosition(positionForTouch(Point(x, y)));
  detectAbsorbPearl(tipWorld());
  return int(SIGN_TOUCH_NONE);
}

bool Straw::detectAbsorbPearl(Point p) {
  MilkTeaPopup* pop = _popup.get();
  if (!pop || isNodeGone(pop)) return false;
  for (PearlBone* pearl : pop->pearls()) {
    // One catch at a time: _absorbTag blocks all pearls until absorbAction1 opens it again.
    // Swollen pearls and those already caught are passed over.
    if (_absorbTag || pearl->_bigTag || pearl->_hasAbsorb) continue;
    Node* parent = pearl->getParent();
    // Pearl and straw tip are compared in world space, since they may have different parents. The
    // first pearl in the list closer than 30 wins, not the nearest one.
    Point at = parent ? parent->convertToWorldSpace(pearl->getPosition()) : pearl->getPosition();
    if (at.distance(p) >= 30) continue;
    // Set before absorbAction, so the straw is already locked when the pearl's actions begin.
    _absorbTag = true;
    if (auto par = Tool.createParticle("shop_qipao", this)) {
      par->setLocalZOrder(-1);
      par->setPosition(getContentSize().width, 30);
    }
    pearl->absorbAction();
    starwAction();
    return true;
  }
  return false;
}

void Straw::starwAction() {
  // Starts from scale 1 in case an earlier wobble was cut off; the three rounds take 0.9 seconds.
  stopAllActions();
  setScale(1);
  runAction(act::repeat(act::sequence({act::scaleTo(0.1, 1.1f, 0.9f), act::scaleTo(0.1, 0.9f, 1.1f), act::scaleTo(0.1, 1, 1)}), 3));
}

// ---------------- Progress bar ----------------

float ProgressBar::percentFor(int level, int absorbed) {
  // One row per level with one entry per pearl; the last entry is where the bar stands when the
  // level is done. Two pearls at level 3 give 36.4. No pearl yet gives the end of the previous
  // row, 33 at level 3, and a count beyond the row uses its last entry.
  static const std::vector<std::vector<float>> table = {
      {1.5f, 3, 4.5f, 6, 7.5f, 9, 16.5f},       {18.2f, 19.9f, 21.6f, 23.3f, 25, 33},
      {34.7f, 36.4f, 38.1f, 39.8f, 41.5f, 49.5f}, {51.6f, 53.7f, 55.8f, 58, 66},
      {68.1f, 70.2f, 72.3f, 74.5f, 82.5f},      {84.2f, 85.9f, 87.6f, 89.3f, 91, 100}};
  if (level < 1) return 0;
  if (level > 6) return 100;
  const auto& row = table[size_t(level - 1)];
  if (absorbed < 1) return level == 1 ? 0 : table[size_t(level - 2)].back();
  return row[size_t(std::min<int>(absorbed, int(row.size())) - 1)];
}

std::shared_ptr<ProgressBar> ProgressBar::make(MilkTeaPopup* popup) {
  auto b = createSpriteOf<ProgressBar>();
  b->display(pic("progress/master.png"));
  if (popup) b->_popup = Handle<MilkTeaPopup>(popup->selfAs<MilkTeaPopup>());
  b->build();
  return b;
}

void ProgressBar::build() {
  Size cs = getContentSize();
  Point c(cs.width / 2, cs.height / 2);
  Sprite::create(pic("progress/back.png"))->p(c.x, c.y)->to(this, -999);
  auto fill = FillBar::create(pic("progress/bar.png"), FillBar::Type::Bar);
  // The midpoint at the left and a change rate of 1 in x and 0 in y make the bar grow from left to
  // right at full height.
  fill->setMidpoint(Point(0, 0));
  fill->setBarChangeRate(Point(1, 0));
  fill->setPercentage(0);
  fill->p(c.x, c.y)->to(this, -1);
  _progress = fill;
  const Point at[6] = {{80.1f, 35.6f}, {181.9f, 35.6f}, {285.1f, 35.6f}, {386.4f, 35.6f}, {488.7f, 35.6f}, {590.6f, 35.6f}};
  for (int i = 0; i < 6; ++i) {
    auto icon = Sprite::create(pic("progress/milktea/" + std::to_string(i + 1) + ".png"));
    icon->p(at[i].x, at[i].y)->to(this, 1);
    Size is = icon->getContentSize();
    auto light = Sprite::create(pic("progress/milktea/light.png"));
    light->setOpacity(0);
    // Each light is a child of its icon, so it grows and shrinks with it. Icons and lights are
    // stored in the same order, which finishLevel relies on when it uses one index for both.
    light->p(is.width / 2, is.height / 2)->to(icon.get(), 1);
    _brands.push_back(icon);
    _lights.push_back(light);
  }
}

void ProgressBar::riseUpAction() {
  MilkTeaPopup* pop = _popup.get();
  FillBar* fill = _progress.get();
  if (!pop || !fill) return;
  // A rise still running is dropped, and the new one continues from wherever the bar stands.
  fill->stopAllActions();
  fill->runAction(FillBar::progressTo(0.3, percentFor(pop->_level, pop->_absorbNum)));
}

void ProgressBar::finishLevel() {
  // The bar counts finished levels itself, so the icon does not depend on when the popup's level
  // changes. Calls after the sixth icon do nothing, and the count goes up even if an icon is
  // missing, which keeps later levels on their own icons.
  if (_celebrated >= int(_brands.size())) return;
  Sprite* icon = _brands[size_t(_celebrated)].get();
  Sprite* light = _lights[size_t(_celebrated)].get();
  ++_celebrated;
  if (!icon) return;
  Handle<ProgressBar> self(selfAs<ProgressBar>());
  Point at = icon->getPosition();
  std::weak_ptr<Sprite> wl = light ? light->selfAs<Sprite>() : nullptr;
  icon->runAction(act::sequence(
      {act::scaleTo(0.3, 1.4f, 1.7f), act::fn([self, at] {
         ProgressBar* b = self.get();
         if (!b) return;
         soundEffect.playEffect("sfx26152017");
         for (const char* name : {"huaping_bling", "jiemilz", "jiemilz1"})
           if (auto par = Tool.createParticle(name, b)) {
             par->setLocalZOrder(9999);
             par->setPosition(at);
           }
       }),
       act::scaleTo(0.1, 1.6f, 1.3f), act::scaleTo(0.1, 1.4f, 1.7f), act::scaleTo(0.1, 1.6f, 1.3f),
       act::scaleTo(0.1, 1, 1), act::fn([wl] {
         // The light fades in after the icon's 0.7 seconds of stretching and then stays lit to
         // mark the level as done.
         if (auto l = wl.lock()) l->runAction(act::fadeIn(0.2));
       })}));
}

}  // namespace town::luxurymall
