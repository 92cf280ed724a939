/*
 * Takes nodes dropped on a slide and moves them down, with timed steps that must stay in order. At
 * the entrance a character is played in by goInMotion, handed to the hanging chute and carried by
 * slideEvent while the view scrolls, and the floor change closes the ride; a baby or prop is
 * instead moved into the ground floor's saved list by sendAway. On the ground chute slideEvent2
 * brings the node down to the floor of the same scene. Both rides share _people and one per-frame
 * update that turns the rider along the curve. Leaving the scene midway is settled in
 * onExitTransitionStart, so that a node still on the slide gets a sensible place.
 */
#include "app/zvhome/node/S_slide.h"
#include "host/entry_move.h"

#include <cmath>

#include "app/zvhome/node/S_stairs.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/saved_layouts.h"
#include "host/services/storage.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/query.h"
#include "host/tools/tool.h"
#include "host/town_ledger.h"

namespace town::zvhome {

namespace {

constexpr int kGroundFloor = 1;

bool isRider(const LifeNode* n) {
  return n && (n->_myType == "RoleNode" || n->_myType == "DynamicNode");
}

// Depth of a node standing at strip height y: z = -10 x the y of its bottom.
int floorDepth(LifeNode* node, float y) {
  // The distance from the node's origin to its bottom is measured in world space and added to y.
  // With y = 120 and a bottom 15 below the origin, lowest is -15 and the depth is -1050.
  Rect box = node->getBoundingBoxWorld();
  float lowest = box.getMinY() - node->worldpoint().y;
  return int(std::lround(-(y + lowest) * 10));
}

}  // namespace

S_slide::S_slide() = default;

MultistoreyMainLayer* S_slide::layer() const {
  return dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
}

// A layer that is not multistorey counts as the ground floor, so a chute there stays visible and
// usable.
int S_slide::nowIndex() const {
  auto* l = layer();
  return l ? l->_nowIndex : kGroundFloor;
}

void S_slide::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_slide";
  _tblIndex = kHolderId;
  if (auto* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
  _bezierPosTb[0] = Point(299.75f, 575);
  _bezierPosTb[1] = Point(-111.25f, 236);
  _bezierPosTb[2] = Point(499.75f, 377);
  _bezierPosTb[3] = Point(-30.25f, 23);
  _bezierPosTb2[0] = Point(156, 319);
  _bezierPosTb2[1] = Point(237, 239);
  _bezierPosTb2[2] = Point(174, 126);
  _bezierPosTb2[3] = Point(-29, 26);
}

void S_slide::loadDisplay() {
  // A picture name that is already set wins over the default chosen by tag.
  if (!_imgName.empty()) {
    StaticNode::loadDisplay();
    return;
  }
  display(isChute() ? "zvhome/1/static/slide/1.png" : "zvhome/2/static/slide/1.png");
}

void S_slide::loadOther() {
  if (isChute()) {
    snode::addPicture(this, "zvhome/1/static/slide/2.png", Point(194.3f, 439.7f), 999);
    snode::addPicture(this, "zvhome/1/static/slide/3.png", Point(179.6f, 169.9f), 1003);
    // Upstairs the chute hangs hidden below the floor line until a rider comes down.
    if (nowIndex() == 2) {
      // Stored as Handle<Node>, the exact type handOverRider casts to; any other handle type would
      // make that cast fail and the chute would not be found.
      if (Strip* strip = LifeTool.strip()) strip->fields["_slide"] = Handle<Node>(self());
      hide();
      _ignoreDetect = true;
    }
  } else {
    snode::addPicture(this, "zvhome/2/static/slide/2.png", Point(138.7f, 104.6f), 999);
    // Share of its own size that a node shrinks to while it enters; goInMotion reads it.
    _insideSize = 0.6f;
  }
}

bool S_slide::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  return isChute() ? staticJudgeNodeFloor1(node) : staticJudgeNodeFloor2(node);
}

// ---------------- Entrance ----------------

