/*
 * Drives a pole down into the belt bowl at the Mould station and gives the dough there the shape
 * chosen by _iconIndex. The chooser steps that number through changeIcon, which saves it and
 * redraws the icon. During a stroke _isWork is set, which keeps out a second stroke and the
 * chooser, and the end of the stroke clears it before calling back.
 */
#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Machines.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::bakery {

namespace {
// The pole stands at y 8, goes down to -36, and sinks 3 further when there is dough to press.
const Point kRest(139, 8), kPressed(139, -36), kDeepest(139, -39);
ActionPtr squash(double t) { return act::ease(act::scaleTo(t, 1, 0.94f), "sineout"); }
ActionPtr unsquash(double t) { return act::ease(act::scaleTo(t, 1, 1), "sineout"); }
}  // namespace

void S_machine_mould::ctor(const Value& params) {
  LineMachine::ctor(params);
  _categoryName = "s_machine_mould";
  _iconIndex = std::clamp(params.get("iconIndex").asInt(1), 1, kShapes);
}

void S_machine_mould::loadOther() {
  setContentSize(Size(235, 170));
  const Point bottom(0.5f, 0);
  _front = addPicture(this, "bakery/static/make_machine/mould/1.png", {117.5f, 0}, 1000, bottom);
  addPicture(this, "bakery/static/make_machine/mould/2.png", {117.5f, 0}, -50, bottom);
  addPicture(this, "bakery/static/make_machine/mould/4.png", {139, 60}, 50);
  _pole = addPicture(this, "bakery/static/make_machine/mould/3.png", kRest, -50, bottom);
  loadIcon();
}

void S_machine_mould::loadIcon() {
  std::string pic = "bakery/static/make_machine/mould/icon/" + std::to_string(_iconIndex) + ".png";
  if (Sprite* s = _printIcon.get())
    s->display(pic);
  else
    _printIcon = addPicture(this, pic, {140, 118}, 1100);
}

// Steps by one and wraps at both ends: back from 1 gives kShapes, forward from kShapes gives 1.
void S_machine_mould::changeIcon(int dir) {
  _iconIndex += dir;
  if (_iconIndex < 1) _iconIndex = kShapes;
  if (_iconIndex > kShapes) _iconIndex = 1;
  LifeTool.saveNodeInfo(this, "iconIndex", _iconIndex);
  loadIcon();
}

// A call during a running stroke is dropped, and its callback is not called.
void S_machine_mould::workEvent(std::function<void()> cb) {
  if (_isWork) return;
  _isWork = true;
  S_conveyor_bowl* found = stationBowl(Station::Mould);
  Handle<S_conveyor_bowl> bowl;
  // The bowl is settled at the start of the stroke, but through a handle, as it may be gone when
  // the pole arrives.
  if (found) bowl = Handle<S_conveyor_bowl>(std::static_pointer_cast<S_conveyor_bowl>(found->self()));
  soundEffect.playEffect(found && found->dough() ? "sfx26127010" : "sfx26127006");
  Sprite* pole = _pole.get();
  if (!pole) return;
  auto finish = act::fn([this, cb] {
    _isWork = false;
    if (cb) cb();
  });
  auto up = act::ease(act::moveTo(0.15, kRest), "sineout");
  pole->runAction(act::sequence(
      {act::ease(act::moveTo(0.1, kPressed), "sinein"), act::fn([this, bowl, up, finish] {
         Sprite* p = _pole.get();
         if (!p) return;
         S_conveyor_bowl* b = bowl.get();
         // Dough is looked for again at the bottom, since it may have left after the sound was
         // chosen. Both branches end in the same finish step: 0.75 s after the start with dough,
         // 0.65 s without.
         if (b && b->dough()) {
           b->changeShapeStatus(_iconIndex);
           p->runAction(act::sequence(
               {act::spawn({squash(0.1), act::ease(act::moveTo(0.2, kDeepest), "sinein")}),
                unsquash(0.1), squash(0.1), unsquash(0.1), up, finish}));
         } else {
           p->runAction(act::sequence({squash(0.1), unsquash(0.1), squash(0.1), unsquash(0.1), up, finish}));
         }
       })}));
}

void S_machine_mould::onTouchBegan2(float x, float y, const Touches& t) {
  // The height test uses the touch point as it came, not the machine's own space. A touch that
  // fails either test is not handed to passBegin.
  if (inBox(_front.get(), Point(x, y)) && y > 50) {
    pressWorkButton();
    passBegin(this, x, y, t);
  }
}
void S_machine_mould::onTouchMoved2(float x, float y, const Touches& t) { passMove(this, x, y, t); }
void S_machine_mould::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

TOWN_PACKAGE_CLASS("bakery", S_machine_mould::kModule, S_machine_mould);

}  // namespace town::bakery
