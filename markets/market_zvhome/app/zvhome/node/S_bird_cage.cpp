/*
 * Runs a swaying cage that takes a bird or small props through a hinged door. The door enters
 * itself in the cage on load, and the cage reads its status before accepting a drop. In return the
 * door locks or frees the items inside through controlNodesTouch whenever it changes. A tap saves
 * the new status first, then plays the swing, with changeDoorStatus swapping picture, anchor and
 * position halfway through.
 */
#include "app/zvhome/node/S_bird_cage.h"

#include <cmath>

#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::zvhome {

// ---------------- Cage ----------------

void S_bird_cage::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = kFront;
}

void S_bird_cage::loadOther() {
  // At z -999 the back lies behind the items, which get small negative values from their height.
  wet::picture(this, kBack, Point(getContentSize().width / 2, 0), -999, Point(0.5f, 0));
  cageShake();
}

void S_bird_cage::cageShake() {
  auto turn = [](double t, float deg, const char* ease) {
    return act::ease(act::rotateTo(t, deg), ease);
  };
  // One round takes 3.2 seconds and ends upright at 0 degrees, where the next begins, so the
  // repeat shows no jump.
  runAction(act::repeatForever(act::sequence({turn(0.8, -1, "sineOut"), turn(0.8, 0, "sineIn"),
                                              turn(0.8, 1, "sineOut"), turn(0.8, 0, "sineIn")})));
}

void S_bird_cage::initData() {
  for (LifeNode* c : wet::lifeChildren(this))
    if (!c->_categoryName.empty()) c->setLocalZOrder(int(std::floor(-c->getPositionY())));
}

bool S_bird_cage::doorOpen() const {
  S_cage_door* d = _door.get();
  // A cage without a door counts as open, and so does any status other than 2.
  return !d || d->_status != 2;
}

bool S_bird_cage::staticJudgeNode(LifeNode* node) {
  if (!node || !doorOpen()) return false;
  // The bird goes to its perch wherever it is let go, with no test of size or position.
  if (node->_categoryName == "d_tree_bird") {
    PlaceParams pp;
    pp.pos = Point(kPerchX, kPerchY);
    pp.z = -24;
    node->placeNode(this, pp);
    return true;
  }
  wet::Drop d = wet::dropOf(node, this, false, true);
  if (node->_myType == "DynamicNode" && d.w < 150 && d.h < 200 && d.p.y > 0) {
    Point p = d.p;
    // Both height limits are 30, so props stand on one line. A prop 60 wide is kept between x 30
    // and 110, which leaves its edges inside 0 to 140.
    Tool.limitNodePos(p, d.w / 2, 140 - d.w / 2, 30, 30);
    PlaceParams pp;
    pp.pos = p + wet::anchorShift(node);
    // Taken from p before the anchor shift, so the depth follows the standing line and not the
    // prop's anchor.
    pp.z = -int(std::lround(p.y));
    node->placeNode(this, pp);
    return true;
  }
  return false;
}

void S_bird_cage::controlNodesTouch(bool flag) {
  for (LifeNode* c : wet::lifeChildren(this))
    if (c->_myType == "DynamicNode") {
      c->_ignoreTouch = flag;
      // Nothing is stacked onto what lies behind a closed door either.
      c->_ignoreDetect = flag;
    }
}

// ---------------- Door ----------------

void S_cage_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _prePath = params.get("prePath").asString(_prePath);
  // Any direction other than "right" becomes "left". This has to come before closedAnchor, which
  // reads it.
  _dir = params.get("dir").asString("left") == "right" ? "right" : "left";
  _size = 1;
  _anchor = closedAnchor();
  _hasAnchor = true;
  _ignoreDetect = true;
  _saveStatus = false;
}

std::string S_cage_door::picturePath(bool open) const {
  // Folders with and without a closing slash give the same path: "a/b/" and "a/b" both lead to
  // a/b/1.png.
  std::string base = _prePath;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + (open ? "/2.png" : "/1.png");
}

void S_cage_door::loadDisplay() {
  display(picturePath(false));
  setFlippedX(_dir == "right");
}

void S_cage_door::loadOther() {
  if (auto* c = cage()) c->_door = snode::handleOf(this);
}

S_bird_cage* S_cage_door::cage() const { return dynamic_cast<S_bird_cage*>(getParent()); }

