/*
 * Runs a pool that seats what is dropped in it behind a strip of water, and a diving board that
 * sends characters into that pool. The pool hangs a water picture on each node that needs one and
 * takes it off when the node leaves. The board, a child of the pool, plays a timed jump and then
 * hands the diver over: it saves the landing place, moves the node to the pool and asks the pool
 * for waves and water. Positions therefore pass between two coordinate spaces, the board's and the
 * pool's.
 */
#include "app/diyroom/node/S_swimming_pool.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/diy/diy_frame.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diyroom {

namespace {
constexpr const char* kWaterPicture = "diyroom/static/s_swimming_pool/2.png";
Handle<LifeNode> hold(LifeNode* n) { return Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())); }
Node* waterMaskOf(LifeNode* n) {
  auto it = n->fields.find("_poolWaterMask");
  if (it == n->fields.end()) return nullptr;
  // The pointer form of any_cast gives null when the field holds another type, so a foreign value
  // reads as no mask.
  auto* h = std::any_cast<Handle<Node>>(&it->second);
  return h ? h->get() : nullptr;
}
// Plays a picture run "<prefix><i>.png" for i = first..last, then removes the sprite.
void runFrames(Sprite* s, const std::string& prefix, int first, int last, float step) {
  std::vector<ActionPtr> steps;
  // The steps run later and reach the sprite through a handle, not the raw pointer. Eight pictures
  // at 0.08 s last 0.64 s.
  Handle<Node> h(s->self());
  for (int i = first; i <= last; ++i) {
    std::string pic = prefix + std::to_string(i) + ".png";
    steps.push_back(act::fn([h, pic] {
      if (auto* sp = dynamic_cast<Sprite*>(h.get())) sp->display(pic);
    }));
    steps.push_back(act::delay(step));
  }
  steps.push_back(act::remove());
  s->runAction(act::sequence(steps));
}
}  // namespace

// ---------------- Pool ----------------

void S_swimming_pool::ctor(const Value& params) {
  BaseFurniture::ctor(params);
  _categoryName = "s_swimming_pool";
  _rect = params.get("rect").asSize(Size(720, 160));
  _canPlaceRole = true;
  fields["_putInFloor"] = true;
  if (!_tblIndex) _tblIndex = kHolderId;
  if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
}

void S_swimming_pool::loadDisplay() {
  setContentSize(_rect);
  auto front = Sprite::create("diyroom/static/s_swimming_pool/1.png");
  front->p(358.0f, 35.6f)->to(this, 1);
}

void S_swimming_pool::loadOther() {
  setContentSize(_rect);
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return;
  layer->publish("_swimmingpool", this);
  if (auto* f = diyFrameOf(layer)) f->_diyColumns.push_back(Handle<Node>(self()));
  if (Strip* strip = LifeTool.strip()) {
    auto basin = Sprite::create("diyroom/static/s_swimming_pool/pool.png");
    // The basin is a child of the strip, not of the pool, so its depth of -801 counts among the
    // strip's nodes, while the front picture stays at depth 1 in the pool.
    basin->p(610.6f, 44.0f)->to(strip, -801);
  }
}

void S_swimming_pool::initData() {
  // Walks a copy of the child list, so a change to the list during the loop cannot break the
  // iteration. Nodes restored with the room get their water without splash or sound.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty() || l->_myType == "StaticNode") continue;
    addWaterMask(l, true);
    if (auto* r = dynamic_cast<GenericRole*>(l)) r->sitAction();
  }
}

bool S_swimming_pool::isIgnoreAddWaterMask(LifeNode* node) {
  if (!node || node->_myType.empty() || node->_myType == "StaticNode") return true;
  return !getMaskOffset(node);
}

// An empty result means no water at all, which is different from a zero offset. The kayak's water
// sits 65 lower than the usual place.
std::optional<Point> S_swimming_pool::getMaskOffset(LifeNode* node) {
  std::string cat = node ? node->_categoryName : "";
  if (cat == "d_floating_shelf" || cat == "d_swimmingring") return std::nullopt;
  if (cat == "d_kayak") return Point(0, -65);
  return Point(0, 0);
}

