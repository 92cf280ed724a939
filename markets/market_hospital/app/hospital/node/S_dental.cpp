/*
 * Decides where characters and props come to rest when they are let go over the seats and dental
 * furniture, and keeps the small states of those fixtures. A drop enters through staticJudgeNode,
 * which typically turns the node's box into a bottom-centre point in the fixture's own space,
 * tests it against fixed ranges, and then calls placeNode, sends the node to the floor or returns
 * false to decline it. The dental chair, its arm and the compartment door find one another through
 * names published on the main layer, whereas a lifting chair leaves a handle in its base's fields.
 * Touches drive toggles, and the animated ones hold a moving flag until the motion ends. States
 * that a rebuilt fixture needs are written into _myInfo on exit.
 */
#include "app/hospital/node/S_dental.h"

#include <cmath>

#include "engine/action.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::hospital {

namespace {
bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }
bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }

// Bottom centre of the node's world box in `space`, and the box's size there.
snode::DropBox worldDrop(LifeNode* node, Node* space) {
  Rect b = node->getBoundingBoxWorld();
  snode::DropBox d;
  d.p = space->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  Size s = snode::sizeIn(b, space);
  d.w = s.width;
  d.h = s.height;
  return d;
}

// Either lookup is enough: the cache resolves the path, or the manifest knows a size for it.
bool pictureExists(const std::string& path) {
  auto& tc = TextureCache::instance();
  return tc.resolve(path).has_value() || tc.manifestSize(path).has_value();
}

// A GenericRole has to go through recovery(), while another node only gets status 1, the value the
// seat tests ask of a character before it may sit. Null is ignored.
void standUp(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
  else if (node) node->_status = 1;
}

// Null covers three cases: no layer, nothing published under the name, or a node that is already
// gone. Callers therefore need a single null test, and should look the node up each time instead
// of keeping the pointer.
template <class T>
T* published(const char* name) {
  BaseMainLayer* layer = LifeTool.layer();
  T* n = layer ? layer->publishedNode<T>(name) : nullptr;
  return n && !isNodeGone(n) ? n : nullptr;
}
}  // namespace

// ---------------- Chairs ----------------

const SeatRow& seatRow(int tag) {
  static const SeatRow rows[] = {{3, 60, 355, 50, 80}, {1, 0, 90, 90, 180}, {1, 0, 70, 110, 120}, {1, 30, 140, 90, 120}};
  // A tag outside 1 to 4 takes the nearest row, so the index stays inside the table: tag 0 reads
  // the first row, tag 9 the last.
  return rows[std::clamp(tag, 1, 4) - 1];
}

void S_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair";
  _canPlaceRole = true;
  _tag = params.get("tag").asInt(1);
  _imgName = params.get("imgName").asString("hospital/chair/chair_" + std::to_string(_tag) + ".png");
}

void S_chair::onRender() {
  StaticNode::onRender();
  // Only the dental chair is published, because the arm and the instrument table look it up under
  // this name.
  if (_tag == 4)
    if (auto* layer = LifeTool.layer()) layer->publish("_toothChair", this);
}

// Characters that are already children when the chair loads are put back into the sitting pose.
// The offset sitAction returns is not used here, as no new position is worked out for them.
void S_chair::initData() {
  for (auto& c : getChildren())
    if (auto* r = dynamic_cast<GenericRole*>(c.get())) {
      r->sitAction();
      _isRole = true;
    }
}

// Seats are equal bands, each 2 * space wide. For the bench, space is (60 + 355) / 6 = 69.2, so
// seat 1 spans 0 to 138.3, seat 2 up to 276.7 and seat 3 up to 415. Both ends are exclusive: an x
// exactly on a border gives 0, and callers must test for that before they index _seats.
int S_chair::getNodeSpace(float x) const {
  const SeatRow& row = seatRow(_tag);
  float space = row.space();
  for (int i = 1; i <= row.seats; ++i)
    if (x > 2 * (i - 1) * space && x < 2 * i * space) return i;
  return 0;
}

// Occupancy is rebuilt from the present children instead of being tracked, so a node that has left
// the chair frees its seat without any further call. A child whose bottom centre lies in no band
// marks nothing.
void S_chair::resetSeats() {
  _seats.assign(size_t(seatRow(_tag).seats), 0);
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!n || (!isRole(n) && !isProp(n))) continue;
    Rect b = n->getBoundingBoxWorld();
    int i = getNodeSpace(convertToNodeSpace(Point(b.getMidX(), b.getMinY())).x);
    if (i > 0) _seats[size_t(i - 1)] = 1;
  }
}

