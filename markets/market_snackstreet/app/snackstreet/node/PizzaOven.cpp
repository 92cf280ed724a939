/*
 * Lets pizzas into the oven only while its door stands open, and bakes what lies inside when the
 * door shuts. The two nodes find each other separately: the door publishes itself on the main
 * layer as "_ovendoor", where the oven looks it up for each drop, and keeps a handle to its parent
 * oven for the calls back. A tap on the door flips its status, and that status decides the pose,
 * the light, the sound and which of closeOven or openOven runs.
 */
#include "app/snackstreet/node/PizzaOven.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr const char* kDir = "snackstreet/static/pizza/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
}  // namespace

void S_pizza_oven::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_oven";
  _imgName = pic("oven.png");
  _ignoreTouch = true;
}

void S_pizza_oven::loadOther() {
  Size s = getContentSize();
  addPicture(this, pic("ovenmask.png"), {s.width / 2, s.height / 2}, 999);
}

// Props already inside at load get the same ignore-detect mark that staticJudgeNode gives a fresh
// drop; nodeTouchBegan clears it when they are lifted.
void S_pizza_oven::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && isProp(l)) cascadeSetIgnoreDetect(l, true);
}

bool S_pizza_oven::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  MainLayer* l = snackLayer();
  auto* door = l ? l->publishedNode<S_pizza_ovendoor>("_ovendoor") : nullptr;
  if (!door || isNodeGone(door) || !door->isOpen()) return false;
  Drop d = dropOf(node, this, true);
  if (!(d.h < 80) || node->_typeName != "d_foodPizza") return false;
  Point p = d.p;
  // The x limits keep the whole width between 50 and 200: a pizza 60 wide lands with its centre
  // from 80 to 170.
  Tool.limitNodePos(p, 50 + d.w / 2, 200 - d.w / 2, 20.f, 30.f);
  placeBottom(node, this, p);
  if (!isNodeGone(node)) cascadeSetIgnoreDetect(node, true);
  return true;
}

void S_pizza_oven::nodeTouchBegan(LifeNode* node) {
  if (node && !isNodeGone(node)) cascadeSetIgnoreDetect(node, false);
}

void S_pizza_oven::closeOven() {
  for (auto& c : getChildren())
    if (auto* food = dynamic_cast<GenericProp*>(c.get()); food && !food->isRemoved() && food->offers("ripening"))
      food->ripening(true);
}

void S_pizza_oven::openOven() {
  auto puff = P.newParticle("particles/hongganjilz.plist");
  if (!puff) return;
  puff->setPosition(getContentSize().width / 2, 0);
  // One burst that leaves once it has run (an endless file is stopped after a second).
  puff->setAutoRemoveOnFinish(true);
  addChild(puff, 9999);
  // The timer holds only a weak pointer, so a puff that has already removed itself is neither kept
  // alive nor touched.
  std::weak_ptr<ParticleSystem> w = puff;
  puff->plan([w] {
    if (auto p = w.lock()) p->stopSystem();
  }, 1.0f);
}

// ---------------- Door ----------------

void S_pizza_ovendoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_ovendoor";
  _anchor = {0.5f, 0};
  _hasAnchor = true;
  _ignoreDetect = true;
  // Any saved value but 2 counts as open, so a missing status or a 5 both give 1.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = pic(_status == 2 ? "ovendoor2.png" : "ovendoor1.png");
}

void S_pizza_ovendoor::loadOther() {
  setAnchorPoint({0.5f, 0});
  auto light = addPicture(this, pic("ovenlight.png"), {112.6f, 43.7f}, 1);
  // The blinking runs on for good even while hidden; applyPose and closeDoor only switch its
  // visibility.
  light->hide();
  light->runAction(act::repeatForever(act::sequence({act::fadeOut(0.3), act::fadeIn(0.3)})));
  _ovenlight = light;
  if (MainLayer* l = snackLayer()) l->publish("_ovendoor", this);
}

void S_pizza_ovendoor::applyPose() {
  bool open = isOpen();
  setPosition(open ? Point(158.1f, -22.9f) : Point(150.1f, 27.4f));
  display(pic(open ? "ovendoor1.png" : "ovendoor2.png"));
  if (Sprite* l = _ovenlight.get()) l->setVisible(!open);
}

void S_pizza_ovendoor::initData() {
  applyPose();
  updateNodeData();
  // Under any other parent the handle stays empty, and the door still moves but heats nothing.
  if (auto* oven = dynamic_cast<S_pizza_oven*>(getParent()))
    _oven = Handle<S_pizza_oven>(std::static_pointer_cast<S_pizza_oven>(oven->self()));
}

void S_pizza_ovendoor::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_pizza_ovendoor::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // Turns 1 into 2 and 2 into 1. It must come before openDoor, whose applyPose reads the new
  // status, and it makes the oven refuse pizzas from the first moment of closing.
  _status = _status % 2 + 1;
  if (_status == 1) {
    openDoor();
    if (S_pizza_oven* oven = _oven.get(); oven && !isNodeGone(oven)) oven->openOven();
    sound.stopSound(_sound);
    _sound = SoundHandle();
    soundEffect.playEffect("sfx26105030");
  } else {
    closeDoor();
    if (S_pizza_oven* oven = _oven.get(); oven && !isNodeGone(oven)) oven->closeOven();
    _sound = soundEffect.playEffect("sfx26131002");
  }
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_pizza_ovendoor::openDoor() {
  stopAllActions();
  setScale(_size);
  applyPose();
  _isDoorMove = false;
  updateNodeData();
}

void S_pizza_ovendoor::closeDoor() {
  // The shut pose is set at once, but the light and the release of _isDoorMove wait for the 0.15
  // seconds of bounce, so taps during it are ignored.
  setPosition(150.1f, 27.4f);
  display(pic("ovendoor2.png"));
  float s = _size;
  runAction(act::sequence({act::scaleTo(0.1, s * 1.02f, s * 1.02f), act::scaleTo(0.05, s, s), act::fn([this] {
                             if (Sprite* l = _ovenlight.get()) l->show();
                             updateNodeData();
                             _isDoorMove = false;
                           })}));
}

TOWN_PACKAGE_CLASS("snackstreet", S_pizza_oven::kModule, S_pizza_oven);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_ovendoor::kModule, S_pizza_ovendoor);

}  // namespace town::snackstreet
