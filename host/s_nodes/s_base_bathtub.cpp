/*
 * Runs a bathtub's water, its drops and the dressing of its bather. Turning the water on or off
 * goes through updateStatus(), whose state decides whether pets are washed and whether a splash
 * appears. A drop is tested against the shape's area, then taken as a prop or as the single
 * character, or sent to the floor. The _isRole flag holds the character's place from the drop
 * until roleTouchBegan() frees it. The live water state reaches the saved entry when the scene is
 * left.
 */
#include "host/s_nodes/s_base_bathtub.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/bath_clothes.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town {

void S_baseBathtub::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_bathtub";
  _status = params.get("status").asInt(0);
  _colorId = 4;
  // Set on the tub itself; staticJudgeNode() tests the same flag on a dropped node and does not
  // take one that has it as a prop.
  _canPlaceRole = true;
}

bool S_baseBathtub::tapOpen() const {
  LifeNode* tap = _tap.get();
  // States 2, 3 and 4 count as open; 0 (never filled) and 1 (off) do not.
  return tap && !isNodeGone(tap) && tap->_status > 1;
}

void S_baseBathtub::saveStatus(int value) {
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(value));
}

// ---------------- Water ----------------

void S_baseBathtub::loadWave(float delay, bool noSteam) {
  (void)delay, (void)noSteam;
  // The flag is not reset in this class, so later openings of the tap leave the state set by
  // updateStatus() alone.
  if (_hasLoadWater) return;
  _status = 2;
  _hasLoadWater = true;
  saveStatus(1);
}

void S_baseBathtub::cleanPet(LifeNode* node) {
  if (!tapOpen()) return;
  auto wash = [](LifeNode* n) {
    auto* pet = dynamic_cast<GenericProp*>(n);
    if (pet && !isNodeGone(pet) && pet->_categoryName == "d_pet" && pet->offers("cleanBlot"))
      pet->cleanBlot(0.2f);
  };
  if (node) {
    wash(node);
    return;
  }
  // Walks a copy of the child list, so a wash that adds or removes children cannot upset the loop.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) wash(asLife(c.get()));
}

void S_baseBathtub::increaseWaterflow() {
  // The flag lets the widening run once until decreaseWaterflow() clears it, so the scale actions
  // do not pile up.
  if (_hasIncreaseFlow) return;
  _hasIncreaseFlow = true;
  if (Node* w = _water.get()) w->runAction(act::scaleTo(0.5, 3.5f, 6));
}

void S_baseBathtub::decreaseWaterflow() {
  if (!_hasIncreaseFlow) return;
  _hasIncreaseFlow = false;
  if (Node* w = _water.get()) w->runAction(act::scaleTo(0.5, 2, 6));
}

// Combines a request with the running state. From 0 or 1 the request is taken as it is; from 2 or
// 3 a further request means both streams, so 2 followed by 3 gives 4. From 4 a request for 2 or 3
// narrows the stream and leaves that one running, which is how stopWater() closes one of two.
void S_baseBathtub::updateStatus(int status) {
  if (status == 1) {
    _status = 1;
  } else if (_status == 0 || _status == 1 || _status == 4) {
    if (_status == 4) decreaseWaterflow();
    _status = status;
  } else {
    _status = 4;
    increaseWaterflow();
  }
  // The entry gets 1 here whatever the live state is; onExitTransitionStart() writes the real
  // _status.
  saveStatus(1);
}

void S_baseBathtub::waterFlowsOut(std::optional<int> type) {
  // Must come before the _isOpen test: a second stream opened while water runs changes only the
  // state and the width, without restarting the animation and sound.
  updateStatus(type.value_or(3));
  if (_isOpen) return;
  Node* w = _water.get();
  if (w) {
    w->show();
    w->stopAllActions();
    setOpenTag(w, true);
  }
  _isOpen = true;
  loadWave(0, false);
  if (auto* ws = dynamic_cast<Sprite*>(w)) {
    std::vector<std::string> first, loop, splash;
    for (int i = 1; i <= 3; ++i) first.push_back("home/static/sink/tap/" + std::to_string(i) + ".png");
    for (int i = 3; i <= 10; ++i) loop.push_back("home/static/sink/tap/" + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i)
      splash.push_back("home/static/sink/waterflower/" + std::to_string(i) + ".png");
    // The splash starts from inside the sequence, after the opening frames. A handle is captured
    // because the flower may be gone by then.
    Handle<Node> flower = _waterFlower;
    ws->runAction(act::sequence(
        {act::frames(first, 0.1), act::fn([flower, splash] {
           if (Node* f = flower.get()) {
             f->show();
             f->runAction(act::repeatForever(act::frames(splash, 0.1)));
           }
         }),
         act::repeatForever(act::frames(loop, 0.1))}));
  }
  playWaterSound();
  cupFullWater();
}

