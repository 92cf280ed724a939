/*
 * Lays babies and props on three kinds of bed and runs what a laid baby sets off. A drop enters
 * through staticJudgeNode, which poses the baby, starts the bed's work, places it as a child and
 * pulls the quilt up to its head; roleTouchBegan undoes this when the baby is picked up. Tag 1 has
 * curtains behind a touch mask, tag 2 drives the lamp that registered as the layer's `_bedlamp`,
 * and tag 3 rocks. `_status` 1 marks an occupied bed, and `_isTouch` blocks touches while a bed or
 * lamp is moving.
 */
#include "app/nursery/node/Beds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/S_normal.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {
// Separate tags let one loop be stopped by tag without ending the other actions on the same node.
constexpr int kRollTag = 0x6b01, kRockTag = 0x6b02, kLampStartTag = 0x6b03, kLampDepthTag = 0x6b04,
              kBreathTag = 0x6b05;
constexpr int kCurtainFrames = 7;
// Seven frames at 0.05 give a curtain move of 0.35 seconds.
constexpr float kFrameTime = 0.05f;

// Closing plays pictures 1 to 7 and opening plays 7 down to 1 (8 - i), so picture 7 is the shut
// curtain that close(true) shows directly.
std::vector<std::string> curtainFrames(bool closing) {
  std::vector<std::string> v;
  for (int i = 1; i <= kCurtainFrames; ++i)
    v.push_back("nursery/static/bed1/curtain/" + std::to_string(closing ? i : kCurtainFrames + 1 - i) + ".png");
  return v;
}

// Bottom centre of a node's interactive box in `space`'s coordinates.
Point bottomCentreIn(Node* space, LifeNode* node, float* width = nullptr) {
  Rect box = node->getInteractiveBox();
  if (width) *width = box.size.width;
  return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
}

// Height of a world rectangle measured in `space`'s units.
float heightIn(Node* space, const Rect& world) {
  // Converting both corners first carries the scale of `space` and its parents into the result.
  Point a = space->convertToNodeSpace(Point(world.getMinX(), world.getMinY()));
  Point b = space->convertToNodeSpace(Point(world.getMinX(), world.getMaxY()));
  return std::abs(b.y - a.y);
}
float widthIn(Node* space, const Rect& world) {
  Point a = space->convertToNodeSpace(Point(world.getMinX(), world.getMinY()));
  Point b = space->convertToNodeSpace(Point(world.getMaxX(), world.getMinY()));
  return std::abs(b.x - a.x);
}

void stopParticle(Node* n) {
  if (auto* ps = dynamic_cast<ParticleSystem*>(n)) ps->stopSystem();
}
void restartParticle(Node* n) {
  if (auto* ps = dynamic_cast<ParticleSystem*>(n)) ps->resetSystem();
}

// Null while no lamp has registered with the layer, so callers have to check.
S_bedlamp* bedLamp() {
  MainLayer* l = nurseryLayer();
  return l ? dynamic_cast<S_bedlamp*>(l->_bedlamp.get()) : nullptr;
}
}  // namespace

// ---------------- Beds ----------------

void S_bed1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed1";
  _canPlaceRole = true;
  _tag = int(params.get("tag").asNumber(1));
  if (_imgName.empty()) _imgName = "nursery/static/bed1/1.png";
  // 1 is open and 2 is shut; any other saved value falls back to open.
  _curtainStatus = int(params.get("curtainStatus").asNumber(1)) == 2 ? 2 : 1;
  _status = 0;
  _bedStatus = 1;
}

