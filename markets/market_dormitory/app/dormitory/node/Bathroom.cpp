/*
 * Turns touches and drops on the bathroom pieces into state changes, with water and sound
 * following the state. Shower and basin share one path: a touch bounces the node, touchEvent flips
 * the state, and a matching pair of start and stop methods runs the picture or particles and the
 * sound. The shower writes its state to _myInfo when it leaves, whereas the basin's lives only in
 * the node. The toilet instead judges a dropped character and seats it. Callbacks that run later
 * hold handles and test them, because the node may be gone by then.
 */
#include "app/dormitory/node/Bathroom.h"

#include "engine/action.h"
#include "engine/director.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/area_sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::dormitory {

namespace {

// Marks the bounce, so that a new one can stop the one still running without touching the node's
// other actions.
constexpr int kBounceTag = 0x6d01;

// Both ends are included: 1 to 3 gives three paths, and a from above to gives none.
std::vector<std::string> framePaths(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + ".png");
  return out;
}

void publish(const std::string& name, Node* node) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish(name, node);
}

// The tap bounce of the water pieces: (1.1, 0.9) of the node's size in 0.1 s and back.
void bounce(LifeNode* node, std::function<void()> done = {}) {
  // Worked out from _size, not from the current scale, which may be halfway through an earlier
  // bounce and would make the node grow with quick taps.
  float base = relativeScale(node->getParent(), node->_size);
  // Keeps the sign of a mirrored node. With a base of 1, a shower with tag 2 goes from -1 to -1.1
  // and back to -1 instead of turning round.
  float sx = node->getScaleX() < 0 ? -base : base;
  node->stopActionByTag(kBounceTag);
  std::vector<ActionPtr> steps = {act::scaleTo(0.1, sx * 1.1f, base * 0.9f),
                                  act::scaleTo(0.1, sx, base)};
  // Runs as the last step, so a bounce that is stopped early never calls it.
  if (done) steps.push_back(act::fn(std::move(done)));
  node->runAction(act::sequence(steps), kBounceTag);
}

}  // namespace

// ---------------- Toilet ----------------

void S_closestool::ctor(const Value& params) {
  S_baseClosestool::ctor(params);
  _categoryName = "s_closestool";
  _imgPath = kFolder;
  _waterFolder = kFolder;
  _imgName.clear();
  _tag = params.get("tag").asInt(1);
  _canPlaceRole = true;
}

void S_closestool::loadOther() {
  setContentSize(Size(140, 200));
  publish("_stool", this);
  buildBowl("body/4_" + std::to_string(_tag) + ".png");
  // The picture is added once and then kept through its handle; the position is set on each call.
  if (!_shadow) _shadow = Handle<Node>(snode::addPicture(this, std::string(kFolder) + "shadow.png", Point(), -1));
  if (Node* s = _shadow.get()) s->setPosition(77.9f, 27.9f);
  setNodeStatus(true);
}

bool S_closestool::staticJudgeNode(LifeNode* node, bool fromOther) {
  if (fromOther || !node) return false;
  if (BaseMainLayer* layer = LifeTool.layer()) {
    // A published _toiletDoor in status 2 turns the drop away before anything about the character
    // is looked at.
    auto* door = layer->publishedNode<LifeNode>("_toiletDoor");
    if (door && !isNodeGone(door) && door->_status == 2) return false;
  }
  Point p = snode::dropPoint(node, this, true);
  float w = getBoundingBoxWorld().size.width;
  // A character must have status 1 to be seated, except the one named 11, which passes in any
  // status. The toilet itself must be in status 1 and empty.
  bool seat = _canTouch && node->_myType == "RoleNode" && _status == 1 && p.x > 0 && p.x < w &&
              p.y > kGateY && (node->_status == 1 || node->_name.asInt(0) == 11) && !hasPeople();
  if (!seat) return false;
  auto [point, scale] = judgeRoleNode(node, p);
  // Cleared before placeNode, so another character judged from here on fails the seat test until
  // _canTouch is set again.
  _canTouch = false;
  PlaceParams pp;
  // The judged point is meant for the bottom centre of the character; the offset turns it into a
  // position for the node's own anchor.
  pp.pos = point + snode::anchorOffset(node, Point(0.5f, 0));
  if (scale) pp.size = *scale;
  node->placeNode(this, pp);
  return true;
}

