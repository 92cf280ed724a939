/*
 * Handles what happens when something is dropped on, lifted off or tapped in the classroom's
 * furniture. Seats and desks turn the drop into a local bottom-centre point, test it against their
 * own area and place the node through a shared helper; a chair passes what it cannot take to the
 * desk that holds it. Seats ask the character to sit and lower it by the amount sitAction returns,
 * and lifting it resets its legs. Lamps keep a saved status and add or remove one step of the
 * night mask as they change.
 */
#include "app/seniorhighschool/node/S_classroom.h"

#include <algorithm>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

Point bottomOffset(LifeNode* node) { return Tool.getChangeAnchorOffset(node, Point(0.5f, 0)); }

// Bottom centre of `box` in `space`.
Point footIn(const Rect& box, Node* space) { return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY())); }

// `p` is where the node's bottom centre should land. The offset makes up for nodes anchored
// elsewhere, so callers need not know the anchor.
void placeAt(LifeNode* node, Node* into, Point p) {
  PlaceParams pp;
  pp.pos = p + bottomOffset(node);
  node->placeNode(into, pp);
}

// A character lifted off a seat stands on both feet.
void standUp(GenericRole* r) {
  // Status 1 counts as already standing, so the legs are left alone. A caller that needs the reset
  // regardless must change the status first, as the ladder does.
  if (!r || r->_status == 1) return;
  r->_status = 1;
  for (int i : {5, 6})
    if (auto it = r->_parts.find(i); it != r->_parts.end())
      if (RoleLimb* leg = it->second.get()) {
        leg->setRotation(0);
        leg->setPosition(leg->_position);
      }
}

}  // namespace

bool S_chair_top::staticJudgeNode(LifeNode* node) {
  // The general swivel chair rule goes first; only what it declines is tried here as a small prop.
  if (S_baseSwivelChairTop::staticJudgeNode(node)) return true;
  if (!node || isNodeGone(node) || node->_myType != "DynamicNode" || _status != 0) return false;
  Rect b = node->getBoundingBoxWorld();
  Point mid = convertToNodeSpace(b.center());
  Size cs = getContentSize();
  // Tests the prop's centre, not its foot, and takes only props narrower than 120 in world size.
  if (mid.x <= 0 || mid.x >= cs.width || mid.y <= 0 || mid.y >= cs.height || b.size.width >= 120) return false;
  // Where the seat sets every prop.
  PlaceParams pp;
  pp.pos = Point(77, 53) + snode::anchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  return true;
}

SwivelChairValues swivelChairValues() {
  SwivelChairValues v;
  v.basePicture = "seniorhighschool/static/chair/1_1.png";
  v.seatPicture = "seniorhighschool/static/chair/1_2.png";
  v.readImgName = false;
  v.readPlacePosX = false;
  // The same x as the prop position in S_chair_top::staticJudgeNode; change both together.
  v.placePosX = 77;
  v.roleMaxY = std::nullopt;
  v.propMaxY = std::nullopt;
  v.topTouchMaxY = std::nullopt;
  v.reseatAtStart = false;
  return v;
}

// ---------------- Desks ----------------

std::optional<Point> S_bandDesk::landing(Size b, Point p) const {
  Size cs = getContentSize();
  Band d = band();
  // The size limits are the desk's own size plus the band's allowance, and the foot must be higher
  // than 40. Anything else gives no landing point.
  if (!(b.width < cs.width + d.addW && b.height < cs.height + d.addH && p.x > 0 && p.x < cs.width && p.y > 40))
    return std::nullopt;
  float lo = d.minX + b.width / 2;
  // maxX is either a margin from the right edge or a plain coordinate. With a desk 300 wide, a
  // margin of 20 and a prop 50 wide, the right limit is 300 - 20 - 25 = 255.
  float hi = (d.fromEdges ? cs.width - d.maxX : d.maxX) - b.width / 2;
  // Crossed bounds (a prop wider than the band) give their midpoint.
  Tool.limitNodePos(p, lo, hi, d.minY, d.maxY);
  return p;
}

