/*
 * Wraps props dropped on the sleigh into gift boxes and flies them out to be delivered. One trip
 * runs startFloat(), a touch, startGivingGifts(), openPopup(), enterPopup(), throwGift(),
 * stopGivingGifts(), flyBack() and settle(), linked by actions and a timer. _type is 1 at home and
 * 2 from take-off until flyBack() or abortDelivery(). Delayed steps hold a handle to the sleigh
 * and do nothing once it is gone. Reindeer runs its own chain of animations beside this, steered
 * by _isFinish.
 */
#include "app/christmashouse/node/S_carriage.h"

#include <algorithm>
#include <any>

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/ChristmasNode.h"
#include "app/christmashouse/node/Packing.h"
#include "app/christmashouse/node/S_crystalball.h"
#include "app/christmashouse/node/gift/GiftList.h"
#include "app/christmashouse/node/gift/PopupGift.h"
#include "engine/action.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_button_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/props/packing_box.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

namespace {

constexpr Point kReindeerPos(370.2f, 36.5f);

// Santa Claus: built in code, never saved.
Value santaEntry() {
  return Value::object(
      {{"node", Value("R_adult")},
       {"params", Value::object({{"name", Value(86)},
                                 {"hairStyle", Value(78)},
                                 {"hairColor", Value(65)},
                                 {"soundIndex", Value(4)},
                                 {"position", Value(Point(210, 50))},
                                 {"status", Value(2)}})},
       {"child", Value::list({Value::object({{"node", Value("D_clothes")},
                                              {"params", Value::object({{"tag", Value(183)},
                                                                        {"position", Value(Point(27, 43))},
                                                                        {"z", Value(1)}})}}),
                               Value::object({{"node", Value("D_hat")},
                                              {"params", Value::object({{"tag", Value(65)}})}})})}});
}

// This lookup and the two below return null when a link of their chain is missing, and their
// callers test for that.
S_crystalball* ball() {
  auto* ml = mainLayer();
  return ml ? dynamic_cast<S_crystalball*>(ml->_crystalball.get()) : nullptr;
}

FixedNode* fixedNode() {
  Strip* s = LifeTool.strip();
  return s ? dynamic_cast<FixedNode*>(s->_fixedNode.get()) : nullptr;
}

BaseButtonLayer* buttonLayer() {
  auto* ml = mainLayer();
  MarketScene* sc = ml ? ml->scene() : nullptr;
  return sc ? sc->getButtonLayer() : nullptr;
}

bool alive(Node* n) { return n && !isNodeGone(n); }

}  // namespace

// ---------------- Reindeer ----------------

void Reindeer::onRender() { _name = "reindeer"; }

void Reindeer::playBreath() { play("hx"); }

void Reindeer::playFloat1() {
  soundEffect.playEffect("sfx29701001");
  play("hx_dj");
}

void Reindeer::playFloat2() { play("daiji"); }

void Reindeer::playStartRun1() {
  soundEffect.playEffect("sfx29701002");
  play("dj_qb");
}

void Reindeer::playStartRun2() { play("qibu"); }

void Reindeer::playRun() { play("benpao"); }

void Reindeer::playFly() { play("feixing"); }

void Reindeer::playGround() {
  soundEffect.playEffect("sfx29701006");
  play("luodi");
  // The slide lasts as long as the animation. When that completes, movementHandler() stops it and
  // puts the deer back on _position, so the shift does not add up over several landings.
  runAction(act::moveBy(getAnimationTime("luodi"), {-36.5f, 0}));
}

// Chains the animations: hx_dj leads to daiji, dj_qb to qibu and then benpao, luodi back to hx.
// Between benpao and feixing it alternates by finished loops until _isFinish is set.
void Reindeer::movementHandler(int kind, const std::string& m) {
  if (kind == MOVEMENT_COMPLETE) {
    if (m == "qibu") {
      playRun();
    } else if (m == "luodi") {
      stopAllActions();
      setPosition(_position);
      playBreath();
    } else if (m == "hx_dj") {
      playFloat2();
    } else if (m == "dj_qb") {
      playStartRun2();
    }
  } else if (kind == MOVEMENT_LOOP_COMPLETE) {
    if (m == "benpao") {
      // Counted per loop: loops 1 and 2 keep running, the third takes off and resets the count.
      // With _isFinish set, the next loop end takes off at once and the end of the feixing loop
      // after it lands.
      if (_isFinish) {
        playFly();
      } else if (++_runNum > 2) {
        _runNum = 0;
        playFly();
      }
    } else if (m == "feixing") {
      if (_isFinish)
        playGround();
      else
        playRun();
    }
  }
}

