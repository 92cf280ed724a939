/*
 * A sheep, a ring peg and a board for hearts react to taps and drops here. A tap squashes the
 * sheep and then lets a toy fall or shows a puff, while _isTouch holds off further taps until the
 * sequence is over. The peg and the board take matching nodes in staticJudgeNode, keep notes about
 * them in the node's own fields and undo these in nodeTouchBegan when the node is picked up.
 * Animation steps run long after the call that started them, so they reach their nodes through
 * handles and check them first.
 */
#include "app/nursery/node/Sheep.h"

#include <algorithm>
#include <cmath>

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/Puzzle.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {
constexpr int kSquashTag = 0x6f11;
int lifeChildren(Node* n) {
  int c = 0;
  for (auto& k : n->getChildren())
    if (auto* l = asLife(k.get()); l && !isNodeGone(l)) ++c;
  return c;
}
}  // namespace

// ---------------- Sheep ----------------

void S_sheep::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sheep";
  _imgName = "nursery/static/sheep/1.png";
  _particleIndex = N.random(1, 3);
}

void S_sheep::onRender() {
  // A clone does not register, so the layer keeps pointing at the real sheep.
  if (MainLayer* l = nurseryLayer(); l && !_isClone) l->_sheep = snode::handleOf<LifeNode>(this);
  StaticNode::onRender();
}

void S_sheep::loadOther() { _shadow = snode::addPicture(this, "nursery/static/sheep/2.png", Point(141.7f, 29.3f), -10); }

void S_sheep::initData() {
  Sprite* shadow = _shadow.get();
  // The shadow moves to the sheep's parent, one step behind the sheep, so the squash does not
  // scale it. Without a parent it stays a child.
  if (shadow && getParent()) Tool.resetParent(shadow, getParent(), getLocalZOrder() - 1);
}

LifeNode* S_sheep::loadGift() {
  Value entry = Value::object({{"node", "D_toy"},
                               {"params", Value::object({{"tag", N.random(kToyLow, kToyHigh)},
                                                         {"position", Value(Point(200, 131.4f))},
                                                         {"isNew", true}})}});
  LifeNode* toy = LifeTool.loadUI(entry, this);
  if (!toy) return nullptr;
  // Dividing by the sheep's size cancels the scale the toy inherits: a toy of size 0.9 in a sheep
  // of size 1.2 gets 0.6 and shows at 0.72, which is 0.8 of its size.
  toy->setScale(0.8f * toy->_size / (_size > 0 ? _size : 1));
  // The scale must be set before this, since the bounding box depends on it. A toy 100 high then
  // sits at 101.4.
  toy->setPositionY(131.4f - 0.3f * toy->getBoundingBox().size.height);
  toy->setLocalZOrder(-1);
  // The toy cannot be grabbed while it is still inside the sheep; toyDown clears this after the
  // landing.
  toy->_ignoreTouch = true;
  return toy;
}

void S_sheep::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26106041");
  // These are the resting scales, because _isTouch keeps a second tap from reading them in the
  // middle of a squash. Otherwise each tap could leave the sheep at a different size.
  float sx = getScaleX(), sy = getScaleY();
  // The count alternates between 1 and 2, and only 1 can bring a toy, so toys come on every other
  // tap at most.
  _touchCnt = _touchCnt % 2 + 1;
  LifeNode* toy = nullptr;
  // A sane cap on toys made from nothing: with 20 of them lying about, the sheep puffs instead.
  if (_touchCnt == 1 && newToysInPlace(kToyLow, kToyHigh) < kMaxNewToys) toy = loadGift();
  Handle<S_sheep> self = snode::handleOf(this);
  Handle<LifeNode> th = snode::handleOf(toy);
  bool withToy = toy != nullptr;
  // The squash; then the toy falls out or the sheep puffs while it bounces once more; the
  // puff stops 0.6 s (toy) or 1 s later and the tap is over 0.2 s after that.
  runAction(act::sequence({act::scaleTo(0.1, sx * 1.15f, sy * 0.9f), act::scaleTo(0.1, sx * 1.1f, sy * 0.95f),
                           act::scaleTo(0.1, sx, sy), act::fn([self, th, withToy, sx, sy] {
                             S_sheep* s = self.get();
                             if (!s) return;
                             // This second bounce is an action of its own, so the outer sequence
                             // goes on counting its delay meanwhile. Altogether a toy tap locks
                             // the sheep for 0.3 + 0.6 + 0.2 = 1.1 s and a puff for 1.5 s.
                             s->runAction(act::sequence({act::scaleTo(0.1, sx * 1.1f, sy * 0.95f), act::scaleTo(0.1, sx, sy)}));
                             if (withToy) {
                               if (LifeNode* t = th.get())
                                 t->runAction(act::sequence({act::moveBy(0.1, Point(0, -5)), act::fn([self, th] {
                                                               S_sheep* sh = self.get();
                                                               if (sh && th.get()) sh->toyDown(th.get());
                                                             })}));
                             } else {
                               s->loadParticle();
                             }
                           }),
                           act::delay(withToy ? 0.6 : 1.0), act::fn([self] {
                             S_sheep* s = self.get();
                             if (!s) return;
                             // On a toy tap there is normally no particle; the cast then gives
                             // null and only the sound plays.
                             if (auto* ps = dynamic_cast<ParticleSystem*>(s->_particle.get())) ps->stopSystem();
                             soundEffect.playEffect("sfx26106042");
                           }),
                           act::delay(0.2), act::fn([self] {
                             S_sheep* s = self.get();
                             if (!s) return;
                             if (Node* p = s->_particle.get()) p->removeFromParent();
                             s->_particle.reset();
                             s->_isTouch = false;
                           })}),
            kSquashTag);
}