bool S_bandDesk::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "DynamicNode") {
    Rect r = node->getInteractiveBox();
    if (auto at = landing(r.size, footIn(r, this))) {
      placeAt(node, this, *at);
      return true;
    }
  }
  // Reached by other kinds of node and by props without a landing point; each desk decides what
  // refusing means.
  return refuse(node);
}

void S_front_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_front_desk";
  _imgName = "seniorhighschool/static/desk/4.png";
  _ignoreTouch = true;
}

bool S_front_desk::refuse(LifeNode* node) {
  // The drop counts as handled once the node is sent to the floor, hence the true.
  node->placeFloor();
  return true;
}

void S_learn_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_learn_desk";
  _imgName = "seniorhighschool/static/desk/3.png";
  _ignoreTouch = true;
}

void S_computer_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_computer_desk";
  _imgName = "seniorhighschool/static/computerdesk/1.png";
}

// ---------------- Lamps ----------------

void MaskStep::set(bool off) {
  // `added` remembers whether this lamp's step is in the shared mask, so repeated calls change
  // nothing. Off, off, on gives +kStep, nothing, -kStep, and the mask is back where it began.
  if (off && !added) {
    snode::stepNightMask(kStep);
    added = true;
  } else if (!off && added) {
    snode::stepNightMask(-kStep);
    added = false;
  }
}

void S_desk_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_lamp";
  // Here 2 means off, and any other saved value becomes 1.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = "seniorhighschool/static/desklamp/master.png";
  _ignoreDetect = true;
}

void S_desk_lamp::onRender() {
  StaticNode::onRender();
  // Mirrors the lamp by negating its current scale, so a second call would turn it back.
  setScaleX(-getScaleX());
}

void S_desk_lamp::loadOther() {
  const std::string d = "seniorhighschool/static/desklamp/";
  snode::addPicture(this, d + "right.png", Point(83.8f, 87.3f), -999);
  snode::addPicture(this, d + "shadow.png", Point(62.0f, 11.6f), -999);
  _cover = Handle<Sprite>(snode::addPicture(this, d + "cover" + std::to_string(_status) + ".png", Point(36.5f, 77.7f), -1));
  _light = Handle<Sprite>(snode::addPicture(this, d + "light.png", Point(37.0f, 35.4f), -2));
}

void S_desk_lamp::setMaskOpacity() {
  _mask.set(!isOn());
  if (Sprite* l = _light.get()) l->setVisible(isOn());
}

void S_desk_lamp::initData() {
  // A lit lamp needs no setup, since only dark lamps add to the mask.
  if (isOn()) return;
  setMaskOpacity();
  if (Sprite* c = _cover.get()) c->display("seniorhighschool/static/desklamp/cover2.png");
}

void S_desk_lamp::lampEvent() {
  // The status must change first: the mask, the cover and the sound below all depend on the new
  // state.
  _status = isOn() ? 2 : 1;
  setMaskOpacity();
  if (Sprite* c = _cover.get()) c->display("seniorhighschool/static/desklamp/cover" + std::to_string(_status) + ".png");
  soundEffect.playEffect(isOn() ? "sfx26104119" : "sfx26104114");
}

void S_desk_lamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_desk_lamp::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_top_light::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_top_light";
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _tag = params.get("tag").asInt(1);
  _ignoreDetect = true;
}

void S_top_light::loadDisplay() { display("seniorhighschool/static/toplight/" + std::to_string(_status) + ".png"); }

void S_top_light::loadOther() {
  for (Point p : {Point(40.7f, 67.9f), Point(134.3f, 38.7f), Point(225.1f, 67.9f)})
    _lights.push_back(Handle<Sprite>(
        snode::addPicture(this, "seniorhighschool/static/toplight/light.png", p, -1, Point(0.5f, 1))));
}

void S_top_light::setMaskOpacity() { _mask.set(!isOn()); }

void S_top_light::initData() {
  // The beams are created visible and the mask starts without this lamp's step, so only a saved
  // dark lamp has to be corrected.
  if (isOn()) return;
  setMaskOpacity();
  for (auto& l : _lights)
    if (Sprite* s = l.get()) s->hide();
}

