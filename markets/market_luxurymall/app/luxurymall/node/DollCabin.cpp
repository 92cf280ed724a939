/*
 * Lets small props be dropped into a cabinet while its door stands open. The door registers itself
 * on the main layer, and the holders look it up there on each drop, so the two share nothing but
 * the door's `_status` (1 shut, 2 open). A tap flips that status first and animates afterwards,
 * and the door asks its parent cabinet to shake the toys. The status is saved on exit and read
 * back in the constructor.
 */
#include "app/luxurymall/node/DollCabin.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

const std::string kDir = "luxurymall/2/static/doll_cabin/";

}  // namespace

// The result is a plain pointer, null without a layer or a live door, so look it up afresh for
// each use and do not store it.
S_doll_cabindoor* dollCabinDoor() {
  MainLayer* l = mallLayer();
  auto* d = l ? dynamic_cast<S_doll_cabindoor*>(l->_dollcabindoor.get()) : nullptr;
  return d && !isNodeGone(d) ? d : nullptr;
}

// ---------------- Holders ----------------

void CabinetHolder::initData() {
  // Props already inside when the cabinet starts get the same ignore-detect mark that a fresh drop
  // receives in `staticJudgeNode`.
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isProp(l)) Tool.cascadeSetIgnoreDetect(l, true);
}

bool CabinetHolder::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  float W = getContentSize().width;
  CabinRule r = rule();
  S_doll_cabindoor* door = dollCabinDoor();
  // Because the status flips before the animation, drops are accepted from the start of the
  // opening and refused from the start of the shutting.
  if (!(b.p.x > 0 && b.p.x < W && b.p.y > r.minY && door && door->_status == 2 && b.w < 200)) return false;
  Tool.cascadeSetIgnoreDetect(node, true);
  // Keeps the whole width of the prop inside, with margins of 20 on the left and 30 on the right.
  // With W 280 and a prop 100 wide, x stays within 70 to 200. In the doll cabin a drop at y 80
  // passes the test and is lifted to 125.
  clampPoint(b.p, 20 + b.w / 2, W - b.w / 2 - 30, r.clampLo, r.clampHi);
  putInto(node, this, b.p);
  return true;
}

// Undoes the mark set on dropping, so that a prop picked up again takes part in detection.
void CabinetHolder::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

void S_doll_cabin::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_cabin";
  if (_imgName.empty()) _imgName = kDir + "body.png";
}

void S_doll_cabin::loadOther() {
  Sprite::create(kDir + "crown.png")->p(141.7f, 437.4f)->to(this, 1000);
  Sprite::create(kDir + "front.png")->p(141.4f, 235.9f)->to(this, 999);
  Sprite::create(kDir + "light.png")->p(161.0f, 292.9f)->to(this, 998);
  Sprite::create(kDir + "shadow.png")->p(141.0f, 36.2f)->to(this, -1);
  if (auto par = Tool.createParticle("shop_toyguang", this, false, false)) {
    par->setLocalZOrder(998);
    par->setPosition(161.0f, 322.9f);
  }
}

void S_doll_cabin::toyAction() {
  for (auto& c : getChildren()) {
    LifeNode* l = asLife(c.get());
    if (!isProp(l)) continue;
    // Each prop gets its own tilt: a draw of 5 gives -5 degrees and a draw of 15 gives 5. The
    // second turn brings it back upright.
    float angle = float(RD.number(5, 15) - 10);
    l->runAction(act::sequence({act::rotateTo(0.1, angle), act::rotateTo(0.1, 0)}));
  }
}

void S_toy_cabinetlamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_cabinetlamp";
}

// ---------------- Door ----------------

void S_doll_cabindoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_cabindoor";
  // Anything but a saved 2 counts as shut.
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _imgName = pose(_status).picture;
  _ignoreDetect = true;
}

// The anchor moves with the picture: the shut door is placed by its left edge, the open one by its
// right edge.
FlapPose S_doll_cabindoor::pose(int status) const {
  if (status == 2) return {kDir + "door2.png", Point(1, 0.5f), Point(45.2f, 189.6f)};
  return {kDir + "door1.png", Point(0, 0.5f), Point(30.5f, 229.7f)};
}

void S_doll_cabindoor::loadOther() {
  if (MainLayer* l = mallLayer()) l->_dollcabindoor = handleOf<LifeNode>(this);
}

void S_doll_cabindoor::showState() { applyFlapPose(this, pose(_status)); }

void S_doll_cabindoor::initData() {
  showState();
  updateNodeData();
}

// `_touchTag` swallows further touches until the animation's last step clears it together with
// `_isDoorMove`.
void S_doll_cabindoor::onTouchBegan2(float, float, const Touches&) {
  if (_touchTag) return;
  _touchTag = true;
  if (_isDoorMove) return;
  doorEvent();
}

void S_doll_cabindoor::doorEvent() {
  _status = _status == 1 ? 2 : 1;
  _isDoorMove = true;
  auto* cabin = dynamic_cast<S_doll_cabin*>(getParent());
  Handle<S_doll_cabindoor> self = handleOf(this);
  // The steps hold a handle, since the door may be gone before they run. Only shutting passes
  // true, so the toys shake at its end, while on opening they shake at once.
  auto done = [self](bool shake) {
    return act::fn([self, shake] {
      S_doll_cabindoor* d = self.get();
      if (!d) return;
      d->_touchTag = false;
      d->_isDoorMove = false;
      d->updateNodeData();
      if (shake)
        if (auto* c = dynamic_cast<S_doll_cabin*>(d->getParent())) c->toyAction();
    });
  };
  auto show = act::fn([self] {
    if (S_doll_cabindoor* d = self.get()) {
      d->showState();
      d->setScale(relativeScale(d->getParent(), d->_size), relativeScale(d->getParent(), d->_size));
    }
  });
  float s = relativeScale(getParent(), _size);
  if (_status == 2) {
    soundEffect.playEffect("sfx26116008");
    if (cabin) cabin->toyAction();
    // The picture is swapped when the old one has folded to a tenth of its width.
    runAction(act::sequence({act::ease(act::skewTo(0.1, 0, -5), "sineOut"),
                             act::spawn({act::scaleTo(0.1, 0.1f * s, s), act::skewTo(0.1, 0, -10)}), show,
                             act::spawn({act::scaleTo(0.1, s, s), act::skewTo(0.1, 0, 0)}), done(false)}));
  } else {
    soundEffect.playEffect("sfx26116007");
    runAction(act::sequence({act::scaleTo(0.1, 0.95f * s, 0.95f * s), act::scaleTo(0.05, s, s),
                             act::spawn({act::scaleTo(0.1, 0.2f * s, s), act::skewTo(0.1, 0, 5)}), show,
                             act::spawn({act::scaleTo(0.07, s, s), act::skewTo(0.07, 0, 0)}), done(true)}));
  }
}

void S_doll_cabindoor::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// The class name becomes part of the registered string, as in `app.luxurymall.node.S_doll_cabin`,
// so renaming a class changes the name it is found by.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_doll_cabin);
MALL_CLASS(S_doll_cabindoor);
MALL_CLASS(S_toy_cabinetlamp);
#undef MALL_CLASS

}  // namespace town::luxurymall
