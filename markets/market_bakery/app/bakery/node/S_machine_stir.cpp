/*
 * Runs one press of the stirring machine on the bowl standing at the stir station. A touch on the
 * machine's body calls pressWorkButton, and workEvent then chains the steps through action
 * callbacks: arm down, dough swapped for a frame animation, dough shown again, arm up. _isWork is
 * held from the press until the arm is back up, and the bowl and dough are kept as handles because
 * either may go while the actions run.
 */
#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Machines.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/dough_prop.h"
#include "host/services/sound.h"

namespace town::bakery {

namespace {
// The arm hangs from its top edge (anchor y 1), so going down lowers that edge by 20, from 88 to
// 68.
const Point kArmUp(81, 88), kArmDown(81, 68);
}

void S_machine_stir::ctor(const Value& params) {
  LineMachine::ctor(params);
  _categoryName = "s_machine_stir";
}

void S_machine_stir::loadOther() {
  setContentSize(Size(120, 180));
  const Point bottom(0.5f, 0);
  _front = addPicture(this, "bakery/static/make_machine/stir/1.png", {60, 0}, 1000, bottom);
  _bottom = addPicture(this, "bakery/static/make_machine/stir/2.png", {60, 0}, -50, bottom);
  _stirrer = addPicture(this, "bakery/static/make_machine/stir/3.png", kArmUp, -50, {0.5f, 1});
}

void S_machine_stir::workEvent(std::function<void()> cb) {
  // A press during a run is dropped, and its callback is not called.
  if (_isWork) return;
  _isWork = true;
  S_conveyor_bowl* found = stationBowl(Station::Stir);
  Handle<S_conveyor_bowl> bowl;
  if (found) bowl = Handle<S_conveyor_bowl>(std::static_pointer_cast<S_conveyor_bowl>(found->self()));
  soundEffect.playEffect(found && found->dough() ? "sfx26127009" : "sfx26127005");
  Sprite* arm = _stirrer.get();
  if (!arm) return;
  // The flag is cleared before the callback, so a callback that starts the next run is not turned
  // away by the check above.
  auto finish = [this, cb] {
    _isWork = false;
    if (cb) cb();
  };
  auto up = [this, finish] {
    if (Sprite* a = _stirrer.get())
      a->runAction(act::sequence({act::ease(act::moveTo(0.2, kArmUp), "sineout"), act::fn(finish)}));
  };
  arm->runAction(act::sequence(
      {act::ease(act::moveTo(0.2, kArmDown), "sinein"), act::fn([this, bowl, up] {
         S_conveyor_bowl* b = bowl.get();
         // Checked when the arm arrives, 0.2 s after the press, since the bowl may have gone by
         // then. With nothing to stir the arm just goes back up, so the run still finishes and cb
         // is called.
         if (!b || !b->dough()) {
           up();
           return;
         }
         b->changeToDough();
         // Fetched only after changeToDough, so that the colour, tag and handle below come from
         // what the bowl holds now.
         DoughProp* d = b->dough();
         if (!d) {
           up();
           return;
         }
         Color4B tint = d->_color;
         tint.a = 255;
         addParticle(this, "particles/bakery_mianhu.plist", {60, -30}, 10000, tint);
         // The dough stays hidden and untouchable until the frames end; the callback after them
         // undoes both.
         d->hide();
         d->_ignoreTouch = true;
         Sprite* a = _stirrer.get();
         // The frames take the arm's place while it is hidden.
         Point at = convertToNodeSpace(a->convertToWorldSpace(Point(18, 41)));
         a->hide();
         // Frame folders run from 1 to 6, so a tag outside that range takes the nearest: 0 uses
         // folder 1 and 9 uses folder 6.
         std::string folder = "bakery/static/make_machine/stir/frames/" +
                              std::to_string(std::clamp(d->_tag, 1, 6)) + "/";
         std::vector<std::string> frames;
         for (int i = 1; i <= 17; ++i) frames.push_back(folder + std::to_string(i) + ".png");
         auto pic = addPicture(this, frames.front(), at, -50);
         pic->setScale(1.1f);
         Handle<LifeNode> hd(std::static_pointer_cast<LifeNode>(d->self()));
         // 17 frames at 0.08 s last about 1.36 s. The arm is shown before the picture is removed,
         // which leaves no moment without either, and it is still at kArmDown when up() starts.
         pic->runAction(act::sequence({act::frames(frames, 0.08), act::fn([this, hd, up] {
                                         if (Sprite* arm2 = _stirrer.get()) arm2->show();
                                         if (LifeNode* dd = hd.get()) {
                                           dd->show();
                                           dd->_ignoreTouch = false;
                                         }
                                         up();
                                       }),
                                       act::remove()}));
         float s = getScaleX();
         // The shake takes 7 rounds of 0.12 s, about 0.84 s, and so ends before the frames do. The
         // moves of +2 and -2 cancel out and each round ends on scale s, so the machine comes to
         // rest where it stood.
         runAction(act::repeat(act::sequence({act::spawn({act::scaleTo(0.05, 1.01f * s, 0.99f * s),
                                                          act::moveBy(0.05, {0, 2})}),
                                              act::spawn({act::scaleTo(0.05, 0.99f * s, 1.01f * s),
                                                          act::moveBy(0.05, {0, -2})}),
                                              act::scaleTo(0.02, s, s)}),
                               7));
       })}));
}

void S_machine_stir::onTouchBegan2(float x, float y, const Touches& t) {
  Point w(x, y);
  if (inBox(_front.get(), w) || inBox(_bottom.get(), w)) pressWorkButton();
  passBegin(this, x, y, t);
}
void S_machine_stir::onTouchMoved2(float x, float y, const Touches& t) { passMove(this, x, y, t); }
void S_machine_stir::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

TOWN_PACKAGE_CLASS("bakery", S_machine_stir::kModule, S_machine_stir);

}  // namespace town::bakery