void S_swimming_pool::removeWaterMask(LifeNode* node) {
  if (!node) return;
  if (Node* m = waterMaskOf(node); m && !isNodeGone(m)) m->remove();
  node->fields.erase("_poolWaterMask");
}

void S_swimming_pool::addWaterMask(LifeNode* node, bool noSound) {
  // This test also rules out null and guarantees that the offset read below has a value.
  if (isIgnoreAddWaterMask(node)) return;
  float w = node->getBoundingBoxWorld().size.width;
  // The previous mask is removed first, so repeated drops do not stack water on the node.
  removeWaterMask(node);
  auto water = Sprite::create(kWaterPicture);
  water->setAnchorPoint({0.5f, 0});
  water->setPosition(Point(node->getContentSize().width / 2, -10) + *getMaskOffset(node));
  float cw = water->getContentSize().width;
  // The water is 1.3 times as wide as the node, but its scale does not go below 0.4: a node 200
  // wide with a picture 520 wide gives 0.5.
  float s = cw > 0 ? std::max(0.4f, w * 1.3f / cw) : 0.4f;
  water->setScale(s);
  node->addChild(water, 99999);
  node->fields["_poolWaterMask"] = Handle<Node>(water->self());
  if (!noSound) {
    if (auto par = Tool.createParticle("shuihua", nullptr)) {
      par->setPosition(water->getContentSize().width / 2, water->getContentSize().height * 0.8f);
      // Dividing by s cancels the scale inherited from the water: at 0.5 the splash gets 2.4 and
      // shows at 1.2.
      par->setScale(1.2f / s);
      water->addChild(par, 9999);
    }
    soundEffect.playEffect("sfx26135002");
  }
}

bool S_swimming_pool::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  float w = box.size.width;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // Only x decides whether the pool takes the node; its height is then set to 10 whatever it was.
  if (p.x < 0 || p.x > _rect.width) return false;
  // A node 100 wide in a pool 720 wide is held between 80 and 590. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow: at width 700 both are
  // 380.
  p.x = std::clamp(p.x, 30 + w / 2, std::max(30 + w / 2, _rect.width - 80 - w / 2));
  p.y = 10;
  p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->sitAction();
  soundEffect.playEffect("sfx28801019");
  PlaceParams pp;
  pp.pos = p;
  pp.high = 5;
  node->placeNode(this, pp);
  addWaterMask(node);
  return true;
}

void S_swimming_pool::placeFloatAction(LifeNode* node) {
  // The moves cancel out, so after 2 s the node is back at the height where it started.
  node->runAction(act::sequence({act::ease(act::moveBy(0.5, Point(0, -10)), "sineOut"),
                                 act::ease(act::moveBy(0.5, Point(0, 10)), "sineIn"),
                                 act::ease(act::moveBy(0.5, Point(0, -5)), "sineOut"),
                                 act::ease(act::moveBy(0.5, Point(0, 5)), "sineIn")}));
}

void S_swimming_pool::loadWave(LifeNode* node) {
  soundEffect.playEffect("sfx26112008");
  Point off = Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  // The node's position is used as a point in the pool, so the node must already be the pool's
  // child.
  Point q(node->getPositionX() + off.x, node->getPositionY() - off.y);
  auto wave = Sprite::create("diyroom/static/s_swimming_pool/wave/wave1.png");
  wave->p(q)->to(this, 2501);
  runFrames(wave.get(), "diyroom/static/s_swimming_pool/wave/wave", 1, 8, 0.08f);
  if (auto par = Tool.createParticle("shuihualz2", nullptr)) {
    par->setPosition(q);
    addChild(par, 2501);
  }
  if (auto par = Tool.createParticle("shui_fangshuihua", nullptr)) {
    par->setPosition(node->getContentSize().width / 2, 0);
    node->addChild(par, 1001);
  }
}

void S_swimming_pool::waveAni(LifeNode*, Point pos) {
  auto ripple = Sprite::create("diyroom/static/s_swimming_pool/wave2/1.png");
  ripple->setScale(0.8f);
  ripple->p(pos.x - 20, pos.y + 20)->to(this, 2001);
  runFrames(ripple.get(), "diyroom/static/s_swimming_pool/wave2/", 1, 5, 1 / 12.f);
}