void S_bed1::loadOther() {
  using snode::addPicture;
  if (_tag == 1) {
    // Both halves hang from the same point, with anchors at 0.9 and 0.1 of their width, so they
    // overlap around the middle by a fifth of a width.
    auto left = addPicture(this, "nursery/static/bed1/curtain/1.png", Point(94.1f, 204.8f), 500, Point(0.9f, 1));
    auto right = addPicture(this, "nursery/static/bed1/curtain/1.png", Point(94.1f, 204.8f), 500, Point(0.1f, 1));
    right->setFlippedX(true);
    _curtainTbl = {Handle<Sprite>(left), Handle<Sprite>(right)};
    addPicture(this, "nursery/static/bed1/top.png", Point(92.2f, 42.36f), 499);
    auto moon = addPicture(this, "nursery/static/bed1/2.png", Point(95.6f, 203.5f), 600, Point(0.5f, 0));
    moon->setFlippedX(true);
    _moon = Handle<Sprite>(moon);
    // The right edge is the anchor, so changing the scale moves only the left edge, towards the
    // head. At z 2 the quilt covers a baby placed at z 1, while the front picture at 499 covers
    // both.
    _quilt = Handle<Sprite>(addPicture(this, "nursery/static/bed1/quilt1.png", Point(156.4f, 64.5f), 2, Point(1, 0.5f)));
    _wheel1_1 = Handle<Sprite>(addPicture(this, "nursery/static/bed1/wheel.png", Point(34.0f, 2.4f), 0));
    _wheel2_1 = Handle<Sprite>(addPicture(this, "nursery/static/bed1/wheel.png", Point(155.5f, 2.4f), 0));
    _shadow = Handle<Sprite>(addPicture(this, "nursery/static/bed1/shadow.png", Point(91.5f, 30.1f), -1));
  } else if (_tag == 2) {
    addPicture(this, "nursery/static/bed1/2/2.png", Point(87.7f, 38.2f), 499);
    _quilt = Handle<Sprite>(addPicture(this, "nursery/static/bed1/quilt2.png", Point(150.0f, 55.4f), 2, Point(1, 0.5f)));
    addPicture(this, "nursery/static/bed1/2/stick.png", Point(90.6f, 140.8f), -1);
    _wheel1_1 = Handle<Sprite>(addPicture(this, "nursery/static/bed1/wheel.png", Point(31.0f, -3.8f), 0));
    _wheel2_1 = Handle<Sprite>(addPicture(this, "nursery/static/bed1/wheel.png", Point(152.9f, -3.7f), 0));
    _shadow = Handle<Sprite>(addPicture(this, "nursery/static/bed1/shadow.png", Point(87.7f, 31.8f), -1));
  } else {
    addPicture(this, "nursery/static/bed1/3/2.png", Point(95.5f, 72.8f), 499);
    _quilt = Handle<Sprite>(addPicture(this, "nursery/static/bed1/quilt3.png", Point(170, 89.7f), 2, Point(1, 0.5f)));
    _shadow = Handle<Sprite>(addPicture(this, "nursery/static/bed1/3/3.png", Point(100.6f, 37.9f), 2));
    Size s = getContentSize();
    // The extra 20 also moves each later centre taken from the content width, such as that of the
    // particles, 10 to the right.
    setContentSize(Size(s.width + 20, s.height));
  }
}

// The part of the mattress that takes a baby, in the bed's own coordinates.
Rect S_bed1::lyingRect() const {
  if (_tag == 1) return Rect(26.8f, 40, 130, 60);
  if (_tag == 2) return Rect(24.2f, 38.4f, 130, 60);
  return Rect(41.8f, 74.1f, 130, 60);
}

