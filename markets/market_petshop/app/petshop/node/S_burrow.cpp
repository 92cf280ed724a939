/*
 * Carries a dropped node from one burrow to the other, the two finding each other through a table
 * on the main layer. loadOther enters a burrow there under its tag, and initData finds only a twin
 * that has already registered. A drop comes in through staticJudgeNode, which either puts the node
 * down outside or hands it to thingMove, a chain of timed actions ending on the twin's side. The
 * _cold flags of both burrows mark a journey under way, and the later steps reach nodes through
 * handles because any of them may be gone by then.
 */
#include "app/petshop/node/S_burrow.h"

#include <cmath>

#include "app/petshop/layer/MainLayer.h"
#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tools.h"

namespace town::petshop {

void S_burrow::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_burrow";
  _tag = params.get("tag").asInt(0);
  _imgName = "petshop/static/burrow/4.png";
}

void S_burrow::loadOther() {
  // The node's own picture is not drawn (its children are); it keeps the catch box.
  setTexture(nullptr);
  _pictures.clear();
  // The depths 3, 20 and 99 matter to thingMove: a traveller at depth 21 is drawn over the first
  // two pictures and behind the third.
  _pictures.push_back(Handle<Node>(snode::addPicture(this, "petshop/static/burrow/4.png", Point(90.9f, 38.1f), 3)));
  _pictures.push_back(Handle<Node>(snode::addPicture(this, "petshop/static/burrow/2.png", Point(94.0f, 55.2f), 20)));
  _pictures.push_back(Handle<Node>(snode::addPicture(this, "petshop/static/burrow/3.png", Point(108.2f, -20.6f), 99)));
  setContentSize(Size(200, 75));
  if (MainLayer* layer = mainLayer()) {
    layer->_hasBurrowTbl = true;
    layer->_burrowTbl[_tag] = snode::handleOf<LifeNode>(this);
  }
  loadVortex();
}

Rect S_burrow::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  for (auto& h : _pictures)
    if (Node* p = h.get(); p && p->isVisible()) box = box.unionWith(p->getBoundingBoxWorld());
  return box;
}

void S_burrow::initData() {
  _brother = Handle<S_burrow>();
  MainLayer* layer = mainLayer();
  if (!layer) return;
  // Tag 1 gives 1 % 2 + 1 = 2 and tag 2 gives 0 + 1 = 1, so each of the pair looks up the other.
  auto it = layer->_burrowTbl.find(_tag % 2 + 1);
  if (it == layer->_burrowTbl.end()) return;
  if (auto* twin = dynamic_cast<S_burrow*>(it->second.get()); twin && twin != this)
    _brother = snode::handleOf(twin);
}

S_burrow* S_burrow::brother() const {
  // A twin that is on its way out counts as none, so callers need only a null check.
  S_burrow* b = _brother.get();
  return b && !isNodeGone(b) ? b : nullptr;
}

void S_burrow::loadVortex() {
  // Earlier swirls go first, so a second call does not pile new ones on top of them.
  for (auto& v : _vortexs)
    if (Node* n = v.get()) n->removeFromParent();
  _vortexs.clear();
  const int pictures[4] = {2, 3, 1, 2};
  for (int i = 1; i <= 4; ++i) {
    auto s = snode::addPicture(
        this, "petshop/static/burrow/vortex/" + std::to_string(pictures[i - 1]) + ".png",
        kVortexPos, 10);
    s->setScale(1.2f);
    // The starts are staggered at 0.34, 0.68, 1.02 and 1.36 seconds. Each swirl then sinks 40 and
    // shrinks for one second, and jumps back to its place and full scale.
    s->runAction(act::sequence(
        {act::delay(0.34 * i),
         act::repeatForever(act::sequence({act::spawn({act::moveBy(1.0, Point(0, -40)),
                                                       act::scaleTo(1.0, 0.7f, 0.7f)}),
                                           act::place(kVortexPos), act::scaleTo(0, 1.2f, 1.2f)}))}));
    _vortexs.push_back(Handle<Node>(s));
  }
}

void S_burrow::placeOutSide(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  // Burrow 2 keeps the node's own x and aims 50 above its own floor point; other tags leave the
  // choice to placeFloorFor.
  if (_tag == 2) {
    Point target(LifeTool.getFloorPoint(node).x, LifeTool.getFloorPoint(this).y + 50);
    node->placeFloor(target);
    return;
  }
  placeFloorFor(node, 0, false);
}

void S_burrow::partNodeFall(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  if (RolePart* left = role->getLeftHand()) left->updatePlaceNode();
  if (RolePart* right = role->getRightHand()) right->updatePlaceNode();
}