void S_sheep::loadParticle() {
  // The value flips between 1 and 2, so successive puffs start at heights 80 and 100 in turn.
  int k = _particleIndex % 2 + 1;
  auto ps = Tool.createParticle("baby_sheep", this, false, false);
  if (ps) {
    ps->setLocalZOrder(10);
    ps->setPosition(200, k == 1 ? 80 : 100);
    ps->setScale(1 / (_size > 0 ? _size : 1));
    _particle = Handle<Node>(ps);
  }
  soundEffect.playEffect("sfx26118040");
  _particleIndex = k;
}

void S_sheep::toyDown(LifeNode* toy) {
  Strip* strip = LifeTool.strip();
  if (!toy || !strip) return;
  soundEffect.playEffect("sfx26118039");
  // The world position has to be read before the toy changes parent below.
  Point screen = toy->getParent()->convertToWorldSpace(toy->getPosition());
  float s = snode::stripScale();
  Rect mine = getBoundingBoxWorld();
  // The toy lands up to 140 to the right of where it was and 5 to 30 strip units below the sheep's
  // lower edge.
  Point targetWorld(screen.x + float(N.random(0, 140)), mine.getMinY() - float(N.random(5, 30)) * s);
  Tool.resetParent(toy, strip);
  toy->setScale(relativeScale(strip, 0.8f * toy->_size));
  Point target = strip->convertToNodeSpace(targetWorld);
  // Lower toys get a higher order and so are drawn in front: a foot at y 80 gives -800, one at 40
  // gives -400. It is taken before the half height is added, so it follows the foot.
  toy->setLocalZOrder(int(-target.y * 10));
  float h = toy->getContentSize().height * toy->_size;
  // The toy spins about its middle, so the target is raised by half the height it has at full
  // scale; its foot then lands on the chosen point.
  target.y += h / 2;
  Tool.changeAnchorP(toy, Point(0.5f, 0.5f));
  soundEffect.playEffect("sfx26106047");
  float full = relativeScale(strip, toy->_size);
  Handle<LifeNode> th = snode::handleOf(toy);
  toy->runAction(act::sequence(
      {act::spawn({act::ease(act::jumpTo(0.6, target, 160, 1), "sineinout"), act::ease(act::rotateBy(0.6, 720), "sineinout"),
                   act::scaleTo(0.6, full, full)}),
       act::fn([th] {
         LifeNode* t = th.get();
         if (!t) return;
         // The anchor goes back to the bottom before saving, so the stored position is that of the
         // foot. Touch stays off until the small hop after it has ended.
         Tool.changeAnchorP(t, Point(0.5f, 0));
         Tool.loadCommonFloorPar(t);
         LifeTool.updateNodeData(t);
         LifeTool.saveData(t, t->getPosition());
         t->playClickSound(3);
       }),
       act::jumpBy(0.2, Point(0, 0), 20, 1), act::fn([th] {
         if (LifeNode* t = th.get()) t->_ignoreTouch = false;
       })}));
}

bool S_sheep::staticJudgeNode(LifeNode* node) {
  if (!node || node->_canPlaceRole) return false;
  bool baby = node->_myType == "RoleNode" && node->_categoryName == "baby";
  if (!baby && node->_myType != "DynamicNode") return false;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  Point bw(box.getMidX(), box.getMinY());
  // The count is of the living children already there, so an eleventh is still taken and a twelfth
  // is refused. Width and height are world sizes.
  if (TH.isTouchAlpha(this, bw) || lifeChildren(this) > 10 || w >= 200 || h >= 200) return false;
  Point b = convertToNodeSpace(bw);
  Point off = Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  Point p = b - off;
  // Half the node's width is kept free at both ends: a node 100 wide stays between 110 and 190.
  // The anchor offset is taken off before the limits and added back after, so a drop within them
  // keeps its exact point.
  Tool.limitNodePos(p, 60 + w / 2, 240 - w / 2, 160.f, 170.f);
  soundEffect.playEffect("sfx26102046");
  PlaceParams pp;
  pp.pos = p + off;
  if (baby) {
    if (auto* r = dynamic_cast<GenericRole*>(node)) r->play_happy();
    node->playClickSound(3);
    // The click was already played for the baby, so the placing is told to make no sound.
    pp.noSnd = true;
  }
  node->placeNode(this, pp);
  return true;
}

