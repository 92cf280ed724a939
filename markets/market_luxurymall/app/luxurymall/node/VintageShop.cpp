/*
 * Decides where a released character or prop comes to rest on the show furniture, and adds the
 * furniture's extra pictures. The drop handlers measure the node in the fixture's own space, then
 * either refuse it with false or place it and return true. A character with _status 1 is standing
 * and may sit; touching a seated one later leads through roleTouchBegan to standUp. The show chair
 * records that it is taken in its own _status, while the sofa keeps a handle and a saved name per
 * seat, which must be refreshed before a seat is judged free.
 */
#include "app/luxurymall/node/VintageShop.h"

#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/props/seat_props.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

// Gives null for a null node as well as for one that is no GenericRole, so callers need only one
// test.
GenericRole* roleOf(LifeNode* n) { return dynamic_cast<GenericRole*>(n); }

// The interactive box's drop point.
DropBox interactiveDrop(LifeNode* node, const Node* holder) {
  // The point is the middle of the box's bottom edge, converted into the holder's space. Width and
  // height are copied as they come from the box, without that conversion.
  DropBox out;
  Rect box = node->getInteractiveBox();
  out.p = holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  out.w = box.size.width;
  out.h = box.size.height;
  return out;
}

}  // namespace

void standUp(LifeNode* role) {
  GenericRole* r = roleOf(role);
  if (!r) return;
  r->_status = 1;
  // Parts 5 and 6 return to zero rotation and their stored _position. A character that lacks one
  // of them, or has it empty, is still stood up with what is there.
  for (int part : {5, 6}) {
    auto it = r->_parts.find(part);
    if (it == r->_parts.end()) continue;
    if (RoleLimb* limb = it->second.get()) {
      limb->setRotation(0);
      limb->setPosition(limb->_position);
    }
  }
}

// ---------------- Table mask ----------------

void S_tableMask::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tableMask";
  _imgName.clear();
  _contentSize = Size(460, 300);
  _anchor = Point(0, 0);
  _hasAnchor = true;
  _ignoreTouch = true;
  _z = kAskedLast;
}

void S_tableMask::loadOther() {
  setContentSize(Size(460, 300));
  Tool.changeAnchorP(this, Point(0, 0));
  // The mask lies over the show chair and the mannequin: it is asked last, so a release over
  // one of them reaches it first and only what nothing else takes stands in the back area.
  setLocalZOrder(kAskedLast);
}

bool S_tableMask::staticJudgeNode(LifeNode* node) {
  if (!isRole(node)) return false;
  DropBox b = interactiveDrop(node, this);
  // The mask is 460 wide but takes characters only up to x = 380, so its right-hand 80 units
  // refuse them.
  if (b.p.x > 380) return false;
  placeFloorFor(node, 46);
  return true;
}

// ---------------- Show chair ----------------

void S_show_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_show_chair";
  _imgName = "luxurymall/1/static/showchair/master.png";
  _canPlaceRole = true;
  _status = 0;
}

// Answers yes or no despite its name. Plain pictures, nodes already gone and nodes without a
// category name do not count as occupants.
bool S_show_chair::getChildrenNum() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && !l->_categoryName.empty()) return false;
  return true;
}

void S_show_chair::initData() {
  for (auto& c : getChildren())
    if (isRole(asLife(c.get()))) _status = 1;
}

bool S_show_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, false);
  float cw = getContentSize().width;
  GenericRole* r = roleOf(node);
  // A character may be released up to half a chair width beyond either side. Two tests cover
  // occupancy: _status tells of a sitter, while getChildrenNum also finds a prop, because placing
  // a prop below leaves _status at 0.
  if (r && r->_status == 1 && _status == 0 && getChildrenNum() && b.p.x > -0.5f * cw && b.p.x < 1.5f * cw) {
    _status = 1;
    // The value sitAction returns lowers the seat position: with 10 the character is placed at y =
    // 43 instead of 53.
    float disy = r->sitAction();
    putInto(node, this, Point(38.3f, 53 - disy));
    return true;
  }
  if (isProp(node) && b.p.x > 0 && b.p.x < cw && b.p.y > 0 && _status == 0 && b.w < 120) {
    putInto(node, this, Point(38.3f, 63));
    return true;
  }
  return false;
}

