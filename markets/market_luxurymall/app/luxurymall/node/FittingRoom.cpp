/*
 * Runs a changing booth: a character put inside is dressed behind a curtain and shown again.
 * Placing a role starts a timer that closes the curtain; once shut, the curtain calls the booth's
 * replace, which gathers clothes, puts them on the role and plans the opening. Booth and curtain
 * share one state, 1 for open and 2 for closed, held as _status and _openTag and changed together
 * by openDoor and closeDoor. The booth takes roles and props only while open. _clothesNode holds
 * what to put on, by the slot numbers of clothesStatus, and is rebuilt before each dressing.
 */
#include "app/luxurymall/node/FittingRoom.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

constexpr const char* kDir = "luxurymall/2/static/play_fittingroom/";

struct PanelPose {
  Point closed, open;
};
// The panels are anchored at their outer edges, so narrowing to kOpenWidth gathers them towards
// the sides, while the move shifts them outwards: the right one from x 292 to 328.8, the left one
// from 34 to -1.2.
constexpr PanelPose kRightPanel{{292, 165.8f}, {328.8f, 158.9f}};
constexpr PanelPose kLeftPanel{{34, 172}, {-1.2f, 183.1f}};
constexpr float kOpenWidth = 0.4f;

bool isFather(const LifeNode* n) { return n->_categoryName == "zvFather" || n->_categoryName == "zvMother"; }

ActionPtr sineOut(ActionPtr a) { return act::ease(std::move(a), "sineout"); }

// One panel's run: to `to` while its width goes to `w`, a wobble to `wobble`, back to `w`.
ActionPtr panelRun(Point to, float w, float wobble) {
  // The whole run takes 0.4 + 0.15 + 0.15 = 0.7 seconds for either panel, which is why one panel's
  // end can stand for both.
  return act::sequence({sineOut(act::spawn({act::moveTo(0.4, to), act::scaleTo(0.4, w, 1)})),
                        sineOut(act::scaleTo(0.15, wobble, 1)), sineOut(act::scaleTo(0.15, w, 1))});
}

}  // namespace

// Garment tags already handed out in the current round; being static, it is shared by all booths.
std::vector<int> S_fitting_room::excepts;

// The result is an index into _clothesNode and the case number in replaceCloth, so the three must
// change together. 0 means the item has no slot.
int S_fitting_room::clothesStatus(const std::string& category) {
  if (category == "d_clothes") return 1;
  if (category == "d_hat") return 2;
  if (category == "d_handbag") return 3;
  if (category == "d_handbag2") return 4;
  if (category == "d_glasses") return 5;
  return 0;
}

// ---------------- Booth ----------------

void S_fitting_room::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fitting_room";
  _imgName.clear();
  _contentSize = Size(kWidth, kHeight);
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _canPlaceRole = true;
}

void S_fitting_room::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  std::string d = kDir;
  snode::addPicture(this, d + "after.png", Point(149.4f, 177.9f), -2);
  snode::addPicture(this, d + "light.png", Point(159.9f, 304.5f), -1);
  snode::addPicture(this, d + "1.png", Point(130.0f, 254.3f), 999);
  snode::addPicture(this, d + "2.png", Point(159.0f, 158.9f), 999);
  snode::addPicture(this, d + "3.png", Point(126.3f, 448.5f), 999);
  snode::addPicture(this, d + "4.png", Point(160.7f, 425.8f), 999);
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_fittingRoom", this);
}

// Children restored with the booth get the same 0.85 scale as items dropped in later, and the
// first role found becomes the occupant.
void S_fitting_room::initData() {
  for (auto& c : getChildren()) {
    LifeNode* l = asLife(c.get());
    if (!l || isNodeGone(l) || !(isProp(l) || isRole(l))) continue;
    if (isRole(l) && !_roleNode) _roleNode = handleOf(l);
    l->setScale(relativeScale(this, 0.85f * l->_size));
  }
}

S_curtain* S_fitting_room::curtain() const {
  auto* c = dynamic_cast<S_curtain*>(_curtain.get());
  return c && !isNodeGone(c) ? c : nullptr;
}

// The handle can outlive the stay, so the role counts as inside only while the booth is still its
// parent.
GenericRole* S_fitting_room::roleInside() const {
  auto* r = dynamic_cast<GenericRole*>(_roleNode.get());
  return r && !isNodeGone(r) && r->getParent() == this ? r : nullptr;
}

