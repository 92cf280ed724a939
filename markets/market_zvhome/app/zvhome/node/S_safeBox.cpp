/*
 * Runs a safe whose door is worked by a key. A dropped key passes through staticJudgeNode and
 * operationSafeBox to operationKey, which turns it and calls doorEvent on the door; a tap on the
 * body or the door enters at operationKey with the key already held. Body and door each have an
 * `_isOpen`, which the door writes on both sides, and the body's copy decides whether props may go
 * inside. `_isRotateKey` and `_isDoorMove` hold off a second turn or move while one is running.
 */
#include "app/zvhome/node/S_safeBox.h"

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/analytics.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
bool isKey(const LifeNode* n) { return isProp(n) && n->_categoryName == "d_key"; }
}  // namespace

// ---------------- Body ----------------

void S_safeBox::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_safeBox";
  _contentSize = kContentSize;
}

void S_safeBox::loadOther() {
  setContentSize(kContentSize);
  addPicture(this, "zvhome/1/static/secret/base1.png", Point(52.5f, 52.5f), 1);
  addPicture(this, "zvhome/1/static/secret/base2.png", Point(50.7f, 54.3f), 600);
  addPicture(this, "zvhome/1/static/secret/mask.png", Point(49.3f, 78.3f), 650);
  _knob =
      Handle<Sprite>(addPicture(this, "zvhome/1/static/secret/knob.png", Point(74.2f, 80.4f), 650));
}

void S_safeBox::initData() {
  // Loops over a copy, so changes to the child list can't upset the loop.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!isProp(l)) continue;
    // The first key saved with `_isInside` 1 becomes the held key again and keeps its scale.
    // Further keys are treated as stored props and get the 0.8 scale.
    if (isKey(l) && !_key && l->_myInfo.get("params").get("_isInside").asInt(0) == 1) {
      _key = snode::handleOf(l);
      continue;
    }
    l->setScale(relativeScale(this, 0.8f * l->_size));
    setIgnoreDetct(l);
  }
}

void S_safeBox::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  publishOnLayer("_safeBox", this);
}

S_safeBox_door* S_safeBox::door() const {
  // The door publishes itself only in onEnterTransitionFinish; until then the search through the
  // children finds it.
  if (auto* d = publishedOnLayer<S_safeBox_door>("_safeBoxDoor"); d && !isNodeGone(d)) return d;
  for (auto& c : getChildren())
    if (auto* d = dynamic_cast<S_safeBox_door*>(c.get())) return d;
  return nullptr;
}

void S_safeBox::setIgnoreDetct(LifeNode* node) {
  if (node) node->_ignoreDetect = true;
}

bool S_safeBox::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  // Comes before the size and `_isOpen` tests, because a key has to be accepted by a shut safe. A
  // second key, while one is held, goes on as an ordinary prop.
  if (isKey(node) && !_key) {
    if (node->_myInfo.isTable()) node->_myInfo["params"]["_isInside"] = Value(1);
    operationSafeBox(node);
    return true;
  }
  if (isRole(node)) return false;
  DropBox b = dropBox(node, this);
  if (isProp(node) && atMost(b.w, 70) && atMost(b.h, 60) && _isOpen) {
    // For a prop 20 wide, x is kept in 17.5 to 72; y stays in 12 to 40 whatever its height.
    Tool.limitNodePos(b.p, 7.5f + b.w / 2, 82 - b.w / 2, 12, 40);
    setIgnoreDetct(node);
    InsidePlace how;
    how.factor = 0.8f;
    how.high = 12;
    how.z = kInsideZ;
    placeInside(node, this, b.p, how);
    return true;
  }
  // Straight down, onto the floor in front of the safe: the walkable floor behind it lies
  // inside its box, where nothing could be reached again.
  placeFloorFor(node, 0, false);
  return true;
}

