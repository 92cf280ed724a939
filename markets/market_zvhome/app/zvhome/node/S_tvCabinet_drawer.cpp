/*
 * Ties the disc lying in the drawer to the television's programme. A drop stores the disc's number
 * in `_haveCdID` and forces the television to it; touching the disc clears the number and moves
 * the television on if it was showing that programme. `_isOpen` gates drops, and `_isMove` makes
 * drawerEvent ignore taps during a slide. Both the open flag and the number are written to the
 * params that ctor reads, and initData then checks the number against the disc actually among the
 * children.
 */
#include "app/zvhome/node/S_tvCabinet_drawer.h"

#include <functional>

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/log.h"
#include "host/services/sound.h"

namespace town::zvhome {

int discProgramme(LifeNode* disc) {
  // A GenericProp carries its programme in `_tvStatus`; another node falls back to its tag, and
  // null gives 0.
  if (auto* p = dynamic_cast<GenericProp*>(disc)) return p->_tvStatus;
  return disc ? disc->_tag : 0;
}

std::optional<int> tvProgramme() {
  auto* tv = publishedOnLayer<LifeNode>("_tv");
  if (!tv || isNodeGone(tv)) return std::nullopt;
  return tv->_status;
}

void tvUpdateStatus(std::optional<int> programme) {
  auto* tv = publishedOnLayer<LifeNode>("_tv");
  if (!tv || isNodeGone(tv)) return;
  // The interface is tried before the field. The any_cast needs the exact function type, so an
  // entry of another type ends in the log line below, while an empty function does nothing.
  if (auto* t = dynamic_cast<TvProgrammes*>(tv)) {
    t->updateStatus(programme);
    return;
  }
  auto it = tv->fields.find("updateStatus");
  if (it != tv->fields.end()) {
    if (auto* fn = std::any_cast<std::function<void(std::optional<int>)>>(&it->second)) {
      if (*fn) (*fn)(programme);
      return;
    }
  }
  release_print("[S_tvCabinet_drawer] the television cannot change its programme");
}

void S_tvCabinet_drawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tvCabinet_drawer";
  if (_imgName.empty()) _imgName = "zvhome/1/static/cabinet/3/2.png";
  _isOpen = params.get("isOpen").truthy();
  Value id = params.get("haveCdID");
  _haveCdID = id.isNumber() ? id : Value(false);
}

void S_tvCabinet_drawer::loadOther() {
  _closeP = Point(141.2f, 31.3f);
  _openP = Point(83.1f, 2.9f);
}

LifeNode* S_tvCabinet_drawer::disc() const {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_categoryName == "d_cd") return l;
  }
  return nullptr;
}

void S_tvCabinet_drawer::initData() {
  setPosition(_isOpen ? _openP : _closeP);
  // The disc inside names the programme; without one a saved number is stale (a disc that left
  // by other ways than a finger) and would keep every disc out.
  if (!disc()) _haveCdID = Value(false);
  // Walks a copy of the child list, so the loop stays valid even if changeType alters the
  // children.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || l->_categoryName != "d_cd") continue;
    if (auto* p = dynamic_cast<GenericProp*>(l)) p->changeType();
    _haveCdID = Value(discProgramme(l));
    l->_ignoreTouch = !_isOpen;
  }
  updateNodeData();
}

void S_tvCabinet_drawer::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  publishOnLayer("_tvCabinetDrawer", this);
}

void S_tvCabinet_drawer::drawerEvent() {
  if (_isMove) return;
  if (_isOpen)
    closeDrawer();
  else
    openDrawer();
}

void S_tvCabinet_drawer::openDrawer() {
  soundEffect.playEffect("sfx26116017");
  _isMove = true;
  // The flag flips before the slide, so drops follow the new state at once, while the disc accepts
  // touches 0.4 seconds later, in the callback. The handle lets that callback notice a drawer that
  // has gone.
  _isOpen = true;
  Handle<S_tvCabinet_drawer> self = snode::handleOf(this);
  stopAllActions();
  runAction(act::sequence({act::ease(act::moveTo(0.4, _openP), "backout"), act::fn([self] {
                             S_tvCabinet_drawer* d = self.get();
                             if (!d) return;
                             d->_isMove = false;
                             d->updateNodeData();
                             if (LifeNode* cd = d->disc()) cd->_ignoreTouch = false;
                           })}));
}

void S_tvCabinet_drawer::closeDrawer() {
  soundEffect.playEffect("sfx26116022");
  _isMove = true;
  // Discs are refused from this moment, though the one inside starts ignoring touches when the
  // slide ends.
  _isOpen = false;
  Handle<S_tvCabinet_drawer> self = snode::handleOf(this);
  stopAllActions();
  runAction(act::sequence({act::ease(act::moveTo(0.4, _closeP), "backout"), act::fn([self] {
                             S_tvCabinet_drawer* d = self.get();
                             if (!d) return;
                             d->_isMove = false;
                             d->updateNodeData();
                             if (LifeNode* cd = d->disc()) cd->_ignoreTouch = true;
                           })}));
}

bool S_tvCabinet_drawer::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  if (isProp(node) && node->_categoryName == "d_cd" && _isOpen && !hasDisc() && !disc()) {
    soundEffect.playEffect("sfx26116018");
    if (auto* p = dynamic_cast<GenericProp*>(node)) p->changeType();
    int programme = discProgramme(node);
    _haveCdID = Value(programme);
    // A television already on this programme is left alone: for disc 4, state 2 is forced to 4,
    // while state 4 gets no second update.
    if (tvProgramme() && *tvProgramme() != programme) tvUpdateStatus(programme);
    placeInside(node, this, kDiscPlace);
    return true;
  }
  // Whatever the drawer does not take, such as a second disc, is left to its parent to judge.
  auto* holder = asLife(getParent());
  return holder ? holder->staticJudgeNode(node) : false;
}

void S_tvCabinet_drawer::nodeTouchBegan(LifeNode* node) {
  if (!node || node->_categoryName != "d_cd") return;
  if (auto* p = dynamic_cast<GenericProp*>(node)) p->changeType(true);
  _haveCdID = Value(false);
  auto now = tvProgramme();
  // Lifting disc 3 moves a television in state 3 to its next state; one that shows another state
  // keeps it.
  if (now && *now == discProgramme(node)) tvUpdateStatus(std::nullopt);
}

void S_tvCabinet_drawer::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (!_myInfo.isTable()) return;
  _myInfo["params"]["isOpen"] = Value(_isOpen);
  _myInfo["params"]["haveCdID"] = _haveCdID;
}

TOWN_PACKAGE_CLASS("zvhome", S_tvCabinet_drawer::kModule, S_tvCabinet_drawer);

}  // namespace town::zvhome