void S_bed1::initData() {
  // The shadow moves out to the bed's parent, one layer below the bed, so it does not follow when
  // the bed rolls or rocks; those methods animate it separately.
  if (Sprite* sh = _shadow.get(); sh && getParent()) Tool.resetParent(sh, getParent(), getLocalZOrder() - 1);
  // The children are gathered first, so that none of the steps below runs while the bed's child
  // list is being walked.
  std::vector<LifeNode*> roles, props;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l)) {
      if (l->_myType == "RoleNode") roles.push_back(l);
      else if (l->_myType == "DynamicNode") props.push_back(l);
    }
  for (LifeNode* r : roles) {
    // A restored baby is posed without sound, and before the quilt is fitted, because changeQuilt
    // measures where the head is.
    bedPlaceRole(r, true);
    changeQuilt(r, 0);
    if (_tag == 2) {
      if (S_bedlamp* lamp = bedLamp()) lamp->startEffect(0.15f);
    } else {
      workAction();
    }
    r->setScale(r->_size * 0.8f);
    // Lying down turned and shrank the baby: it and what it carries (a pacifier) are found
    // for touches where they now lie.
    std::function<void(LifeNode*)> reRegister = [&](LifeNode* l) {
      LifeTool.updateNodeData(l);
      for (auto& c : l->getChildren())
        if (auto* k = asLife(c.get()); k && !isNodeGone(k) && !k->_myType.empty()) reRegister(k);
    };
    reRegister(r);
  }
  for (LifeNode* p : props) p->setScale(p->_size * 0.8f);
  if (_tag == 1) {
    Point pos = getPosition();
    // The mask is a sibling one layer above the bed, so with the curtain shut it meets touches and
    // drops before the bed does.
    S_normal* mask = S_normal::make(getParent(), getLocalZOrder() + 1, pos, Point(0.5f, 0),
                                    Size(200, getContentSize().height));
    if (mask) {
      Handle<S_bed1> self = snode::handleOf(this);
      mask->onTap = [self](float x, float y, const Touches& t) {
        if (S_bed1* b = self.get()) b->onTouchBegan2(x, y, t);
      };
      mask->onDrop = [self](LifeNode* n) {
        S_bed1* b = self.get();
        // With the curtain open the drop is declined; with it shut the node goes to the floor and
        // the drop counts as handled.
        if (!b || b->_curtainStatus != 2) return false;
        n->placeFloor();
        return true;
      };
      _mask = snode::handleOf(mask);
      if (_curtainStatus == 2) {
        close(true);
      } else {
        // An open curtain starts with the mask switched off, leaving the bed and the baby in
        // reach.
        mask->_ignoreTouch = true;
        mask->_ignoreDetect = true;
      }
    }
  }
}

void S_bed1::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["curtainStatus"] = _curtainStatus;
  StaticNode::onExitTransitionStart();
}

bool S_bed1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  float w = 0;
  Point b = bottomCentreIn(this, node, &w);
  Rect r = lyingRect();
  int props = 0, all = 0;
  // `props` counts only DynamicNode children, while `all` counts every child, the bed's own
  // pictures included, so kMaxChildren has to leave room for those.
  for (auto& c : getChildren()) {
    ++all;
    if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") ++props;
  }
  auto inside = [&r](Point p) {
    return p.x >= r.getMinX() && p.x <= r.getMaxX() && p.y >= r.getMinY() && p.y <= r.getMaxY();
  };
  // The baby's foot, or a point half its width higher, must be over the mattress. On tag 1, whose
  // area starts at y 40, a baby 40 wide with its foot at y 25 passes by the second point, at y 45.
  // A bed with `_status` 1 takes no second baby.
  if (!node->_canPlaceRole && props <= kMaxProps && node->_myType == "RoleNode" && node->_categoryName == "baby" &&
      _status == 0 && (inside(b) || inside(Point(b.x, b.y + w / 2)))) {
    bedPlaceRole(node, false);
    if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
    // The height is read only after the lying pose and the fall have been started, because it
    // decides how far along the bed the baby goes.
    float h = heightIn(this, node->getBoundingBoxWorld());
    Point lie(r.getMinX() - 5 + h, r.getMinY() + r.size.height / 2);
    workAction();
    actionFn.loadRotUpPar("baby_moon", this, Point(getContentSize().width / 2, 0),
                          Point(getContentSize().width / 2, 0), 120, 200, 999);
    if (_tag == 1 || _tag == 2) cartPlaceFloorAction();
    // On tag 1 a height of 60 gives x 26.8 - 5 + 60 = 81.8; a height of 140 would give 161.8 and
    // is held at 146.8.
    lie.x = std::clamp(lie.x, 0.f, r.getMaxX() - 10);
    PlaceParams pp;
    // `lie` is meant for the bottom centre, so the offset for that anchor is added before placing.
    pp.pos = lie + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.z = 1;
    pp.size = node->_size * 0.8f;
    node->placeNode(this, pp);
    // This comes last because the quilt is measured against the head where the baby now lies.
    changeQuilt(node);
    return true;
  }
  // A prop let go anywhere over the bed above its legs (its foot above y 20) goes to the foot
  // end, up to the top of the bed's frame.
  if (!node->_canPlaceRole && node->_myType == "DynamicNode" && w < r.size.width / 1.3f && all <= kMaxChildren &&
      b.y > 20 && b.y <= getContentSize().height + 20) {
    Point p = b;
    // Crossed x bounds (props wider than 13) take their midpoint: the middle of the foot end.
    Tool.limitNodePos(p, r.getMinX() + r.size.width / 1.3f + w / 2, r.getMaxX() - 17 - w / 2, r.getMinY() - 5,
                      r.getMaxY() - 20);
    PlaceParams pp;
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.size = 0.8f;
    node->placeNode(this, pp);
    return true;
  }
  // Tag 3 leaves clothes that missed the foot end unhandled; whatever else gets this far is put on
  // the floor.
  if (_tag == 3 && node->_categoryName == "d_clothes") return false;
  node->placeFloor(confirmPos(node));
  return true;
}