// ---------------- Sleigh ----------------

S_carriage* S_carriage::current() {
  Strip* s = LifeTool.strip();
  if (!s) return nullptr;
  auto it = s->fields.find(kStripField);
  if (it == s->fields.end()) return nullptr;
  // The pointer form of any_cast gives null for another type, so loadOther() must store exactly a
  // Handle<LifeNode>, not a Handle<S_carriage>.
  auto* h = std::any_cast<Handle<LifeNode>>(&it->second);
  return h ? dynamic_cast<S_carriage*>(h->get()) : nullptr;
}

void S_carriage::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_carriage";
  _imgName.clear();
  _maxGiftNum = kMaxGiftNum;
  _type = 1;
  _canPlaceRole = true;
  // Out of reach until floatEvent() clears this at the end of the take-off.
  _ignoreTouch = true;
}

void S_carriage::loadOther() {
  setContentSize(Size(300, 240));
  // Depth -1 here and 9999 for the next picture leave room for the riders and gifts between the
  // two.
  snode::addPicture(this, "christmashouse/static/carriage/1.png", {141.6f, 148.5f}, -1);
  snode::addPicture(this, "christmashouse/static/carriage/2.png", {142, 101.7f}, 9999);
  if (!_reindeer) {
    auto deer = std::make_shared<Reindeer>();
    ArmatureParams ap;
    ap.file = Reindeer::kFile;
    ap.armatureName = Reindeer::kArmature;
    ap.layer = this;
    ap.position = kReindeerPos;
    deer->ctor(ap);
    deer->setAnchorPoint({0.5f, 0});
    deer->setScaleX(-1);
    addChild(deer, 30);
    deer->playBreath();
    _reindeer = Handle<Reindeer>(deer);
  }
  // Santa rides in an empty holder; he is out of the place's character list and unreachable.
  auto holder = U.loadNode();
  // The holder keeps Santa from being a direct child, so initData() does not take him for the
  // seated character.
  holder->setAnchorPoint({0, 0});
  addChild(holder);
  if (LifeNode* santa = LifeTool.loadUIAndChild(santaEntry(), holder.get(), false)) {
    if (auto* ml = LifeTool.layer()) ml->removeRoleInRolesTab(santa);
    cascadeSetIgnoreDetect(santa, true);
    cascadeSetIgnoreTouch(santa, true);
    santa->initData();
    santa->setVisible(false);
    _role = snode::handleOf(santa);
  } else {
    release_print("[CHRISTMASHOUSE] Santa could not be built; the sleigh flies without him");
  }
  // The way home for flyBack(): start, two control points, end. It is worked out from _position
  // here, so _position must be set before this runs.
  _bezierPosTb = {_position + Point(-500, 600), Point(4050, 590.94f), Point(3950, 260.06f), _position};
  if (Strip* s = LifeTool.strip()) s->fields[kStripField] = snode::handleOf<LifeNode>(this);
}

void S_carriage::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved()) continue;
    if (isRole(l)) {
      _seatRole = snode::handleOf(l);
      l->_ignoreDetect = true;
      if (auto* r = dynamic_cast<GenericRole*>(l)) r->roleNodeFall({"hand"});
    } else if (l->_categoryName == "d_packingbox") {
      // Boxes are found again by category; their order among the children becomes the order in
      // which they are thrown.
      _giftTb.push_back(snode::handleOf(l));
    }
  }
  if (auto* santa = dynamic_cast<GenericRole*>(_role.get())) santa->setIgnoreDetect(true);
}