bool S_fitting_room::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isRole(node)) {
    // Three answers: empty means a placement was handled less than 0.2 seconds ago and the drop is
    // declined; false means the role did not fit and goes to the floor; true means it is inside.
    std::optional<bool> took = placeRoleToRoom(node);
    if (!took) return false;
    if (!*took) node->placeFloor(LifeTool.getFloorPoint(node));
    return true;
  }
  // placeNodeToRoom sends a refused item to the floor itself, so the drop is settled in both
  // cases.
  placeNodeToRoom(node);
  return true;
}

void S_fitting_room::onTouchBegan2(float, float, const Touches&) {
  // The touch overrides the timer; otherwise a pending auto close could act on the curtain just
  // after it was moved by hand.
  cancelAutoClose();
  if (S_curtain* c = curtain()) c->doorEvent();
}

void S_fitting_room::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  Value kids = _myInfo.isTable() ? _myInfo.get("child") : Value();
  if (kids.isTable() && node->_myInfo.isTable()) T.removeOrder(kids, node->_myInfo);
  if (auto* role = dynamic_cast<GenericRole*>(node))
    for (auto& [i, part] : role->_partNode)
      if (RolePart* p = part.get()) p->_ignoreDetect = false;
}

std::optional<bool> S_fitting_room::placeRoleToRoom(LifeNode* node) {
  if (_isPlacingRoleToRoom) return std::nullopt;
  _isPlacingRoleToRoom = true;
  Handle<S_fitting_room> self = handleOf(this);
  plan(
      [self] {
        if (auto* b = self.get()) b->_isPlacingRoleToRoom = false;
      },
      0.2f);
  // How far below the booth's bottom edge a role's own bottom may lie. With the booth's bottom at
  // y 200, most roles must be above 150, while a father or mother is accepted above 90.
  float margin = isFather(node) ? 110 : 50;
  if (_status != 1 || node->getBoundingBoxWorld().getMinY() <= getBoundingBoxWorld().getMinY() - margin) return false;
  // The present occupant is moved out before the newcomer goes in, so the search among the
  // children cannot pick the newcomer.
  updateRoleNode();
  PlaceParams how;
  how.size = 0.85f * node->_size;
  how.z = 100;
  putInto(node, this, Point(kWidth / 2 - 5, 50), how);
  _roleNode = handleOf(node);
  autoClose();
  return true;
}

void S_fitting_room::updateRoleNode() {
  LifeNode* out = nullptr;
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isRole(l) && !isNodeGone(l)) {
      out = l;
      break;
    }
  if (!out) return;
  Random& r = rng();
  // Half the time the shift is drawn from -20 to 20 and half from -10 to 10, so small shifts come
  // up more often.
  int dx = r.random(1, 2) == 1 ? r.random(-20, 20) : r.random(-10, 10);
  Point p = LifeTool.getFloorPoint(out);
  // The handle is read again after placeFloor, so the follow-up is skipped if the role is gone by
  // then.
  Handle<LifeNode> h = handleOf(out);
  out->placeFloor(Point(p.x + float(dx), p.y - 30 * bgScale()));
  if (LifeNode* l = h.get()) roleTouchBegan(l);
}

std::optional<bool> S_fitting_room::placeNodeToRoom(LifeNode* node) {
  DropBox b = dropBox(node, this, false);
  if (_status == 1 && b.p.x > 0 && b.p.x < kWidth) {
    // Keeps the item's full width between x 60 and 280: an item 40 wide lands between 80 and 260,
    // so a drop at x 10 moves to 80. Its z of 50 puts it behind a role, which stands at 100.
    clampPoint(b.p, 60 + b.w / 2, 280 - b.w / 2, 30.0f, 60.0f);
    PlaceParams how;
    how.size = 0.85f * node->_size;
    how.z = 50;
    putInto(node, this, b.p, how);
    setClothesNode(node);
    return true;
  }
  node->placeFloor(LifeTool.getFloorPoint(node));
  return std::nullopt;
}

void S_fitting_room::setClothesNode(LifeNode* node) {
  if (!node) return;
  if (int slot = clothesStatus(node->_categoryName)) _clothesNode[size_t(slot)] = handleOf(node);
}

void S_fitting_room::cancelAutoClose() {
  stopActionByTag(kAutoTag);
  _autoAct = false;
}