void S_top_light::lampEvent() {
  _status = isOn() ? 2 : 1;
  setMaskOpacity();
  // The lamp's own picture depends on the status, so it is reloaded after the swap.
  loadDisplay();
  soundEffect.playEffect(isOn() ? "sfx26104119" : "sfx26104114");
  for (auto& l : _lights)
    if (Sprite* s = l.get()) s->setVisible(isOn());
}

void S_top_light::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_top_light::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Desktop ----------------

void S_desktop::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desktop";
  if (_imgName.empty()) _imgName = "seniorhighschool/static/desktop/1.png";
  _ignoreDetect = true;
}

void S_desktop::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void S_desktop::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void S_desktop::onTouchEnded2(float x, float y, const Touches& t) {
  // The tracker is told of the end even while the animation runs; only afterwards is the tap
  // dropped if it is locked or was not a tap.
  auto end = _tap.ended(this, x, y, t);
  if (_touchTag || end != snode::StripPassTap::End::Tap) return;
  _touchTag = true;
  desktopEvent();
}

void S_desktop::desktopEvent() {
  soundEffect.playEffect("sfx26101027");
  Handle<S_desktop> me = snode::handleOf(this);
  // Tilts by -10, then by 20 to the other side, and returns to 0 with rotateTo. The lock opens
  // after 0.65 s.
  runAction(act::sequence({act::scaleTo(0.1, 1.1f, 0.8f), act::spawn({act::scaleTo(0.15, 1, 1), act::rotateBy(0.15, -10)}),
                           act::spawn({act::scaleTo(0.15, 1, 1), act::rotateBy(0.15, 20)}),
                           act::spawn({act::rotateTo(0.1, 0), act::scaleTo(0.1, 1.1f, 0.9f)}), act::scaleTo(0.15, 1, 1),
                           act::fn([me] {
                             if (S_desktop* d = me.get()) d->_touchTag = false;
                           })}));
  // Runs beside the squash and ends after 0.6 s, just before the lock opens, so hops cannot
  // overlap.
  runAction(act::sequence({act::delay(0.1), act::jumpBy(0.5, Point(0, 0), 20, 1)}));
}

// ---------------- Desk chair ----------------

void S_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair";
  _tag = params.get("tag").asInt(1);
  _imgName = "seniorhighschool/static/desk/2.png";
  _canPlaceRole = true;
  _status = 0;
}

void S_chair::loadOther() {
  if (_tag == 2) setFlippedX(true);
}

void S_chair::initData() {
  // Iterates over a copy so that the loop does not depend on the child list staying unchanged.
  for (auto& c : std::vector<NodePtr>(getChildren()))
    if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r)) {
      r->sitAction();
      float s = getScaleX();
      // Cancels the chair's scale, which a child inherits: size 0.9 on a chair scaled 0.6 gives
      // 1.5, shown as 0.9 again. The check above avoids dividing by zero.
      if (s != 0) r->setScale(r->_size / s);
      _status = 1;
    }
}

bool S_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Offers the node to the desk the chair belongs to; without such a parent the drop is refused.
  auto toDesk = [&] {
    auto* desk = asLife(getParent());
    return desk ? desk->staticJudgeNode(node) : false;
  };
  if (!hasSeat()) return toDesk();
  Rect b = node->getBoundingBoxWorld();
  Point p = footIn(b, this);
  float w = b.size.width, W = getContentSize().width;
  // Half the node's width is allowed on either side. A node 60 wide over a chair 100 wide is
  // accepted with its centre between -30 and 130.
  bool gate = p.y > 0 && p.y <= 140 && _status == 0 && p.x > -w / 2 && p.x < W + w / 2;
  if (!gate) return toDesk();
  auto* role = dynamic_cast<GenericRole*>(node);
  // A character needs an empty chair, so a prop lying on it also blocks the seat, although props
  // do not set _status.
  if (role && role->_status == 1 && LifeTool.getNodeChildNum(this) + LifeTool.getRoleChildNum(this) == 0) {
    _status = 1;
    float d = role->sitAction();
    // If sitAction returns 12, the character's bottom goes to y 43.
    placeAt(node, this, Point(35, 55 - d));
    return true;
  }
  if (node->_myType == "DynamicNode" && w < 135) {
    // Props wider than 55 cross these bounds and are centred: 100 wide gives 55 and 10, so x
    // becomes 32.5.
    Tool.limitNodePos(p, 5 + w / 2, 60 - w / 2, 35.f, 55.f);
    placeAt(node, this, p);
    return true;
  }
  return toDesk();
}