void S_safeBox::operationSafeBox(LifeNode* key) {
  if (isNodeGone(key)) return;
  float kw = key->getContentSize().width;
  // The key's final place in the lock; a key 20 high gets y 70.
  Point k(33.4f, 80 - key->getContentSize().height / 2);
  // Read before placeNode makes the key a child of the safe and moves it. Setting this point again
  // afterwards lets the flight start where the key was dropped.
  Point d = convertToNodeSpace(key->worldpoint());
  PlaceParams pp;
  pp.pos = k;
  pp.z = kKeyZ;
  pp.high = 0;
  key->placeNode(this, pp);
  if (isNodeGone(key)) return;
  // In flight the key is drawn above the safe's own pictures, which go up to 650; slideIn then
  // gives it kKeyZ.
  key->setLocalZOrder(700);
  key->setPosition(d);
  // Stays set through the jump, the slide and the turn, until `done` in operationKey clears it.
  key->_ignoreTouch = true;
  _key = snode::handleOf(key);

  Handle<S_safeBox> self = snode::handleOf(this);
  Handle<LifeNode> item = snode::handleOf(key);
  auto turn = [self, item] {
    S_safeBox* safe = self.get();
    LifeNode* n = item.get();
    if (!safe || isNodeGone(n)) return;
    safe->operationKey(n);
    // The 0.2 s wait equals the first squeeze in operationKey, so sound and particles come as the
    // door starts to move.
    safe->plan(
        [self] {
          S_safeBox* s = self.get();
          if (!s) return;
          soundEffect.playEffect("sfx26113022");
          Node* parent = s->getParent();
          if (!parent) return;
          // The particles are added to the safe's parent, so the point is in the parent's space.
          Point at = s->getPosition() + Point(0, kContentSize.height / 2);
          for (const char* name : {"jiemilz", "jiemilz1"}) {
            auto ps = Tool.createParticle(name, nullptr);
            ps->setPosition(at);
            parent->addChild(ps, 1000);
          }
        },
        0.2f);
  };
  auto slideIn = [item, kw, turn] {
    LifeNode* n = item.get();
    if (isNodeGone(n)) return;
    n->setLocalZOrder(kKeyZ);
    n->runAction(
        act::sequence({act::ease(act::moveBy(0.4, Point(kw, 0)), "sineout"), act::fn(turn)}));
  };
  // The key lands one key width left of its place and slideIn moves it right by that width: 30
  // wide, it lands at x 3.4 and ends at 33.4.
  key->runAction(act::sequence({act::jumpTo(0.3, Point(k.x - kw, k.y), 30, 1), act::fn(slideIn)}));
}

void S_safeBox::operationKeySound() {
  // Played before the door changes `_isOpen`, so true here means the safe is about to shut.
  soundEffect.playEffect(_isOpen ? "sfx26113014" : "sfx26113013");
}

void S_safeBox::operationKey(LifeNode* node) {
  // Taps pass no node and use the held key; with no key in the lock the call ends here and the
  // door stays as it is.
  LifeNode* key = node ? node : _key.get();
  if (isNodeGone(key) || _isRotateKey) return;
  _isRotateKey = true;
  operationKeySound();
  Point oldAnchor = key->getAnchorPoint();
  // The squeeze runs about the key's middle; `restore` puts the old anchor back at the end of the
  // sequence, once the scale is back.
  Tool.changeAnchorP(key, Point(0.5f, 0.5f));
  key->_ignoreTouch = true;
  if (Sprite* knob = _knob.get()) knob->runAction(act::ease(act::rotateBy(0.3, 360), "sineout"));
  float s = ownScale(key);
  Handle<S_safeBox> self = snode::handleOf(this);
  Handle<LifeNode> item = snode::handleOf(key);
  // Ends the turn: the key can be touched again and operationKey accepts a new call. The door runs
  // it after its move; without a door it runs at once, so the lock isn't left blocked.
  auto done = [self, item] {
    if (LifeNode* n = item.get()) n->_ignoreTouch = false;
    if (S_safeBox* safe = self.get()) safe->_isRotateKey = false;
  };
  auto toggle = [self, done] {
    S_safeBox* safe = self.get();
    S_safeBox_door* d = safe ? safe->door() : nullptr;
    if (d)
      d->doorEvent(done);
    else
      done();
  };
  auto record = [self] {
    S_safeBox* safe = self.get();
    // `_isFirst` becomes true once the first turn is counted, so one body object records it only
    // once.
    if (!safe || safe->_isFirst) return;
    safe->_isFirst = true;
    statsOP.recordzvmkfst076();
  };
  auto restore = [item, oldAnchor] {
    if (LifeNode* n = item.get()) Tool.changeAnchorP(n, oldAnchor);
  };
  // Only the height shrinks, to a fifth, which makes the key look turned edge-on. The door starts
  // at that moment, 0.2 s in.
  key->runAction(act::sequence({act::scaleTo(0.2, s, 0.2f * s), act::fn(toggle),
                                act::scaleTo(0.2, s, s), act::fn(record), act::fn(restore)}));
}

void S_safeBox::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  // Undoes setIgnoreDetct for a prop taken out of the safe.
  node->_ignoreDetect = false;
  if (node != _key.get()) return;
  LifeTool.saveNodeInfo(node, "_isInside", Value(0));
  // Emptying the lock makes taps do nothing and lets staticJudgeNode take a key again.
  _key.reset();
  S_safeBox_door* d = door();
  // Pulling the key out of an open safe shuts it; a shut one is left shut, since doorEvent would
  // open it.
  if (d && d->_isOpen) d->doorEvent();
}

