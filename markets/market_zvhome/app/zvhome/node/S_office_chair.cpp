/*
 * Keeps the seat at one of two heights and moves it together with its load by kDrop. A tap flips
 * _status through upEvent or downEvent, which save it and call seatAction; _canTouch blocks
 * further taps until that motion ends. A drop is accepted only on an empty chair and saves its
 * position as if the seat were raised, so initData can start from the raised seat and lower
 * everything at once.
 */
#include "app/zvhome/node/S_office_chair.h"

#include <string>
#include <vector>

#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"

namespace town::zvhome {

namespace {
constexpr const char* kFolder = "zvhome/2/static/office_chair/";
}

void S_office_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_office_chair";
  _status = params.get("status").asInt(kUp) == kDown ? kDown : kUp;
  _canPlaceRole = true;
  _contentSize = Size(120, 170);
}

void S_office_chair::loadOther() {
  setContentSize(_contentSize);
  auto base = kit::addPic(this, std::string(kFolder) + "1.png", Point(30, 0), 0, Point(0, 0));
  float baseH = base->getContentSize().height;
  _seat = kit::addPic(this, std::string(kFolder) + "2_" + std::to_string(_tag) + ".png",
                      Point(62, baseH - 5), 1, Point(0.5f, 0));
  kit::addPic(this, std::string(kFolder) + "3.png", Point(60, 10), -99);
}

void S_office_chair::initData() {
  // What was saved on the seat sits again.
  for (auto& c : getChildren())
    if (auto* role = dynamic_cast<GenericRole*>(c.get())) role->sitAction();
  // Runs after the seating loop and with time 0, so seat and load jump down by 10 without an
  // animation.
  if (_status == kDown) downEvent(0);
}

void S_office_chair::changeStatus(int status) {
  _status = status;
  LifeTool.saveNodeInfo(this, "status", Value(status));
}

void S_office_chair::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  if (!_canTouch) return;
  // Cleared here and set back by seatAction, at the end of the motion or at once when time is 0,
  // so a tap cannot reverse the seat halfway.
  _canTouch = false;
  if (_status == kDown)
    upEvent();
  else
    downEvent();
}

void S_office_chair::upEvent() {
  changeStatus(kUp);
  seatAction(1);
}

void S_office_chair::downEvent(float time) {
  changeStatus(kDown);
  seatAction(-1, time);
}

void S_office_chair::seatAction(int dir, float time) {
  Point by(0, float(dir) * kDrop);
  std::vector<Node*> moving;
  if (Sprite* seat = _seat.get()) moving.push_back(seat);
  for (auto& c : getChildren())
    if (kit::hasKind(c.get())) moving.push_back(c.get());
  if (time <= 0) {
    for (Node* n : moving) n->setPosition(n->getPosition() + by);
    _canTouch = true;
    return;
  }
  for (Node* n : moving) n->runAction(act::ease(act::moveBy(time, by), "sineOut"));
  Handle<S_office_chair> h(selfAs<S_office_chair>());
  runAction(act::sequence({act::delay(time), act::fn([h] {
                             S_office_chair* c = h.get();
                             if (!c || isNodeGone(c)) return;
                             c->_canTouch = true;
                             for (auto& k : c->getChildren())
                               if (auto* l = asLife(k.get())) l->updateNodeData();
                           })}));
}

bool S_office_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::boundsDrop(node, this);
  const Size& cs = getContentSize();
  bool role = kit::isRole(node);
  // Measured in the chair's space: a prop may be up to 110 wide, a character any width, and the
  // point must lie above 20 and between 10 and 120 across.
  if (!((d.w <= cs.width - 10 || role) && d.p.y > 20 && d.p.x > 10 && d.p.x < 120)) return false;
  if (LifeTool.getNodeChildNum(this) > 0) return false;
  Point offset = kit::bottomOffset(node, this);
  Point target(50, 80);
  if (role) {
    if (auto* r = dynamic_cast<GenericRole*>(node)) r->sitAction();
    target = Point(50, node->_categoryName == "adult" ? 40.f : 60.f);
  }
  // An adult goes to y 40 on the raised seat and to 30 on the lowered one, before the offset is
  // added.
  if (_status == kDown) target.y -= kDrop;
  PlaceParams pp;
  pp.pos = target + offset;
  node->placeNode(this, pp);
  // The entry keeps the seat-up place: a lowered seat takes its load down again at game start.
  if (_status == kDown && !isNodeGone(node) && node->_myInfo.isTable()) {
    Point saved = node->_myInfo.get("params").get("position").asPoint(*pp.pos);
    // Offset aside, a prop placed at 70 is saved at 80; saved as 70 it would sink to 60 when
    // initData lowers the seat.
    LifeTool.saveNodeInfo(node, "position", Value(Point(saved.x, saved.y + kDrop)));
  }
  return true;
}

void S_office_chair::roleTouchBegan(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role || role->_status == 1) return;
  role->_status = 1;
  // Puts the legs back from the seated pose, unturned and at their own stored places; a part the
  // character lacks is skipped.
  for (int i : {5, 6}) {
    auto it = role->_parts.find(i);
    if (it == role->_parts.end()) continue;
    if (RoleLimb* leg = it->second.get()) {
      leg->setRotation(0);
      leg->setPosition(leg->_position);
    }
  }
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_office_chair", S_office_chair);

}  // namespace town::zvhome