// Returns false when the drop does not fit or the seat is taken, and leaves the node unplaced for
// the caller to deal with. The seats are recounted first, because _seats may still describe an
// earlier set of children.
bool S_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  resetSeats();
  snode::DropBox d = worldDrop(node, this);
  if (!(d.p.x > 0 && d.p.x < getContentSize().width)) return false;
  Point offset = Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  const SeatRow& row = seatRow(_tag);
  int seat = getNodeSpace(d.p.x);
  if (isRole(node) && node->_status == 1 && d.p.y > -20 && d.p.y <= 160) {
    if (seat == 0 || _seats[size_t(seat - 1)]) return false;
    _seats[size_t(seat - 1)] = 1;
    float dy = 0;
    // sitAction must run before the position is built, since it returns how far the sitting pose
    // has to be lowered. A character let go at x = 200 on the bench falls into seat 2 and is
    // centred at 3 * 69.2 = 207.5, at height 50 - dy.
    if (auto* r = dynamic_cast<GenericRole*>(node)) dy = r->sitAction();
    PlaceParams pp;
    pp.pos = Point((2 * seat - 1) * row.space(), row.minY - dy) + offset;
    if (_tag == 4)
      if (auto* m = published<S_mechanics>("_mechanics")) m->showTooth();
    _isRole = true;
    node->placeNode(this, pp);
    return true;
  }
  // Unlike a character, a prop keeps its own x and is only pulled into the row's limits, yet it
  // still takes up the whole seat band it was let go in. On tag 3 it may rest 20 lower than the
  // row says, at 90 instead of 110.
  if (isProp(node) && !node->_canPlaceRole && d.p.y > 0 && d.p.y <= 170) {
    if (seat == 0 || _seats[size_t(seat - 1)]) return false;
    _seats[size_t(seat - 1)] = 1;
    Point p = d.p;
    Tool.limitNodePos(p, row.minX, row.maxX, _tag == 3 ? row.minY - 20 : row.minY, row.maxY);
    PlaceParams pp;
    pp.pos = p + offset;
    node->placeNode(this, pp);
    return true;
  }
  return false;
}

void S_chair::roleTouchBegan(LifeNode* node) {
  // Status 1 means the character is already standing, so neither the pose nor _isRole is touched.
  if (!node || node->_status == 1) return;
  standUp(node);
  _isRole = false;
}

// ---------------- Lifting chairs ----------------

void S_chairdown::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chairdown";
  _tag = params.get("tag").asInt(1);
}

void S_chairdown::loadOther() {
  if (_tag != 1) return;
  // The anchor is at the bottom middle, so the fivefold stretch grows the pole upward and leaves
  // its foot in place.
  auto pole = snode::addPicture(this, "hospital/static/updownchair/1/1_2.png", Point(45.3f, 50), 1, Point(0.5f, 0));
  pole->setScaleY(5);
}

// The field is written by S_updownchair::onRender. The pointer form of any_cast gives null on a
// type mismatch instead of throwing, and it matches only the exact type Handle<LifeNode>, so the
// writer must store that type and not a handle of the derived class.
LifeNode* S_chairdown::belongChair() {
  auto it = fields.find("_belongChair");
  if (it == fields.end()) return nullptr;
  auto* h = std::any_cast<Handle<LifeNode>>(&it->second);
  LifeNode* chair = h ? h->get() : nullptr;
  return chair && !isNodeGone(chair) ? chair : nullptr;
}

void S_chairdown::onTouchBegan2(float x, float y, const Touches& t) {
  if (LifeNode* chair = belongChair()) chair->onTouchBegan2(x, y, t);
}

// Without a chair on it the base keeps nothing, and the node goes to the floor.
bool S_chairdown::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (auto* chair = dynamic_cast<S_updownchair*>(belongChair())) return chair->judgeFromBase(node);
  node->placeFloor();
  return true;
}