void S_closestool::placeFloorFor(LifeNode* node, float, bool) {
  if (!node || isNodeGone(node)) return;
  // The scale comes first, so that getFloorPoint and placeFloor both see the node at its size on
  // the strip.
  node->setScale(node->_size * snode::stripScale());
  node->placeFloor(LifeTool.getFloorPoint(node));
}

// ---------------- Shower ----------------

void S_shower::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shower";
  _imgName = "dormitory/static/shower.png";
  _ignoreDetect = true;
  // Any value other than 2 counts as 1, which keeps the toggle in touchEvent within 1 and 2.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _tag = params.get("tag").asInt(1);
}

void S_shower::loadOther() {
  if (_tag == 2) setScaleX(-getScaleX());
}

void S_shower::initData() {
  publish("_shower", this);
  // Starts the water directly, since going through touchEvent would flip the saved 2 back to 1.
  if (_status == 2) {
    createWaterParticle();
    playWaterSound();
  }
}

void S_shower::onTouchBegan2(float, float, const Touches&) {
  bounce(this);
  touchEvent();
}

bool S_shower::canBeTouch(const Point& world) {
  for (LifeNode* n : LifeTool.defaultTouchSearch(world, {"DynamicNode", "RoleNode"}))
    if (n != this) return false;
  return true;
}

void S_shower::touchEvent() {
  // Swaps the two states: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
  _status = _status % 2 + 1;
  if (_status == 2) {
    createWaterParticle();
    playWaterSound();
  } else {
    stopWaterParticle();
    stopWaterSound();
  }
}

void S_shower::createWaterParticle() {
  // The water is a child of the shower's parent, so the tap bounce and the mirroring do not
  // distort it. Its place must then be worked out from the shower's position: at (500, 300) the
  // spray starts at (465, 386), or at (538, 386) for tag 2.
  Node* parent = getParent();
  if (!parent) return;
  auto ps = Tool.createParticle("pentou", parent, false);
  if (!ps) return;
  ps->setLocalZOrder(-3000);
  ps->setScale(1);
  ps->setPositionType(ParticleSystem::PositionType::Relative);
  Point at = getPosition();
  ps->setPosition(at + (_tag == 2 ? Point(38, 86) : Point(-35, 86)));
  _showerParti = Handle<ParticleSystem>(ps);
}

void S_shower::stopWaterParticle() {
  ParticleSystem* ps = _showerParti.get();
  if (!ps) return;
  ps->stopSystem();
  Handle<ParticleSystem> hp = _showerParti;
  Handle<S_shower> h = snode::handleOf(this);
  // The particles get 0.2 s to fade after emission stops. If the shower is turned on again within
  // that time, _showerParti already names the new system; the comparison keeps that handle, and
  // only the old system is removed.
  plan(
      [h, hp] {
        if (S_shower* s = h.get(); s && s->_showerParti.get() == hp.get()) s->_showerParti.reset();
        if (ParticleSystem* p = hp.get()) p->removeFromParent();
      },
      0.2f);
}

void S_shower::playWaterSound() {
  stopWaterSound();
  _waterSound = snode::playAreaEffect(kWaterSound, this, true);
}

void S_shower::stopWaterSound() {
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = SoundHandle();
}

void S_shower::saveStatus() {
  // The status goes under the key that ctor reads, and the params table is created when the entry
  // has none.
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["status"] = _status;
  }
}

void S_shower::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveStatus();
}

void S_shower::onDestructor() {
  StaticNode::onDestructor();
  saveStatus();
}

// ---------------- Wash basin ----------------

void S_wash_basin::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_wash_basin";
  _imgName = "dormitory/static/wash_basin.png";
  _ignoreDetect = true;
}

