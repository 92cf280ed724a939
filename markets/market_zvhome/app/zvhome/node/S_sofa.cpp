/*
 * Seats characters, lays props on a strip of the sofa and sends other drops near it to the floor.
 * staticJudgeNode decides between these; for a character it first frees abandoned seats, then
 * picks one and records it. _seats holds the live sitters and _seatConfig their names, both by
 * seat numbers from 1, while _seatPosTb counts from 0. The names go into the entry's params, from
 * which initData finds the sitters again.
 */
#include "app/zvhome/node/S_sofa.h"

#include "app/zvhome/node/HomeFit.h"
#include "app/zvhome/node/S_chair1.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/props/seat_props.h"
#include "host/services/log.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {

std::string seatKey(int index) { return std::to_string(index); }

// `seatConfig` as saved (seat number -> name); a list form counts its items from seat 1.
Value readSeatConfig(const Value& v) {
  Value out = Value::table();
  if (!v.isTable()) return out;
  // List items come first, then the table's own keys, which win on the same number. A nil item
  // leaves its seat out but still counts: a nil followed by a name fills only seat 2.
  for (size_t i = 0; i < v.size(); ++i)
    if (!v.at(i).isNil()) out[seatKey(int(i) + 1)] = v.at(i);
  for (auto& k : v.keys()) out[k] = v.get(k);
  return out;
}

}  // namespace

void S_sofa::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sofa";
  _canPlaceRole = true;
  // The tag picks the picture, the seats and the prop band, so it is forced to one of the two
  // known values.
  if (_tag != 1 && _tag != 2) {
    release_print("[LAYOUT] S_sofa: unknown tag", _tag, "taken as 1");
    _tag = 1;
  }
  _prePath = paramText(params, "prePath", _prePath);
  _seatConfig = readSeatConfig(params.get("seatConfig"));
  if (_tag == 1) {
    _seatPosTb = {{98.3f, 80}, {210, 80}, {315, 80}};
    _band = Rect(38, 71, 377 - 38, 108 - 71);
  } else {
    _seatPosTb = {{139.2f, 85.3f}};
    _band = Rect(60, 65, 180 - 60, 110 - 65);
  }
}

void S_sofa::loadOther() {
  auto pic = Sprite::create(_prePath + std::to_string(_tag) + ".png");
  Size cs = pic->getContentSize();
  setContentSize(cs);
  pic->setAnchorPoint(_anchor);
  pic->setPosition(cs.width / 2, 0);
  addChild(pic, 0);
  _sofa = pic;
}

Value S_sofa::seatName(int index) const { return _seatConfig.get(seatKey(index)); }

void S_sofa::initData() {
  _seats.clear();
  int n = int(_seatPosTb.size());
  std::vector<Value> ids;
  for (int k = 1; k <= n; ++k) ids.push_back(seatName(k));
  bool changed = false;
  std::vector<LifeNode*> sitters = seat::sittersById(this, ids, _seatPosTb, &changed);
  for (int k = 1; k <= n; ++k) {
    // One result per seat, in seat order; a null leaves the seat free in _seats.
    if (LifeNode* role = sitters[size_t(k - 1)])
      _seats[k] = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(role->self()));
    if (hasRoleId(ids[size_t(k - 1)])) _seatConfig[seatKey(k)] = ids[size_t(k - 1)];
  }
  if (changed && _myInfo.isTable()) _myInfo["params"]["seatConfig"] = _seatConfig;
}

void S_sofa::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["seatConfig"] = _seatConfig;
}

void S_sofa::updateSeatStatus() {
  for (int k = 1; k <= int(_seatPosTb.size()); ++k) {
    auto it = _seats.find(k);
    LifeNode* role = it == _seats.end() ? nullptr : it->second.get();
    // A sitter that has gone or has another parent frees its seat. This must run before getSeat,
    // which takes any number present in _seats as occupied.
    if (role && !isNodeGone(role) && role->getParent() == this) continue;
    _seats.erase(k);
    _seatConfig.erase(seatKey(k));
  }
}