void S_show_chair::roleTouchBegan(LifeNode* node) {
  GenericRole* r = roleOf(node);
  if (!r || r->_status == 1) return;
  standUp(r);
  // The chair becomes free as soon as its sitter is touched, before the character is released
  // anywhere else.
  _status = 0;
}

// ---------------- Display desk ----------------

void S_vintage_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_vintage_desk";
  _imgName = "luxurymall/1/static/vintagedesk/master.png";
  _ignoreTouch = true;
}

void S_vintage_desk::loadOther() {
  Sprite::create("luxurymall/1/static/vintagedesk/shadow.png")->p(206.0f, 27.5f)->to(this, -1);
}

bool S_vintage_desk::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = interactiveDrop(node, this);
  float cw = getContentSize().width;
  // The height test asks that the middle of the prop's box lie above 50: a prop 60 tall needs its
  // bottom edge above 20. The width limit also keeps the x range below from crossing over.
  if (!(b.w < 300 && b.h < 300 && b.p.x > 0 && b.p.x < cw && b.p.y > 50 - b.h / 2)) return false;
  Point p = b.p;
  // Left of x = 200 a prop may rest anywhere between y 70 and 85; further right it is set to
  // exactly 70. A prop 50 wide dropped at x = 10 moves to x = 50, so that it stays wholly on the
  // top.
  if (p.x < 200)
    clampPoint(p, 25 + b.w / 2, 400 - b.w / 2, 70.0f, 85.0f);
  else
    clampPoint(p, 25 + b.w / 2, 400 - b.w / 2, 70.0f, 70.0f);
  putInto(node, this, p);
  return true;
}

void S_vintage_cashier::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_vintage_cashier";
  _imgName = "luxurymall/1/static/vintagecashier/master.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

// ---------------- Display stand and sofa ----------------

void S_showcase::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_showcase";
}

void S_showcase::loadOther() {
  Sprite::create("luxurymall/1/static/showcase/2.png")->p(113.7f, 78.6f)->to(this, 9999);
}

bool S_showcase::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  // Only the height can refuse a prop here; one too far to the side is pulled in by the clamp.
  if (!(b.p.y > 10)) return false;
  clampPoint(b.p, 90 + b.w / 2, getContentSize().width - b.w / 2 - 50, 55.0f, 80.0f);
  putInto(node, this, b.p);
  return true;
}

void S_sofa::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sofa";
  _canPlaceRole = true;
  Value cfg = params.get("seatConfig");
  // A missing or short list leaves the remaining seats nil instead of being read past its end.
  for (size_t i = 0; i < 2; ++i) {
    Value name = cfg.isTable() && i < cfg.size() ? cfg.at(i) : Value();
    // An empty seat keeps its place in the list as "".
    _seatConfig[i] = name.isString() && name.asString().empty() ? Value() : name;
  }
}

void S_sofa::loadOther() {
  Sprite::create("luxurymall/1/static/showcase/sofa/shadow.png")->p(190.7f, 33.7f)->to(this, -1);
}

void S_sofa::saveSeats() {
  Value list = Value::table();
  // Free seats are written as "" so that positions hold: with only the second seat taken, the list
  // is "" followed by the name.
  for (size_t i = 0; i < 2; ++i) list.push(_seatConfig[i].isNil() ? Value("") : _seatConfig[i]);
  setSavedParam(this, "seatConfig", list);
}

// Rebuilds both handles and names from the saved list, and writes the list back only when the
// lookup reports a change.
void S_sofa::initData() {
  std::vector<Value> ids(_seatConfig.begin(), _seatConfig.end());
  bool changed = false;
  std::vector<LifeNode*> sitters = seat::sittersById(this, ids, {Point(150, 60), Point(300, 60)}, &changed);
  for (size_t i = 0; i < 2; ++i) {
    _seats[i] = sitters[i] ? handleOf(sitters[i]) : Handle<LifeNode>();
    _seatConfig[i] = hasRoleId(ids[i]) ? ids[i] : Value();
  }
  if (changed) saveSeats();
}

void S_sofa::setSeatConfig(int index, LifeNode* role) {
  // Seats are numbered from 1 and the number is not checked, so callers must pass 1 or 2 and a
  // character that is not null.
  size_t i = size_t(index - 1);
  _seats[i] = handleOf(role);
  _seatConfig[i] = role->_name;
  saveSeats();
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "seatConfig", _myInfo.get("params").get("seatConfig"));
}