// The columns are the point where a character sits, the x and y limits for props, and the height
// the chair travels. Tags outside 1 to 5 use the nearest row.
const S_updownchair::Row& S_updownchair::row(int tag) {
  static const Row rows[] = {{Point(53, 25), 4, 110, 21, 35, 13}, {Point(30, 25), 4, 70, 16, 24, 20},
                             {Point(35, 35), 4, 70, 16, 24, 18}, {Point(70, 25), 4, 110, 21, 35, 13},
                             {Point(53, 25), 4, 70, 16, 24, 15}};
  return rows[std::clamp(tag, 1, 5) - 1];
}

void S_updownchair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_updownchair";
  _tag = params.get("tag").asInt(1);
  // On this class _status tells whether the seat is occupied: 0 is free, 1 is taken. It has
  // nothing to do with the status of the character sitting there.
  _status = 0;
  _isUp = params.get("isUp").truthy();
  _canPlaceRole = true;
}

void S_updownchair::onRender() {
  StaticNode::onRender();
  // Stored as a LifeNode handle because S_chairdown::belongChair casts to exactly that type. This
  // is how touches and drops on the base reach the chair.
  if (auto* base = asLife(getParent())) base->fields["_belongChair"] = snode::handleOf<LifeNode>(this);
}

void S_updownchair::loadOther() {
  std::string dir = "hospital/static/updownchair/";
  if (_tag == 1 || _tag == 2) {
    Point at = _tag == 1 ? Point(47.7f, -4.6f) : Point(31.6f, -5.4f);
    auto stick = snode::addPicture(this, dir + std::to_string(_tag) + "/1_1.png", at, -1);
    snode::addPicture(stick.get(), dir + std::to_string(_tag) + "/1_2.png",
                      _tag == 1 ? Point(26.5f, -3.0f) : Point(9.8f, -6));
    _stick = Handle<Sprite>(stick);
  } else {
    // Tags 3, 4 and 5 share one stick picture, shown for tag 3 only. For the other two it exists
    // but is hidden, which getTouchBox takes into account.
    auto stick = snode::addPicture(this, dir + "3/1_1.png", Point(35.3f, -5.3f), -1);
    stick->setVisible(_tag == 3);
    _stick = Handle<Sprite>(stick);
  }
}

Rect S_updownchair::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  Sprite* stick = _stick.get();
  if (!stick || !stick->isVisibleCascade()) return box;
  box = snode::withShown(box, {stick});
  // The stick's own children are added one by one, because for tags 1 and 2 the lower part is a
  // child picture that may reach beyond the stick's box.
  for (auto& c : stick->getChildren()) box = snode::withShown(box, {c.get()});
  return box;
}

void S_updownchair::initData() {
  for (auto& c : getChildren())
    if (isRole(asLife(c.get()))) _status = 1;
  // A chair that starts raised is lifted at once, without animation or sound, by the same rise
  // that upOrDown uses: 13 for tag 1, 20 for tag 2.
  if (_isUp) {
    setPositionY(getPositionY() + row(_tag).rise);
    updateNodeData();
  }
}

void S_updownchair::onTouchBegan2(float, float, const Touches&) { upOrDown(); }

// The motion is relative, so a second one started midway would add to the first and leave the
// chair at a wrong height; _moving blocks that. _isUp changes before the motion starts, so leaving
// the scene midway saves the state the chair was heading for.
void S_updownchair::upOrDown() {
  if (_moving) return;
  _moving = true;
  float rise = row(_tag).rise;
  Handle<S_updownchair> h = snode::handleOf(this);
  ActionPtr move;
  if (_isUp) {
    soundEffect.playEffect("sfx26111002");
    _isUp = false;
    move = act::ease(act::moveBy(0.5, Point(0, -rise)), "backin");
  } else {
    soundEffect.playEffect("sfx26111001");
    _isUp = true;
    move = act::ease(act::moveBy(0.5, Point(0, rise)), "backout");
  }
  // Node data is updated only after the motion, when the position is final. The callback holds a
  // handle because the chair may be gone by then.
  runAction(act::sequence({move, act::fn([h] {
                             if (S_updownchair* c = h.get()) {
                               c->_moving = false;
                               c->updateNodeData();
                             }
                           })}));
}