void S_bed1::bedPlaceRole(LifeNode* node, bool noSnd) {
  // Alternates between 2 and 1, starting with 2, so that babies laid one after another get a
  // different pose argument.
  _bedStatus = _bedStatus % 2 + 1;
  _status = 1;
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->lieLeftAction(noSnd, _bedStatus == 2 ? 1 : 2);
}

// Stretches the quilt from its fixed right edge to the baby's head. With the head 60 away, `disX`
// 0 and a picture 120 wide, the scale is 0.5. A role without part 1 gets the default distance of
// 45.
void S_bed1::changeQuilt(LifeNode* node, float disX) {
  Sprite* q = _quilt.get();
  if (!q || !node || node->_myType != "RoleNode") return;
  float d = 45;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    auto it = role->_parts.find(1);
    if (it != role->_parts.end() && it->second.get()) {
      Node* head = it->second.get();
      // The right edge is also the anchor, so an earlier scale does not disturb this reading.
      float qx = q->convertToWorldSpace(Point(q->getContentSize().width, q->getContentSize().height / 2)).x;
      float hx = head->getParent()->convertToWorldSpace(head->getPosition()).x;
      // World distance is turned into strip units; the lower limit keeps a zero strip scale from
      // dividing by zero.
      d = (qx - hx) / std::max(0.0001f, snode::stripScale());
    }
  }
  float cw = q->getContentSize().width;
  if (cw > 0) q->setScaleX((d + disX) / cw);
}

void S_bed1::cartPlaceFloorAction() {
  soundEffect.playEffect("sfx26101004");
  // Blocks touches for the 0.7 seconds of the roll; the last step of the bed's sequence lifts it.
  _isTouch = true;
  if (Sprite* sh = _shadow.get())
    sh->runAction(act::sequence({act::moveBy(0.4, Point(7, 0)), act::moveBy(0.3, Point(-7, 0))}));
  for (auto& w : {_wheel1_1, _wheel2_1})
    if (Sprite* s = w.get()) s->runAction(act::sequence({act::rotateBy(0.4, 360), act::rotateBy(0.3, -30)}));
  Handle<S_bed1> self = snode::handleOf(this);
  // The two relative moves cancel out, so a roll leaves the bed where it started.
  runAction(act::sequence({act::moveBy(0.4, Point(10, 0)), act::moveBy(0.3, Point(-10, 0)), act::fn([self] {
                             if (S_bed1* b = self.get()) b->_isTouch = false;
                           })}),
            kRollTag);
}

// Finds the floor spot for a node the bed does not take: straight below it and at least 20 lower
// than the bed's floor point. With the bed at y 60, a node at 75 goes to 40, one at 30 stays at 30
// and one at 5 is raised to 20, if the anchor offset is zero.
Point S_bed1::confirmPos(LifeNode* node) {
  Point f = LifeTool.getFloorPoint(this);
  f.y -= 20;
  Point n = LifeTool.getFloorPoint(node);
  f.x = n.x;
  if (n.y <= f.y) f.y = n.y;
  f = f + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  if (f.y < 20) f.y = 20;
  return f;
}

