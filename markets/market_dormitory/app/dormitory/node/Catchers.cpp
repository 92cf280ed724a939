/*
 * Judges props dropped on the rim or the dustbin and, when one is accepted, takes it over and
 * animates it to its end. In both, staticJudgeNode tests the prop's size and its bottom centre in
 * the catcher's own units, then hands it to throw2Rim or drop, which makes it a child of the
 * catcher. The rim returns the prop to the floor, while the dustbin removes it from play. The
 * dustbin also has a lid that taps toggle: _status decides whether it accepts props, and _isActing
 * and _isTouch hold off taps during the animations.
 */
#include "app/dormitory/node/Catchers.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town::dormitory {

// ---------------- Rim ----------------

void S_rim::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_rim";
  _getTrophyOver = params.get("getTrophyOver").truthy();
}

void S_rim::loadOther() {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish("_rim", this);
  _rim.clear();
  // The pictures sit at depths 0 and 500, leaving room between them for a prop. Both hang from
  // _rimPos and differ only in their anchors, which is why feedback can put them back with one
  // position.
  _rim.push_back(Handle<Node>(
      snode::addPicture(this, "dormitory/static/rim/2.png", _rimPos, 0, Point(0.5f, 1))));
  _rim.push_back(Handle<Node>(
      snode::addPicture(this, "dormitory/static/rim/3.png", _rimPos, 500, Point(0.5f, 1.3f))));
}

bool S_rim::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Remembered because the next line resizes the prop to 0.9 of its size for the test, and a
  // refused prop must get its scale back.
  float own = relativeScale(node->getParent(), node->_size);
  node->setScale(relativeScale(node->getParent(), 0.9f * node->_size));
  Rect box = node->getInteractiveBox();
  // With _rimPos at (62.2, 57), the bottom centre must lie between x 22.2 and 102.2 and above y
  // 27. A prop 90 wide at (80, 40) is taken; at (80, 20) it is refused.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // A world box width against a width in rim units, as the ring was measured.
  bool take = node->_myType == "DynamicNode" && box.size.width < kMaxWidth &&
              p.y > _rimPos.y - 30 && p.x > _rimPos.x - 40 && p.x < _rimPos.x + 40;
  if (!take) {
    // Back to its own scale, so the next candidate judges the node as it is.
    node->setScale(own);
    return false;
  }
  throw2Rim(node, false);
  return true;
}

void S_rim::throw2Rim(LifeNode* node, bool needRotate) {
  if (!node || isNodeGone(node)) return;
  Node* parent = node->getParent();
  // Converted while the old parent is still there, then set again after changeParent, so the prop
  // does not jump on screen.
  Point p0 = parent ? convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()))
                    : node->getPosition();
  node->stopAllActions();
  node->changeParent(this, 600, false);
  node->setPosition(p0);
  float size = relativeScale(this, node->_size);
  node->setScale(size);
  // The ring point is meant for the prop's bottom centre; this offset corrects for its own anchor.
  Point o = snode::anchorOffset(node, Point(0.5f, 0));
  // Makes the speed even: a prop 275 units away flies for 0.5 s.
  float t = p0.distance(_rimPos) / kSpeed;
  if (needRotate) {
    // Only a child named _ball turns. The extra 0.3 s matches the fall after the flight, so the
    // turn ends with it.
    for (auto& c : node->getChildren())
      if (c->getName() == "_ball") c->runAction(act::rotateBy(t + 0.3, 90));
  }
  Handle<S_rim> h = snode::handleOf(this);
  Handle<LifeNode> hn = snode::handleOf(node);
  node->runAction(act::sequence(
      {act::spawn({act::ease(act::moveTo(t, Point(_rimPos.x + o.x, _rimPos.y + o.y - 40)), "sineIn"),
                   act::scaleBy(t, 0.9f, 0.9f)}),
       act::fn([h, hn] {
         // The prop flew at depth 600, in front of both ring pictures. At 50 it lies between them,
         // so it is seen to fall through the ring.
         if (LifeNode* n = hn.get()) n->setLocalZOrder(50);
         if (S_rim* r = h.get()) r->feedback();
       }),
       act::spawn({act::sequence({act::scaleTo(0.2, size * 0.85f, size * 0.85f), act::scaleTo(0.1, size, size)}),
                   act::ease(act::moveBy(0.3, Point(0, -120)), "sineIn")}),
       act::fn([hn] {
         LifeNode* n = hn.get();
         // Tested here and again after placeFloor, so that the closing rock of 5 degrees runs only
         // on a prop still in play.
         if (!n || isNodeGone(n)) return;
         n->placeFloor();
         if (!isNodeGone(n))
           n->runAction(act::sequence({act::rotateBy(0.1, -5), act::rotateBy(0.1, 5)}));
       })}));
}

void S_rim::feedback() {
  soundEffect.playEffect(N.random(1, 2) == 1 ? "sfx26106029" : "sfx26106030");
  for (auto& h : _rim) {
    Node* r = h.get();
    if (!r) continue;
    // A second prop may arrive within the 0.6 s shake. Stopping and resetting makes the new shake
    // start from rest and not from a stretched ring.
    r->stopAllActions();
    r->setPosition(_rimPos);
    r->setScale(1);
    r->runAction(act::sequence(
        {act::scaleTo(0.1, 1.05f, 1.15f), act::ease(act::scaleTo(0.5, 1, 1), "elasticOut")}));
  }
}

void S_rim::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["getTrophyOver"] = _getTrophyOver;
  }
}

// ---------------- Dustbin ----------------