// ---------------- Ring-toss peg ----------------

void S_kit::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kit";
  _imgName = "nursery/static/kit/1.png";
}

// Each ring on the peg has a second picture drawn over the peg while the ring itself lies behind
// it: the first ring has order -10 and its top 2, the second -9 and 3. An older top is removed
// first, so a repeated call never leaves two. The top copies the ring's position, so the ring must
// already be a child of the peg.
void S_kit::loadTop(LifeNode* ring) {
  auto it = ring->fields.find("_top");
  if (it != ring->fields.end()) {
    if (Node* old = std::any_cast<Handle<Node>>(it->second).get()) old->removeFromParent();
    ring->fields.erase(it);
  }
  ++_circleNum;
  auto top = snode::addPicture(this, "nursery/dynamic/circles/" + std::to_string(ring->_tag) + "_1.png",
                               ring->getPosition(), 1 + _circleNum, Point(0.5f, 0));
  // Readers cast to exactly Handle<Node>; storing another type under this key would make any_cast
  // throw.
  ring->fields["_top"] = Handle<Node>(top);
}

void S_kit::setCircleTouch(bool flag) {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) l->_ignoreTouch = flag;
}

bool S_kit::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode" || node->_categoryName != "d_circle") return false;
  Rect box = node->getBoundingBoxWorld();
  Point b = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (b.y <= -10) return false;
  if (_circleNum == 0) _bottomY = 8 + float(node->_tag);
  // The count is read before loadTop raises it, so the first ring lands at _bottomY and the next
  // one kSpace higher.
  Point target(26, _bottomY + float(_circleNum) * kSpace);
  // All rings are locked while one falls, so none can be lifted out of a moving stack.
  setCircleTouch(true);
  Tool.resetParent(node, this, -10 + _circleNum);
  loadTop(node);
  Handle<S_kit> self = snode::handleOf(this);
  Handle<LifeNode> rh = snode::handleOf(node);
  // Ring and top run the same steps so that they stay together, and only the ring carries the
  // final step. The lambda captures by reference and is used only before this method returns; the
  // final step copies the handles because it runs 0.53 s later.
  auto fall = [&](Node* n, bool main) {
    std::vector<ActionPtr> steps = {act::jumpTo(0.15, Point(target.x, 100), 1, 20), act::jumpTo(0.18, target, 1, 20),
                                    act::jumpBy(0.1, Point(0, 10), 1, 10), act::jumpBy(0.1, Point(0, -10), 1, 10)};
    if (main)
      steps.push_back(act::fn([self, rh] {
        S_kit* k = self.get();
        LifeNode* r = rh.get();
        // The lock is released even when the ring is gone by now, so the other rings can be lifted
        // again.
        if (k) k->setCircleTouch(false);
        if (!r) return;
        r->updateNodeData();
        LifeTool.saveData(r, r->getPosition());
      }));
    n->runAction(act::sequence(steps));
    n->runAction(act::sequence({act::delay(0.38), act::rotateBy(0.07, -10), act::rotateBy(0.07, 10), act::rotateBy(0.07, 10),
                                act::rotateBy(0.07, -10)}));
  };
  if (auto it = node->fields.find("_top"); it != node->fields.end())
    if (Node* top = std::any_cast<Handle<Node>>(it->second).get()) fall(top, false);
  fall(node, true);
  return true;
}

void S_kit::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  if (auto it = node->fields.find("_top"); it != node->fields.end()) {
    if (Node* top = std::any_cast<Handle<Node>>(it->second).get()) top->removeFromParent();
    node->fields.erase(it);
  }
  // The lifted ring may still be among the children, so it is named as the one to leave out.
  updateCircle(node);
}