// Tag 1 has nothing to run here; its only movement is the roll.
void S_bed1::workAction() {
  if (_tag == 2) {
    if (S_bedlamp* lamp = bedLamp()) lamp->startEffect(0.15f);
  } else if (_tag == 3) {
    rock();
  }
}

void S_bed1::stopWork() {
  if (_tag == 2) {
    if (S_bedlamp* lamp = bedLamp()) lamp->stopEffect();
  } else if (_tag == 3) {
    stopRock();
  }
}

void S_bed1::loadParticle() {
  // A living particle system is restarted instead of adding a second one on top.
  if (Node* p = _particle.get(); p && !isNodeGone(p)) {
    restartParticle(p);
    return;
  }
  auto ps = Tool.createParticle("xiaomalz", this, false);
  if (!ps) return;
  ps->setPosition(getContentSize().width / 2, 140);
  ps->setLocalZOrder(500);
  _particle = Handle<Node>(ps);
}

void S_bed1::rock() {
  // `_workAct` points at the bed itself and serves purely as a flag that it is rocking, so a
  // second call does not stack another loop.
  if (_workAct.get()) return;
  if (_hasSnd) sound.stopSound(_snd);
  _snd = soundEffect.playEffect("sfx26118007");
  // `_hasSnd` records whether there is a sound to stop, as playEffect may return an empty handle.
  _hasSnd = bool(_snd);
  if (Node* strip = LifeTool.strip(); _snd && strip) {
    Tool.setEffect(_snd, Point(getPositionX(), 0));
    float scale = snode::stripScale();
    // The area centre is the middle of the view in strip coordinates: with the strip at x -300,
    // V.w_2 at 480 and scale 1 it is 780. A strip scale of zero or less counts as 1.
    sound.setSoundAreaCenter(Point((-strip->getPositionX() + V.w_2) / (scale > 0 ? scale : 1), 0));
  }
  loadParticle();
  runAction(act::repeatForever(act::sequence({act::ease(act::rotateTo(1, 2.4f), "sineinout"),
                                              act::ease(act::rotateTo(1, -1.5f), "sineinout")})),
            kRockTag);
  _workAct = Handle<Node>(snode::handleOf<Node>(this));
  if (Sprite* sh = _shadow.get())
    sh->runAction(act::repeatForever(act::sequence(
        {act::ease(act::scaleTo(1, 0.9f, 1), "sineinout"), act::ease(act::scaleTo(1, 1, 1), "sineinout")})));
}

void S_bed1::stopRock() {
  // Callers need not know whether the bed is rocking; if it is not, nothing changes, and
  // `_isTouch` keeps its value.
  if (!_workAct.get()) return;
  stopActionByTag(kRockTag);
  _workAct.reset();
  _isTouch = false;
  // The loop may have been cut off at any angle, so the bed is turned back to level; the shadow's
  // width is reset below for the same reason.
  runAction(act::rotateTo(0.2, 0));
  if (Sprite* sh = _shadow.get()) {
    sh->stopAllActions();
    sh->setScale(1);
  }
  if (_hasSnd) {
    sound.stopSoundArea(_snd);
    sound.stopSound(_snd);
    _hasSnd = false;
  }
  if (Node* p = _particle.get()) stopParticle(p);
}

// Frees the bed for the next baby, draws the quilt out to full width and stops the lamp or the
// rocking. `_bedStatus` is kept, so the next baby still gets the other pose.
void S_bed1::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  _status = 0;
  node->setRotation(0);
  node->setScale(node->_size * 0.5f);
  node->setPosition(node->getPosition() + Point(-10, 0));
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
  if (Sprite* q = _quilt.get()) q->setScaleX(1);
  stopWork();
}