ActionPtr S_slide::goInMotion(LifeNode* node, float lastTurn) {
  // Both sizes go through relativeScale against this slide, so they are shares of the node's own
  // size: 0.6 at the opening, then 0.3 deep inside. The steps take 0.2 + 0.2 + lastTurn seconds,
  // which makes 0.6 s for a rider (0.2) and 0.8 s for a baby or prop (0.4).
  float inside = relativeScale(this, _insideSize * node->_size);
  float deep = relativeScale(this, 0.3f * node->_size);
  Handle<LifeNode> h = snode::handleOf(node);
  return act::sequence({
      act::spawn({act::jumpTo(0.2, Point(20, 123), 10, 1), act::scaleTo(0.2, inside, inside),
                  act::rotateTo(0.2, -90)}),
      act::fn([h] {
        // The node came in at z 1000, in front of the picture at 999; z 10 puts it behind that
        // picture before it moves further in.
        if (LifeNode* n = h.get()) n->setLocalZOrder(10);
      }),
      act::moveBy(0.2, Point(110, 0)),
      act::spawn({act::rotateTo(lastTurn, 0), act::moveBy(0.2, Point(50, -80)),
                  act::scaleTo(0.2, deep, deep)}),
  });
}

// A list that exists but is empty counts as no list. Scene 11 is used when there is no multistorey
// layer, as in the other methods that name the scene.
bool S_slide::groundFloorHasList() const {
  auto* l = layer();
  std::string sid = std::to_string(l ? l->_sceneId : 11);
  auto& saved = SavedLayouts::instance();
  return saved.hasList(sid, kGroundFloor) && saved.list(sid, kGroundFloor).size() > 0;
}

std::string S_slide::groundFloorStore() const {
  auto* l = layer();
  return ledger::storeName(storageBackend().package(), std::to_string(l ? l->_sceneId : 11),
                           kGroundFloor);
}

bool S_slide::sendToGroundFloor(LifeNode* node) {
  // A node whose entry is not a table has nothing to move, so it is refused along with a ground
  // floor that has no list.
  if (isNodeGone(node) || !node->_myInfo.isTable() || !groundFloorHasList()) return false;
  auto* l = layer();
  // Out of this floor's layout and into the ground floor's list, in one save.
  return sendEntry(node, l ? l->_sceneId : 11, kGroundFloor);
}

bool S_slide::staticJudgeNodeFloor2(LifeNode* node) {
  auto* l = layer();
  // _noTouch is set below when a rider is taken, so a second drop is refused while the first floor
  // change is under way.
  if (l && l->_noTouch) return false;
  if (!isRider(node)) return false;
  Rect box = node->getInteractiveBox();
  // The middle of the box's bottom edge, in slide space, is where the entrance motion starts.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  PlaceParams pp;
  pp.pos = p;
  pp.high = 0;
  pp.z = 1000;
  Handle<S_slide> self = snode::handleOf(this);
  Handle<LifeNode> h = snode::handleOf(node);
  // Babies are RoleNode too, so they are told apart by category and take the same way as props.
  bool rides = node->_myType == "RoleNode" && node->_categoryName != "baby";
  if (rides) {
    // What the character carries is dropped first, so it stays on this floor instead of going
    // along.
    thingFall(node);
    snode::addParticle(this, "xiyixialz", Point(0, 130), 500);
    soundEffect.playEffect("sfx26116031");
    if (l) {
      l->_noTouch = true;
      if (MarketScene* sc = l->scene())
        if (BaseButtonLayer* b = sc->getButtonLayer()) b->hide();
      l->fixedNodeQuit();
    }
    node->placeNode(this, pp);
    if (auto* g = dynamic_cast<GenericRole*>(node)) g->sitAction();
    // The handles let the end of the motion find out that the slide or the rider has gone
    // meanwhile; handOverRider and sendAway both accept a gone node.
    node->runAction(act::sequence({goInMotion(node, 0.2f), act::fn([self, h] {
                                     if (S_slide* s = self.get()) s->handOverRider(h.get());
                                   })}));
    return true;
  }
  // A baby or a prop goes in and is found at the slide's foot on the ground floor: on its way
  // there from now on (a refresh of this floor meanwhile does not build it again).
  node->placeNode(this, pp);
  // Marked only when the ground floor can take it; otherwise sendAway puts it back on this floor.
  if (groundFloorHasList()) ledger::setOnItsWay(node, groundFloorStore());
  // No finger takes it on its way in: it comes out at the slide's foot, or downstairs.
  node->_ignoreTouch = true;
  node->runAction(act::sequence({goInMotion(node, 0.4f), act::fn([self, h] {
                                   if (S_slide* s = self.get()) s->sendAway(h.get());
                                 })}));
  return true;
}