// Reverses what entering did: the sitting pose is dropped and the water removed.
void S_swimming_pool::leaveEvent(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
  removeWaterMask(node);
}

void S_swimming_pool::pickUp(LifeNode* node) {
  soundEffect.playEffect("sfx26135001");
  leaveEvent(node);
}

// ---------------- Diving board ----------------

void S_diving_board::ctor(const Value& params) {
  BaseFurniture::ctor(params);
  _categoryName = "S_diving_board";
  _rect = params.get("rect").asSize(Size(154, 198));
  _canPlaceRole = true;
  fields["_isPlaceFloor"] = true;
}

void S_diving_board::loadDisplay() {
  setContentSize(_rect);
  auto p = Sprite::create("diyroom/static/s_diving_board/1.png");
  p->setAnchorPoint({0.5f, 0});
  p->p(77, 0)->to(this, 1);
  _platform = Handle<Sprite>(std::static_pointer_cast<Sprite>(p));
}

void S_diving_board::loadOther() {
  setContentSize(_rect);
  if (auto* f = diyFrameOf(LifeTool.layer())) f->_diyColumns.push_back(Handle<Node>(self()));
}

S_swimming_pool* S_diving_board::pool() const { return dynamic_cast<S_swimming_pool*>(getParent()); }

bool S_diving_board::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.x <= 0 || p.x >= _rect.width) return false;
  // A character whose foot is at 86 or higher is set on the platform and dives. Anything else
  // above 132 (198 / 1.5) falls to the floor, and what is lower goes to the pool if the board has
  // one.
  if (node->_myType == "RoleNode" && p.y >= 86) {
    Point at = Point(77, 110) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    PlaceParams pp;
    pp.pos = at;
    node->placeNode(this, pp);
    // Detection stays off during the jump; its last step turns it on again.
    setIgnoreDetct(node, true);
    jumpDown(node, at);
    return true;
  }
  if (p.y > _rect.height / 1.5f) placeFloorFor(node, 0, true);
  else if (S_swimming_pool* sp = pool()) sp->staticJudgeNode(node);
  else placeFloorFor(node, 0, true);
  return true;
}

void S_diving_board::setIgnoreDetct(LifeNode* node, bool ignore) {
  if (isNodeGone(node)) return;
  node->_ignoreDetect = ignore;
  // The parts of a character carry their own flag, so they are switched together with the node.
  for (auto& c : node->getChildren())
    if (auto* part = asLife(c.get()); part && part->_myType == "PartNode" && !isNodeGone(part)) part->_ignoreDetect = ignore;
}

void S_diving_board::platformAction() {
  soundEffect.playEffect("sfx26121017");
  Sprite* p = _platform.get();
  if (!p) return;
  std::vector<ActionPtr> steps;
  Handle<Sprite> h = _platform;
  for (int i = 1; i <= 9; ++i) {
    std::string pic = "diyroom/static/s_diving_board/" + std::to_string(i) + ".png";
    steps.push_back(act::fn([h, pic] {
      if (auto* s = h.get()) s->display(pic);
    }));
    steps.push_back(act::delay(0.1));
  }
  // The nine pictures take 0.9 s, and the first is then shown again as the resting state.
  steps.push_back(act::fn([h] {
    if (auto* s = h.get()) s->display("diyroom/static/s_diving_board/1.png");
  }));
  p->runAction(act::sequence(steps));
}

void S_diving_board::roleJump(LifeNode* role) {
  // One bounce of the limbs: turns of 0.2 s each.
  for (auto& c : role->getChildren()) {
    auto* part = dynamic_cast<RolePart*>(c.get());
    if (!part) continue;
    // Hands turn by 10 degrees in a sense set by their side, the other parts by 5. With _dir 1 a
    // hand goes to -10, then 10, then 0.
    float a = part->isHand() ? -10.f * float(part->_dir) : 5;
    part->runAction(act::sequence({act::ease(act::rotateTo(0.2, a), "sineInOut"),
                                   act::ease(act::rotateTo(0.2, -a), "sineInOut"),
                                   act::ease(act::rotateTo(0.2, 0), "sineInOut")}));
  }
}