void S_bed1::onTouchBegan2(float x, float y, const Touches&) {
  // Tag 1 skips the test for transparent pixels; touches passed on by its mask arrive here too.
  if (_tag == 1) {
    if (!_isTouch) touchEvent();
    return;
  }
  if (TH.isTouchAlpha(this, x, y) || _isTouch) return;
  if (_tag == 2) {
    cartPlaceFloorAction();
    return;
  }
  // This has to come before `_isTouch` is set, because stopRock clears that flag when the bed was
  // rocking.
  stopRock();
  _isTouch = true;
  if (_hasSnd) sound.stopSound(_snd);
  _snd = soundEffect.playEffect("sfx26109062");
  _hasSnd = bool(_snd);
  loadParticle();
  if (Sprite* sh = _shadow.get()) {
    auto pulse = [](double t) {
      return act::sequence({act::ease(act::scaleTo(t, 0.95f, 1), "sineinout"), act::ease(act::scaleTo(t, 1, 1), "sineinout")});
    };
    sh->runAction(act::sequence({pulse(0.2), pulse(0.2), pulse(0.3)}));
  }
  SwingParams sp;
  sp.frequency = 0.35f;
  sp.amplitude = 0.8f;
  Handle<S_bed1> self = snode::handleOf(this);
  actionFn.swingAction2(this, sp, [self] {
    S_bed1* b = self.get();
    if (!b) return;
    b->_isTouch = false;
    // Occupancy is read when the swing ends, so a baby laid or lifted during it is taken into
    // account. If a baby laid meanwhile has already started the rocking, rock() returns at once.
    if (b->_status == 1) {
      b->rock();
    } else {
      if (Node* p = b->_particle.get()) stopParticle(p);
      if (b->_hasSnd) sound.stopSound(b->_snd);
      b->_hasSnd = false;
    }
  });
}

void S_bed1::touchEvent() {
  cartPlaceFloorAction();
  // Switches between 1 and 2: 1 % 2 + 1 = 2 shuts the curtain and 2 % 2 + 1 = 1 opens it.
  _curtainStatus = _curtainStatus % 2 + 1;
  if (_myInfo.isTable()) _myInfo["params"]["curtainStatus"] = _curtainStatus;
  if (_curtainStatus == 1) open();
  else close();
}

void S_bed1::open() {
  soundEffect.playEffect("sfx26118005");
  moveCurtain(false);
}

void S_bed1::close(bool noSnd) {
  S_normal* mk = _mask.get();
  // The silent form restores a saved shut curtain: the last picture shows at once and the mask
  // works immediately, instead of after the animation.
  if (noSnd) {
    if (mk) mk->_ignoreTouch = mk->_ignoreDetect = false;
    for (auto& h : _curtainTbl)
      if (Sprite* s = h.get()) s->display(curtainFrames(true).back());
    return;
  }
  soundEffect.playEffect("sfx26118006");
  moveCurtain(true);
}

void S_bed1::moveCurtain(bool closing) {
  // The moon flickers five times, ending mirrored when the curtain opens.
  Handle<Sprite> moon = _moon;
  if (Sprite* m = _moon.get()) {
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 5; ++i) {
      if (i) steps.push_back(act::delay(0.1));
      // Opening gives mirrored, plain, mirrored, plain, mirrored; closing gives the reverse and
      // ends plain. The four pauses between add up to 0.4 seconds.
      bool flip = (i % 2 == 0) != closing;
      steps.push_back(act::fn([moon, flip] {
        if (Sprite* s = moon.get()) s->setFlippedX(flip);
      }));
    }
    m->runAction(act::sequence(steps));
  }
  // An open curtain lets drops and taps through its mask; a shut one takes them.
  Handle<S_normal> mask = _mask;
  bool through = !closing;
  for (auto& h : _curtainTbl)
    if (Sprite* s = h.get()) {
      // Dropping the earlier run also drops its final callback, so after a quick reversal only the
      // latest direction sets the mask.
      s->stopAllActions();
      s->runAction(act::sequence({act::frames(curtainFrames(closing), kFrameTime), act::fn([mask, through] {
                                    if (S_normal* m = mask.get()) m->_ignoreTouch = m->_ignoreDetect = through;
                                  })}));
    }
}

// ---------------- Bed lamp ----------------

