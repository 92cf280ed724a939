/*
 * Fits the washroom's cubicle, toilet, tissue box and bins onto shared base classes, adding their
 * pictures, sizes and drop rules. The cubicle, toilet and tissue box publish themselves on the
 * main layer as they load, and the door finds its cubicle through that layer instead of holding a
 * pointer. Accepted nodes are handled by kind: characters are seated, small props stand on the
 * tissue box, and the bins take a prop out of touch and detection before they swallow it. Drawing
 * a sheet from the tissue box starts a short bounce that ends by loading the next sheet.
 */
#include "app/luxurymall/node/Washroom.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

// Looked up afresh on each call, so no stale pointer is kept. The result is null when there is no
// layer, when no cubicle is published or when the published one is gone.
S_toilet* toiletRoom() {
  BaseMainLayer* l = LifeTool.layer();
  auto* t = l ? l->publishedNode<S_toilet>("_toilet") : nullptr;
  return t && !isNodeGone(t) ? t : nullptr;
}

}  // namespace

// ---------------- Cubicle and door ----------------

void S_toilet::ctor(const Value& params) {
  DoorRoom::ctor(params);
  _categoryName = "s_toilet";
  _imgName.clear();
  _contentSize = Size(320, 370);
}

void S_toilet::loadOther() {
  setContentSize(Size(320, 370));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_toilet", this);
}

bool S_toilet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // No position is tested: any node that is not null is accepted and sent to its floor point.
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_toilet_door::ctor(const Value& params) {
  RoomDoor::ctor(params);
  _categoryName = "s_toilet_door";
}

const RoomDoor::Look& S_toilet_door::look() const {
  // Being static, the one Look is shared by all doors of this class and the returned reference
  // stays valid.
  static const Look l{"luxurymall/2/static/toilet_door/", Point(4683.9f, 346.5f), Point(4681.6f, 300)};
  return l;
}

DoorRoom* S_toilet_door::room() const { return toiletRoom(); }

// ---------------- Toilet ----------------

void S_closestool::ctor(const Value& params) {
  S_baseClosestool::ctor(params);
  _categoryName = "s_closestool";
  _imgName.clear();
  _contentSize = Size(kWidth, kHeight);
  _canPlaceRole = true;
  _imgPath = _waterFolder = "luxurymall/2/static/closestool/";
}

void S_closestool::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_stool", this);
  buildBowl("body/4.png");
  // The qualified name calls the base version directly, even where a class further down overrides
  // setNodeStatus.
  S_baseClosestool::setNodeStatus(true);
}

void S_closestool::initData() {
  S_baseClosestool::initData();
  for (auto& c : getChildren()) {
    auto* role = dynamic_cast<GenericRole*>(c.get());
    if (!role || isNodeGone(role)) continue;
    role->_notRaiseHand = true;
    role->_ignoreDetect = true;
    role->setIgnoreDetect(true);
  }
}

bool S_closestool::staticJudgeNode(LifeNode* node) {
  if (!_canTouch || !isRole(node) || _status != 1) return false;
  Point p = snode::dropPoint(node, this, true);
  if (!(p.x > 0 && p.x < getBoundingBoxWorld().size.width)) return false;
  // A character has to be standing, except the one whose _name reads as 11, which is taken in any
  // status.
  if (node->_status != 1 && node->_name.asInt(0) != 11) return false;
  if (hasPeople()) return false;
  auto seat = judgeRoleNode(node, p);
  // Cleared before the character is placed, so a further drop fails at the first test. Nothing in
  // this method sets it again.
  _canTouch = false;
  PlaceParams how;
  // The seat point is corrected by the offset for (0.5, 0), the middle of the character's bottom
  // edge.
  how.pos = seat.first + snode::anchorOffset(node, Point(0.5f, 0));
  how.size = _insideSize * node->_size;
  how.z = 12;
  node->placeNode(this, how);
  return true;
}

// ---------------- Tissue box ----------------

void S_toilet_carton::ctor(const Value& params) {
  S_baseCarton::ctor(params);
  _categoryName = "s_toilet_carton";
  _imgName = "luxurymall/2/static/toilet_carton/1.png";
  _maxPapers = 19;
}

void S_toilet_carton::loadOther() {
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_carton", this);
  snode::addPicture(this, "luxurymall/2/static/toilet_carton/2.png", Point(25.1f, -3.4f), -200);
}

bool S_toilet_carton::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  // The limit of 52 applies to the width from dropBox, while the clamp below uses the interactive
  // box. With an interactive width of 40, x is kept between 25 and the box's width minus 20.
  if (b.w > 52 || b.p.y <= 5) return false;
  float w = node->getInteractiveBox().size.width;
  clampPoint(b.p, 5 + w / 2, getContentSize().width - w / 2, 10.0f, 20.0f);
  putInto(node, this, b.p);
  return true;
}

Rect S_toilet_carton::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height = 1000;
  return r;
}