// Returns true for any node that is not null, as whatever finds no place on the seat is put on the
// floor here. A node named "strange" skips the position and occupancy tests but must still meet
// the character or prop conditions below.
bool S_updownchair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  bool strange = node->_name.isString() && node->_name.asString() == "strange";
  bool considered = (d.p.x > 0 && d.p.x < getContentSize().width && d.p.y <= 100 && _status == 0) || strange;
  if (considered) {
    const Row& r = row(_tag);
    std::optional<Point> at;
    // A character needs more than a free _status: the chair must also have no counted children.
    if (isRole(node) && node->_status == 1 && LifeTool.getNodeChildNum(this) == 0) {
      float dy = 0;
      if (auto* g = dynamic_cast<GenericRole*>(node)) dy = g->sitAction();
      at = Point(r.seat.x, r.seat.y - dy);
    } else if (isProp(node) && !node->_canPlaceRole &&
               (d.p.y > -15 || dynamic_cast<S_chairdown*>(getParent()))) {
      // On a base, a prop let go low over the stick goes onto the seat, as one let go lower
      // still over the base does: the stick between them is no gap things fall through.
      at = seatPoint(d);
    }
    if (at) {
      _status = 1;
      PlaceParams pp;
      pp.pos = *at + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
      node->placeNode(this, pp);
      return true;
    }
  }
  node->placeFloor();
  return true;
}

// The limits are narrowed by half the prop's width so that its edges stay on the seat, not just
// its centre. With tag 1 (x 4 to 110, y 21 to 35), a prop 40 wide let go at (5, 60) lands at (24,
// 35).
Point S_updownchair::seatPoint(const snode::DropBox& d) const {
  const Row& r = row(_tag);
  Point p = d.p;
  Tool.limitNodePos(p, r.x0 + d.w / 2, r.x1 - d.w / 2, r.y0, r.y1);
  return p;
}

// Skips the width and height tests of staticJudgeNode, since a point over the base may lie well
// outside the seat. If the seat is taken, the call goes on to staticJudgeNode, which normally
// sends the prop to the floor.
bool S_updownchair::judgeFromBase(LifeNode* node) {
  if (!node) return false;
  if (isProp(node) && !node->_canPlaceRole && _status == 0) {
    _status = 1;
    PlaceParams pp;
    pp.pos = seatPoint(snode::dropBox(node, this)) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    node->placeNode(this, pp);
    return true;
  }
  return staticJudgeNode(node);
}

void S_updownchair::roleTouchBegan(LifeNode* node) {
  standUp(node);
  _status = 0;
}

// A prop being picked up frees the seat; otherwise the next drop would be turned away.
void S_updownchair::nodeTouchBegan(LifeNode*) { _status = 0; }

// Stores the state under the key that ctor reads. It is written before the base class runs its own
// exit step, and the params table is created if the node had none.
void S_updownchair::onExitTransitionStart() {
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["isUp"] = Value(_isUp);
  }
  StaticNode::onExitTransitionStart();
}

// ---------------- Dental arm ----------------

namespace {
std::string screenPic(int n) {
  return "hospital/2/static/toothcabinet/mechanics/screen" + std::to_string(n) + ".png";
}
}  // namespace

void S_mechanics::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mechanics";
  _imgName = "hospital/2/static/toothcabinet/mechanics/1.png";
  _ignoreDetect = true;
  // The tag becomes part of a picture name, so it is kept within 1 to 4.
  _openTag = std::clamp(params.get("openTag").asInt(1), 1, 4);
}

void S_mechanics::onRender() {
  StaticNode::onRender();
  if (auto* layer = LifeTool.layer()) layer->publish("_mechanics", this);
}

void S_mechanics::loadOther() {
  auto rope = snode::addPicture(this, "hospital/2/static/toothcabinet/mechanics/3.png", Point(8.2f, 246.9f), 0,
                                Point(0.75f, 0.5f));
  rope->setRotation(20);
  auto screen = snode::addPicture(this, "hospital/2/static/tooth1.png", Point(94.1f, 173.9f), -1);
  screen->setScale(1.05f);
  _screen = screen;
}

void S_mechanics::initData() {
  // If the picture for the tag cannot be found, the screen keeps the one loadOther gave it.
  if (pictureExists(screenPic(_openTag))) showScreen();
}

void S_mechanics::showScreen() {
  if (Sprite* s = _screen.get()) s->display(screenPic(_openTag));
}

// Called by the dental chair when a character sits down. It draws from 1 to 3, so screen 4 is left
// to taps.
void S_mechanics::showTooth() {
  _openTag = rng().random(1, 3);
  showScreen();
}