Point S_diving_board::adjustSlidePos(LifeNode* node, Point endP) {
  float h = node->getBoundingBox().size.height;
  auto* r = dynamic_cast<GenericRole*>(node);
  // A special character 190 high lands 20 higher and one 220 high lands 10 lower; other nodes are
  // lowered by 10 only above 200.
  if (r && r->_isSpecialRole) endP.y += h > 210 ? -10 : h > 180 ? 20 : 30;
  else if (h > 200) endP.y -= 10;
  return endP;
}

// The lower the landing point, the larger the depth: y of -40 gives 1540, so a diver further down
// is drawn in front.
int S_diving_board::judegezNum(LifeNode*, Point pos) { return int(std::lround(1500 - pos.y)); }

std::pair<Point, int> S_diving_board::processingData(LifeNode* node, Point endP) {
  endP = adjustSlidePos(node, endP);
  // The old record is removed before the new one is saved under the pool, so the node is not
  // recorded in both places.
  LifeTool.removeData(node);
  S_swimming_pool* sp = pool();
  // The end point is in the board's space and goes through world space to the pool's. The depth
  // below is still taken from the board's y.
  Point pos = sp ? sp->convertToNodeSpace(convertToWorldSpace(endP)) : endP;
  node->_status = 1;
  int z = judegezNum(node, endP);
  if (node->_myInfo.isTable()) node->_myInfo["params"]["z"] = z;
  if (sp) LifeTool.saveData(node, pos, sp);
  return {pos, z};
}

void S_diving_board::jumpDown(LifeNode* node, Point) {
  // The sequence lasts 1.8 s, and either node may go away meanwhile, so each step checks its
  // handles again.
  Handle<LifeNode> hn = hold(node);
  Handle<S_diving_board> hb(std::static_pointer_cast<S_diving_board>(self()));
  int d = rng().random(-30, 100);
  node->runAction(act::sequence({
      act::delay(0.2),
      act::fn([hn, hb] {
        if (auto* n = hn.get(); n && hb.get()) {
          // The diver cannot be touched from the first bounce until it is in the water, so a
          // finger cannot take it out of the sequence.
          n->_ignoreTouch = true;
          hb.get()->platformAction();
          hb.get()->roleJump(n);
        }
      }),
      act::jumpBy(0.8, Point(0, 0), 150, 1),
      act::fn([hn, hb] {
        auto* n = hn.get();
        if (!n || !hb.get()) return;
        hb.get()->platformAction();
        hb.get()->roleJump(n);
        if (auto* r = dynamic_cast<GenericRole*>(n)) {
          r->play_happy();
          r->sitAction();
        }
      }),
      act::jumpBy(0.8, Point(float(d), -150), 150, 1),
      act::fn([hn, hb] {
        auto* n = hn.get();
        S_diving_board* b = hb.get();
        if (!n || !b || isNodeGone(n)) return;
        S_swimming_pool* sp = b->pool();
        auto [pos, z] = b->processingData(n, n->getPosition());
        if (!sp) return;
        // The diver is still the board's child here, so the adjusted point is converted back to
        // the board's space before it is set.
        n->setPosition(b->convertToNodeSpace(sp->convertToWorldSpace(pos)));
        PlaceParams pp;
        pp.pos = pos;
        pp.z = z;
        // The place was saved by processingData, so placing the node need not save it again.
        pp.noSave = true;
        pp.high = 5;
        n->placeNode(sp, pp);
        // Saved in the pool with the diver's depth (in front of the pool's front picture).
        LifeTool.saveNodeInfo(n, "z", Value(z));
        n->updateNodeData();
        b->setIgnoreDetct(n, false);
        // The pool effects follow placeNode because they read the diver's position as one in the
        // pool.
        sp->placeFloatAction(n);
        sp->loadWave(n);
        sp->waveAni(n, n->getPosition());
        sp->addWaterMask(n);
        n->_ignoreTouch = false;
      }),
  }));
}

}  // namespace town::diyroom