void S_safeBox::onTouchBegan2(float, float, const Touches&) { operationKey(); }

// ---------------- Door ----------------

void S_safeBox_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_safeBox_door";
  _isOpen = params.get("isOpen").truthy();
  _ignoreDetect = true;
}

void S_safeBox_door::loadOther() {
  auto picture = Sprite::create(kPicture);
  Size sz = picture->getContentSize();
  // The size must be set before createKeyClippingNode, which centres the stencil by it.
  setContentSize(sz);
  createKeyClippingNode();
  picture->setPosition(sz.width / 2, sz.height / 2);
  if (ClipNode* clip = _clip.get())
    clip->addChild(picture);
  else
    addChild(picture, 660);
  _door = Handle<Sprite>(picture);
}

void S_safeBox_door::createKeyClippingNode() {
  Size sz = getContentSize();
  // The stencil has the door's shape and stays at the shut position while the picture inside the
  // clip moves. What rises past that outline is cut off, so the door seems to slide into the wall.
  auto stencil = Sprite::create(kPicture);
  stencil->setPosition(sz.width / 2, sz.height / 2);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  addChild(clip, 660);
  _clip = Handle<ClipNode>(clip);
}

void S_safeBox_door::initData() {
  // Brings the body's copy in line with the door's saved state; otherwise an open safe would
  // refuse props after loading.
  if (S_safeBox* b = body()) b->_isOpen = _isOpen;
  if (_isOpen) {
    // An open door is put straight at its raised place, without the move, and ignores touches just
    // as after openDoor.
    if (Sprite* pic = _door.get()) pic->setPositionY(getContentSize().height / 2 + kRise);
    _ignoreTouch = true;
  }
}

void S_safeBox_door::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  publishOnLayer("_safeBoxDoor", this);
}

void S_safeBox_door::onTouchBegan2(float, float, const Touches&) {
  S_safeBox* safe = publishedOnLayer<S_safeBox>("_safeBox");
  if (!safe || isNodeGone(safe)) safe = body();
  if (safe) safe->operationKey();
}

void S_safeBox_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

void S_safeBox_door::doorEvent(std::function<void()> callBack) {
  if (_isDoorMove) return;
  if (_isOpen)
    closeDoor(std::move(callBack));
  else
    openDoor(std::move(callBack));
}

void S_safeBox_door::openDoor(std::function<void()> callBack) {
  _isDoorMove = true;
  _isOpen = true;
  // State and saved entry change as the move starts, so props are accepted inside while the door
  // is still rising.
  if (S_safeBox* b = body()) b->_isOpen = true;
  LifeTool.saveNodeInfo(this, "isOpen", Value(true));
  Size sz = getContentSize();
  Handle<S_safeBox_door> self = snode::handleOf(this);
  // `_isDoorMove` is cleared before callBack runs, so the callback may start another move.
  auto done = [self, callBack] {
    if (S_safeBox_door* d = self.get()) {
      d->_ignoreTouch = true;
      d->_isDoorMove = false;
    }
    if (callBack) callBack();
  };
  if (Sprite* pic = _door.get()) {
    pic->stopAllActions();
    pic->runAction(act::sequence(
        {act::moveTo(0.3, Point(sz.width / 2, sz.height / 2 + kRise)), act::fn(done)}));
  } else {
    done();
  }
}

void S_safeBox_door::closeDoor(std::function<void()> callBack) {
  _isDoorMove = true;
  _isOpen = false;
  // From here on staticJudgeNode sends props to the floor, even while the door is still coming
  // down.
  if (S_safeBox* b = body()) b->_isOpen = false;
  LifeTool.saveNodeInfo(this, "isOpen", Value(false));
  Size sz = getContentSize();
  Handle<S_safeBox_door> self = snode::handleOf(this);
  auto done = [self, callBack] {
    if (S_safeBox_door* d = self.get()) {
      d->_isDoorMove = false;
      d->_ignoreTouch = false;
    }
    if (callBack) callBack();
  };
  if (Sprite* pic = _door.get()) {
    pic->stopAllActions();
    // The door drops in 0.3 s, then hops up 2 and back, so `_isDoorMove` holds for about 0.39 s in
    // all.
    pic->runAction(act::sequence({act::moveTo(0.3, Point(sz.width / 2, sz.height / 2)),
                                  act::moveBy(0.06, Point(0, 2)), act::moveBy(0.03, Point(0, -2)),
                                  act::fn(done)}));
  } else {
    done();
  }
}

TOWN_PACKAGE_CLASS("zvhome", S_safeBox::kModule, S_safeBox);
TOWN_PACKAGE_CLASS("zvhome", S_safeBox_door::kModule, S_safeBox_door);

}  // namespace town::zvhome