void S_fitting_room::autoClose() {
  // Clears any running timer first, so placing another role starts the wait afresh.
  cancelAutoClose();
  _autoAct = true;
  Handle<S_fitting_room> self = handleOf(this);
  runAction(act::sequence({act::delay(kAutoCloseSeconds), act::fn([self] {
                             S_fitting_room* b = self.get();
                             if (!b) return;
                             b->_autoAct = false;
                             S_curtain* c = b->curtain();
                             // All this is checked when the timer fires, not when it is set:
                             // meanwhile the role may have left, or the curtain may be shut or
                             // moving.
                             if (c && b->_status == 1 && b->roleInside() && !c->_isDoorMove) c->closeDoor();
                           })}),
            kAutoTag);
}

// Dresses the occupant once the curtain is shut. Special roles, fathers and mothers are left as
// they are, and since the opening is planned further down, the curtain then stays shut until
// touched.
std::optional<bool> S_fitting_room::replace() {
  GenericRole* role = roleInside();
  if (!role) return std::nullopt;
  if (role->_isSpecialRole || isFather(role)) return false;
  // The count must be taken first, as that call empties the slots; a random garment is made when
  // nothing at all was found.
  if (updateLastClothesNode() == 0) _clothesNode[1] = handleOf<LifeNode>(getRandomCloth());
  replaceCloth();
  role->roleInitHair();
  Handle<S_fitting_room> self = handleOf(this);
  plan(
      [self] {
        S_fitting_room* b = self.get();
        if (!b) return;
        snode::addParticle(b, "shiyijiandakai", Point(kWidth / 2, kHeight / 2 - 10), 340);
        if (S_curtain* c = b->curtain(); c && !c->_isDoorMove) c->openDoor();
      },
      0.2f);
  return std::nullopt;
}

// Fills the slots from three sources in turn: garments on hangers, loose props, then items the
// role carries in the wrong place. A later find replaces an earlier one in the same slot, so loose
// clothes win over hanging ones. The result counts finds, not filled slots.
int S_fitting_room::updateLastClothesNode() {
  for (auto& s : _clothesNode) s.reset();
  int count = 0;
  auto top = [](LifeNode* n) { return handleOf(LifeTool.getTopNode(n)); };
  std::vector<LifeNode*> kids;
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); l && !isNodeGone(l)) kids.push_back(l);
  for (LifeNode* hanger : kids) {
    if (hanger->_categoryName != "s_hanger") continue;
    for (auto& c : hanger->getChildren())
      if (LifeNode* l = asLife(c.get()); isProp(l) && !isNodeGone(l) && l->_categoryName == "d_clothes") {
        ++count;
        _clothesNode[1] = top(l);
      }
  }
  for (LifeNode* item : kids) {
    if (!isProp(item)) continue;
    // Counted before the slot is known, so a loose prop that cannot be worn still prevents a
    // random garment.
    ++count;
    if (int slot = clothesStatus(item->_categoryName)) _clothesNode[size_t(slot)] = top(item);
  }
  GenericRole* role = roleInside();
  if (!role) return count;
  for (int i = 1; i <= 3; ++i) {
    RolePart* part = role->part(i);
    if (!part) continue;
    LifeNode* item = LifeTool.getTopNode(part);
    if (!item || item == part || isNodeGone(item)) continue;
    int slot = clothesStatus(item->_categoryName);
    if (!slot) continue;
    // Part 1 may keep a hat or glasses, and parts 2 and 3 may keep a d_handbag. A hat held by part
    // 2 has slot 2, not 3, so it is picked up here and later moved to the head.
    bool wrongWay = i == 1 ? slot != 2 && slot != 5 : slot != 3;
    if (!wrongWay || !item->getParent() || item->getParent() == role) continue;
    ++count;
    _clothesNode[size_t(slot)] = handleOf(item);
  }
  return count;
}

void S_fitting_room::replaceCloth() {
  GenericRole* role = roleInside();
  if (!role) return;
  for (int slot = 1; slot <= 5; ++slot) {
    auto* item = dynamic_cast<GenericProp*>(_clothesNode[size_t(slot)].get());
    if (!item || isNodeGone(item)) continue;
    // The saved record is removed while the item is still with its old holder, before the cases
    // below move it.
    LifeTool.removeData(item);
    switch (slot) {
      case 1:
        // The hanger is told that the garment leaves before replaceCloth moves it, while it can
        // still be found as the parent.
        if (auto* hanger = dynamic_cast<S_baseHanger*>(item->getParent())) hanger->nodeTouchBegan(item);
        item->replaceCloth(role, Point(50, 100));
        break;
      case 2:
      case 5:
        item->head(role->getHead(), true);
        break;
      case 3: {
        RolePart* hand = nullptr;
        // Takes the first of parts 2 and 3 that carries nothing else; when both are occupied, one
        // of the two is picked at random.
        for (int i = 2; i <= 3 && !hand; ++i)
          if (RolePart* h = role->part(i); h && !h->carried(item)) hand = h;
        if (!hand) hand = role->part(rng().random(2, 3));
        item->PartNode(hand);
        break;
      }
      case 4:
        item->RoleNode(role);
        break;
    }
  }
}