// A seat stays taken only while its character still exists and is still a child of the sofa. The
// check is needed because roleTouchBegan stands a character up without clearing its seat.
void S_sofa::updateSeatStatus() {
  for (size_t i = 0; i < 2; ++i) {
    LifeNode* r = _seats[i].get();
    if (r && !isNodeGone(r) && r->getParent() == this) continue;
    _seats[i] = Handle<LifeNode>();
    _seatConfig[i] = Value();
  }
  saveSeats();
}

bool S_sofa::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = interactiveDrop(node, this);
  Size cs = getContentSize();
  if (!(b.p.x > 0 && b.p.x < cs.width && b.p.y > -70 && b.p.y < 0.66f * cs.height)) return false;
  // The limit counts every child, the shadow picture included.
  if (getChildren().size() >= 10) return false;
  PlaceParams how;
  how.size = 0.9f * node->_size;
  GenericRole* r = roleOf(node);
  if (r && r->_status == 1) {
    // Refreshed first, or a seat whose sitter has left would still refuse the newcomer.
    updateSeatStatus();
    int index = b.p.x < cs.width / 2 ? 1 : 2;
    if (_seats[size_t(index - 1)]) return false;
    // The seat is booked before the character becomes a child of the sofa. Calling
    // updateSeatStatus between here and placeNode would clear the booking again.
    setSeatConfig(index, node);
    float disy = r->sitAction();
    how.pos = Point(index == 1 ? 150.0f : 300.0f, 60 - disy);
    how.z = 500;
    node->placeNode(this, how);
    return true;
  }
  if (isProp(node) && b.p.y > 45) {
    clampPoint(b.p, 90 + b.w / 2, cs.width - b.w / 2, 60.0f, 100.0f);
    putInto(node, this, b.p, how);
    return true;
  }
  return false;
}

void S_sofa::roleTouchBegan(LifeNode* node) {
  GenericRole* r = roleOf(node);
  if (!r || r->_status == 1) return;
  standUp(r);
}

void S_sofa::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveSeats();
}

// ---------------- Wall cabinet ----------------

void S_showcase1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_showcase1";
}

void S_showcase1::loadOther() {
  Size s = getContentSize();
  Sprite::create("luxurymall/1/static/showcase1/body.png")->p(s.width / 2, s.height / 2)->to(this, 9999);
  auto low = Sprite::create("luxurymall/1/static/showcase1/showcase1.png");
  low->setScale(1.01f);
  low->p(224.5f, 34.0f)->to(this, 1);
  auto up = Sprite::create("luxurymall/1/static/showcase1/showcase2.png");
  up->setScale(1.01f);
  up->p(224.5f, 185.7f)->to(this, 99);
}

bool S_showcase1::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, true);
  Size cs = getContentSize();
  if (!(b.p.x > 0 && b.p.x < cs.width && b.w < cs.width)) return false;
  Point p = b.p;
  if (p.y > 0 && p.y < 160 && b.h < 130)
    clampPoint(p, 60 + b.w / 2, cs.width - b.w / 2 - 70, 25.0f, 35.0f);
  else if (p.y > 160 && p.y < cs.height && b.h < 130)
    clampPoint(p, 60 + b.w / 2, cs.width - b.w / 2 - 70, 190.0f, 200.0f);
  else
    return false;
  PlaceParams how;
  // The height doubles as drawing depth. Props on the lower shelf get 25 to 35, between the shelf
  // pictures at 1 and 99; those on the upper shelf get 190 to 200, in front of both. The body
  // picture at 9999 covers them all.
  how.z = int(p.y);
  putInto(node, this, p, how);
  return true;
}

// The class name becomes the end of the registered path, as in "app.luxurymall.node.S_sofa", so
// renaming a class also renames what is registered.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_tableMask);
MALL_CLASS(S_show_chair);
MALL_CLASS(S_vintage_desk);
MALL_CLASS(S_vintage_cashier);
MALL_CLASS(S_showcase);
MALL_CLASS(S_sofa);
MALL_CLASS(S_showcase1);
#undef MALL_CLASS

}  // namespace town::luxurymall