// Skips boxes that are gone without taking them out of _giftTb, so the size of this list, not of
// _giftTb, is the number of gifts riding.
std::vector<LifeNode*> S_carriage::gifts() const {
  std::vector<LifeNode*> out;
  for (auto& h : _giftTb)
    if (LifeNode* g = h.get(); alive(g)) out.push_back(g);
  return out;
}

// Answers where a node may go: a gift position with 1, the seat with 2, nothing when refused. It
// also acts: a full sleigh shakes, and an accepted character gets _ignoreDetect, so calling it
// just to ask has effects.
std::optional<std::pair<Point, int>> S_carriage::getPutPos(LifeNode* node) {
  if (!alive(node)) return std::nullopt;
  Rect box = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  bool inside = p.x > 0 && p.x < 300;
  if (!isRole(node) && node->_categoryName != "d_pet" && inside && p.y > 0) {
    // Counted before the new box: seven ride at most.
    if (int(gifts().size()) > _maxGiftNum) {
      Tool.shakeAction(this);
      return std::nullopt;
    }
    float w = box.size.width;
    // Half the width is kept free on both sides: a prop 40 wide may stand from x 50 to 109.
    Tool.limitNodePos(p, 30 + w / 2, 129 - w / 2, 140.f, 160.f);
    return std::make_pair(p, 1);
  }
  if (isRole(node) && inside && !alive(_seatRole.get())) {
    node->_ignoreDetect = true;
    if (auto* r = dynamic_cast<GenericRole*>(node)) r->roleNodeFall({"hand"});
    return std::make_pair(kSeat, 2);
  }
  return std::nullopt;
}

bool S_carriage::staticJudgeNode(LifeNode* node) {
  auto put = getPutPos(node);
  if (!put) return false;
  // The drop counts as handled even when no box could be built, because loadPackingBox() has then
  // already sent the prop to the floor.
  if (put->second == 1) {
    packing(node);
    return true;
  }
  _seatRole = snode::handleOf(node);
  Point p = put->first;
  if (auto* r = dynamic_cast<GenericRole*>(node)) p.y -= r->sitAction();
  snode::placeInside(node, this, p);
  return true;
}

void S_carriage::packing(LifeNode* node) {
  if (!alive(node) || node->_categoryName == "d_pet") return;
  // Draws a paper not yet used in this round. After 2 and 3 the pool is {1}, and the third draw
  // empties _repeatTb, so the pool has at least one entry and the index is valid. A paper can
  // still come twice in a row across two rounds. A plain gift box uses up a draw too, although it
  // keeps its own paper.
  std::vector<int> pool;
  for (int t = 1; t <= 3; ++t)
    if (std::find(_repeatTb.begin(), _repeatTb.end(), t) == _repeatTb.end()) pool.push_back(t);
  int tag = pool[size_t(RD.number(0, int(pool.size()) - 1))];
  _repeatTb.push_back(tag);
  if (_repeatTb.size() >= 3) _repeatTb.clear();
  if (LifeNode* box = loadPackingBox(node, tag)) _giftTb.push_back(snode::handleOf(box));
}

LifeNode* S_carriage::loadPackingBox(LifeNode* node, int tag) {
  // Must come before boxUp(), which expects the prop's entry to be out of the layout already.
  LifeTool.removeData(node);
  auto place = [this](LifeNode* box) {
    // The box is not in _giftTb yet, so this second call counts the same gifts as the drop did and
    // does not refuse for their number. The fallback point serves a box whose bottom centre lies
    // outside the sleigh.
    auto slot = getPutPos(box);
    snode::InsidePlace how;
    how.noSnd = true;
    snode::placeInside(box, this, slot ? slot->first : Point(80, 150), how);
  };
  auto* plain = dynamic_cast<D_packingbox*>(node);
  if (plain && node->_categoryName == "d_packingbox" && !plain->_isPackingBox2) {
    // A plain gift box rides as it is: its own paper, no effect.
    place(node);
    return node;
  }
  D_packingbox* box = boxUp(node, this, tag, "");
  if (!box) {
    release_print("[CHRISTMASHOUSE] no gift box could be made; the prop falls");
    node->placeFloor();
    return nullptr;
  }
  place(box);
  loadParticle(box);
  return box;
}

void S_carriage::loadParticle(LifeNode* box) {
  if (alive(box)) wrapEffect(box);
}