GenericProp* S_fitting_room::getRandomCloth() {
  if (_clothes.size() > kMaxClothes) updateRandomClothes();
  int tag = rng().randomExcept(257, 262, excepts);
  excepts.push_back(tag);
  // There are six tags, 257 to 262. After the sixth draw the list is emptied, or the next call
  // would have no tag left; until then no tag repeats.
  if (excepts.size() >= 6) excepts.clear();
  Value entry = Value::object(
      {{"node", "D_clothes"},
       {"params", Value::object({{"tag", tag}, {"position", Value(Point(183.5f, 104.4f))}, {"isNew", true}})}});
  auto* cloth = dynamic_cast<GenericProp*>(LifeTool.loadUI(entry, this));
  if (!cloth) return nullptr;
  LifeTool.saveData(cloth);
  cloth->_myInfo["params"]["isNew"] = true;
  _clothes.push_back(handleOf(cloth));
  return cloth;
}

// Retires one garment, the oldest that no role is wearing. If all are worn nothing is removed, so
// the list can grow past kMaxClothes. An entry whose garment is already gone counts as unworn and
// is simply dropped.
void S_fitting_room::updateRandomClothes() {
  auto worn = [](GenericProp* c) { return c && !isNodeGone(c) && dynamic_cast<GenericRole*>(c->getParent()); };
  auto it = std::find_if(_clothes.begin(), _clothes.end(), [&](const Handle<GenericProp>& h) { return !worn(h.get()); });
  if (it == _clothes.end()) return;
  GenericProp* cloth = it->get();
  _clothes.erase(it);
  if (!cloth || isNodeGone(cloth)) return;
  Node* parent = cloth->getParent();
  if (!parent) {
    cloth->removeFromPlay();
    return;
  }
  LifeNode* stacked = nullptr;
  for (auto& c : cloth->getChildren())
    if (LifeNode* l = asLife(c.get()); l && !isNodeGone(l) && l->_categoryName == "d_clothes") stacked = l;
  // A garment hanging on this one would go with its parent, so it is first moved to the same
  // holder, at the same position and z, or to the floor if the holder cannot be used.
  if (stacked && !stacked->_ignoreDetect) {
    LifeNode* holder = asLife(parent);
    if (holder && !holder->_myType.empty()) {
      PlaceParams how;
      how.pos = cloth->getPosition();
      how.z = cloth->getLocalZOrder();
      stacked->placeNode(holder, how);
    } else {
      stacked->placeFloor();
    }
  }
  if (auto* hanger = dynamic_cast<S_baseHanger*>(parent)) {
    SwingParams sp;
    sp.amplitude = 0.5f;
    actionFn.swingAction2(hanger, sp);
    // The hanger is made detectable again now that its garment is leaving.
    hanger->_ignoreDetect = false;
  }
  LifeTool.removeData(cloth);
  cloth->removeFromPlay();
}

void S_fitting_room::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Curtain ----------------

void S_curtain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_curtain";
  _imgName.clear();
  _contentSize = Size(S_fitting_room::kWidth, S_fitting_room::kHeight);
  _openTag = paramInt(params, "openTag", 1) == 2 ? 2 : 1;
}

void S_curtain::loadOther() {
  setContentSize(Size(S_fitting_room::kWidth, S_fitting_room::kHeight));
  std::string d = kDir;
  _curtain1 = handleOf<Sprite>(snode::addPicture(this, d + "curtain1.png", kRightPanel.closed, 900, Point(1, 0.5f)).get());
  _curtain2 = handleOf<Sprite>(snode::addPicture(this, d + "curtain2.png", kLeftPanel.closed, 900, Point(0, 0.5f)).get());
  // The booth reaches its curtain through this handle, so the curtain has to be a direct child of
  // the booth.
  if (auto* booth = dynamic_cast<S_fitting_room*>(getParent())) booth->_curtain = handleOf<LifeNode>(this);
}

