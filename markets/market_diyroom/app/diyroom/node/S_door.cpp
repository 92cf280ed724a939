/*
 * Runs a doorway made of three nodes: a frame, a leaf that swings and the view behind it. The
 * frame holds the open flag and the moving flag; the leaf reads the first to choose its picture
 * and place, and clears the second when its timed sequence ends. Touches and drops that reach the
 * frame are passed to the leaf or the view, and the view lists the props and characters standing
 * outside. The nodes hold each other by handle, so a callback that runs late can find its node
 * gone and stop.
 */
#include "app/diyroom/node/S_door.h"
#include "host/entry_move.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::diyroom {

namespace {

bool alive(Node* n) { return n && !isNodeGone(n); }

bool isPropOrRole(const LifeNode* n) { return n && (n->_myType == "DynamicNode" || n->_myType == "RoleNode"); }

}  // namespace

void fallBefore(LifeNode* node, float disy) {
  if (!alive(node)) return;
  // The size is restored before the floor point is read, so the point belongs to the node as it
  // will stand. A negative disy lowers it: the view passes -20.
  snode::scaleOnStrip(node, 1);
  Point p = LifeTool.getFloorPoint(node);
  p.y += disy;
  node->placeFloor(p);
}

// ---------------- Door frame ----------------

std::string S_door::leafModule() {
  std::string folder = "app/diyroom";
  // Without a current package, or with one that names no folder, the default folder stands.
  // Slashes then become dots, so app/diyroom gives app.diyroom.node.S_door_sigle.
  if (Package* p = PackageRegistry::instance().current(); p && !p->classFolder.empty()) folder = p->classFolder;
  std::replace(folder.begin(), folder.end(), '/', '.');
  return folder + ".node.S_door_sigle";
}

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door";
  _isOpen = params.get("isOpen").truthy();
  _imgName.clear();
}

void S_door::loadOther() {
  setContentSize(Size(210, 315));
  if (BaseMainLayer* ml = LifeTool.layer()) ml->publish("_door", this);
  std::string module = leafModule();
  std::shared_ptr<S_door_sigle> leaf;
  // The import may yield nothing, or an object that is not a leaf, in which case the cast gives
  // null. Both end in the built-in leaf, and module is rewritten so that the class info names the
  // class really made.
  const ClassInfo* info = PackageRegistry::instance().importModule(module);
  if (info && info->make) leaf = std::dynamic_pointer_cast<S_door_sigle>(info->make());
  if (!leaf) {
    release_print("[DIYROOM] no door leaf at", module, "- the room's own leaf is used");
    leaf = std::make_shared<S_door_sigle>();
    module = "app.diyroom.node.S_door_sigle";
  }
  leaf->setClassInfo("S_door_sigle", module);
  // The door handle has to be in place before the leaf renders: its loadOther registers with the
  // door and changeDoor reads the door's open flag. Without the handle a door saved as open would
  // be drawn closed.
  leaf->_door = snode::handleOf(this);
  leaf->ctor(Value::object({{"tag", Value(1)}, {"position", Value(kLeafPos)}}));
  leaf->_z = -26;
  addChild(leaf, -26);
  leaf->onRender();
  _doors.push_back(Handle<S_door_sigle>(leaf));
  snode::addPicture(this, "diyroom/doorout/top.png", {105.9f, 164.1f}, -27);
  loadClip();
}

void S_door::loadClip() {
  auto clip = U.loadClippingRegion(Rect(0, 0, 210, 320));
  // Depth -45 puts the clip region behind the frame picture at -27 and the leaf at -26, so both
  // cover the view.
  addChild(clip, -45);
  clip->unbindTouch();
  _clip = Handle<ClipRectNode>(clip);
}

void S_door::addToClip(Node* node) {
  // The parent test makes a repeated call harmless, and the node keeps its own z order in the
  // clip.
  if (ClipRectNode* c = _clip.get(); c && node && node->getParent() != c) node->changeParent(c, node->getLocalZOrder());
}

S_door_sigle* S_door::leaf() const {
  // Handles of removed leaves stay in the list and are skipped here, so the first live leaf is the
  // one returned.
  for (auto& h : _doors)
    if (S_door_sigle* l = h.get(); alive(l)) return l;
  return nullptr;
}

S_door_out* S_door::view() const {
  S_door_out* v = _door.get();
  return alive(v) ? v : nullptr;
}