// Only taps on the screen itself count. With a character in the dental chair, a tap shows screen 4
// if 1 is on and otherwise 1. With the chair empty the tag steps 1, 3, 2, 1, and the fourth
// counted tap shows 4 and restarts the count: from 1 the taps give 3, 2, 1, 4. Taps made while the
// chair is occupied leave _clickCount as it was.
void S_mechanics::onTouchBegan2(float x, float y, const Touches&) {
  Sprite* s = _screen.get();
  if (!s || !s->getBoundingBoxWorld().containsPoint(Point(x, y))) return;
  soundEffect.playEffect("sfx26110047");
  auto* chair = published<S_chair>("_toothChair");
  if (chair && chair->_isRole) {
    _openTag = _openTag == 1 ? 4 : 1;
  } else {
    ++_clickCount;
    _openTag = ((_openTag + 1) % 3) + 1;
    if (_clickCount == 4) {
      _openTag = 4;
      _clickCount = 0;
    }
  }
  showScreen();
}

bool S_mechanics::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  if (isRole(node)) {
    Strip* strip = LifeTool.strip();
    Point world(node->getBoundingBoxWorld().getMidX(), (strip ? strip->worldy() : 0) + 60);
    // The arm holds no characters. It records itself as the judging node and passes the character
    // on at 60 above the strip's base, keeping its horizontal centre.
    node->_judgeNode = snode::handleOf<LifeNode>(this);
    node->placeStaticNode(world);
    return true;
  }
  if (d.p.y >= 30) {
    Point p = d.p;
    Tool.limitNodePos(p, d.w / 2, getContentSize().width - d.w / 2 - 10, 80, 100);
    // The tray is drawn at a slant, so x moves right by as much as y lies above 80: a prop resting
    // at y = 95 is shifted by 15. The shift comes after the clamp and so is not limited by it.
    p.x += p.y - 80;
    PlaceParams pp;
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    node->placeNode(this, pp);
    return true;
  }
  node->placeFloor();
  return true;
}

void S_mechanics::placeFloorFor(LifeNode* node, float, bool) {
  if (node) node->placeFloor();
}

void S_mechanics::onExitTransitionStart() {
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["openTag"] = Value(_openTag);
  }
  StaticNode::onExitTransitionStart();
}

// ---------------- Tool pole ----------------

void S_pole::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pole";
  _imgName = "hospital/2/static/toothcabinet/mechanics/2.png";
}

// Slot flags are not stored, so tools already hanging here at load are matched to their slots
// again by position.
void S_pole::initData() {
  for (auto& c : getChildren())
    if (auto* n = asLife(c.get()); n && n->_categoryName == "d_toothtool") initToolIndex(n);
}

Rect S_pole::getInteractiveBox() {
  Rect all = getBoundingBoxWorld();
  for (auto& c : getChildren())
    if (asLife(c.get()) && c->isVisible()) all = all.unionWith(c->getBoundingBoxWorld());
  return all;
}

// The tool is first given the scale it will have on the pole, so its bottom centre is measured at
// that size. The test on _size avoids a division by zero. Anything but a d_toothtool is declined,
// as is a tool with no free slot near enough.
bool S_pole::staticJudgeNode(LifeNode* node) {
  if (!node || node->_categoryName != "d_toothtool") return false;
  node->setScale(relativeScale(node->getParent(), node->_size / (_size != 0 ? _size : 1)));
  Rect b = node->getBoundingBoxWorld();
  return putInTool(node, convertToNodeSpace(Point(b.getMidX(), b.getMinY())));
}

// Picks the nearest free slot, measured to a point 30 below the slot's position and strictly
// closer than 40. For a tool at (50, -18.6) slot 1 is 19.7 away and slot 2 is 18.1, so slot 2
// wins; if that one is filled, slot 1 takes the tool.
bool S_pole::putInTool(LifeNode* tool, Point point) {
  int best = -1;
  float bestDist = 40;
  for (int i = 0; i < 3; ++i) {
    if (_toolInfo[size_t(i)].isPut) continue;
    float dist = point.distance(_toolInfo[size_t(i)].pos - Point(0, 30));
    if (dist < bestDist) {
      best = i;
      bestDist = dist;
    }
  }
  if (best < 0) return false;
  Slot& slot = _toolInfo[size_t(best)];
  slot.isPut = true;
  // The index is stored counting from 1 and as an int, which getOutTool relies on for both its
  // cast and its range check.
  tool->fields["_poolIndex"] = best + 1;
  tool->fields["_isPool"] = snode::handleOf<LifeNode>(this);
  soundEffect.playEffect("sfx26103052");
  PlaceParams pp;
  pp.pos = slot.pos;
  pp.z = slot.zorder;
  pp.noSnd = true;
  tool->placeNode(this, pp);
  return true;
}