void S_carriage::nodeTouchBegan(LifeNode* node) {
  // Clears out empty handles along with the box being picked up.
  _giftTb.erase(std::remove_if(_giftTb.begin(), _giftTb.end(),
                               [node](const Handle<LifeNode>& h) { return !h || h.get() == node; }),
                _giftTb.end());
}

void S_carriage::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  node->_ignoreDetect = false;
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->setIgnoreDetect();
  // Without this the seat would count as taken while the character lives, and getPutPos() would
  // refuse the next one.
  if (_seatRole.get() == node) _seatRole.reset();
  standUp(node);
}

void S_carriage::startFloat() {
  // _type turns 2 before the flight starts, so a second call during take-off does nothing.
  if (_type == 2) return;
  _type = 2;
  if (Reindeer* d = _reindeer.get()) d->playFloat1();
  Handle<S_carriage> self = snode::handleOf(this);
  runAction(act::sequence(
                {act::spawn({act::sequence({act::ease(act::rotateTo(0.5, -5), "sinein"),
                                            act::ease(act::rotateTo(0.5, 0), "sineout")}),
                             act::ease(act::moveBy(1, {30, 100}), "sineinout")}),
                 act::fn([self] {
                   if (auto* s = self.get()) s->floatEvent();
                 })}),
            kFlightTag);
}

void S_carriage::floatEvent() {
  _ignoreTouch = false;
  updateNodeData();
  // Stopping the old bob first keeps two from adding up. Down 20 and up 20 cancel out, so the bob
  // by itself does not drift.
  stopActionByTag(kBobTag);
  runAction(act::repeatForever(act::sequence({act::ease(act::moveBy(1, {0, -20}), "sineinout"),
                                              act::ease(act::moveBy(1, {0, 20}), "sineinout")})),
            kBobTag);
}

// Takes in the reindeer, which stands beyond the sleigh's own width of 300, so that a touch on it
// counts as well.
Rect S_carriage::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  if (Reindeer* d = _reindeer.get(); d && d->isVisible()) box = box.unionWith(d->getCascadeBoundingBoxWorld());
  return box;
}

void S_carriage::onTouchBegan2(float, float, const Touches&) {
  // The _popup test matters inside the cut-scene, where floatEvent() has switched touches back on
  // while _type is still 2.
  if (_type != 2 || _popup) return;
  startGivingGifts();
}

void S_carriage::lockPlace(bool lock) {
  if (auto* ml = mainLayer()) ml->_noTouch = lock;
  if (BaseButtonLayer* b = buttonLayer()) lock ? b->hide() : b->show();
  if (FixedNode* f = fixedNode()) lock ? f->quitAllIcons(true) : f->enterAllIcons();
}

void S_carriage::startGivingGifts() {
  Reindeer* deer = _reindeer.get();
  // Cleared so that the deer goes on alternating between running and flying; left true, it would
  // land after one round.
  if (deer) deer->_isFinish = false;
  _ignoreTouch = true;
  lockPlace(true);
  if (Strip* s = LifeTool.strip()) s->setPositionY(0);
  float t = deer ? deer->getStartRunTime() : 0;
  if (deer) deer->playStartRun1();
  // Up into the crystal ball.
  Point target = _position;
  if (S_crystalball* b = ball(); b && getParent()) {
    // Ball and sleigh may have different parents, so the goal, 200 above the ball, goes through
    // world space. Without a ball the target stays the home point.
    Point world = b->getParent()->convertToWorldSpace(b->getPosition()) + Point(0, 200);
    target = getParent()->convertToNodeSpace(world);
  }
  float s = getScaleX();
  runAction(act::sequence({act::delay(t), act::spawn({act::ease(act::moveTo(3.5, target), "sinein"),
                                                      act::scaleTo(3, 0.5f * s, 0.5f * s)})}),
            kFlightTag);
  Handle<S_carriage> self = snode::handleOf(this);
  // Timed from the touch, not from the end of the flight, which takes t + 3.5. With t at 1 the
  // popup opens at 4 while the flight would end at 4.5, and enterPopup() stops the rest.
  plan(
      [self] {
        if (auto* c = self.get()) c->openPopup();
      },
      4);
}