void S_toilet_carton::drawPaper(LifeNode* paper) {
  if (!paper) return;
  // A sheet may be reported more than once. Without this test each report would start another
  // bounce and load another new sheet.
  for (auto& h : _papers)
    if (h.get() == paper) return;  // reported already
  addPaper(paper);
  Size cs = getContentSize();
  snode::addParticle(this, "chouzhilz", Point(cs.width / 2, 0), 500);
  // The bounce is relative to the box's resting scale: with s = 0.5 it grows to 0.6 and returns to
  // 0.5. A fixed 1.2 and 1 would leave a scaled box at the wrong size.
  float s = relativeScale(getParent(), _size);
  // The callback runs 0.2 seconds later, so it holds a handle and does nothing if the box no
  // longer exists.
  Handle<S_toilet_carton> self = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.2f * s, 1.2f * s), act::scaleTo(0.1, s, s), act::fn([self] {
                             if (auto* c = self.get()) c->loadNewPaper();
                           })}));
}

void S_toilet_carton::loadNewPaper() {
  updatePaperNum();
  // At depth -2000 the new sheet hangs behind the box's second picture, which lies at -200.
  Value entry = Value::object(
      {{"node", "D_paper"},
       {"params", Value::object({{"position", Value(paperPosition())}, {"z", -2000}, {"tag", 10}})}});
  LifeNode* paper = LifeTool.loadUI(entry, this);
  if (!paper) return;
  LifeTool.saveData(paper, paper->getPosition(), this, true);
  LifeTool.updateNodeData(paper);
}

// ---------------- Dustbins ----------------

void ToiletDustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _dropShrink = 0.4f;
  _dropJump = 30;
}

bool ToiletDustbin::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  Rect r = node->getCascadeBoundingBoxWorld();
  Point p = snode::dropPoint(node, this, true);
  auto* prop = dynamic_cast<GenericProp*>(node);
  bool keep = prop ? prop->judgeIgnoreDustbin() : node->_ignoreDustbin;
  // Comparing half widths is the same as comparing whole ones: the prop must be narrower than the
  // bin, and one of equal width is refused. The prop's own answer to judgeIgnoreDustbin can still
  // keep it out.
  if (!(r.size.width / 2 < getBoundingBoxWorld().size.width / 2 && p.y > 0) || keep) return false;
  // Both flags are set before the drop starts, so they already hold while the prop falls.
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

Rect ToiletDustbin::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  // Only the height grows, which extends the area upwards: a bin 100 tall answers for 130.
  r.size.height *= 1.3f;
  return r;
}

void ToiletDustbin::createParticle() {
  Size cs = getContentSize();
  snode::addParticle(this, "lajitonglz", Point(cs.width / 2, cs.height / 2 + 20), 999);
}

void ToiletDustbin::feedback(std::function<void()> done) {
  // Quick successive props would otherwise start a squash from a half-squashed bin, so the running
  // one is stopped and the scale reset. Stopping it also means that its done callback is not
  // called.
  stopActionByTag(kFeedbackTag);
  float s = relativeScale(getParent(), _size);
  setScale(s);
  runAction(act::sequence({act::scaleTo(0.1, _squashX * s, _squashY * s), act::scaleTo(0.05, s, s), act::fn([done] {
                             if (done) done();
                           })}),
            kFeedbackTag);
}

void S_toilet_dustbin1::ctor(const Value& params) {
  ToiletDustbin::ctor(params);
  // A picture name already set by the base constructor is kept; this one is only the default.
  if (_imgName.empty()) _imgName = "luxurymall/2/static/toilet_dustbin1/1.png";
  _targetY = 50;
  _squashX = 1.05f;
  _squashY = 0.95f;
}

void S_toilet_dustbin1::loadOther() {
  snode::addPicture(this, "luxurymall/2/static/toilet_dustbin1/2.png", Point(getContentSize().width / 2, 36), 9999);
}

void S_toilet_dustbin::ctor(const Value& params) {
  ToiletDustbin::ctor(params);
  if (_imgName.empty()) _imgName = "luxurymall/2/static/toilet_dustbin/1.png";
  _targetY = 60;
  _squashX = 0.75f;
  _squashY = 0.95f;
}

void S_toilet_dustbin::loadOther() {
  Size cs = getContentSize();
  // At depth -1 the second picture lies behind the bin's own, whereas the other bin's overlay lies
  // in front at 9999.
  snode::addPicture(this, "luxurymall/2/static/toilet_dustbin/2.png", Point(cs.width / 2, cs.height / 2), -1);
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_toilet);
MALL_CLASS(S_toilet_door);
MALL_CLASS(S_closestool);
MALL_CLASS(S_toilet_carton);
MALL_CLASS(S_toilet_dustbin1);
MALL_CLASS(S_toilet_dustbin);
#undef MALL_CLASS

}  // namespace town::luxurymall
