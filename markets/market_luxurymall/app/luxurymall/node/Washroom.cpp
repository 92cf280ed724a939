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
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_toilet_door::ctor(const Value& params) {
  RoomDoor::ctor(params);
  _categoryName = "s_toilet_door";
}

const RoomDoor::Look& S_toilet_door::look() const {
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
}

void S_closestool::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_stool", this);
  const std::string& d = _imgPath;
  snode::addPicture(this, d + "body/1.png", Point(77.3f, 160.2f), 1);
  snode::addPicture(this, d + "body/2.png", Point(77.6f, 48.2f), 5);
  snode::addPicture(this, d + "body/3.png", Point(78.1f, 93.9f), 10);
  snode::addPicture(this, d + "body/4.png", Point(78.2f, 93.9f), 15);
  _lid1 = Handle<Node>(snode::addPicture(this, d + "cover/2.png", Point(79.2f, 111.4f), 2, Point(0.5f, 0)));
  _lid2 = Handle<Node>(snode::addPicture(this, d + "cover/1.png", Point(78.2f, 58), 20, Point(0.5f, 0)));
  auto btn = snode::addPicture(this, d + "btn1.png", Point(125.1f, 147.3f), 1, Point(0.3f, 0.5f));
  _btn = handleOf<Sprite>(btn.get());
  _switch = Handle<Node>(btn);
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
  if (node->_status != 1 && node->_name.asInt(0) != 11) return false;
  if (hasPeople()) return false;
  auto seat = judgeRoleNode(node, p);
  _canTouch = false;
  PlaceParams how;
  how.pos = seat.first + snode::anchorOffset(node, Point(0.5f, 0));
  how.size = _insideSize * node->_size;
  how.z = 12;
  node->placeNode(this, how);
  return true;
}

std::pair<Point, std::optional<float>> S_closestool::judgeRoleNode(LifeNode* node, Point) {
  float d = 0;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    d = role->sitAction();
    role->play_amazed();
  }
  Point seat(78, (node->_categoryName == "adult" ? 78 : 83) - d);
  setRoleNodeStatue(node);
  feedback();
  stopPumpAct();
  pumping(1.5f);
  return {seat, std::nullopt};
}

void S_closestool::setRoleNodeStatue(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  role->_notRaiseHand = true;
  role->_ignoreDetect = true;
  role->setIgnoreDetect(true);
  role->roleNodeFall();
}

void S_closestool::roleTouchBegan(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role || role->_status == 1) return;
  role->_status = 1;
  _canTouch = true;
  role->_notRaiseHand = false;
  role->_ignoreDetect = false;
  role->setIgnoreDetect(false);
  role->recovery();
}

void S_closestool::pumping(float delay) {
  if (_pumpAct) return;
  _pumpAct = true;
  std::vector<std::string> frames;
  for (int i = 1; i <= 3; ++i) frames.push_back(_imgPath + "wanter_frames/" + std::to_string(i) + ".png");
  auto water = snode::addPicture(this, frames.front(), Point(78, 70), 11);
  water->setScale(0);
  water->runAction(act::repeatForever(act::frames(frames, 0.1)));
  _water = handleOf<Sprite>(water.get());
  playStoolSnd(delay);
  Handle<S_closestool> self = handleOf(this);
  water->runAction(act::sequence(
      {act::delay(delay), act::fn([self] {
         S_closestool* t = self.get();
         if (Sprite* b = t ? t->_btn.get() : nullptr)
           b->runAction(act::sequence({act::rotateTo(0.3, 30), act::rotateTo(0.2, 0)}));
       }),
       act::ease(act::spawn({act::moveTo(0.5, Point(78, 85)), act::scaleTo(0.5, 1, 1)}), "sineout"), act::delay(0.2),
       act::ease(act::spawn({act::moveTo(0.5, Point(78, 80)), act::scaleTo(0.5, 0.4f, 0.4f)}), "sinein"),
       act::fn([self] {
         S_closestool* t = self.get();
         if (!t) return;
         t->_pumpAct = false;
         if (Sprite* w = t->_water.get()) w->removeFromParent();
         t->_water.reset();
       })}));
}

void S_closestool::stopPumpAct() {
  S_baseClosestool::stopPumpAct();
  if (Sprite* w = _water.get()) w->removeFromParent();
  _water.reset();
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
  for (auto& h : _papers)
    if (h.get() == paper) return;  // reported already
  addPaper(paper);
  Size cs = getContentSize();
  snode::addParticle(this, "chouzhilz", Point(cs.width / 2, 0), 500);
  float s = relativeScale(getParent(), _size);
  Handle<S_toilet_carton> self = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.2f * s, 1.2f * s), act::scaleTo(0.1, s, s), act::fn([self] {
                             if (auto* c = self.get()) c->loadNewPaper();
                           })}));
}

void S_toilet_carton::loadNewPaper() {
  updatePaperNum();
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
  if (!(r.size.width / 2 < getBoundingBoxWorld().size.width / 2 && p.y > 0) || keep) return false;
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

Rect ToiletDustbin::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height *= 1.3f;
  return r;
}

void ToiletDustbin::createParticle() {
  Size cs = getContentSize();
  snode::addParticle(this, "lajitonglz", Point(cs.width / 2, cs.height / 2 + 20), 999);
}

void ToiletDustbin::feedback(std::function<void()> done) {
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