void S_carriage::openPopup() {
  auto* ml = mainLayer();
  auto popup = ml ? std::dynamic_pointer_cast<PopupGift>(ml->appearPopup()) : nullptr;
  if (!popup) {
    abortDelivery();
    return;
  }
  _popup = Handle<PopupGift>(popup);
  Handle<S_carriage> self = snode::handleOf(this);
  popup->enter([self] {
    if (auto* c = self.get()) c->enterPopup();
  });
}

// Undoes what the take-off and startGivingGifts() changed, back to _type 1, so startFloat() can
// start again. Santa and the seated character need nothing here, since enterPopup() has not
// swapped them yet.
void S_carriage::abortDelivery() {
  release_print("[CHRISTMASHOUSE] the gift cut-scene is missing; the sleigh stays");
  stopAllActions();
  setRotation(0);
  setScale(relativeScale(getParent(), _size));
  setPosition(_position);
  _type = 1;
  _ignoreTouch = true;
  if (Reindeer* d = _reindeer.get()) {
    d->_isFinish = true;
    d->playBreath();
  }
  lockPlace(false);
  if (S_crystalball* b = ball()) b->recoverFrameTouch();
}

void S_carriage::enterPopup() {
  PopupGift* popup = _popup.get();
  if (!popup) return;
  // Ends the flight to the ball and the bob with it, which is why floatEvent() is called again
  // below.
  stopAllActions();
  setRotation(0);
  changeParent(popup, 500);
  float x = float(globals.X_OFFSET()), y = float(globals.Y_OFFSET());
  setPosition(-350, 120 + y);
  setScale(1);
  showSantaClaus();
  if (auto* santa = dynamic_cast<GenericRole*>(_role.get()); alive(santa)) santa->playEmojiAction("laugh");
  Handle<S_carriage> self = snode::handleOf(this);
  runAction(act::sequence({act::moveTo(4, {400 + x, 120 + y}), act::fn([self] {
                             if (auto* c = self.get()) c->throwGift();
                           })}),
            kFlightTag);
  floatEvent();
}

void S_carriage::throwGift() {
  std::vector<LifeNode*> list = gifts();
  if (list.empty()) {
    stopGivingGifts();
    return;
  }
  // Read once and copied into the callbacks, so the gifts go to one building even if the ball's
  // choice changes meanwhile.
  std::string building = ball() ? ball()->_buildingname : std::string();
  if (!buildingHasPlace(building)) {
    // Nothing could take them in: the gifts ride home on the sleigh.
    release_print("[CHRISTMASHOUSE] gift not sent, the building has no place:", building);
    stopGivingGifts();
    return;
  }
  Handle<S_carriage> self = snode::handleOf(this);
  for (size_t k = 0; k < list.size(); ++k) {
    LifeNode* gift = list[k];
    // Counted from 1, because the last gift is recognised by i being equal to the number of gifts.
    int i = int(k) + 1;
    // The first three gifts have a sound each; every later one the first one's.
    static const char* const kThrowSounds[] = {"sfx29701001", "sfx29701002", "sfx29701003"};
    std::string snd = kThrowSounds[i <= 3 ? i - 1 : 0];
    Point to(float(RD.number(-100, 150)), 200);
    Handle<LifeNode> g = snode::handleOf(gift);
    auto fall = [self, g, i, building] {
      S_carriage* c = self.get();
      LifeNode* n = g.get();
      if (!c || !n) return;
      // Recorded for the picked place, then out of the place, falling through the night.
      setGiftSceneId(n, building);
      LifeTool.removeData(n);
      if (PopupGift* p = c->_popup.get()) n->changeParent(p, 999, true);
      n->runAction(act::sequence({act::moveBy(0.8, {0, -700}), act::fn([self, i] {
                                    S_carriage* cc = self.get();
                                    // The gifts stay alive and in _giftTb until the last has
                                    // fallen, so the count holds steady: with three, 1 and 2
                                    // return here, and 3 clears up and sends the sleigh on.
                                    // Removing a gift earlier would upset this test.
                                    if (!cc || i != int(cc->gifts().size())) return;
                                    std::vector<LifeNode*> all = cc->gifts();
                                    for (auto it = all.rbegin(); it != all.rend(); ++it) {
                                      LifeTool.removeData(*it);
                                      Tool.removeNode(*it);
                                    }
                                    cc->_giftTb.clear();
                                    cc->stopGivingGifts();
                                  })}));
    };
    // One gift starts each second: the third waits 2 seconds, jumps for 0.3, falls for 0.8 and is
    // down after about 3.1.
    gift->runAction(act::sequence({act::delay(double(i - 1)), act::fn([snd] { soundEffect.playEffect(snd); }),
                                   act::jumpTo(0.3, to, 50, 1), act::fn(fall)}));
  }
}