void S_door::openDoor() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  _isOpen = true;
  // The callback holds a handle instead of this, because the door may be removed before the leaf's
  // sequence ends.
  Handle<S_door> self = snode::handleOf(this);
  // With no live leaf there is no sequence to clear the moving flag, so it is cleared at once;
  // left set, it would block every later open and close.
  if (S_door_sigle* l = leaf())
    l->openDoor([self] {
      if (S_door* d = self.get()) d->_isDoorMove = false;
    });
  else
    _isDoorMove = false;
}

void S_door::closeDoor() {
  if (_isDoorMove) return;
  _isOpen = false;
  _isDoorMove = true;
  Handle<S_door> self = snode::handleOf(this);
  bool any = false;
  // Every live leaf is closed, whereas openDoor moves just the first one. The any flag tells
  // whether some leaf will clear the moving flag later.
  for (auto& h : _doors)
    if (S_door_sigle* l = h.get(); alive(l)) {
      any = true;
      l->closeDoor([self] {
        if (S_door* d = self.get()) d->_isDoorMove = false;
      });
    }
  if (!any) _isDoorMove = false;
}

bool S_door::staticJudgeNode(LifeNode* node) {
  S_door_out* v = view();
  return v ? v->staticJudgeNode(node) : false;
}

void S_door::placeFloorFor(LifeNode* node, float, bool) { fallBefore(node, 0); }

bool S_door::canBeTouch(const Point& world) {
  // The view's children are tested only while the door is open, so a closed door takes the touch
  // itself. Hidden children and those that ignore touches do not make the door give way.
  if (S_door_out* v = view(); v && _isOpen)
    for (auto& ch : v->getChildren())
      if (LifeNode* c = asLife(ch.get()); alive(c) && !c->_ignoreTouch && isPropOrRole(c) && c->isVisibleCascade() &&
                                          c->getBoundingBoxWorld().containsPoint(world))
        return false;
  return true;
}

void S_door::onTouchBegan2(float x, float y, const Touches& t) {
  if (S_door_sigle* l = leaf(); l && l->getBoundingBoxWorld().containsPoint(Point(x, y))) {
    l->onTouchBegan2(x, y, t);
    return;
  }
  if (S_door_out* v = view()) v->onTouchBegan2(x, y, t);
}

void S_door::onTouchMoved2(float x, float y, const Touches& t) {
  if (S_door_out* v = view()) v->onTouchMoved2(x, y, t);
}

void S_door::onTouchEnded2(float x, float y, const Touches& t) {
  if (S_door_out* v = view()) v->onTouchEnded2(x, y, t);
}

void S_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Stored under the key that ctor reads, so the door comes back in the state it was left in.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
}

void S_door::nextStep(LifeNode* role) {
  if (!role || role->_myType != "RoleNode" || !role->_myInfo.isTable()) return;
  // The old parent is dropped from the entry, since the new position is a place in the street.
  // With a = 20 and b = 15 the character arrives at (2368, 150).
  role->_myInfo.erase("parentId");
  int a = N.random(-50, 50), b = N.random(10, 30);
  role->_myInfo["params"]["position"] = Value(Point(float(2348 + a), float(165 - b)));
  sendEntry(role, 103, 1);
}

// ---------------- Door leaf ----------------

void S_door_sigle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door_sigle";
  // The picture getters are virtual and this ctor is an ordinary method, so a derived leaf already
  // supplies its own picture here.
  _imgName = closedPicture();
  _size = 1;
  _anchor = params.has("anchor") ? params.get("anchor").asPoint() : Point(0, 0.5f);
  _hasAnchor = true;
}

void S_door_sigle::loadOther() {
  auto h = snode::addPicture(this, handlePicture(), {183.4f, 129.6f}, 5, {0.85f, 0.5f});
  _handle = Handle<Sprite>(h);
  if (S_door* d = door()) d->_openDoor = snode::handleOf(this);
}

void S_door_sigle::initData() {
  changeDoor();
  updateNodeData();
}

// Applies the door's current flag with no animation, so callers must set _isOpen first. A leaf
// without a door counts as closed. Anchor and position are set outright in both branches, so the
// result does not build up over repeated calls.
void S_door_sigle::changeDoor() {
  S_door* d = door();
  bool open = d && d->_isOpen;
  if (open) {
    display(openPicture());
    if (Sprite* h = _handle.get()) h->setVisible(false);
    setAnchorPoint({0, 0.5f});
    setScale(_size);
    setPosition(-50, 120);
    Tool.changeAnchorP(this, {1, 0.5f});
    // An open leaf drops out of drop detection and leaves the doorway to the view; a closed one
    // takes drops again and lets them fall.
    _ignoreDetect = true;
  } else {
    Tool.changeAnchorP(this, {0, 0.5f});
    display(closedPicture());
    if (Sprite* h = _handle.get()) h->setVisible(true);
    setAnchorPoint({0, 0.5f});
    setPosition(S_door::kLeafPos);
    _ignoreDetect = false;
  }
}