void S_cage_door::initData() {
  setLocalZOrder(1000);
  // Sets look and item locks for the loaded status at once, without a swing.
  changeDoorStatus(_status == 1);
  updateNodeData();
}

void S_cage_door::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_cage_door::doorEvent() {
  if (_isDoorMove) return;
  _status = _status == 1 ? 2 : 1;
  // Saved before the swing, so leaving in the middle of it keeps the new status.
  LifeTool.saveNodeInfo(this, "status", _status);
  if (_status == 1)
    openDoor();
  else
    closeDoor();
}

// Puts the door into its final look for a status. Both animations call it while the door is
// narrow, so the change of picture hardly shows.
void S_cage_door::changeDoorStatus(bool isOpen) {
  _isOpen = isOpen;
  if (S_bird_cage* c = cage()) c->controlNodesTouch(!isOpen);
  if (isOpen) {
    display(picturePath(true));
    setFlippedX(_dir == "right");
    setScale(1);
    setSkewX(0);
    setSkewY(0);
    // The offset is applied while the closed anchor still holds, and the anchor changes
    // afterwards. A left door moves by (-30, 5), a right one by (30, 5).
    setPosition(_position + Point(_openOffsetP.x * side(), _openOffsetP.y));
    Tool.changeAnchorP(this, openAnchor());
  } else {
    // Here the anchor comes first, since _position is the place of the closed anchor.
    Tool.changeAnchorP(this, closedAnchor());
    display(picturePath(false));
    setFlippedX(_dir == "right");
    setPosition(_position);
  }
}

void S_cage_door::openDoor(bool) {
  float o = side();
  _isDoorMove = true;
  // The items are freed as the door starts to open, matching the status that already lets drops
  // in.
  if (S_bird_cage* c = cage()) c->controlNodesTouch(false);
  Handle<S_cage_door> h = snode::handleOf(this);
  runAction(act::sequence(
      {act::scaleTo(0.1, 0.95f, 0.95f), act::scaleTo(0.05, 1, 1),
       act::spawn({act::scaleTo(0.1, 0.2f, 1), act::skewTo(0.1, 0, 5 * o)}), act::fn([h, o] {
         S_cage_door* d = h.get();
         if (!d) return;
         d->changeDoorStatus(true);
         // Has to follow changeDoorStatus, which resets scale and skew. The skew turns to the
         // other side, from -5 to 5 for a left door, and the next step widens the new picture to
         // full size.
         d->setScaleX(0.2f);
         d->setSkewY(-5 * o);
       }),
       act::spawn({act::scaleTo(0.07, 1, 1), act::skewTo(0.07, 0, 0)}), act::fn([h] {
         S_cage_door* d = h.get();
         if (!d) return;
         d->_isDoorMove = false;
         d->updateNodeData();
       })}));
}

void S_cage_door::closeDoor(bool) {
  float c = -side();
  _isDoorMove = true;
  // Locks the items before the swing begins, so nothing can be taken out while the door is
  // closing.
  if (S_bird_cage* cg = cage()) cg->controlNodesTouch(true);
  Handle<S_cage_door> h = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::skewTo(0.1, 0, -5 * c), "sineOut"),
                           act::spawn({act::scaleTo(0.1, 0.1f, 1), act::skewTo(0.1, 0, 5 * c)}),
                           act::fn([h, c] {
                             S_cage_door* d = h.get();
                             if (!d) return;
                             d->changeDoorStatus(false);
                             d->setScaleX(0.2f);
                             // The shut picture starts narrow and slanted against the last skew,
                             // for a left door -5 after 5, then straightens and ends with a small
                             // squash.
                             d->setSkewY(-5 * c);
                           }),
                           act::spawn({act::scaleTo(0.1, 1, 1), act::skewTo(0.1, 0, 0)}),
                           act::scaleTo(0.1, 0.95f, 0.95f), act::scaleTo(0.05, 1, 1), act::fn([h] {
                             S_cage_door* d = h.get();
                             if (!d) return;
                             // The door takes taps again from here, 0.45 seconds after the swing
                             // began.
                             d->_isDoorMove = false;
                             d->updateNodeData();
                           })}));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_bird_cage", S_bird_cage);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cage_door", S_cage_door);

}  // namespace town::zvhome
