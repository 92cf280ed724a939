/*
 * Runs a cabinet of tagged compartments whose doors are opened by a card. The cabinet publishes
 * itself on the layer, and the doors find it there and enter themselves in _doorList under their
 * tag. A card released over the scanner starts a red flash and opens the door with the card's tag,
 * while other props are stored if the door of the compartment under them is open. A door's _status
 * is 1 when shut and 2 when open, and _isDoorMove blocks a new change until the current one has
 * ended.
 */
#include "app/luxurymall/node/TakeawayLockers.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_takeaway_cabinet", S_takeaway_cabinet);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_takeaway_door", S_takeaway_door);

namespace {
constexpr const char* kCabinet = "luxurymall/3/static/takeaway_cabinet/";

S_takeaway_cabinet* cabinet() {
  BaseMainLayer* l = LifeTool.layer();
  auto* c = l ? l->publishedNode<S_takeaway_cabinet>("_takeawayCabinet") : nullptr;
  return c && !isNodeGone(c) ? c : nullptr;
}
}  // namespace

// ---------------- Cabinet ----------------

void S_takeaway_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_takeaway_cabinet";
  _imgName = std::string(kCabinet) + "1.png";
}

void S_takeaway_cabinet::loadOther() {
  static const Point fronts[4] = {{158, 171.16f}, {158, 212}, {158, 189}, {158, 392}};
  // The masks get z 50, 1050, 2050 and 3050. Stored props use ten times their y (400, 1190 or
  // 2610), so a prop lies between two masks; changing either formula alone breaks that layering.
  for (int i = 1; i <= 4; ++i)
    snode::addPicture(this, std::string(kCabinet) + "mask" + std::to_string(i) + ".png", fronts[i - 1],
                      1000 * (i - 1) + 50);
  auto scanner = snode::addPicture(this, std::string(kCabinet) + "scanner.png", Point(158, 214), 5000);
  _scanner = scanner;
  auto red = snode::addPicture(scanner.get(), "luxurymall/3/static/cash_register/scaner.png", Point(39.5f, 21), 5000);
  red->setScale(1.25f, 1.05f);
  red->setOpacity(0);
  _scanerRed = red;
  // Has to happen before a door's initData runs, because the door looks the cabinet up to register
  // itself.
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_takeawayCabinet", this);
}

void S_takeaway_cabinet::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l)) {
      // Props already inside at the start get the same detection setting as those stored by a
      // drop.
      Tool.cascadeSetIgnoreDetect(l, true);
      l->setScale(relativeScale(this, 0.8f));
    }
}

S_takeaway_door* S_takeaway_cabinet::door(int tag) const {
  auto it = _doorList.find(tag);
  if (it == _doorList.end()) return nullptr;
  S_takeaway_door* d = it->second.get();
  return d && !isNodeGone(d) ? d : nullptr;
}

bool S_takeaway_cabinet::scannering() {
  // Returns true just when a new flash starts. During the 0.3 s of a running flash it returns
  // false, so scanCard does not try a door again.
  if (_isScan) return false;
  Sprite* red = _scanerRed.get();
  if (!red) return false;
  _isScan = true;
  Handle<S_takeaway_cabinet> self = snode::handleOf(this);
  red->stopAllActions();
  red->runAction(act::sequence({act::fadeIn(0.2), act::fadeOut(0.1), act::fn([self] {
                                  if (auto* c = self.get()) c->_isScan = false;
                                })}));
  return true;
}

bool S_takeaway_cabinet::openDoor(int tag) {
  S_takeaway_door* d = door(tag);
  // Acts on a shut, resting door alone; since doorEvent toggles, a card for an open door would
  // otherwise close it.
  if (!d || d->_status != 1 || d->_isDoorMove) return false;
  d->doorEvent();
  return true;
}

bool S_takeaway_cabinet::scanCard(LifeNode* card) {
  Sprite* scanner = _scanner.get();
  if (!scanner) return false;
  Rect box = card->getBoundingBoxWorld();
  Point bottom(box.getMidX(), box.getMinY());
  if (!scanner->getBoundingBoxWorld().containsPoint(bottom) && !scanner->getBoundingBoxWorld().intersectsRect(box))
    return false;
  if (scannering()) openDoor(card->_tag);
  // True means the card met the scanner, whether or not a door opened. staticJudgeNode then
  // refuses the card, so it is not stored as well.
  return true;
}