void S_slide::handOverRider(LifeNode* rider) {
  Strip* strip = LifeTool.strip();
  if (isNodeGone(rider) || !strip) return;
  // The scroll starts before the chute is looked up, so the view goes down on both paths below.
  floorScrollview(kGroundFloor);
  S_slide* chute = nullptr;
  auto it = strip->fields.find("_slide");
  if (it != strip->fields.end())
    if (auto* hh = std::any_cast<Handle<Node>>(&it->second))
      chute = dynamic_cast<S_slide*>(hh->get());
  if (!chute) {
    // No hanging chute to ride: the rider is sent to the ground chute all the same.
    release_print("[SLIDE] no hanging chute on this floor; the rider goes straight down");
    // The entrance can file the rider itself, because the constructor gives the same curve points
    // to every slide. The 1.8 s wait matches the one in slideEvent.
    fileForGroundChute(rider, kGroundFloor);
    if (auto* l = layer()) {
      Handle<MultistoreyMainLayer> lh(std::static_pointer_cast<MultistoreyMainLayer>(l->self()));
      plan(
          [lh] {
            if (auto* ml = lh.get()) ml->enterNextFloor(kGroundFloor, true, true);
          },
          1.8f);
    }
    return;
  }
  chute->show();
  // It hangs into the ground floor's picture shown for the scroll: drawn over that picture.
  if (auto* l = layer()) {
    // Draw orders compare only between children of one parent, so the chute is raised only when
    // the ground picture is its sibling, and only when it is not above it already.
    auto it = l->_floors.find(kGroundFloor);
    Node* ground = it == l->_floors.end() ? nullptr : it->second.get();
    if (ground && ground->getParent() == chute->getParent() &&
        chute->getLocalZOrder() <= ground->getLocalZOrder())
      chute->setLocalZOrder(ground->getLocalZOrder() + 1);
  }
  rider->changeParent(chute, 100);
  // The rider must stand at the curve's start before slideEvent, which reads its position as the
  // first point for the turning.
  rider->setPosition(chute->_bezierPosTb[0]);
  chute->slideEvent(rider);
}

void S_slide::sendAway(LifeNode* n) {
  if (isNodeGone(n)) return;
  // The same y serves the landing point and the depth, so the node is sorted for the spot where it
  // will stand. At y = 120 it lands level with kSentY, near x 4640.
  float y = kSentY + float(rng().random(-10, 10));
  Point land(kSentX + float(rng().random(-10, 10)), y);
  int z = floorDepth(n, y);
  // Only a ground floor that already has its list takes it (one entry there would replace
  // that floor's whole table). Else nothing carries it: it comes out again at the entrance's
  // foot, on the floor, where a finger takes it.
  if (!groundFloorHasList() || !n->_myInfo.isTable()) {
    // Pairs with setOnItsWay from the drop; both ways out of this method call it, so no node stays
    // marked.
    ledger::arrived(n);
    Strip* strip = LifeTool.strip();
    if (!strip) return;
    n->stopAllActions();
    n->setRotation(0);
    Rect box = getBoundingBoxWorld();
    Point foot = strip->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    // 12 units under the middle of the slide's bottom edge, then down to the floor point found for
    // this node.
    n->placeFloor(LifeTool.floorPointBelow(Point(foot.x, foot.y - 12), n));
    return;
  }
  // Place, depth and parent are put right before the send, since it is this entry that goes into
  // the other list.
  Value& params = n->_myInfo["params"];
  params["position"] = Value(land);
  params["z"] = z;
  n->_myInfo.erase("parentId");  // lands on the floor
  sendToGroundFloor(n);
  ledger::arrived(n);
  // Its entry is in its right place now: the removal keeps it.
  n->_myInfo = Value();
  n->clearNodeData();
  n->remove();
}

void S_slide::fileForGroundChute(LifeNode* r, int floor) {
  if (isNodeGone(r) || !r->_myInfo.isTable()) return;
  auto* l = layer();
  // The curve's end is in chute space, which fits because the entry's parent becomes the chute
  // below.
  r->_myInfo["params"]["position"] = Value(_bezierPosTb[3]);
  // It arrives in the holder of the same id there: the ground chute, at its foot.
  r->_myInfo["parentId"] = kHolderId;
  sendEntry(r, l ? l->_sceneId : 11, floor);
}

// ---------------- Chute ----------------

void S_slide::floorScrollview(int index) { scrollToFloor(index); }