void S_door_sigle::handleAct() {
  if (Sprite* h = _handle.get())
    h->runAction(act::sequence({act::rotateTo(0.2, -40), act::rotateTo(0.1, 0)}));
}

void S_door_sigle::openDoor(std::function<void()> callBack) {
  soundEffect.playEffect("sfx26116001");
  S_door* d = door();
  if (d) {
    d->_isDoorMove = true;
    // The flag is set before the delay because changeDoor reads it when the delay is over.
    d->_isOpen = true;
  }
  handleAct();
  Handle<S_door_sigle> self = snode::handleOf(this);
  // The 0.2 s wait matches the handle's first turn, so the picture changes when the handle is
  // turned furthest.
  runAction(act::sequence({act::delay(0.2), act::fn([self, callBack] {
                             S_door_sigle* l = self.get();
                             if (!l) return;
                             l->changeDoor();
                             if (S_door* dd = l->door()) dd->_isDoorMove = false;
                             if (callBack) callBack();
                             l->updateNodeData();
                           })}));
}

void S_door_sigle::closeDoor(std::function<void()> callBack) {
  soundEffect.playEffect("sfx26116002");
  S_door* d = door();
  if (d) {
    d->_isDoorMove = true;
    d->_isOpen = false;
  }
  Handle<S_door_sigle> self = snode::handleOf(this);
  float s = _size;
  // The closed picture appears after 0.06 s, then the leaf shrinks to 0.97 of its size and
  // returns. The moving flag is cleared after 0.21 s in all, and taps before that do nothing.
  runAction(act::sequence({act::delay(0.06), act::fn([self] {
                             if (S_door_sigle* l = self.get()) {
                               l->changeDoor();
                               l->updateNodeData();
                             }
                           }),
                           act::scaleTo(0.1, 0.97f * s, 0.97f * s), act::scaleTo(0.05, s, s),
                           act::fn([self, callBack] {
                             S_door_sigle* l = self.get();
                             if (!l) return;
                             if (S_door* dd = l->door()) dd->_isDoorMove = false;
                             if (callBack) callBack();
                           })}));
}

void S_door_sigle::doorEvent() {
  S_door* d = door();
  // The moving flag is tested here because the leaf's own openDoor and closeDoor start without
  // looking at it.
  if (!d || d->_isDoorMove) return;
  if (d->_isOpen)
    closeDoor();
  else
    openDoor();
}

void S_door_sigle::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

bool S_door_sigle::staticJudgeNode(LifeNode* node) {
  if (!alive(node)) return false;
  node->placeFloor();
  return true;
}

// ---------------- Outside view ----------------

void S_door_out::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door_out";
  _insideSize = params.has("insideSize") ? float(params.get("insideSize").asNumber()) : 0.75f;
  _canPlaceRole = true;
  _imgName.clear();
}

void S_door_out::loadOther() {
  setContentSize(Size(kWidth, 315));
  snode::addPicture(this, globals.IS_MARKET_NIGHT() ? "diyroom/doorout/out_night.png" : "diyroom/doorout/out.png",
                    {102.5f, 157.5f}, -28);
}

void S_door_out::initData() {
  // The parent must be read before addToClip, which puts the clip region between the view and the
  // door. From then on the door is reached through _parent.
  auto* d = dynamic_cast<S_door*>(getParent());
  if (d) {
    _parent = snode::handleOf(d);
    d->_door = snode::handleOf(this);
    d->addToClip(this);
  }
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || l->_myType.empty() || l->_myType == "StaticNode") continue;
    // Nodes restored with the room are shrunk again from their own size: a _size of 0.8 at 0.75
    // asks for 0.6.
    l->setScale(relativeScale(this, _insideSize * l->_size));
    if (isPropOrRole(l)) {
      // Forgetting first keeps a node from being listed twice.
      forget(l);
      _insideTb.push_back(snode::handleOf(l));
    }
  }
}

void S_door_out::forget(LifeNode* node) {
  // Empty handles are swept out along with the node, so the list does not collect dead entries.
  _insideTb.erase(std::remove_if(_insideTb.begin(), _insideTb.end(),
                                 [node](const Handle<LifeNode>& h) { return !h || h.get() == node; }),
                  _insideTb.end());
}