namespace {
struct Bead {
  const char* pic;
  Point at;
};
constexpr Bead kBeads[5] = {{"nursery/static/bedlamp/lamp2.png", {5.5f, -24.9f}},
                            {"nursery/static/bedlamp/lamp1.png", {25.3f, -18.1f}},
                            {"nursery/static/bedlamp/lamp3.png", {45.6f, -18.4f}},
                            {"nursery/static/bedlamp/lamp2.png", {66.3f, -17.6f}},
                            {"nursery/static/bedlamp/lamp1.png", {87.2f, -25.9f}}};
// Half-width and half-height of the flat oval on which the beads circle.
constexpr float kRx = 35, kRy = 5;
}  // namespace

void S_bedlamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bedlamp";
  _imgName = "nursery/static/bedlamp/1.png";
  _status = int(params.get("status").asNumber(0));
}

void S_bedlamp::onRender() {
  StaticNode::onRender();
  // A clone does not register, or it would take the real lamp's place as the one the bed starts
  // and stops.
  if (MainLayer* l = nurseryLayer(); l && !_isClone) l->_bedlamp = snode::handleOf<LifeNode>(this);
}

void S_bedlamp::loadOther() {
  // The hidden dot is never shown; its position is the centre of the beads' oval.
  auto dot = snode::addPicture(this, "common/dot.png", Point(45.4f, -19.7f), 999);
  dot->setVisible(false);
  _dot = Handle<Sprite>(dot);
  snode::addPicture(this, "nursery/static/bed1/2/stick.png", Point(48, 24), -480);
  _lampTbl.clear();
  for (int i = 0; i < 5; ++i) {
    auto b = snode::addPicture(this, kBeads[i].pic, kBeads[i].at, -1, Point(0.5f, 0));
    // The five start angles are 72 degrees apart and fill the circle evenly. This run lasts only
    // 1/30 second, so the beads are soon without an action, which is what startEffect looks for.
    b->runAction(act::moveOval(1.0 / 30, dot->getPosition(), kRx, kRy, true, 72.f * float(i + 1)));
    _lampTbl.push_back(Handle<Sprite>(b));
  }
  if (auto ps = Tool.createParticle("baby_fengling", this, false)) {
    ps->setPosition(getContentSize().width / 2, 20);
    ps->setLocalZOrder(10);
    // Cancels the lamp's own size, so that at `_size` 0.5 the particles are scaled by 2; a size of
    // zero counts as 1.
    ps->setScale(1 / (_size > 0 ? _size : 1));
    ps->stopSystem();
    _particle = Handle<Node>(ps);
  }
}

void S_bedlamp::initData() {
  // Covers a lamp standing on a bed that already holds a baby when the lamp is set up.
  if (auto* bed = dynamic_cast<S_bed1*>(getParent()); bed && bed->_status == 1) startEffect();
}

void S_bedlamp::startEffect(float delayTime) {
  _status = 1;
  // A start still waiting for its delay is replaced, so two never fire one after the other.
  stopActionByTag(kLampStartTag);
  Handle<S_bedlamp> self = snode::handleOf(this);
  // A start while the lamp runs lets the beads go on circling from where they are.
  runAction(act::sequence({act::delay(delayTime), act::fn([self] {
                             S_bedlamp* l = self.get();
                             if (!l) return;
                             if (Node* p = l->_particle.get()) restartParticle(p);
                             Point c = l->_dot.get() ? l->_dot.get()->getPosition() : Point(45.4f, -19.7f);
                             for (int i = 0; i < int(l->_lampTbl.size()); ++i)
                               if (Sprite* b = l->_lampTbl[size_t(i)].get(); b && b->getNumberOfRunningActions() == 0)
                                 b->runAction(act::repeatForever(act::moveOval(15, c, kRx, kRy, true, 72.f * float(i + 1))));
                             // The old depth loop is ended first, otherwise each further start
                             // would add another one.
                             l->stopActionByTag(kLampDepthTag);
                             l->runAction(act::repeatForever(act::sequence({act::fn([self] {
                                                                               S_bedlamp* m = self.get();
                                                                               if (!m) return;
                                                                               // Lower beads are drawn nearer. Around y -19.7 with
                                                                               // a half-height of 5, y -24.7 gives z -476 and y
                                                                               // -14.7 gives -486, so the beads pass in front of
                                                                               // and behind the stick at -480.
                                                                               for (auto& h : m->_lampTbl)
                                                                                 if (Sprite* b = h.get())
                                                                                   b->setLocalZOrder(int(-b->getPositionY()) - 500);
                                                                             }),
                                                                             act::delay(1.0 / 60)})),
                                          kLampDepthTag);
                           })}),
            kLampStartTag);
}