void S_kit::updateCircle(LifeNode* except) {
  // The count restarts at zero and loadTop raises it once for each ring left. An empty peg stays
  // at zero, which makes the next drop choose a new _bottomY.
  _circleNum = 0;
  std::vector<LifeNode*> rings;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l != except && !l->_myType.empty() && !isNodeGone(l)) rings.push_back(l);
  if (rings.empty()) return;
  // The old heights give the order, so the rings above a removed one move down and close the gap.
  std::sort(rings.begin(), rings.end(), [](LifeNode* a, LifeNode* b) { return a->getPositionY() < b->getPositionY(); });
  _bottomY = rings[0]->_tag == 4 ? 12.f : 6.f + float(rings[0]->_tag);
  for (size_t i = 0; i < rings.size(); ++i) {
    rings[i]->setPositionY(_bottomY + float(i) * kSpace);
    loadTop(rings[i]);
  }
}

// ---------------- Love board ----------------

const std::array<Rect, 3>& S_lovelist::rows() {
  // Row 1 is the top one and row 3 the lowest; each is 120 wide, for three columns of 40.
  static const std::array<Rect, 3> r = {Rect(62.5f, 92, 120, 40), Rect(62.5f, 50, 120, 40), Rect(62.5f, 8, 120, 40)};
  return r;
}

void S_lovelist::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lovelist";
  _imgName = "nursery/static/lovelist/1.png";
}

std::optional<std::pair<int, int>> S_lovelist::getAreaLove(Point p) {
  for (int r = 0; r < 3; ++r) {
    if (!rows()[size_t(r)].containsPoint(p)) continue;
    // Columns count from 1: x 110 gives 47.5 / 40, rounded up to 2. A point exactly on the left
    // edge gives 0 and is refused, and the upper limit keeps rounding at the right edge from
    // giving 4.
    int col = std::min(3, int(std::ceil((p.x - 62.5f) / 40)));
    if (col < 1) return std::nullopt;
    return std::make_pair(r + 1, col);
  }
  return std::nullopt;
}

// Row and column must be 1 to 3, as getAreaLove gives them; they are not checked here. A free slot
// is claimed at once, and a slot whose heart is gone counts as free. A taken slot changes nothing.
std::optional<Point> S_lovelist::updateLove(LifeNode* heart, int row, int col) {
  auto& slot = _loveTbl[size_t(row - 1)][size_t(col - 1)];
  if (slot && !isNodeGone(slot.get())) return std::nullopt;
  slot = snode::handleOf(heart);
  heart->fields["_listInfo"] = std::make_pair(row, col);
  float w = heart->getContentSize().width;
  // The spacing follows the heart's own width: one 30 wide in column 2 has its middle at 107.5
  // plus twice kSpace, and in row 3 its y is 15.
  return Point(62.5f + kSpace + float(col - 1) * (w + kSpace) + w / 2, rows()[size_t(row - 1)].origin.y + 7);
}

void S_lovelist::sparkle(LifeNode* heart) {
  if (auto it = heart->fields.find("_particle"); it != heart->fields.end()) {
    if (Node* old = std::any_cast<Handle<Node>>(it->second).get()) old->removeFromParent();
    heart->fields.erase(it);
  }
  auto ps = Tool.createParticle("baby_aixinbling", heart, false);
  if (!ps) return;
  Size cs = heart->getContentSize();
  ps->setLocalZOrder(99999);
  ps->setPosition(cs.width / 2, cs.height / 2);
  ps->setScale(0.8f);
  ps->setRotation(0);
  ps->setPositionType(ParticleSystem::PositionType::Relative);
  heart->fields["_particle"] = Handle<Node>(ps);
}

void S_lovelist::initData() {
  // The loop walks a copy of the list, so changes to the board's children cannot disturb it.
  // Hearts outside the rows or in a taken slot keep their position but still sparkle.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* h = asLife(c.get());
    if (!h || h->_categoryName != "d_babylove" || isNodeGone(h)) continue;
    if (auto slot = getAreaLove(h->getPosition()))
      if (auto at = updateLove(h, slot->first, slot->second)) h->setPosition(*at);
    sparkle(h);
  }
}

bool S_lovelist::staticJudgeNode(LifeNode* node) {
  if (!node || node->_categoryName != "d_babylove") return false;
  Rect box = node->getBoundingBoxWorld();
  auto slot = getAreaLove(convertToNodeSpace(Point(box.getMidX(), box.getMinY())));
  if (!slot) return false;
  // The slot is claimed before the heart is placed, so a refusal here leaves the heart untouched.
  auto at = updateLove(node, slot->first, slot->second);
  if (!at) return false;
  PlaceParams pp;
  pp.pos = *at;
  node->placeNode(this, pp);
  sparkle(node);
  return true;
}

// Lifting a heart frees its slot for the next drop. Its sparkle stays on it and is replaced when
// it is placed again.
void S_lovelist::nodeTouchBegan(LifeNode* node) {
  for (auto& row : _loveTbl)
    for (auto& slot : row)
      if (slot.get() == node) slot.reset();
  if (node) node->fields.erase("_listInfo");
}

}  // namespace town::nursery