S_fitting_room* S_curtain::room() const {
  auto* b = dynamic_cast<S_fitting_room*>(getParent());
  return b && !isNodeGone(b) ? b : nullptr;
}

// The panels are created in the closed pose, so only the open one needs setting. The booth's
// status is overwritten from _openTag here, so the curtain's saved state decides.
void S_curtain::initData() {
  bool open = _openTag == 1;
  if (open) {
    if (Sprite* p = _curtain1.get()) p->p(kRightPanel.open.x, kRightPanel.open.y)->setScale(kOpenWidth, 1);
    if (Sprite* p = _curtain2.get()) p->p(kLeftPanel.open.x, kLeftPanel.open.y)->setScale(kOpenWidth, 1);
  }
  // An open curtain lets touches and drops through to the booth, whose own touch handler then
  // closes it; a shut one takes them itself.
  _ignoreTouch = _ignoreDetect = open;
  if (S_fitting_room* b = room()) b->_status = open ? 1 : 2;
}

void S_curtain::onTouchBegan2(float, float, const Touches&) {
  if (S_fitting_room* b = room()) b->cancelAutoClose();
  doorEvent();
}

void S_curtain::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // openDoor and closeDoor set the tag again because the timer and replace call them directly,
  // without passing through here.
  _openTag = _openTag == 1 ? 2 : 1;
  if (_openTag == 1) openDoor();
  else closeDoor();
}

void S_curtain::openDoor() {
  soundEffect.playEffect("sfx26111023");
  _openTag = 1;
  // The status changes as the run starts, so the booth accepts drops while the panels are still
  // moving.
  if (S_fitting_room* b = room()) b->_status = 1;
  _isDoorMove = true;
  Handle<S_curtain> self = handleOf(this);
  if (Sprite* p = _curtain2.get()) p->runAction(panelRun(kLeftPanel.open, kOpenWidth, 0.45f));
  if (Sprite* p = _curtain1.get()) {
    p->runAction(act::sequence({panelRun(kRightPanel.open, kOpenWidth, 0.45f), act::fn([self] {
                                  S_curtain* c = self.get();
                                  if (!c) return;
                                  c->_isDoorMove = false;
                                  c->_ignoreTouch = c->_ignoreDetect = true;
                                })}));
  }
}

void S_curtain::closeDoor() {
  _isDoorMove = true;
  soundEffect.playEffect("sfx26111024");
  _openTag = 2;
  if (S_fitting_room* b = room()) b->_status = 2;
  _ignoreTouch = _ignoreDetect = false;
  Handle<S_curtain> self = handleOf(this);
  if (Sprite* p = _curtain2.get()) p->runAction(panelRun(kLeftPanel.closed, 1, 1.05f));
  if (Sprite* p = _curtain1.get()) {
    p->runAction(act::sequence({panelRun(kRightPanel.closed, 1, 1.05f), act::fn([self] {
                                  S_curtain* c = self.get();
                                  if (!c) return;
                                  // replace runs while _isDoorMove is still set, but its opening
                                  // is planned 0.2 seconds later, by which time the flag has been
                                  // cleared below. An opening tried at once would be refused by
                                  // that check.
                                  if (S_fitting_room* b = c->room()) {
                                    if (!b->roleInside()) b->_roleNode.reset();
                                    else b->replace();
                                  }
                                  c->_isDoorMove = false;
                                })}));
  }
}

// Reached while the curtain is shut: whatever is dropped on it goes to the floor and not into the
// booth.
bool S_curtain::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_curtain::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "openTag", _openTag);
}

// ---------------- Hanger ----------------

void S_play_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  // updateLastClothesNode finds hangers by this exact string.
  _categoryName = "s_hanger";
  _imgName.clear();
  _contentSize = Size(46, 30);
}

bool S_play_hanger::staticJudgeNode(LifeNode* node) {
  if (canPlaceClothes(node)) {
    placeNodeToHanger(node);
    return true;
  }
  // What the hanger cannot take is offered to the booth behind it, so a role dropped over the
  // hanger can still enter.
  auto* booth = dynamic_cast<S_fitting_room*>(getParent());
  return booth && !isNodeGone(booth) && booth->staticJudgeNode(node);
}

// #T makes the class name part of the registered string, so renaming a class also changes the name
// it is looked up by.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_fitting_room);
MALL_CLASS(S_curtain);
MALL_CLASS(S_play_hanger);
#undef MALL_CLASS

}  // namespace town::luxurymall