void S_bedlamp::stopEffect() {
  _status = 0;
  if (Node* p = _particle.get()) stopParticle(p);
  for (auto& h : _lampTbl)
    if (Sprite* b = h.get()) b->stopAllActions();
  // Without this a start still waiting for its delay would switch the lamp on again after the
  // stop.
  stopActionByTag(kLampStartTag);
  stopActionByTag(kLampDepthTag);
  stopActionByTag(kBreathTag);
  setScale(1);
}

void S_bedlamp::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  // From 0 or 2 this gives 1 and starts the lamp; from 1 it gives 2, which takes the other branch,
  // where stopEffect sets it back to 0.
  _status = _status % 2 + 1;
  stopActionByTag(kBreathTag);
  setScale(1);
  Handle<S_bedlamp> self = snode::handleOf(this);
  if (_status == 1) {
    actionFn.slowAction(this, 0.07f, 1, [self] {
      S_bedlamp* l = self.get();
      if (!l) return;
      l->_isTouch = false;
      // The lamp may have been stopped during the bounce, for instance by lifting the baby, and
      // must not start breathing then.
      if (l->_status != 1) return;
      l->runAction(act::repeatForever(act::sequence({act::ease(act::scaleTo(1, 1.08f, 0.94f), "sineinout"),
                                                     act::ease(act::scaleTo(1, 1, 1), "sineinout")})),
                   kBreathTag);
    });
    startEffect(0);
  } else {
    stopEffect();
    _isTouch = false;
    actionFn.slowAction(this, 0.07f, 1);
  }
  soundEffect.playEffect("sfx26102052");
}

bool S_bedlamp::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point b = bottomCentreIn(this, node);
  // A node let go at y 30 or higher on the lamp falls to the floor beside it; a lower one is
  // offered to the bed underneath, whose answer is returned.
  if (b.y >= 30) {
    placeFloorFor(node);
    return true;
  }
  if (auto* bed = dynamic_cast<LifeNode*>(getParent())) return bed->staticJudgeNode(node);
  return false;
}

// Moves a node off the lamp to one side. `f.x - p.x` is the lamp's left edge on the floor, and the
// widths are added from there.
void S_bedlamp::placeFloorFor(LifeNode* node, float, bool) {
  Rect box = node->getInteractiveBox();
  Rect all = node->getBoundingBoxWorld();
  float w = widthIn(this, all), h = heightIn(this, all);
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float W = getContentSize().width;
  Point f = LifeTool.getFloorPoint(node);
  // On the right a role is moved out by a quarter of its width and other nodes by half. With f.x
  // 300, p.x 70, a lamp 90 wide and a node 40 wide, a prop lands at 340 and a role at 330. A node
  // high over the left half meets neither test and keeps its x.
  float r = node->_myType == "RoleNode" ? 4 : 2;
  // Left of the lamp, or low in its left half: it lands left of the lamp. Anywhere right of
  // the middle (low in the right half included) it lands right of the lamp.
  if (p.x < 0 || (p.x <= W / 2 && p.y <= 60)) f.x = f.x - p.x - w / 2;
  else if (p.x > W / 2) f.x = f.x - p.x + W + w / r;
  if (f.y < 0) f.y = 0;
  // Clothes ignore the floor height found above and get one from their own height, with a small
  // random shift: 30 high gives 37 before the shift.
  if (node->_categoryName == "d_clothes") f.y = 22 + h / 2 + float(N.random(-2, 4));
  node->placeFloor(f);
}

}  // namespace town::nursery