void S_baseBathtub::stopWater(std::optional<int> type) {
  // With both streams open only one closes: type 3, also the default, leaves 2, and another type
  // leaves 3. The water, its sound and _isOpen stay as they are.
  if (_status == 4) {
    updateStatus(type.value_or(3) == 3 ? 2 : 3);
    return;
  }
  if (!_isOpen) return;
  _isOpen = false;
  updateStatus(1);
  if (Node* f = _waterFlower.get()) {
    f->stopAllActions();
    f->hide();
  }
  if (Node* w = _water.get()) {
    w->stopAllActions();
    setOpenTag(w, false);
    std::vector<std::string> last;
    for (int i = 10; i <= 12; ++i) last.push_back("home/static/sink/tap/" + std::to_string(i) + ".png");
    // The closing frames play before the hide, so the stream is seen to end rather than vanish.
    w->runAction(act::sequence({act::frames(last, 0.1), act::hide()}));
  }
  stopFloat();
  stopWaterSound();
}

void S_baseBathtub::playWaterSound() {
  // Ends a stream sound still held, as the handle is about to be overwritten and could no longer
  // be used to stop it.
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = soundEffect.playEffect(_shape.waterSound);
  if (!_waterSound) return;
  snode::areaSound(_waterSound, Point(getPositionX() + _shape.soundDx, 0), V.w_2 + 200,
                   V.w + _shape.soundFar);
  SoundHandle h = _waterSound;
  double from = _shape.loopFrom;
  // With the default shape, reaching 4.9 s jumps back to 0.612 s, which skips the start of the
  // recording on repeats. The callback captures copies and not the tub, so it does not depend on
  // the tub's lifetime.
  h.setTimeCallback(_shape.loopAt, [h, from] { soundSystem().seek(h, from); });
}

void S_baseBathtub::stopWaterSound() {
  if (!_waterSound) return;
  sound.stopSound(_waterSound);
  _waterSound.clearTimeCallback();
  // An empty handle tells the next playWaterSound() that there is nothing to stop.
  _waterSound = SoundHandle();
}

// ---------------- Touch and drops ----------------

void S_baseBathtub::loadParticle() {
  if (_status <= 0) return;
  Size cs = getContentSize();
  if (auto p = Tool.createParticle("baby_shuihua", this)) {
    p->setLocalZOrder(99999);
    p->setPosition(cs.width / 2, cs.height - 50);
    p->setRotation(0);
    _particle = Handle<ParticleSystem>(p);
  }
  soundEffect.playEffect("sfx26109049");
}

void S_baseBathtub::onTouchBegan2(float, float, const Touches&) {
  // Further taps are ignored until the slowAction callback clears the flag; the handle covers a
  // tub removed in the meantime.
  if (_bathAct) return;
  _bathAct = true;
  loadParticle();
  soundEffect.playEffect("sfx26102052");
  Handle<S_baseBathtub> h = snode::handleOf(this);
  actionFn.slowAction(this, [h] {
    if (S_baseBathtub* t = h.get()) t->_bathAct = false;
  });
}

void S_baseBathtub::bodyShift(LifeNode* role, Point& p) {
  const std::string& kind = role->_categoryName;
  if (kind == "capsule") {
    p.y += 15;
  } else if (kind == "bread") {
    p.y += 20;
  } else if (kind == "shark") {
    p.x -= 15;
    p.y += 10;
  }
}