void S_slide::roleChangeFloor(int index) {
  for (auto& c : getChildren()) {
    auto* r = asLife(c.get());
    // Props and characters without a table entry are passed over; only characters are filed here.
    if (!r || r->isRemoved() || r->_myType != "RoleNode" || !r->_myInfo.isTable()) continue;
    fileForGroundChute(r, index);
  }
}

// Runs on the hanging chute, on a clock that starts here. The curve and the growth from 0.2 to
// full size take 1.5 s; the trail and the happy play come at 0.7 s, the filing and the turn
// upright at 1.1 s, the landing at 1.6 s and the floor change at 1.8 s. Filing has to come before
// the floor change, or the ground floor would be entered without the rider's new place.
void S_slide::slideEvent(LifeNode* people) {
  if (isNodeGone(people)) return;
  _people = snode::handleOf(people);
  _nowPos = _lastPos = people->getPosition();
  float full = relativeScale(this, people->_size);
  float start = relativeScale(this, 0.2f * people->_size);
  people->setScale(start);
  people->runAction(act::spawn(
      {act::scaleTo(1.5, full, full), A::actionBezierTo(1.5, _bezierPosTb[0], _bezierPosTb[3],
                                                        _bezierPosTb[1], _bezierPosTb[2], 300)}));
  auto* role = dynamic_cast<GenericRole*>(people);
  if (role) role->sitAction();
  loadUpdateMove();
  Handle<S_slide> self = snode::handleOf(this);
  Handle<LifeNode> h = _people;
  plan(
      [self, h] {
        S_slide* s = self.get();
        LifeNode* rider = h.get();
        if (!s || isNodeGone(rider)) return;
        auto ps = snode::addParticle(rider, "huatilz",
                                     Point(rider->getContentSize().width / 2, 100), -999);
        // Kept in a field so that leaving the scene can remove the trail.
        s->_buttParticle = ps ? Handle<ParticleSystem>(ps) : Handle<ParticleSystem>();
        if (auto* g = dynamic_cast<GenericRole*>(rider)) g->play_happy();
      },
      0.7f);
  plan(
      [self, h] {
        S_slide* s = self.get();
        LifeNode* rider = h.get();
        if (!s || isNodeGone(rider)) return;
        rider->setLocalZOrder(1000);
        // The per-frame turning must stop first, or it would overwrite the rotation to 0. That
        // turn takes 0.5 s and so ends at 1.6 s, when the rider lands.
        s->closeIpdateMove();
        s->roleChangeFloor(kGroundFloor);
        rider->runAction(act::rotateTo(0.5, 0));
      },
      1.1f);
  plan(
      [self, h] {
        if (S_slide* s = self.get()) s->landRider(h.get());
      },
      1.6f);
  // The floor change comes whatever became of the rider, so the view is never left half-way.
  if (auto* l = layer()) {
    Handle<MultistoreyMainLayer> lh(std::static_pointer_cast<MultistoreyMainLayer>(l->self()));
    plan(
        [lh] {
          if (auto* ml = lh.get()) ml->enterNextFloor(kGroundFloor, true, true);
        },
        1.8f);
  }
}

void S_slide::landRider(LifeNode* rider) {
  Strip* strip = LifeTool.strip();
  if (isNodeGone(rider) || !strip) return;
  if (auto* g = dynamic_cast<GenericRole*>(rider)) g->recovery();
  // A small scatter keeps riders from landing on one spot: from (-30.25, 23) the x shifts by -10
  // to 3 and the y by -10 to 0.
  Point end = _bezierPosTb[3] + Point(float(rng().random(-10, 3)), float(rng().random(-10, 0)));
  Node* parent = getParent() ? getParent() : strip;
  PlaceParams pp;
  // The point is in chute space, while placeNode gets it in the new parent's space, so it passes
  // through world space.
  pp.pos = parent->convertToNodeSpace(convertToWorldSpace(end));
  pp.noSave = true;
  pp.high = 5;
  rider->placeNode(parent, pp);
  statsOP.recordzvmkfst083();
}

