/*
 * Takes characters and props into a bathtub and runs its water from a tap that is the tub's child.
 * A drop is sorted by place and kind in staticJudgeNode, then given its final spot through
 * putInside. The count of characters is rebuilt on load, raised when one is placed and lowered
 * when one is touched again. The tap finds the tub as its parent and starts or stops the water
 * surface together with its own frames and sound.
 */
#include "app/zvhome/node/S_bathtub.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/bath_clothes.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kStartFrames = "zvhome/2/static/bathtub/start/";
constexpr const char* kBambooFrames = "zvhome/2/static/bathtub/bamboo/";
constexpr const char* kWaterFrames = "zvhome/2/static/bathtub/water/";
// Separate tags let the turning frames and the running loops be stopped one by one.
constexpr int kWaterTag = 0x7c01;
constexpr int kStartTag = 0x7c02;
constexpr int kEndTag = 0x7c03;
constexpr int kBambooTag = 0x7c04;

}  // namespace

// ---------------- Tub ----------------

void S_bathtub::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = "zvhome/2/static/bathtub/back.png";
  _canPlaceRole = true;
  _roleNum = 0;
}

void S_bathtub::loadOther() {
  wet::picture(this, "zvhome/2/static/bathtub/front.png", Point(144.8f, 62.9f), 999);
  auto water = wet::picture(this, "zvhome/2/static/bathtub/water/1.png", Point(142.4f, 137.7f), 0);
  water->hide();
  _water = water;
  wet::picture(this, "zvhome/2/static/bathtub/mask.png", Point(38.9f, 90.8f), 999);
  wet::setLayerField("_bathtub", this);
}

void S_bathtub::initData() {
  // Counted afresh from the children, so characters that came back with the tub take up places
  // just as newly dropped ones do.
  _roleNum = 0;
  for (LifeNode* c : wet::lifeChildren(this)) {
    if (c->_myType != "RoleNode") continue;
    c->setScale(relativeScale(this, kRoleScale));
    ++_roleNum;
  }
  wet::setLayerField("_fittingRoom", this);
}

Rect S_bathtub::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.width += 200;
  r.size.height += 30;
  return r;
}

bool S_bathtub::showerRuns() const {
  LifeNode* shower = wet::layerField<LifeNode>("_shower");
  // A layer without a shower counts as a shower that is off.
  return shower && shower->_status > 1;
}

void S_bathtub::putInside(LifeNode* node, Point p, float size) {
  p = p + wet::anchorShift(node);
  PlaceParams pp;
  pp.pos = p;
  // The lower an item stands, the further forward it is drawn: y 60 gives 394 and y 100 gives 390.
  // That lies between the water at 0 and the front and mask at 999.
  pp.z = int(400 - p.y / 10);
  pp.size = size;
  node->placeNode(this, pp);
}

bool S_bathtub::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = wet::dropOf(node, this).p;
  // A drop at the upper left, such as (100, 220), is not for the tub: the saved z is erased, a
  // character is sent down to its floor point, and the drop is refused.
  if (p.x < 160 && p.y > 200) {
    if (node->_myInfo.isTable() && node->_myInfo.get("params").isTable())
      node->_myInfo["params"].erase("z");
    if (auto* role = dynamic_cast<GenericRole*>(node))
      role->downAction(LifeTool.getFloorPoint(node));
    return false;
  }
  if (node->_myType == "DynamicNode") {
    // The node is held by a handle across the placing, so cleanPet is reached only if it still
    // exists afterwards.
    Handle<LifeNode> h = snode::handleOf(node);
    bool taken = judgeDynamicNode(node, p);
    if (LifeNode* n = h.get()) cleanPet(n);
    return taken;
  }
  if (node->_myType != "RoleNode") return false;
  // A full tub refuses before anything on the character is changed.
  if (_roleNum >= kMaxRoles || p.x <= 40 || p.x >= 280 || p.y <= -40) return false;
  // Scaled before the width is read, since w sets the limits for the final position below.
  node->setScale(kRoleScale);
  float w = wet::dropOf(node, this, true).w;
  auto* role = dynamic_cast<GenericRole*>(node);
  if (role) {
    role->roleNodeFall();
    replace(role);
  }
  ++_roleNum;
  // Half the width is kept free on both sides, so the body stays between 50 and 250: with w 80, x
  // is held to 90 to 210, and y to 60 to 70.
  Tool.limitNodePos(p, 50 + w / 2, 250 - w / 2, 60, 70);
  putInside(node, p, kRoleScale);
  return true;
}

bool S_bathtub::judgeDynamicNode(LifeNode* node, Point p) {
  float w = wet::dropOf(node, this, true).w;
  // Refuses drops at or below y 30 and those whose right edge would reach x 250.
  if (p.y <= 30 || p.x >= 250 - w / 2) return false;
  Tool.limitNodePos(p, 60 + w / 2, 200 - w / 2);
  // The drop height is thrown away and y follows from x alone. With w 40, x is held to 80 to 180;
  // at x 120 the prop lies at 98 + 100 * 0.1 = 108.
  p.y = p.x < 220 ? 98 + (220 - p.x) * 0.1f : 0.3f * p.x + 43;
  putInside(node, p, node->_size);
  return true;
}

