/*
 * Turns presses on a machine's buttons into calls on the LineMachine that holds them. The work
 * button raises the line's work count, calls the machine's workEvent and stays latched until the
 * callback lowers the count and frees it. The chooser passes a step of 1 or -1 to changeIcon and
 * is refused while the machine's _isWork is set. Both find their machine through the parent in
 * onRender, so a press before that, or under another kind of parent, does nothing.
 */
#include "app/bakery/node/S_machine_btn.h"

#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/analytics.h"
#include "host/services/sound.h"

namespace town::bakery {

namespace {
constexpr int kChooserResetTag = 7301;

// Null for a missing node, a node without a parent or a parent of another type, so callers must
// test the result.
LineMachine* machineOf(Node* n) { return dynamic_cast<LineMachine*>(n ? n->getParent() : nullptr); }

// Keeps the node's size from its picture but draws nothing of it.
void keepSizeHidePicture(Sprite* s) {
  // The size is read before the texture goes and put back afterwards, since loadOther centres the
  // button picture by it.
  Size cs = s->getContentSize();
  s->setTexture(nullptr);
  s->setContentSize(cs);
}

// The pressed state adds _1 to the number: id 2 gives 2.png at rest and 2_1.png when pressed.
std::string picture(const std::string& pre, int id, bool pressed) {
  return pre + std::to_string(id) + (pressed ? "_1.png" : ".png");
}
}  // namespace

void buttonPressEffect(Node* holder, Sprite* button, const std::string& pic) {
  if (!holder || !button) return;
  auto copy = addPicture(holder, pic, button->getPosition(), 50);
  copy->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.5, 1.6f, 1.6f), act::fadeTo(0.5, 0)}), act::remove()}));
}

// ---------------- Work button ----------------

void S_machine_btn_work::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_machine_btn_work";
  _ignoreDetect = true;
  if (params.get("imgPre").isString()) _imgPre = params.get("imgPre").asString();
  _imgName = _imgPre + "1.png";
}

void S_machine_btn_work::onRender() {
  StaticNode::onRender();
  if (LineMachine* m = machineOf(this)) {
    _machine = Handle<LineMachine>(std::static_pointer_cast<LineMachine>(m->self()));
    m->_btn = Handle<S_machine_btn_work>(std::static_pointer_cast<S_machine_btn_work>(self()));
  }
}

void S_machine_btn_work::loadOther() {
  keepSizeHidePicture(this);
  Size cs = getContentSize();
  auto b = addPicture(this, picture(_imgPre, 1, false), {cs.width / 2, cs.height / 2}, 50);
  // The tag is the picture number from which resetBtn builds the name of the rest picture.
  b->setTag(1);
  _btnList.push_back(b);
}

void S_machine_btn_work::onTouchBegan2(float, float, const Touches&) { touchSwitchEvent(); }

void S_machine_btn_work::touchSwitchEvent() {
  if (_beClickWork) return;
  LineMachine* m = _machine.get();
  if (!m || isNodeGone(m)) return;
  _beClickWork = true;
  statsOP.recordzvmkfst147();
  soundEffect.playEffect("sfx26111010");
  Sprite* b = _btnList.empty() ? nullptr : _btnList.front().get();
  if (b) b->stopAllActions();
  // Counted before workEvent is called, so that the callback's -1 has a +1 to answer however early
  // it comes.
  addLineWork(1);
  if (b) b->display(picture(_imgPre, 1, true));
  buttonPressEffect(this, b, picture(_imgPre, 1, true));
  Handle<S_machine_btn_work> self(std::static_pointer_cast<S_machine_btn_work>(this->self()));
  m->workEvent([self] {
    // Lowered outside the check on the button, so the count comes back down even when the button
    // was removed during the work.
    addLineWork(-1);
    if (S_machine_btn_work* me = self.get()) {
      me->resetBtn();
      me->_beClickWork = false;
    }
  });
}

void S_machine_btn_work::resetBtn() {
  for (auto& h : _btnList)
    if (Sprite* b = h.get()) b->display(picture(_imgPre, b->getTag(), false));
}

// ---------------- Chooser ----------------

void S_machine_btn_choose::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_machine_btn_choose";
  _ignoreDetect = true;
  if (params.get("imgPre").isString()) _imgPre = params.get("imgPre").asString();
  Value list = params.get("btnPosList");
  if (list.isTable() && list.size() >= 2) {
    // A list of fewer than two points leaves the default places standing, as both arrows need one.
    _btnPosList.clear();
    for (size_t i = 0; i < list.size(); ++i) _btnPosList.push_back(list.at(i).asPoint());
  }
  _contentSize = params.get("contentSize").asSize(Size(56, 120));
}

void S_machine_btn_choose::onRender() {
  StaticNode::onRender();
  if (LineMachine* m = machineOf(this))
    _machine = Handle<LineMachine>(std::static_pointer_cast<LineMachine>(m->self()));
}

void S_machine_btn_choose::loadOther() {
  setContentSize(_contentSize);
  for (size_t i = 0; i < 2 && i < _btnPosList.size(); ++i) {
    auto b = addPicture(this, picture(_imgPre, int(i) + 1, false), _btnPosList[i], 50);
    // Index 0 gets tag 1 and index 1 gets tag 2, matching the pictures 1.png and 2.png.
    b->setTag(int(i) + 1);
    _btnList.push_back(b);
  }
}

void S_machine_btn_choose::onTouchBegan2(float x, float y, const Touches&) {
  LineMachine* m = _machine.get();
  if (!m || isNodeGone(m) || m->_isWork) return;
  for (size_t i = 0; i < _btnList.size(); ++i) {
    if (inBox(_btnList[i].get(), Point(x, y))) {
      touchSwitchEvent(i);
      return;
    }
  }
  // Between the arrows: nothing.
}

void S_machine_btn_choose::touchSwitchEvent(size_t index) {
  LineMachine* m = _machine.get();
  Sprite* b = index < _btnList.size() ? _btnList[index].get() : nullptr;
  if (!m || !b) return;
  soundEffect.playEffect("sfx26111014");
  b->stopAllActions();
  b->display(picture(_imgPre, b->getTag(), true));
  // A new press starts the half second again: presses at 0 and 0.3 s bring the rest pictures back
  // at 0.8 s, not at 0.5 s.
  stopActionByTag(kChooserResetTag);
  runAction(act::sequence({act::delay(0.5), act::fn([this] {
                             for (auto& h : _btnList)
                               if (Sprite* s = h.get()) s->display(picture(_imgPre, s->getTag(), false));
                           })}),
            kChooserResetTag);
  buttonPressEffect(this, b, picture(_imgPre, b->getTag(), true));
  // The other arrow is released at once, without waiting for the timed reset, so the two do not
  // show as pressed together.
  for (size_t i = 0; i < _btnList.size(); ++i) {
    if (i == index) continue;
    if (Sprite* o = _btnList[i].get()) {
      o->stopAllActions();
      o->display(picture(_imgPre, o->getTag(), false));
    }
  }
  m->changeIcon(index == 0 ? 1 : -1);
}

TOWN_PACKAGE_CLASS("bakery", S_machine_btn_work::kModule, S_machine_btn_work);
TOWN_PACKAGE_CLASS("bakery", S_machine_btn_choose::kModule, S_machine_btn_choose);

}  // namespace town::bakery