void S_wash_basin::loadOther() {
  // Anchored at its top centre, so the stretch to 1.4 lengthens the stream downwards and leaves
  // its upper end at the spout.
  auto stream = snode::addPicture(this, std::string(kStream) + "1.png", Point(70, 115), 401, Point(0.5f, 1));
  stream->setScaleY(1.4f);
  stream->hide();
  stream->userData()["_openTag"] = false;
  _water = Handle<Sprite>(stream);
  _waters = {_water};
}

void S_wash_basin::onTouchBegan2(float, float, const Touches&) {
  // Taps are dropped until the 0.2 s bounce has ended and its callback clears the flag, so the tap
  // cannot toggle faster than that.
  if (_isTouch) return;
  _isTouch = true;
  Handle<S_wash_basin> h = snode::handleOf(this);
  bounce(this, [h] {
    if (auto* b = h.get()) b->_isTouch = false;
  });
  touchEvent();
}

void S_wash_basin::touchEvent() {
  if (_isOpen)
    stopWater();
  else
    waterFlowsOut();
}

void S_wash_basin::waterFlowsOut() {
  _isOpen = true;
  if (Sprite* s = _water.get()) {
    s->show();
    // Needed when the tap reopens during closing: the closing sequence ends in a hide, which would
    // make the new stream vanish.
    s->stopAllActions();
    s->userData()["_openTag"] = true;
    Handle<Sprite> hs = _water;
    // Frames 1 to 3 play once in 0.3 s, then 3 to 10 repeat every 0.8 s. The endless part is
    // started from a callback because it never finishes, as a step of a sequence must.
    s->runAction(act::sequence({act::frames(framePaths(kStream, 1, 3), 0.1), act::fn([hs] {
                                  if (Sprite* w = hs.get())
                                    w->runAction(act::repeatForever(act::frames(framePaths(kStream, 3, 10), 0.1)));
                                })}));
  }
  playWaterSound();
}

void S_wash_basin::stopWater() {
  _isOpen = false;
  if (Sprite* s = _water.get()) {
    // Ends the endless loop, which would otherwise go on changing the picture during the closing
    // frames.
    s->stopAllActions();
    s->userData()["_openTag"] = false;
    s->runAction(act::sequence({act::frames(framePaths(kStream, 10, 12), 0.1), act::hide()}));
  }
  stopWaterSound();
}

void S_wash_basin::playWaterSound() {
  if (_waterSound) sound.stop(_waterSound);
  _waterSound = snode::playAreaEffect(kWaterSound, this, true);
}

void S_wash_basin::stopWaterSound() {
  if (_waterSound) sound.stop(_waterSound);
  _waterSound = SoundHandle();
  // The closing gurgle: the tail of its sound from 5 s on, played once.
  SoundHandle close = soundEffect.playEffect(kCloseSound, false);
  if (!close) return;
  // The jump to 5 s waits a twentieth of a second after the start, and needs only the sound
  // handle, not the basin.
  plan(
      [close] {
        sound.setCurrentTime(close, 5);
        sound.voiceCallbackTable.erase(close.toString());
      },
      1.0f / 20);
}

// ---------------- Mirror and its lamps ----------------

void S_mirror::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mirror";
  _imgName = "dormitory/static/mirror.png";
  _ignoreDetect = true;
}

void S_mirror_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  // An extent given by the entry wins over this default.
  if (!_hasContenterSize) _contenterSize = Size(50, 40);
}

void S_mirror_lamp::loadLamp() {
  Size cs = getContentSize();
  auto b = snode::addPicture(this, "common/lamp/" + std::to_string(_tag) + "_1.png",
                             Point(cs.width / 2, cs.height / 2), 0);
  b->setScale(_size);
  _bulb = Handle<Node>(b);
}

Rect S_mirror_lamp::getTouchBox() {
  Rect box = S_baseLamp::getTouchBox();
  Node* light = _light.get();
  // A hidden light adds nothing, so the area below a lamp that is off stays free for other nodes.
  if (light && light->isVisible()) box = box.unionWith(light->getBoundingBoxWorld());
  return box;
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_closestool", S_closestool);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_shower", S_shower);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_wash_basin", S_wash_basin);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_mirror", S_mirror);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_mirror_lamp", S_mirror_lamp);

}  // namespace town::dormitory