// Decides what becomes of a released node. True means the drop was dealt with, which includes
// sending the node to the floor; false is returned for null, for a character that was not taken
// and for an untaken node at most 70 wide.
bool S_baseBathtub::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point bottom = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Size cs = getContentSize();
  const Rect& area = _shape.area;
  Rect test(bottom.x - box.size.width / 2, bottom.y, box.size.width, box.size.height);
  if (!test.intersectsRect(area) || bottom.y <= 20 || bottom.x < 0 || bottom.x > cs.width) {
    placeFloorFor(node, 0, false);
    return true;
  }
  float w = box.size.width;
  // Keeps the whole width inside the area: for an area from x 50 to 350 and a node 60 wide, the
  // centre stays between 50 + 16 + 30 = 96 and 350 - 20 - 30 = 300.
  float minX = area.getMinX() + 16 + w / 2, maxX = area.getMaxX() - 20 - w / 2;
  Point p = bottom;
  int z = 400;
  bool take = false;
  Handle<LifeNode> keep = snode::handleOf(node);
  if (node->_myType == "DynamicNode" && !node->_canPlaceRole) {
    if (node->getCascadeBoundingBoxWorld().size.width < _shape.maxPropWidth) {
      take = true;
      Tool.limitNodePos(p, minX, maxX, area.getMinY() - 20, area.getMinY() + 5);
      z = int(5000 - p.y);
    }
    // Runs for props too wide to be taken as well, so a large pet is still washed. The handle made
    // above then tells whether the node outlived the wash.
    cleanPet(node);
    if (isNodeGone(keep.get())) return true;
  }
  float size = node->_size;
  // A second character fails this test while _isRole is set and ends at the return of false below.
  if (node->_myType == "RoleNode" && !_isRole) {
    auto* role = dynamic_cast<GenericRole*>(node);
    _isRole = true;
    if (role) role->roleNodeFall();
    take = true;
    Tool.limitNodePos(p, minX, maxX);
    p.y = area.getMinY() - 10;
    if (node->_categoryName == "baby") {
      p.y = _shape.babyY;
    } else if (role) {
      // Only non-babies are dressed. This happens before the placement below, so the character
      // enters the tub already changed.
      replace(role);
    }
    onRoleEntered(node);
    bodyShift(node, p);
  }
  if (take) {
    loadParticle();
    p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    PlaceParams pp;
    pp.pos = p;
    pp.size = size;
    // A lower y gives a higher z and so stands in front. A prop at y 40 gets 4960 - 4 = 4956,
    // while a character at y 50 starts from 400 and gets 395, behind the props.
    pp.z = int(float(z) - p.y / 10);
    node->placeNode(this, pp);
    // Bubbles need a wave that still exists, and p is by now the node's anchored position, not its
    // bottom centre.
    if (node->_categoryName == "d_bathsalt" && p.x > 50 && p.y > 75 && !_waves.empty() &&
        _waves.front().get()) {
      soundEffect.playEffect("sfx26113026");
      loadBubbleParticle(node->_tag);
    }
    return true;
  }
  if (node->_myType == "RoleNode" || node->getInteractiveBox().size.width <= 70) return false;
  placeFloorFor(node, 0, false);
  return true;
}

void S_baseBathtub::onRoleEntered(LifeNode* node) {
  (void)node;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isRole", Value(true));
}

void S_baseBathtub::loadBubbleParticle(int tag) {
  static const Color4B colours[3] = {
      {202, 233, 93, 255}, {255, 140, 208, 255}, {255, 224, 105, 255}};
  auto p = Tool.createParticle("yuganglz", this);
  if (!p) return;
  p->setLocalZOrder(500);
  p->setPosition(284, 80);
  // Other tags keep the emitter's own colours; the test also keeps the index tag - 1 within the
  // three entries.
  if (tag >= 1 && tag <= 3) {
    Color4F c(colours[tag - 1]);
    p->setStartColor(c);
    p->setEndColor(c);
  }
}

void S_baseBathtub::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  auto it = node->fields.find("_moveAct");
  if (it == node->fields.end()) return;
  // The pointer form of any_cast gives null for another type instead of throwing. The field is
  // erased either way, so a stale action id is not stopped later.
  if (auto* id = std::any_cast<int>(&it->second)) node->stopAction(*id);
  node->fields.erase(it);
}

void S_baseBathtub::roleTouchBegan(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return;
  node->setRotation(0);
  node->setScale(1);
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
  // Frees the tub for the next character; without this each later one would be refused.
  _isRole = false;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isRole", Value(false));
}

void S_baseBathtub::onExitTransitionStart() {
  S_baseSink::onExitTransitionStart();
  // Done after the base class's exit, so the live state is what remains in the entry.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Bath clothes ----------------

void S_baseBathtub::replace(GenericRole* role) {
  if (!role) return;
  // Read before putOn() sets the new cloth, because these are the clothes to be thrown off.
  GenericProp* worn = role->getClothesNode();
  if (!role->_isSpecialRole && !BathClothes::isBathCloth(worn))
    if (GenericProp* cloth = _bathClothes.make(this, BathClothes::tagFor(role)))
      _bathClothes.putOn(this, role, cloth, worn);
  // Runs even when no new cloth was put on.
  role->roleInitHair();
}

}  // namespace town