std::pair<int, Point> S_sofa::getSeat(Point pos, LifeNode* node) {
  (void)node;
  float w = getContentSize().width;
  int n = int(_seatPosTb.size());
  // Searches from the right for a free seat whose left border lies before the drop. With three
  // seats and a width of 420 the borders are 280, 140 and 0: a drop at 300 tries seats 3, 2 and 1,
  // one at 100 only seat 1. Seat number 0 means none was found.
  for (int k = n; k >= 1; --k) {
    float boundary = n == 1 ? 0 : w * float(k - 1) / 3;
    if (pos.x > boundary && !_seats.count(k)) return {k, _seatPosTb[size_t(k - 1)]};
  }
  return {0, pos};
}

void S_sofa::setSeatConfig(int index, LifeNode* role) {
  if (!role) return;
  _seats[index] = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(role->self()));
  _seatConfig[seatKey(index)] = role->_name;
  if (_myInfo.isTable()) _myInfo["params"]["seatConfig"] = _seatConfig;
}

void S_sofa::seatAction() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    // The moves add up to zero (-8 + 10 - 2), so the sitters and props end where they were.
    l->runAction(act::sequence({act::delay(0.2), act::moveBy(0.1, Point(0, -8)),
                                act::moveBy(0.1, Point(0, 10)), act::moveBy(0.1, Point(0, -2))}));
  }
  Sprite* pic = _sofa.get();
  // One squash at a time on the picture; the flag falls when the sequence ends.
  if (!pic || _lampAct) return;
  _lampAct = true;
  // The picture's own base scale (it is a child of the scaled sofa).
  const float s = 1;
  Handle<S_sofa> h(std::static_pointer_cast<S_sofa>(self()));
  pic->runAction(
      act::sequence({act::delay(0.2), act::scaleTo(0.1, s, 0.96f * s),
                     act::scaleTo(0.1, s, 1.03f * s), act::scaleTo(0.1, s, s), act::fn([h] {
                       if (auto* me = h.get()) me->_lampAct = false;
                     })}));
}

bool S_sofa::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point pos = bottomCentreIn(box, this);
  float w = getContentSize().width;
  bool isRole = node->_myType == "RoleNode";
  bool placed = false;
  if (pos.x > 0 && pos.x < w && pos.y > 0 && pos.y < 200 &&
      int(getChildrenCount()) < kMaxChildren) {
    if (isRole && node->_status == 1) {
      updateSeatStatus();
      auto [seat, point] = getSeat(pos, node);
      if (seat > 0) {
        setSeatConfig(seat, node);
        // sitAction returns how far to lower the character on the seat, so it is called before the
        // point is passed on.
        if (auto* role = dynamic_cast<GenericRole*>(node)) point.y -= role->sitAction();
        PlaceParams pp;
        pp.pos = point;
        pp.z = 500;
        node->placeNode(this, pp);
        seatAction();
        placed = true;
      }
    } else if (node->_myType == "DynamicNode" && pos.y > 35) {
      float bw = box.size.width;
      // Half the prop's width is kept inside the band on both sides: on tag 1 a prop 40 wide stays
      // between x 58 and 357.
      Tool.limitNodePos(pos, _band.getMinX() + bw / 2, _band.getMaxX() - bw / 2, _band.getMinY(),
                        _band.getMaxY());
      PlaceParams pp;
      pp.pos = pos + bottomAnchorOffset(node);
      node->placeNode(this, pp);
      placed = true;
    }
  }
  if (placed) return true;
  // What found no place is sorted by x. A character further left than -20, or a node more than 30
  // past the right edge, is refused; the rest goes to the floor, including a character for whom no
  // seat was free.
  if (isRole && pos.x < -20) return false;
  if (pos.x < 0) {
    placeFloorFor(node, -30);
    return true;
  }
  if (pos.x > w + 30) return false;
  placeFloorFor(node, 0);
  return true;
}

void S_sofa::roleTouchBegan(LifeNode* node) { standUpLifted(node); }

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_sofa", S_sofa);

}  // namespace town::zvhome