// Flies on to the right inside the popup. The same exit serves an empty sleigh, a building without
// a place and a finished delivery.
void S_carriage::stopGivingGifts() {
  Handle<S_carriage> self = snode::handleOf(this);
  runAction(act::sequence({act::moveTo(4, {1000, 200}), act::fn([self] {
                             if (auto* c = self.get()) c->flyBack();
                           })}),
            kFlightTag);
}

void S_carriage::flyBack() {
  _type = 1;
  if (Reindeer* d = _reindeer.get()) {
    d->_isFinish = true;
    d->playRun();
  }
  stopAllActions();
  Strip* strip = LifeTool.strip();
  // The sleigh must leave the popup before quitGift() closes it below, and relativeScale() needs
  // the new parent. The very low depth holds for the first part of the flight, until the planned
  // call sets the usual one.
  if (strip) changeParent(strip, -10000);
  hideSantaClaus();
  float s = relativeScale(getParent(), _size);
  setPosition(_bezierPosTb[0]);
  setScale(0.5f * s);
  setRotation(20);
  Handle<S_carriage> self = snode::handleOf(this);
  plan(
      [self] {
        // Depth follows height, lower nodes in front: a home y of 50 gives -500.
        if (auto* c = self.get()) c->setLocalZOrder(int(-10 * c->_position.y));
      },
      1);
  runAction(act::sequence({act::spawn({act::bezierTo(2.5, _bezierPosTb[1], _bezierPosTb[2], _bezierPosTb[3]),
                                       act::scaleTo(2.5, s, s), act::rotateTo(2.5, 0)}),
                           act::ease(act::moveTo(0.3, _position), "sineout"), act::fn([self] {
                             if (auto* c = self.get()) c->settle();
                           })}),
            kFlightTag);
  // Without waiting for the flight: the vortex goes, the view shows the strip's right end with
  // the bars on screen, and the cut-scene closes.
  if (S_crystalball* b = ball()) b->removeVortex();
  if (strip) {
    strip->scrollTo(strip->minX);
    // The bars are set against the strip's shift: with minX at -900 and a scale of 1.5 they stand
    // at 600.
    if (FixedNode* f = fixedNode()) f->setPositionX(-strip->minX / float(globals.MARKET_BG_SCALE2()));
  }
  if (PopupGift* p = _popup.get()) p->quitGift(nullptr);
  _popup.reset();
}

void S_carriage::settle() {
  setLocalZOrder(int(-10 * _position.y));
  if (S_crystalball* b = ball()) b->recoverFrameTouch();
  // Undoes the switch made by floatEvent(): the parked sleigh takes no touch until the next
  // take-off has finished.
  _ignoreTouch = true;
  updateNodeData();
}

// The seated character is hidden, not removed, and _seatRole still holds it. hideSantaClaus() has
// to follow on the way home, or the character would stay invisible.
void S_carriage::showSantaClaus() {
  if (LifeNode* santa = _role.get(); alive(santa)) santa->setVisible(true);
  if (LifeNode* r = _seatRole.get(); alive(r)) r->setVisible(false);
}

void S_carriage::hideSantaClaus() {
  if (LifeNode* santa = _role.get(); alive(santa)) santa->setVisible(false);
  if (LifeNode* r = _seatRole.get(); alive(r)) r->setVisible(true);
}

TOWN_PACKAGE_CLASS("christmashouse", S_carriage::kModule, S_carriage);

}  // namespace town::christmashouse