bool S_burrow::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  S_burrow* twin = brother();
  // Without a twin there is nowhere to come out, and during a journey both flags are set, so the
  // node is put down outside instead.
  if (!twin || (_cold && twin->_cold)) {
    placeOutSide(node);
    return true;
  }
  float w = node->getCascadeBoundingBoxWorld().size.width;
  Rect box = node->getInteractiveBox();
  Point b = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // The bottom middle of the node must fall on the hole, with x between 30 and 166 and y at least
  // -25, and the node must be narrower than 250. A node 120 wide at (100, -10) travels; at (20,
  // -10) it is put outside. A role travels even when it fails this test, after its hands are
  // updated.
  if (w >= 250 || b.y < -25 || b.x <= 30 || b.x >= 166) {
    if (node->_myType == "RoleNode") {
      partNodeFall(node);
      thingMove(node);
    } else {
      placeOutSide(node);
    }
    return true;
  }
  thingMove(node);
  return true;
}

void S_burrow::thingMove(LifeNode* node) {
  S_burrow* twin = brother();
  if (!node || isNodeGone(node) || !twin) return;
  // Set before the first action starts, so a drop into either burrow during the journey is turned
  // away by staticJudgeNode.
  _cold = twin->_cold = true;
  // Measured now because the dive shrinks the node to nothing. A height of 100 makes it dive to y
  // -150 and start from y -130 in the twin.
  float h = node->getCascadeBoundingBoxWorld().size.height;
  bool animal = isPet(node) || node->_myType == "RoleNode";
  Point dive(animal ? 40.f : 50.f, -h - 50);
  // At depth 1000 the first hop passes in front of the lip; the callback after the hop lowers it
  // to 21, so the dive goes behind the lip.
  Tool.resetParent(node, this, 1000);
  node->setLocalZOrder(1000);
  // No finger takes the traveller on its way.
  bool ignoreTouch = node->_ignoreTouch;
  node->_ignoreTouch = true;
  Handle<LifeNode> hn = snode::handleOf(node);
  Handle<S_burrow> ha = snode::handleOf(this), hb = snode::handleOf(twin);
  auto popOut = [hn, ha, hb, h, ignoreTouch] {
    LifeNode* n = hn.get();
    S_burrow* b = hb.get();
    if (!n || isNodeGone(n) || !b) return;
    Tool.resetParent(n, b, 21);
    n->setPosition(50, -h - 30);
    n->setScale(0);
    if (auto* pet = dynamic_cast<GenericProp*>(n); pet && isPet(pet) && pet->offers("loadBlot"))
      pet->loadBlot(true);
    if (MainLayer* layer = mainLayer())
      if (S_burrow* a = ha.get()) layer->moveScreen(a);
    // Worked out only after the node has moved under the twin, since the scale depends on the new
    // parent.
    float base = relativeScale(b, n->_size);
    bool fromOne = ha.get() && ha.get()->_tag == 1;
    auto land = act::fn([hn, ha, hb, fromOne, ignoreTouch] {
      LifeNode* m = hn.get();
      if (!m || isNodeGone(m)) return;
      Point from = m->getPosition();
      // The pop-up ends at (120, 180). Coming from burrow 1 the node goes on to x 270 and a y
      // within 10 of 180; coming from burrow 2 it goes 50 to 150 to the right and 20 lower.
      Point target = fromOne ? from + Point(150, float(N.random(-10, 10)))
                             : from + Point(float(N.random(50, 150)), -20);
      auto release = act::fn([hn, ha, hb, ignoreTouch] {
        if (LifeNode* r = hn.get(); r && !isNodeGone(r)) {
          r->_ignoreTouch = ignoreTouch;
          // The traveller comes to rest on the floor where it lands: no holder there (the
          // ladder, the cat tree's houses) takes what pops out of the ground.
          r->fields["_isBurrow"] = true;
          r->placeFloor();
          r->fields.erase("_isBurrow");
        }
        auto clear = [ha, hb] {
          if (S_burrow* a = ha.get()) a->_cold = false;
          if (S_burrow* c = hb.get()) c->_cold = false;
        };
        // The wait runs on the layer rather than on either burrow; with no layer the flags are
        // cleared at once.
        if (MainLayer* layer = mainLayer())
          layer->plan(clear, kBusyAfterRelease);
        else
          clear();
      });
      m->runAction(act::sequence({A::actionBezierTo({0.3, from, target, from, target, 100}), release}));
    });
    n->runAction(act::sequence(
        {act::delay(0.7), act::fn([] { soundEffect.playEffect("sfx26129018"); }),
         act::spawn({act::scaleTo(0.3, base, base), act::jumpTo(0.3, Point(120, 180), 1, 100)}),
         land}));
  };
  // popOut comes after the whole second spawn, so the node is already at scale zero when it
  // changes burrows.
  node->runAction(act::sequence(
      {act::spawn({act::jumpTo(0.3, Point(150, 150), 1, 50), act::rotateTo(0.3, 45)}),
       act::fn([hn] {
         soundEffect.playEffect("sfx26129017");
         if (LifeNode* n = hn.get()) n->setLocalZOrder(21);
       }),
       act::spawn({A::actionBezierTo({0.4, Point(150, 200), dive, Point(150, 200), dive, 50}),
                   act::rotateTo(0.2, 0), act::scaleTo(0.35, 0, 0)}),
       act::fn(popOut)}));
}

TOWN_PACKAGE_CLASS("petshop", S_burrow::kModule, S_burrow);

}  // namespace town::petshop
