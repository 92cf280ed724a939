/*
 * Bakes the dough at the Oven station, stamps a pattern on the dough at the Stamp station and
 * offers a shelf for props above both. The machine holds the pattern number and the light; the
 * stamp is its child and links itself to it in onRender. The stamp sets the machine's _isWork for
 * its stroke, which holds off the chooser. The shelf finds the machine under the published name
 * _machinePrinting and hands it the props dropped there, so the machine must have been rendered
 * first.
 */
#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Machines.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/dough_prop.h"
#include "host/services/analytics.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

// ---------------- Baking machine ----------------

void S_machine_printing::ctor(const Value& params) {
  LineMachine::ctor(params);
  _categoryName = "s_machine_printing";
  _iconIndex = std::clamp(params.get("iconIndex").asInt(1), 1, kPatterns);
}

void S_machine_printing::onRender() {
  LineMachine::onRender();
  // staticJudgeNode of the shelf looks the machine up by this exact name.
  publish("_machinePrinting", this);
}

void S_machine_printing::loadOther() {
  setContentSize(Size(780, 130));
  _printIcon = addPicture(this, "bakery/static/make_machine/printing/print_icon/" +
                                    std::to_string(_iconIndex) + ".png",
                          {379.46f, 19}, 1100);
  _light = addPicture(this, "bakery/static/make_machine/printing/light/1.png", {577.19f, 66}, 50,
                      {0.5f, 1});
  Size ls = _light->getContentSize();
  // The lit picture is a child of the lamp, so its place is given within the lamp's own size.
  _lightOn = addPicture(_light.get(), "bakery/static/make_machine/printing/light/1_1.png",
                        {ls.width / 2, ls.height / 2}, 1);
  _lightOn->hide();
  _front = addPicture(this, "bakery/static/make_machine/printing/1.png", {418, -50}, 1000, {0.5f, 0});
}

// The front picture starts 50 below the node, outside its content size, so it is joined to the box
// to be touchable there.
Rect S_machine_printing::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  if (Sprite* f = _front.get(); f && f->isVisible()) box = box.unionWith(f->getBoundingBoxWorld());
  return box;
}

// The number wraps between 1 and kPatterns. The stamp reads it at the bottom of its stroke, so a
// change shows on the next dough stamped, not on one already done.
void S_machine_printing::changeIcon(int dir) {
  _iconIndex += dir;
  if (_iconIndex < 1) _iconIndex = kPatterns;
  if (_iconIndex > kPatterns) _iconIndex = 1;
  LifeTool.saveNodeInfo(this, "iconIndex", _iconIndex);
  if (Sprite* s = _printIcon.get())
    s->display("bakery/static/make_machine/printing/print_icon/" + std::to_string(_iconIndex) + ".png");
}

// The glow is stopped and restarted from clear, so a new baking does not carry on from a
// half-faded light; it lasts 2 s. The dough is ripened at once, and an empty or missing bowl
// leaves just the light.
void S_machine_printing::heating() {
  if (Sprite* lit = _lightOn.get()) {
    lit->stopAllActions();
    lit->show();
    lit->setOpacity(0);
    lit->runAction(act::sequence(
        {act::fadeTo(0.5, 255), act::fadeTo(0.5, 100), act::fadeTo(0.5, 180), act::fadeTo(0.5, 0)}));
  }
  if (S_conveyor_bowl* b = stationBowl(Station::Oven))
    if (DoughProp* d = b->dough()) d->ripening(true);
}

// The particle system is made on first use, then restarted by later bakings. The callback hangs on
// the plan of kBakeTime, not on the particles, so it comes even if none could be made. _isWork is
// not set here, so baking by itself does not hold off the stamp or the chooser.
void S_machine_printing::workEvent(std::function<void()> cb) {
  ParticleSystem* ps = _particle.get();
  if (!ps || isNodeGone(ps)) {
    auto made = Tool.createParticle("bakery_kaoxiang", this, false, false);
    if (made) {
      made->setPosition(584, 0);
      made->setLocalZOrder(100);
      made->setScaleY(0.8f);
      _particle = made;
    }
  } else {
    ps->resetSystem();
  }
  heating();
  soundEffect.playEffect("sfx26127011");
  plan(
      [this, cb] {
        if (ParticleSystem* p = _particle.get()) p->stopSystem();
        if (cb) cb();
      },
      kBakeTime);
}

void S_machine_printing::onTouchBegan2(float x, float y, const Touches& t) {
  // Turned into the machine's own space, so the zones hold wherever it stands. At x 600 the work
  // button is pressed, at x 300 the stamp; x 460 lies between the zones and is just passed on.
  Point p = convertToNodeSpace(Point(x, y));
  if (p.x > 482 && p.x < 800) {
    pressWorkButton();
  } else if (p.x > 110 && p.x <= 440) {
    if (S_machine_printing_pole* pole = _pole.get(); pole && !isNodeGone(pole)) pole->forceBeClickEvent();
  }
  passBegin(this, x, y, t);
}
void S_machine_printing::onTouchMoved2(float x, float y, const Touches& t) { passMove(this, x, y, t); }
void S_machine_printing::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

// ---------------- Pattern stamp ----------------

void S_machine_printing_pole::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_machine_printing_pole";
  _imgName = "bakery/static/make_machine/printing/pole.png";
  _anchor = Point(0.5f, 1);
  _ignoreDetect = true;
}