// Frees the slot named in the tool's fields. A tool without an index is ignored, and the index is
// erased so that a second call cannot free a slot that another tool has taken since.
void S_pole::getOutTool(LifeNode* tool) {
  if (!tool) return;
  auto it = tool->fields.find("_poolIndex");
  if (it == tool->fields.end()) return;
  if (const int* i = std::any_cast<int>(&it->second); i && *i >= 1 && *i <= 3) _toolInfo[size_t(*i - 1)].isPut = false;
  tool->fields.erase("_poolIndex");
}

// Compares with the slot's own position, not the point 30 below it, because that is where
// putInTool places a tool. A tool more than 5 away from every free slot gets no index.
void S_pole::initToolIndex(LifeNode* tool) {
  if (!tool) return;
  for (int i = 0; i < 3; ++i) {
    Slot& slot = _toolInfo[size_t(i)];
    if (!slot.isPut && tool->getPosition().distance(slot.pos) <= 5) {
      slot.isPut = true;
      tool->fields["_poolIndex"] = i + 1;
      tool->fields["_isPool"] = snode::handleOf<LifeNode>(this);
      return;
    }
  }
}

// ---------------- Compartment door ----------------

namespace {
// The two heights differ by 25, the distance doorEvent moves the door. Change them together, or a
// door built from its saved status will stand elsewhere than one that was slid there.
const Point kDoorClosed(37.9f, 6.9f);
const Point kDoorOpen(37.9f, 31.9f);
}  // namespace

void S_toothdoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toothdoor";
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _tag = params.get("tag").asInt(1);
  _imgName = "hospital/2/static/checkcabinet/door.png";
}

void S_toothdoor::onRender() {
  StaticNode::onRender();
  setContentSize(Size(getContentSize().width, 70));
  // The position follows from the status alone, so a door saved in the middle of a slide still
  // starts at one of its two end points.
  setPosition(isOpen() ? kDoorOpen : kDoorClosed);
}

void S_toothdoor::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (auto* layer = LifeTool.layer()) layer->publish("_toothDoor", this);
}

void S_toothdoor::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

// The status changes before the slide starts, so isOpen() tells where the door is heading: the
// compartment accepts props as soon as the door begins to rise and refuses them as soon as it
// begins to drop. The closing moves of -25, +2 and -2 form a small bounce and add up to -25.
void S_toothdoor::doorEvent() {
  if (_moving) return;
  _moving = true;
  _status = isOpen() ? 1 : 2;
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  Handle<S_toothdoor> h = snode::handleOf(this);
  auto done = act::fn([h] {
    if (S_toothdoor* d = h.get()) {
      d->_moving = false;
      d->updateNodeData();
    }
  });
  if (isOpen()) {
    soundEffect.playEffect("sfx26115041");
    runAction(act::sequence({act::moveBy(0.3, Point(0, 25)), done}));
  } else {
    soundEffect.playEffect("sfx26115042");
    runAction(act::sequence(
        {act::moveBy(0.3, Point(0, -25)), act::moveBy(0.06, Point(0, 2)), act::moveBy(0.03, Point(0, -2)), done}));
  }
}

bool S_toothdoor::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // No safe box takes keys in this place: everything falls to its floor point.
  placeFloorFor(node, 0, true);
  return true;
}

void S_toothdoor::onExitTransitionStart() {
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["status"] = Value(_status);
  }
  StaticNode::onExitTransitionStart();
}

// ---------------- Instrument table ----------------

void S_checkcabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_checkcabinet";
  _imgName = "hospital/2/static/checkcabinet/1.png";
}