bool S_takeaway_cabinet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  if (node->_categoryName == "d_takeaway_card" && scanCard(node)) return false;
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  if (!(b.h < 92 && b.w < 125 && p.y > 0 && p.x > 30 && p.x < 300)) return false;
  float slotY;
  int row;
  // The rows are accepted by height: above 220 and below 310 is row 0, above 89 and below 170 is
  // row 1, and 89 or less is row 2. A drop from 170 to 220, or from 310 up, is refused.
  if (p.y > 220 && p.y < 310) {
    slotY = 261;
    row = 0;
  } else if (p.y < 170) {
    if (p.y > 89) {
      slotY = 119;
      row = 1;
    } else {
      slotY = 40;
      row = 2;
    }
  } else {
    return false;
  }
  bool left = p.x < 160;
  // Tags run left to right and top to bottom: a drop at (200, 100) is row 1 on the right, so its
  // door is 1 * 2 + 2 = 4.
  int tag = row * 2 + (left ? 1 : 2);
  if (left)
    Tool.limitNodePos(p, 37 + b.w / 2, 142 - b.w / 2, slotY, slotY);
  else
    Tool.limitNodePos(p, 176 + b.w / 2, 279 - b.w / 2, slotY, slotY);
  S_takeaway_door* d = door(tag);
  if (!d || d->_status != 2) return false;
  Tool.cascadeSetIgnoreDetect(node, true);
  PlaceParams how;
  how.high = 2;
  how.size = 0.8f * node->_size;
  how.z = int(10 * p.y);
  putInto(node, this, p, how);
  return true;
}

void S_takeaway_cabinet::nodeTouchBegan(LifeNode* node) {
  // Reverses the setting made on storing, so a prop taken out is detected again.
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// ---------------- Door ----------------

void S_takeaway_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_takeaway_door";
  if (params.get("imgNamePre").isString()) _imgNamePre = params.get("imgNamePre").asString();
  _isFilpX = params.get("isFilpX").truthy();
  _closePos = _position;
  // Without an "openPos" parameter the door opens in place, since the closed position is the
  // fallback.
  _openPos = snode::paramPoint(params, "openPos", _position);
  _notAlphaHeight = snode::paramNumber(params, "notAlphaHeight", 0);
  // The anchor is the middle of one side edge, the right one for a flipped door, so the scaling in
  // closeDoor keeps that edge still.
  _anchor = _isFilpX ? Point(1, 0.5f) : Point(0, 0.5f);
  _hasAnchor = true;
  _imgName = _imgNamePre + (_status == 2 ? "open.png" : "door.png");
}

void S_takeaway_door::loadOther() {
  _icon = snode::addPicture(this, _imgNamePre + std::to_string(_tag) + ".png", Point(61.18f, 30), 50);
}

void S_takeaway_door::initData() {
  if (_isFilpX) setFlippedX(true);
  if (_status == 2) {
    setPosition(_openPos);
    // Calls openDoor directly because doorEvent would switch the stored status 2 back to 1 and
    // shut the door.
    openDoor();
  } else {
    display(_imgNamePre + "door.png");
  }
  if (S_takeaway_cabinet* c = cabinet()) c->_doorList[_tag] = snode::handleOf(this);
}

void S_takeaway_door::onTouchBegan2(float x, float y, const Touches& t) {
  // A touch closes an open door at once, while a shut one just shakes its icon; opening it takes a
  // card.
  if (_status == 2)
    doorEvent();
  else if (Sprite* icon = _icon.get())
    actionFn.shakeAction(icon);
  tap_.began(this, x, y, t);
}

void S_takeaway_door::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_takeaway_door::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

void S_takeaway_door::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // Toggles between the two states: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
  _status = _status % 2 + 1;
  if (_status == 1)
    closeDoor();
  else
    openDoor();
  LifeTool.saveNodeInfo(this, "status", _status);
}

void S_takeaway_door::openDoor() {
  soundEffect.playEffect("sfx26109032");
  setPosition(_openPos);
  if (Sprite* icon = _icon.get()) icon->setVisible(false);
  display(_imgNamePre + "open.png");
  if (_isFilpX) setFlippedX(true);
  updateNodeData();
  _isDoorMove = false;
}

void S_takeaway_door::closeDoor() {
  soundEffect.playEffect("sfx26109033");
  display(_imgNamePre + "door.png");
  if (_isFilpX) setFlippedX(true);
  setPosition(_closePos);
  updateNodeData();
  if (Sprite* icon = _icon.get()) icon->setVisible(true);
  _isDoorMove = true;
  // The bounce is built on the scale relative to the parent, so it ends at the door's proper size
  // and not at 1.
  float s = relativeScale(getParent(), _size);
  Handle<S_takeaway_door> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 0.95f * s, 0.95f * s), act::scaleTo(0.05, s, s), act::fn([self] {
                             // The block is lifted here, after the 0.15 s bounce, whereas openDoor
                             // lifts it immediately.
                             if (auto* d = self.get()) d->_isDoorMove = false;
                           })}));
}

}  // namespace town::luxurymall