void S_dustbin2::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _categoryName = "s_dustbin2";
  // Read before _imgName, whose default is built from it: with neither given, the picture is
  // liner/2/static/dustbin/1.png. The lid and shadow use the same prefix.
  _imgNamePre = params.get("imgPre").asString("liner/2/static/dustbin/");
  _imgName = params.get("imgName").asString(_imgNamePre + "1.png");
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

void S_dustbin2::loadOther() {
  // The lid picture follows the saved status, so a bin left open comes back open.
  _cover = Handle<Sprite>(snode::addPicture(
      this, _imgNamePre + "cover" + std::to_string(_status) + ".png", Point(38, 50), 1, Point(0.5f, 0)));
  _shadowPic = Handle<Node>(snode::addPicture(this, _imgNamePre + "shadow.png", Point(38.5f, 10), -1));
}

bool S_dustbin2::staticJudgeNode(LifeNode* node) {
  if (!node || _status == 1) return false;
  // Done before the box is read, so the width tested is the one the book has in status 2.
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  Rect box = node->getCascadeBoundingBoxWorld();
  Rect bin = getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.x < 0) return false;
  // Only 60% of the prop's width has to fit. At a strip scale of 1 and a bin 100 wide, a prop of
  // 160 counts as 96 and goes in, while one of 170 counts as 102 and does not.
  bool swallow = node->_myType == "DynamicNode" &&
                 box.size.width * 0.6f * snode::stripScale() < bin.size.width && p.y > 0 &&
                 !node->_ignoreDustbin;
  if (!swallow) return false;
  // Set before the drop, because the prop stays alive until its 0.3 s jump has ended.
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

void S_dustbin2::drop(LifeNode* node) {
  if (!node) return;
  _dropping = true;
  soundEffect.playEffect("sfx26102061");
  // The anchor is about to move to the bottom centre, so the position must become that point too,
  // or the prop would shift.
  Point bottom = node->getPosition() - snode::anchorOffset(node, Point(0.5f, 0));
  Node* parent = node->getParent();
  Point p = convertToNodeSpace(parent ? parent->convertToWorldSpace(bottom) : bottom);
  node->stopAllActions();
  node->changeParent(this, 1000, false);
  node->setAnchorPoint(Point(0.5f, 0));
  node->setPosition(p);
  float size = relativeScale(this, node->_size);
  node->setScale(size);
  Handle<S_dustbin2> h = snode::handleOf(this);
  Handle<LifeNode> hn = snode::handleOf(node);
  // For 0.2 s the prop is in front of the lid; for the last 0.1 s of the jump it shares the lid's
  // depth of 1.
  node->runAction(act::sequence({act::delay(0.2), act::fn([hn] {
                                   if (LifeNode* n = hn.get()) n->setLocalZOrder(1);
                                 })}));
  // Runs alongside the depth change above: an arc 80 high to the middle of the bin at height 50,
  // shrinking to half size.
  node->runAction(act::sequence(
      {act::spawn({act::jumpTo(0.3, Point(getContentSize().width / 2, 50), 80, 1),
                   act::scaleTo(0.3, size * 0.5f, size * 0.5f)}),
       act::fn([h, hn] {
         if (S_dustbin2* bin = h.get()) {
           bin->createParticle();
           bin->feedback();
           bin->_dropping = false;
         }
         // Gone from play: its entry leaves the layout with its touch registrations.
         if (LifeNode* n = hn.get(); n && !isNodeGone(n)) n->removeFromPlay();
       })}));
}

void S_dustbin2::onTouchBegan2(float, float, const Touches&) {
  // Taps are ignored until the squash has ended and cleared the flag.
  if (_isTouch) return;
  _isTouch = true;
  touchEvent();
  float base = relativeScale(getParent(), _size);
  Handle<S_dustbin2> h = snode::handleOf(this);
  snode::squash(this, base, {{1.1f, 0.9f}, {0.9f, 1.08f}, {1, 1}}, 0.1f,
                [h] {
                  if (auto* b = h.get()) b->_isTouch = false;
                },
                kSquashTag);
}

void S_dustbin2::touchEvent() {
  // Matters while the lid is closing, as openCover clears the flag within the same call.
  if (_isActing) return;
  _isActing = true;
  _status = _status % 2 + 1;
  if (_status == 1) {
    soundEffect.playEffect("sfx26102010");
    closeCover();
  } else {
    soundEffect.playEffect("sfx26102009");
    openCover();
  }
  // Saved at each toggle, under the key that ctor reads.
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_dustbin2::openCover() {
  if (Sprite* c = _cover.get()) c->display(_imgNamePre + "cover2.png");
  updateNodeData();
  _isActing = false;
}

void S_dustbin2::closeCover() {
  if (Sprite* c = _cover.get()) c->display(_imgNamePre + "cover1.png");
  updateNodeData();
  // Taken from _size, because the squash may be changing the scale at the same moment. The last
  // step goes to this absolute value, so the bin does not keep the 0.95. _isActing is cleared only
  // when this 0.15 s sequence ends, so code that stops kCloseTag early must clear it too, or the
  // lid no longer answers.
  float base = relativeScale(getParent(), _size);
  Handle<S_dustbin2> h = snode::handleOf(this);
  // Alongside the tap squash: a short settle of the whole bin as the lid drops.
  runAction(act::sequence({act::scaleBy(0.1, 0.95f, 0.95f), act::scaleTo(0.05, base, base),
                           act::fn([h] {
                             if (auto* b = h.get()) b->_isActing = false;
                           })}),
            kCloseTag);
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_rim", S_rim);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_dustbin2", S_dustbin2);

}  // namespace town::dormitory