void S_chair::roleTouchBegan(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  if (!r || r->_status == 1) return;
  standUp(r);
  // Frees the chair for the next drop, whose gate requires status 0.
  _status = 0;
}

// ---------------- Bench ----------------

void S_cabinet3_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet3_chair";
  _tag = params.get("tag").asInt(1);
  _imgName.clear();
  _canPlaceRole = true;
}

// The bench has no picture, so its area is set here; the drop test repeats the 220.
void S_cabinet3_chair::loadOther() { setContentSize(Size(220, 80)); }

int S_cabinet3_chair::seatAt(float x) {
  // `s` is half a seat's width. If kA + kB is 220 with two seats, s is 55: x up to 110 is seat 1,
  // and seatX puts the centres at 55 and 165.
  float s = (kA + kB) / (2 * kSeats);
  return x <= 2 * s ? 1 : 2;
}

float S_cabinet3_chair::seatX(int seat) { return (kA + kB) / (2 * kSeats) * float(2 * seat - 1); }

void S_cabinet3_chair::resetSeats() {
  // Seats are counted afresh from the children, so nothing has to be cleared when a character is
  // lifted off.
  _seats[0] = _seats[1] = false;
  for (auto& c : getChildren())
    if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r)) _seats[seatAt(r->getPositionX()) - 1] = true;
}

void S_cabinet3_chair::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren()))
    if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r)) r->sitAction();
}

bool S_cabinet3_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  resetSeats();
  Rect b = node->getBoundingBoxWorld();
  Point p = footIn(b, this);
  if (!(p.x > 0 && p.x < 220 && p.y > -20 && p.y <= 170)) return false;
  auto* role = dynamic_cast<GenericRole*>(node);
  if (role) {
    if (role->_status != 1) return false;
    int seat = seatAt(p.x);
    // A taken seat refuses the character; the other seat is not tried.
    if (_seats[seat - 1]) return false;
    _seats[seat - 1] = true;
    float d = role->sitAction();
    placeAt(node, this, Point(seatX(seat), kMinY - d));
    return true;
  }
  // Props must land above the bench's foot, whereas characters may be up to 20 below it. Nodes
  // that can hold characters themselves are refused.
  if (node->_myType == "DynamicNode" && p.y > 0 && !node->_canPlaceRole) {
    float w = b.size.width;
    Tool.limitNodePos(p, kA + w / 2, kB - w / 2, kMinY, kMaxY);
    placeAt(node, this, p);
    return true;
  }
  return false;
}

void S_cabinet3_chair::roleTouchBegan(LifeNode* node) { standUp(dynamic_cast<GenericRole*>(node)); }

// ---------------- Ladder ----------------

void S_ladder::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ladder";
  _imgName = "seniorhighschool/static/ladder/master.png";
  _canPlaceRole = true;
  _ignoreTouch = true;
  // 1 means occupied. It is saved, so a ladder restored with its character still refuses a second
  // one.
  _status = params.get("status").asInt(0) == 1 ? 1 : 0;
}

bool S_ladder::staticJudgeNode(LifeNode* node) {
  if (!dynamic_cast<GenericRole*>(node) || _status != 0) return false;
  Point p = footIn(node->getInteractiveBox(), this);
  if (!(p.y > 0 && p.x > 0 && p.x < getContentSize().width)) return false;
  _status = 1;
  // Two standing places: a foot above 85 goes to the upper one, 85 or less to the lower one.
  placeAt(node, this, p.y > 85 ? Point(77, 110) : Point(87, 43));
  return true;
}

void S_ladder::roleTouchBegan(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  if (!r) return;
  // standUp skips a character with status 1, so clearing it forces the legs to be reset; standUp
  // then sets it back to 1.
  r->_status = 0;  // the feet are reset below
  standUp(r);
  _status = 0;
}

void S_ladder::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

}  // namespace town::seniorhighschool