void S_machine_printing_pole::onRender() {
  StaticNode::onRender();
  if (auto* m = dynamic_cast<S_machine_printing*>(getParent())) {
    _machine = Handle<S_machine_printing>(std::static_pointer_cast<S_machine_printing>(m->self()));
    // The machine needs this link to pass taps on its left part to the stamp.
    m->_pole = Handle<S_machine_printing_pole>(
        std::static_pointer_cast<S_machine_printing_pole>(self()));
  }
}

void S_machine_printing_pole::loadOther() {
  // The node keeps the picture's size but not the picture, which becomes a child. The stroke then
  // moves the child alone, and the node stays in place.
  Size cs = getContentSize();
  setTexture(nullptr);
  setContentSize(cs);
  auto stamp = addPicture(this, "bakery/static/make_machine/printing/pole.png",
                          {cs.width / 2, cs.height / 2}, 50);
  _btnList.push_back(stamp);
}

void S_machine_printing_pole::onTouchBegan2(float, float, const Touches&) { touchSwitchEvent(); }

void S_machine_printing_pole::touchSwitchEvent() {
  if (_beClickWork) return;
  S_machine_printing* m = _machine.get();
  // The stamp's own flag keeps a second stroke out; a busy machine would not call back.
  if (!m || isNodeGone(m) || m->_isWork) return;
  _beClickWork = true;
  if (Sprite* s = _btnList.empty() ? nullptr : _btnList.front().get()) s->stopAllActions();
  // Answered by the -1 in the callback below. The checks above come first because a stroke that
  // does not start would leave the count raised.
  addLineWork(1);
  workEvent([this] {
    addLineWork(-1);
    _beClickWork = false;
  });
}

// Lowers the stamp by 20, marks the dough and lifts it by 20 again, so it ends where it began.
// _isWork is held for the whole stroke and cleared before the callback.
void S_machine_printing_pole::workEvent(std::function<void()> cb) {
  S_machine_printing* m = _machine.get();
  Sprite* stamp = _btnList.empty() ? nullptr : _btnList.front().get();
  if (!m || m->_isWork || !stamp) return;
  m->_isWork = true;
  statsOP.recordzvmkfst147();
  soundEffect.playEffect("sfx26127012");
  stamp->runAction(act::sequence(
      {act::ease(act::moveBy(0.35, {0, -20}), "sinein"), act::fn([this] {
         S_machine_printing* mm = _machine.get();
         // The bowl is looked up at the lowest point, so the pattern goes to the one at the
         // station then; without dough the stroke goes on unmarked.
         S_conveyor_bowl* b = stationBowl(Station::Stamp);
         if (mm && b && b->dough()) {
           b->dough()->loadIcon(mm->_iconIndex);
           addParticle(this, "particles/bakery_printbling.plist",
                       {getContentSize().width / 2, 0}, 10000);
         }
       }),
       act::ease(act::moveBy(0.35, {0, 20}), "sinein"), act::fn([this, cb] {
         if (S_machine_printing* mm = _machine.get()) mm->_isWork = false;
         if (cb) cb();
       })}));
}

// ---------------- Shelf above the machine ----------------

void S_machine_printing_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_machine_printing_normal";
  // A drop shelf over the machine: no tap of its own, so a touch on the machine's back part
  // reaches the machine and what lies in front of it.
  _ignoreTouch = true;
}

void S_machine_printing_normal::loadOther() {
  setContentSize(Size(780, 680));
  addPicture(this, "bakery/static/make_machine/printing/2.png", {379, 10}, -50, {0.5f, 0});
}

bool S_machine_printing_normal::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_canPlaceRole) {
    placeFloorFor(node, 0, true);
    return true;
  }
  if (node->_categoryName == "d_trunk") return false;
  DropBox b = dropBox(node, this, true);
  // Drops at a height of 114 or less are refused, so the shelf takes just those above the
  // machine's lower part.
  if (!isProp(node) || b.p.y <= 114) return false;
  auto* machine = published<S_machine_printing>("_machinePrinting");
  if (!machine || isNodeGone(machine)) return false;
  Point p = b.p;
  // The side limits move in by half the prop's width: a width of 60 gives x from 130 to 680.
  // Accepted drops lie above 114, so y comes down to 100.
  Tool.limitNodePos(p, 100 + b.w / 2, 710 - b.w / 2, 90.f, 100.f);
  // Taken before drinks are raised by 7, so they get the same order as other props: 5000 - 100 =
  // 4900, in front of the machine's own pictures.
  int z = 5000 - int(p.y);
  if (node->_categoryName == "d_drinks") p.y += 7;
  // The prop becomes a child of the machine, not of the shelf, so the point goes through world
  // space into the machine's.
  Point inMachine = machine->convertToNodeSpace(convertToWorldSpace(p));
  PlaceParams pp;
  pp.z = z;
  placeBottomAt(node, machine, inMachine, pp);
  return true;
}

TOWN_PACKAGE_CLASS("bakery", S_machine_printing::kModule, S_machine_printing);
TOWN_PACKAGE_CLASS("bakery", S_machine_printing_pole::kModule, S_machine_printing_pole);
TOWN_PACKAGE_CLASS("bakery", S_machine_printing_normal::kModule, S_machine_printing_normal);

}  // namespace town::bakery