bool S_door_out::staticJudgeNode(LifeNode* node) {
  S_door* d = _parent.get();
  // Until initData has linked the view, the door is looked up by its published name. A closed door
  // refuses the drop.
  if (!d) d = dynamic_cast<S_door*>(LifeTool.layer() ? LifeTool.layer()->publishedNode<S_door>("_door") : nullptr);
  if (!alive(node) || !d || !d->_isOpen) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  // The drop is judged by the foot, the middle of the box's lower edge, in the view's own
  // coordinates.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  bool taken = false;
  if (p.x > 10 && p.x < kWidth - 10 && p.y > -70) {
    if (node->_myType == "RoleNode") {
      // The foot is held inside the view by half the node's width: a width of 80 allows x from 45
      // to 180.
      Tool.limitNodePos(p, 5 + w / 2, 220 - w / 2, 60.f, 100.f);
      // For a character wider than 225.5 those limits cross (240 gives 125 and 100), so it is
      // centred at 102.5.
      if (w > 1.1f * kWidth) p.x = kWidth / 2;
      // Hands are emptied before placeInside, while what they carry still has its full size for
      // the measuring.
      judgeHandHeight(node);
      if (auto* r = dynamic_cast<GenericRole*>(node))
        r->setIgnoreDetect(true);
      else
        node->_ignoreDetect = true;
      taken = true;
    } else if (node->_myType == "DynamicNode" && h < 240 && w < 300) {
      Tool.limitNodePos(p, 5 + w / 2, 220 - w / 2, 60.f, 100.f);
      taken = true;
    }
  }
  if (!taken) {
    // A drop that misses the doorway or is too big still counts as handled: it lands in front of
    // the door.
    placeFloorFor(node, -20);
    return true;
  }
  snode::InsidePlace how;
  how.factor = _insideSize;
  snode::placeInside(node, this, p, how);
  forget(node);
  _insideTb.push_back(snode::handleOf(node));
  return true;
}

void S_door_out::judgeHandHeight(LifeNode* role) {
  auto* r = dynamic_cast<GenericRole*>(role);
  if (!r) return;
  for (int i : {2, 3}) {
    auto it = r->_partNode.find(i);
    if (it == r->_partNode.end()) continue;
    RolePart* hand = it->second.get();
    if (!alive(hand)) continue;
    bool tooBig = false;
    for (auto& c : hand->getChildren()) {
      auto* item = asLife(c.get());
      if (!item || item->_myType.empty()) continue;
      Rect b = item->getCascadeBoundingBoxWorld();
      if (b.size.height > 150 || b.size.width >= 100) tooBig = true;
    }
    // The hand is emptied after the loop, so its child list is not changed while being walked. One
    // oversized item is enough.
    if (tooBig) hand->placeNodeToFloor();
  }
}

void S_door_out::placeFloorFor(LifeNode* node, float disy, bool) { fallBefore(node, disy); }

// More than a lookup: the node found is taken off the list, as it is about to be picked up. Where
// boxes overlap, the one listed earliest wins.
LifeNode* S_door_out::getTouchNode(float x, float y) {
  for (auto it = _insideTb.begin(); it != _insideTb.end(); ++it) {
    LifeNode* c = it->get();
    if (!alive(c) || c->_ignoreTouch || !isPropOrRole(c)) continue;
    if (!c->getBoundingBoxWorld().containsPoint(Point(x, y))) continue;
    _insideTb.erase(it);
    return c;
  }
  return nullptr;
}

void S_door_out::onTouchBegan2(float x, float y, const Touches& t) {
  LifeNode* c = getTouchNode(x, y);
  // Remembered so that moves and the release go to the same node even when the finger has left its
  // box.
  _touchNode = c ? snode::handleOf(c) : Handle<LifeNode>();
  if (c) c->onTouchBegan2(x, y, t);
}

void S_door_out::onTouchMoved2(float x, float y, const Touches& t) {
  if (LifeNode* c = _touchNode.get(); alive(c)) c->onTouchMoved2(x, y, t);
}

void S_door_out::onTouchEnded2(float x, float y, const Touches& t) {
  if (LifeNode* c = _touchNode.get(); alive(c)) c->onTouchEnded2(x, y, t);
  _touchNode.reset();
}

void S_door_out::nodeTouchBegan(LifeNode* node) { forget(node); }

// Undoes what staticJudgeNode did to a character outside, so that it can be detected again once
// picked up.
void S_door_out::roleTouchBegan(LifeNode* node) {
  forget(node);
  if (auto* r = dynamic_cast<GenericRole*>(node))
    r->setIgnoreDetect(false);
  else if (node)
    node->_ignoreDetect = false;
}

}  // namespace town::diyroom