bool S_slide::staticJudgeNodeFloor1(LifeNode* node) {
  if (!isRider(node)) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // A drop left of the chute, or 5 units or less above its bottom, is not for the slide and is
  // refused before anything is changed.
  if (p.x <= 0 || p.y <= 5) return false;
  Tool.resetParent(node, this, 1000);
  Point oldAnchor = node->getAnchorPoint();
  // With the anchor at the bottom centre the curve's points are where the feet go. The old anchor
  // is handed to slideEvent2, which gives it back after the landing.
  Tool.changeAnchorP(node, Point(0.5f, 0));
  node->setPosition(_bezierPosTb2[0]);
  auto* role = dynamic_cast<GenericRole*>(node);
  if (role) {
    role->sitAction();
    thingFall(node);
  }
  // Stays set through the whole ride, so no finger takes the node off the curve; the last step of
  // slideEvent2 clears it.
  node->_ignoreTouch = true;
  // Its entry stays where it was until the ride lets it down on the floor: on its way there.
  ledger::setOnItsWay(node, groundFloorStore());
  if (role)
    role->setIgnoreDetect(true);
  else
    node->_ignoreDetect = true;
  slideEvent2(node, oldAnchor);
  return true;
}

// Ride of 1 s on the second curve. At 0.4 s the turning along the curve stops and a 0.7 s turn
// upright begins, which ends at 1.1 s, just when the node is put on the floor. At 1.6 s the trail
// goes, and the anchor and the touch flags come back.
void S_slide::slideEvent2(LifeNode* people, Point oldAnchor) {
  if (isNodeGone(people)) return;
  _people = snode::handleOf(people);
  _nowPos = _lastPos = people->getPosition();
  bool isRole = people->_myType == "RoleNode";
  auto* role = dynamic_cast<GenericRole*>(people);
  float full = relativeScale(this, people->_size);
  // Characters start at half their size and props at 0.7 of it; both reach full size at the
  // curve's end.
  float start = relativeScale(this, (isRole ? 0.5f : 0.7f) * people->_size);
  people->setScale(start);
  // The landing must not make it touchable before the ride has ended.
  bool keptNoIgnore = people->_noIgnore;
  people->_noIgnore = true;
  people->runAction(act::spawn(
      {act::scaleTo(1, full, full), A::actionBezierTo(1, _bezierPosTb2[0], _bezierPosTb2[3],
                                                      _bezierPosTb2[1], _bezierPosTb2[2], 300)}));
  if (role) role->sitAction();
  loadUpdateMove();
  Handle<ParticleSystem> particle;
  if (isRole) {
    auto ps =
        snode::addParticle(people, "huatilz", Point(people->getContentSize().width / 2, 100), -999);
    if (ps) particle = Handle<ParticleSystem>(ps);
  }
  if (role) role->play_happy();
  Handle<S_slide> self = snode::handleOf(this);
  Handle<LifeNode> h = _people;
  plan(
      [self, h] {
        S_slide* s = self.get();
        if (s) s->closeIpdateMove();
        if (LifeNode* r = h.get(); r && !isNodeGone(r)) r->runAction(act::rotateTo(0.7, 0));
      },
      0.4f);
  plan(
      [self, h] {
        S_slide* s = self.get();
        LifeNode* r = h.get();
        Strip* strip = LifeTool.strip();
        if (!s || isNodeGone(r) || !strip) return;
        auto* g = dynamic_cast<GenericRole*>(r);
        if (g) g->recovery();
        Point end =
            s->_bezierPosTb2[3] + Point(float(rng().random(-10, 3)), float(rng().random(-15, -5)));
        // From chute space through world space to strip space, since the floor belongs to the
        // strip.
        r->placeFloor(strip->convertToNodeSpace(s->convertToWorldSpace(end)));
        ledger::arrived(r);
        if (g) g->setIgnoreDetect(false);
        // Another node may have started its ride by now; clearing the field then would end the
        // turning of that one.
        if (s->_people.get() == r) s->_people.reset();
      },
      1.1f);
  // Scheduled on the rider: by now it has left the chute for the floor.
  people->plan(
      [h, oldAnchor, keptNoIgnore, particle] {
        LifeNode* r = h.get();
        // Removed before the check on the rider, so the trail is taken away even when the rider is
        // no longer there.
        if (auto* ps = particle.get()) Tool.remove(ps);
        if (isNodeGone(r)) return;
        bool dragged = LifeTool.draggedNode() == r;
        Tool.changeAnchorP(r, oldAnchor);
        r->_noIgnore = keptNoIgnore;
        r->_ignoreTouch = false;
        r->_ignoreDetect = false;
        // Its saved place follows the anchor it has again.
        if (!dragged && r->getParent() == LifeTool.strip()) LifeTool.saveData(r);
      },
      1.6f);
}

