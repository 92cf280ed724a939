/*
 * Takes props on the mantel and a stocking on a hook, sends other released nodes to the floor, and
 * runs the fire on the hearth. The fire's state is `_status`, 1 burning and 2 out. A tap flips it,
 * and the flame's scale, the crackle, the sparks and the smoke follow. `_touchTag` shuts out
 * further taps until the scaling has ended, and the state is written to the saved entry when the
 * fire leaves the stage.
 */
#include "app/christmashouse/node/Fireplace.h"

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/ChristmasNode.h"
#include "app/christmashouse/scene/ChristmashouseScene.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

// ---------------- Fireplace ----------------

void S_fireplace::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_fireplace";
  _imgName = "christmashouse/static/fireplace/1.png";
}

void S_fireplace::loadOther() {
  auto logs = snode::addPicture(this, "christmashouse/static/fireplace/woods.png", {188.0f, 63.9f}, 0, {0.5f, 0});
  logs->setScale(0.6f);
  // At z 100 this picture covers the logs, which lie at z 0, wherever the two overlap.
  snode::addPicture(this, "christmashouse/static/fireplace/2.png", {185.3f, 75.7f}, 100);
}

bool S_fireplace::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  if (isProp(node) && p.x >= 0 && p.x < getContentSize().width && p.y > 249) {
    // The margins keep the whole prop on the mantel, not just its centre: one 60 wide is held
    // between x 80 and 190, and its y between 249 and 270.
    Tool.limitNodePos(p, 50 + d.w / 2, 220 - d.w / 2, 249.f, 270.f);
    placeBottom(node, this, p);
  } else {
    node->placeFloor();
  }
  // True for the floor case as well, since the node has been dealt with either way; only a null or
  // vanished node is refused.
  return true;
}

// ---------------- Stocking hook ----------------

void S_fireplace_empty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_fireplace_empty";
}

// These 50 units are also the x range staticJudgeNode accepts, and the stocking hangs at their
// middle, 25.
void S_fireplace_empty::loadOther() { setContentSize(Size(50, 50)); }

bool S_fireplace_empty::hasChild() const {
  // A stocking marked as removed no longer counts, so the hook is free again even while that node
  // is still among the children.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->_myType == "DynamicNode") return true;
  return false;
}

bool S_fireplace_empty::canPutNode(const LifeNode* node) const {
  if (hasChild()) return false;
  return node && node->_categoryName == "d_normal" && node->_tag == 96;
}

bool S_fireplace_empty::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  if (isProp(node) && canPutNode(node) && d.p.x >= 0 && d.p.x < 50)
    placeBottom(node, this, Point(25, -5));
  else
    node->placeFloor();
  return true;
}

// ---------------- Wood fire ----------------

void S_wood_fire::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_wood_fire";
  // Anything but 2, a missing status included, means a burning fire.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName.clear();
}

void S_wood_fire::loadOther() {
  setContentSize(Size(130, 189));
  _fire = Handle<Sprite>(snode::addPicture(this, "christmashouse/static/fireplace/fire/1.png", {65, 0}, 0, {0.5f, 0}));
  auto* ml = mainLayer();
  if (!ml) return;
  ml->_fire = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
  // The red glow belongs to the cottage under its own id only.
  if (ml->_sceneId == kSceneId) {
    LightParams lp;
    lp.pos = Point(65, 94.5f);
    lp.color = Color3(255, 0, 0);
    lp.scaleX = lp.scaleY = 2;
    lp.node = this;
    if (auto light = Tool.loadLight(lp)) {
      light->setOpacity(0);
      _maskLight = Handle<Sprite>(light);
    }
  }
}

void S_wood_fire::initData() {
  Sprite* flame = _fire.get();
  if (!flame) return;
  // The frames run even when the fire is out. The flame is then only scaled to 0, so lighting it
  // later takes no more than scaling it up.
  fireAction(flame);
  if (_status == 1)
    playFireSound();
  else
    flame->setScale(0);
}

void S_wood_fire::fireAction(Sprite* flame) {
  // Stopped by its own tag first, so a second call does not run two frame loops at once, and a
  // scaling under kScaleTag goes on undisturbed.
  flame->stopActionByTag(kFrameTag);
  if (auto* light = _maskLight.get()) Tool.changeLightColor(light, Color3(255, 0, 0));
  std::vector<std::string> frames;
  for (int n = 1; n <= 8; ++n) frames.push_back("christmashouse/static/fireplace/fire/" + std::to_string(n) + ".png");
  flame->runAction(act::repeatForever(act::frames(frames, 0.08)), kFrameTag);
}