void S_checkcabinet::loadOther() {
  const std::string pic = "hospital/2/static/checkcabinet/3.png";
  snode::addPicture(this, pic, Point(39.2f, 20), -5);
  // The same picture is used twice: whole at depth -5 as the back of the compartment, and cropped
  // to a strip 11 high at -3 as its front lip. Props inside get depth -4 and so appear between the
  // two; keep that order if any of the depths change.
  auto lip = snode::addPicture(this, pic, Point(39.5f, 8.5f), -3);
  Size s = lip->getContentSize();
  lip->setTextureRect(Rect(0, s.height / 2 + 3, s.width, 11));
}

// The table top is tested before the compartment, so a tall prop let go low can still end up on
// top. A prop 40 by 35 at (5, 20) reaches only y = 55, short of the top area at 72; with the door
// open it goes into the compartment at (30, 15), drawn at 0.8 of its size because it is at least
// 30 high.
bool S_checkcabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  Rect test(d.p.x, d.p.y, d.w, d.h);
  std::optional<Point> at;
  std::optional<int> z;
  std::optional<float> size;
  if (d.w <= 107 && d.h <= 90) {
    if (test.intersectsRect(_rect)) {
      Point p = d.p;
      Tool.limitNodePos(p, d.w / 2, 77 - d.w / 2, 72, 92);
      at = p;
    } else {
      auto* door = published<S_toothdoor>("_toothDoor");
      if (door && door->isOpen() && test.intersectsRect(Rect(0, 0, 80, 40)) && d.w <= 62.5f && d.h <= 75) {
        Point p = d.p;
        Tool.limitNodePos(p, 10 + d.w / 2, 68 - d.w / 2, 10, 15);
        at = p;
        z = -4;
        if (d.w >= 50 || d.h >= 30) size = node->_size * 0.8f;
      }
    }
  }
  if (at) {
    PlaceParams pp;
    pp.pos = *at + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.z = z;
    pp.size = size;
    node->placeNode(this, pp);
    return true;
  }
  // A character that found no place here is offered to the dental chair, and the chair's answer is
  // returned unchanged, so a refusal leaves the character unplaced.
  if (isRole(node))
    if (auto* chair = published<S_chair>("_toothChair")) return chair->staticJudgeNode(node);
  node->placeFloor();
  return true;
}

// Declining touches over the door lets the door receive them, although the table's own box covers
// it.
bool S_checkcabinet::canBeTouch(const Point& world) {
  for (auto& c : getChildren())
    if (auto* door = dynamic_cast<S_toothdoor*>(c.get()); door && door->getBoundingBoxWorld().containsPoint(world))
      return false;
  return true;
}

// Aims just above the table's upper edge, with a small random spread. At scale 1 and a draw of 6,
// a prop goes 6 above the edge and a character 24 below it. The point is built in world space and
// then converted for the strip.
void S_checkcabinet::placeFloorFor(LifeNode* node, float disy, bool) {
  if (!node) return;
  float scale = float(globals.MARKET_BG_SCALE2());
  float y = getPositionY() + getContentSize().height + float(rng().random(5, 10)) * scale;
  if (isRole(node)) y -= 30;
  Point world(node->getBoundingBoxWorld().getMidX(), y);
  Strip* strip = LifeTool.strip();
  Point p = strip ? strip->convertToNodeSpace(world) : world;
  node->placeFloor(Point(p.x, p.y + disy));
}

// ---------------- Examination lamp ----------------

void S_checklamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_checklamp";
}

void S_checklamp::onRender() {
  StaticNode::onRender();
  // The node itself is invisible and serves as the handle to drag. The arm is added to the parent
  // as a sibling, so it needs a parent, and a clone gets none.
  setOpacity(0);
  Node* parent = getParent();
  if (!parent || _isClone) return;
  auto arm = ArmLogic::create(this, getPosition() + Point(-80, 160));
  parent->addChild(arm, 999);
  armLogic = Handle<ArmLogic>(arm);
}

// The drag is confined to a fixed area of the parent's space. Nothing is saved while moving;
// onTouchEnded2 does that once.
void S_checklamp::onTouchMoved2(float x, float y, const Touches&) {
  Node* parent = getParent();
  if (!parent) return;
  Point p = parent->convertToNodeSpace(Point(x, y));
  Tool.limitNodePos(p, -200, 52, 180, 350);
  setPosition(p);
}

void S_checklamp::onTouchEnded2(float, float, const Touches&) { LifeTool.updateNodeData(this); }

}  // namespace town::hospital