// Drops what a character holds or wears onto the floor; a node that is not a GenericRole is left
// as it is.
void S_slide::thingFall(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  role->roleNodeFall();
  for (auto& [i, ph] : role->_partNode) {
    RolePart* part = ph.get();
    if (!part) continue;
    std::vector<LifeNode*> items;
    for (auto& c : part->getChildren()) {
      auto* l = asLife(c.get());
      if (!l || l->isRemoved() || l->_myType != "DynamicNode") continue;
      auto* prop = dynamic_cast<GenericProp*>(l);
      // Props flagged with _ignoreUpdatePlaceNode stay on their body part, except in the hand,
      // where they fall too.
      if (prop && prop->_ignoreUpdatePlaceNode && part->_categoryName != "hand") continue;
      items.push_back(l);
    }
    // The items are gathered first and dropped here, because dropping changes the list of children
    // walked above.
    for (LifeNode* item : items) {
      LifeTool.pickNode(item);
      // Picking up may itself take the item away, so it is checked again before being placed.
      if (isNodeGone(item)) continue;
      item->placeFloor();
      part->showHair();
    }
  }
}

void S_slide::updateMoveEvent() {
  _lastPos = _nowPos;
  LifeNode* rider = _people.get();
  if (isNodeGone(rider)) return;
  _nowPos = rider->getPosition();
  // The rotation follows the step made since the last frame. An angle of 60 gives r = 30, which is
  // used as it is; an angle of -30 gives 120, which is brought back to 30.
  float a = qx::UPoint::quadAngle(_lastPos, _nowPos);
  float r = 90 - a;
  if (r >= 90) r -= 90;
  rider->setRotation(r);
}

void S_slide::loadUpdateMove() {
  // Any running update is ended first, so a new ride does not leave two of them turning the rider.
  closeIpdateMove();
  Handle<S_slide> self = snode::handleOf(this);
  updateId_ = scheduleUpdate(
      [self](float) {
        if (S_slide* s = self.get()) s->updateMoveEvent();
      },
      1);
}

void S_slide::closeIpdateMove() {
  if (updateId_) unschedule(updateId_);
  // 0 means that no update is scheduled, which makes a repeated call harmless.
  updateId_ = 0;
}

void S_slide::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  closeIpdateMove();
  // Copied out first, because placing a child elsewhere below changes the children of this node.
  std::vector<LifeNode*> kids;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_categoryName.empty())
      kids.push_back(l);
  Strip* strip = LifeTool.strip();
  if (!isChute()) {
    // Left in the entrance: found at the slide's foot downstairs when that floor has its list.
    for (LifeNode* k : kids) {
      // Without a ground list the entry is left as it is, and the node stays recorded on this
      // floor.
      if (!k->_myInfo.isTable() || !groundFloorHasList()) continue;
      Value& params = k->_myInfo["params"];
      // A fixed spot without scatter: x 4640, y 130, which gives the depth -1300.
      params["position"] = Value(Point(kSentX, kLeftY));
      params["z"] = int(std::lround(-10 * kLeftY));
      k->_myInfo.erase("parentId");
      sendToGroundFloor(k);
      ledger::arrived(k);
    }
  } else if (nowIndex() == kGroundFloor) {
    // Still on the ground chute: stood on the floor at the slide's end.
    if (strip && !strip->isRemoved()) {
      Point end = strip->convertToNodeSpace(convertToWorldSpace(_bezierPosTb[3]));
      for (LifeNode* k : kids) {
        if (!isRider(k)) continue;
        if (auto* g = dynamic_cast<GenericRole*>(k)) g->recovery();
        // The curve and turning actions must end before the node is placed, or they would go on
        // moving it in strip space.
        k->stopAllActions();
        PlaceParams pp;
        pp.pos = end;
        pp.high = 0;
        pp.z = int(std::lround(-10 * end.y));
        k->placeNode(strip, pp);
        ledger::arrived(k);
      }
    }
  } else {
    // On the hanging chute the scene may be left before the 1.1 s filing, so the characters are
    // filed here; other children keep their entries.
    for (LifeNode* k : kids)
      if (k->_myType == "RoleNode") fileForGroundChute(k, kGroundFloor);
  }
  if (auto* ps = _buttParticle.get()) Tool.remove(ps);
  _buttParticle.reset();
}

}  // namespace town::zvhome