void S_wood_fire::stopFireAction(Sprite* flame) {
  if (flame) flame->stopActionByTag(kFrameTag);
}

void S_wood_fire::onTouchBegan2(float, float, const Touches&) { fireEvent(); }

void S_wood_fire::fireEvent() {
  if (_touchTag) return;
  _touchTag = true;
  changeType();
}

void S_wood_fire::changeType() {
  Sprite* flame = _fire.get();
  _status = _status == 1 ? 2 : 1;
  // With no flame there is no animation to release the lock, so it is released here. The state has
  // been flipped all the same.
  if (!flame) {
    _touchTag = false;
    return;
  }
  if (_status == 1)
    fireShowAction(flame);
  else
    fireHideAction(flame);
}

void S_wood_fire::fireShowAction(Sprite* flame) {
  playFireSound();
  flame->stopActionByTag(kScaleTag);
  // Grows a little past full size, settles at 1, and accepts taps again after 0.4 s.
  flame->runAction(act::sequence({act::scaleTo(0.3, 1.1f, 1.1f), act::scaleTo(0.1, 1, 1),
                                  act::fn([this] { _touchTag = false; })}),
                   kScaleTag);
}

void S_wood_fire::fireHideAction(Sprite* flame) {
  soundEffect.playEffect("sfx26122007");
  stopPlayFireSound();
  flame->stopActionByTag(kScaleTag);
  flame->runAction(act::sequence({act::scaleTo(0.1, 1.1f, 1.1f), act::scaleTo(0.3, 0, 0),
                                  act::fn([this] { _touchTag = false; })}),
                   kScaleTag);
}

void S_wood_fire::playFireSound() {
  // Ends a crackle that is still held, so two never play together. Any smoke still rising is
  // stopped next, the puff this call may just have made included.
  stopPlayFireSound();
  if (auto* smoke = _particle2.get(); smoke && !isNodeGone(smoke)) smoke->stopSystem();
  if (auto* sparks = _particle1.get(); sparks && !isNodeGone(sparks)) {
    sparks->resetSystem();
  } else {
    // Kept for the visit: stopped and started again with the fire.
    auto ps = Tool.createParticle("huoguangdian", this, false);
    ps->setPosition(65, 0);
    ps->setLocalZOrder(9999);
    _particle1 = Handle<ParticleSystem>(ps);
  }
  _fireSound = soundEffect.playEffect("sfx26122003");
  Node* strip = LifeTool.strip();
  if (_fireSound && strip) {
    // Source and listening point both get y 0, so only the distance along the strip counts.
    Point at = strip->convertToNodeSpace(convertToWorldSpace(Point(0, 0)));
    Tool.setEffect(_fireSound, Point(at.x, 0), V.w_2 + 200, V.w + 400);
    float scale = snode::stripScale();
    // The middle of the screen in strip units: with the strip at x -1000, V.w_2 at 600 and a scale
    // of 0.8, it is (1000 + 600) / 0.8 = 2000.
    sound.setSoundAreaCenter(Point((-strip->getPositionX() + V.w_2) / scale, 0));
  }
}

void S_wood_fire::stopPlayFireSound() {
  if (auto* sparks = _particle1.get(); sparks && !isNodeGone(sparks)) sparks->stopSystem();
  // A held sound means the fire was burning. Without one there is no smoke, so lighting a cold
  // hearth gives no puff, and clearing the handle below makes a second call harmless.
  if (_fireSound) {
    auto smoke = Tool.createParticle("heiyan", this);
    smoke->setPosition(65, 0);
    smoke->setLocalZOrder(9999);
    _particle2 = Handle<ParticleSystem>(smoke);
    sound.stopSoundArea(_fireSound);
    sound.stopSound(_fireSound);
    _fireSound = SoundHandle();
  }
}

void S_wood_fire::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveStatus(this, _status);
}

TOWN_PACKAGE_CLASS("christmashouse", S_wood_fire::kModule, S_wood_fire);
TOWN_PACKAGE_CLASS("christmashouse", S_fireplace_empty::kModule, S_fireplace_empty);

}  // namespace town::christmashouse