// Without a node the whole tub is gone through. The wash itself skips whatever is not a living pet
// that offers cleanBlot, so callers may pass any node.
void S_bathtub::cleanPet(LifeNode* node) {
  if (!showerRuns()) return;
  auto wash = [](LifeNode* n) {
    auto* pet = dynamic_cast<GenericProp*>(n);
    if (pet && !isNodeGone(pet) && pet->_categoryName == "d_pet" && pet->offers("cleanBlot"))
      pet->cleanBlot(0.2f);
  };
  if (node) {
    wash(node);
    return;
  }
  for (LifeNode* c : wet::lifeChildren(this)) wash(c);
}

void S_bathtub::replace(GenericRole* role) {
  if (!role || role->_isSpecialRole) return;
  GenericProp* worn = role->getClothesNode();
  // Leaves a character alone that already wears bath clothes, so no second set is made for it.
  if (BathClothes::isBathCloth(worn)) return;
  GenericProp* cloth = _bathClothes.make(this, BathClothes::tagFor(role));
  // When no clothes can be made, the character keeps what it wears.
  if (!cloth) return;
  _bathClothes.putOn(this, role, cloth, worn);
  role->roleInitHair();
}

void S_bathtub::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  auto it = node->fields.find("_moveAct");
  if (it == node->fields.end()) return;
  // The pointer form of any_cast gives null for another type instead of throwing; the field is
  // erased in either case.
  if (auto* id = std::any_cast<int>(&it->second)) node->stopAction(*id);
  node->fields.erase(it);
}

// Undoes the shrinking done on placing and frees the character's place in the count, which is kept
// from falling below zero.
void S_bathtub::roleTouchBegan(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return;
  node->setRotation(0);
  node->_size = 1;
  node->setScale(1);
  _roleNum = std::max(0, _roleNum - 1);
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
}

void S_bathtub::waterAction() {
  Sprite* w = _water.get();
  if (!w) return;
  w->show();
  // The old loop is stopped first, so a repeated call does not leave two loops changing the same
  // picture.
  w->stopActionByTag(kWaterTag);
  w->runAction(act::repeatForever(act::frames(wet::framePaths(kWaterFrames, 1, 16), 0.1)),
               kWaterTag);
}

void S_bathtub::stopWaterAction() {
  Sprite* w = _water.get();
  if (!w) return;
  w->stopActionByTag(kWaterTag);
  w->hide();
}

// ---------------- Bath tap ----------------

void S_bath_button::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = std::string(kStartFrames) + "1.png";
  _ignoreDetect = true;
  // Anything but 2 means running, so an entry without a status loads with the water on.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

S_bathtub* S_bath_button::tub() const { return dynamic_cast<S_bathtub*>(getParent()); }

void S_bath_button::initData() {
  // A tap that loads as running goes straight to its loop, without the turning frames.
  if (_status == 1) bambooAction();
}

void S_bath_button::onTouchBegan2(float, float, const Touches&) {
  // Taps are dropped while the tap turns; the last step of either turn clears the flag.
  if (_touchTag) return;
  _touchTag = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    startPlayWater();
  else
    stopPlayWater();
}

void S_bath_button::startPlayWater() {
  stopActionByTag(kEndTag);
  Handle<S_bath_button> h = snode::handleOf(this);
  _startAct =
      runAction(act::sequence({act::frames(wet::framePaths(kStartFrames, 1, 6), 0.1), act::fn([h] {
                                 S_bath_button* b = h.get();
                                 if (!b) return;
                                 // The water and its sound begin here, after the turning frames,
                                 // and the tap can be used again from this point.
                                 b->_startAct = 0;
                                 b->bambooAction();
                                 b->_touchTag = false;
                               })}),
                kStartTag);
}

void S_bath_button::stopPlayWater() {
  wet::stopSound(_waterSound);
  if (S_bathtub* t = tub()) t->stopWaterAction();
  // Ending the start action also drops its callback, which would otherwise turn the water on again
  // after the stop.
  stopActionByTag(kStartTag);
  stopActionByTag(kBambooTag);
  _startAct = _bambooAct = 0;
  Handle<S_bath_button> h = snode::handleOf(this);
  _endAct =
      runAction(act::sequence({act::frames(wet::framePaths(kStartFrames, 6, 1), 0.1), act::fn([h] {
                                 S_bath_button* b = h.get();
                                 if (!b) return;
                                 b->_endAct = 0;
                                 b->_touchTag = false;
                               })}),
                kEndTag);
}

void S_bath_button::bambooAction() {
  // A sound that is still playing is kept, so calling this again does not lay a second one over
  // it.
  if (!soundSystem().isPlaying(_waterSound)) {
    _waterSound = wet::playAreaEffect(kWaterSound, this, true);
  }
  if (S_bathtub* t = tub()) t->waterAction();
  stopActionByTag(kBambooTag);
  _bambooAct = runAction(act::repeatForever(act::frames(wet::framePaths(kBambooFrames, 1, 9), 0.1)),
                         kBambooTag);
}

void S_bath_button::writeState() {
  // Called on leaving and on destruction, so the entry holds the current status whichever way the
  // tap ends.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_bath_button::onExitTransitionStart() {
  writeState();
  wet::stopSound(_waterSound);
  StaticNode::onExitTransitionStart();
}

void S_bath_button::onDestructor() {
  writeState();
  wet::stopSound(_waterSound);
  StaticNode::onDestructor();
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_bathtub", S_bathtub);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_bath_button", S_bath_button);

}  // namespace town::zvhome
