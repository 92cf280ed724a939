/*
 * Runs a two-sided picture machine that drops a toy when both halves match. A button or a tap in
 * the window calls changeImg(), which steps that side's index, sets up the two sprites through
 * addImg() and slides them. `_leftIndex` and `_rightIndex` are 1-based places in the shared
 * `_indexTbl`, while `_puzzleInfo` holds the ids on show, and those are what gets compared and
 * saved. A match goes through succeed(), which locks both sides, shuffles the table and plans the
 * gift: loadGift() makes the toy inside the machine and toyDown() moves it to the strip.
 */
#include "app/nursery/node/Puzzle.h"

#include <algorithm>

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/S_normal.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

std::string half(int id, bool left) {
  return "nursery/static/puzzle/puzzle/" + std::to_string(id) + (left ? "_1.png" : "_2.png");
}

// Reads the target that addImg() stored on the sprite. A sprite without one gets its own position,
// so moving it there changes nothing.
Point nextPos(Node* n) {
  auto it = n->userData().find("_nextPos");
  if (it == n->userData().end()) return n->getPosition();
  return std::any_cast<Point>(it->second);
}

void walkLife(Node* n, const std::function<void(LifeNode*)>& fn) {
  if (!n) return;
  for (auto& c : n->getChildren()) {
    if (auto* l = asLife(c.get()); l && !isNodeGone(l)) fn(l);
    // The walk also goes on below nodes that are not life nodes or are gone, so nested ones are
    // found at any depth.
    walkLife(c.get(), fn);
  }
}

}  // namespace

// ---------------- Machine ----------------

void S_puzzlemachine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_puzzlemachine";
  _imgName = "nursery/static/puzzle/2.png";
  _ignoreDetect = true;
  Value info = params.get("puzzleInfo");
  if (info.isTable() && info.size() >= 2) {
    // The clamp keeps saved ids usable as table places: a saved 0 becomes 1, where it would
    // otherwise index before the start.
    for (size_t i = 0; i < 2; ++i) _puzzleInfo[i] = std::clamp(info.at(i).asInt(1), 1, kPuzzleSum);
  }
  _leftIndex = _puzzleInfo[0];
  _rightIndex = _puzzleInfo[1];
}

void S_puzzlemachine::onRender() {
  if (!_isClone)
    if (MainLayer* l = nurseryLayer()) l->_puzzleMachine = snode::handleOf<LifeNode>(this);
  StaticNode::onRender();
}

void S_puzzlemachine::loadOther() {
  _indexTbl.clear();
  // The table starts in plain order, so id and place are the same, which is why the constructor
  // can take the saved ids as indexes.
  for (int i = 1; i <= kPuzzleSum; ++i) _indexTbl.push_back(i);
  snode::addPicture(this, "nursery/static/puzzle/mask.png", {242, 294.8f}, 8999);
  _hole = Handle<Sprite>(snode::addPicture(this, "nursery/static/puzzle/1.png", kOutlet, 30, {0.5f, 1}));
  snode::addPicture(this, "nursery/static/puzzle/top.png", {242.1f, 447.7f}, 99, {0.5f, 1});
  for (int side = 0; side < 2; ++side) {
    bool left = side == 0;
    float x = left ? 155.0f : 329.2f;
    int pos = left ? _leftIndex : _rightIndex;
    auto& pics = left ? _leftTbl : _rightTbl;
    auto shown = snode::addPicture(this, half(_indexTbl[size_t(pos - 1)], left), {x, kPosY}, -1);
    shown->setScale(1.02f);
    // `pos` is 1-based, so used as a 0-based index it already means the next picture, and the
    // modulo wraps the last one round to the first.
    int next = _indexTbl[size_t(pos % kPuzzleSum)];
    auto waiting = snode::addPicture(this, half(next, left), {x, kPosY + shown->getContentSize().height}, -1);
    waiting->setScale(1.02f);
    pics = {Handle<Sprite>(shown), Handle<Sprite>(waiting)};
  }
  // One above the machine, and never behind its own picture (a child below 0 is drawn behind it).
  S_normal* mask = S_normal::make(this, std::max(1, getLocalZOrder() + 1), {242, 294.8f}, Point(0.5f, 0.5f), Size(345, 210));
  if (!mask) return;
  _mask = snode::handleOf<LifeNode>(mask);
  Handle<S_puzzlemachine> me = snode::handleOf(this);
  mask->onTap = [me](float x, float y, const Touches&) {
    if (S_puzzlemachine* m = me.get()) m->windowTap(x, y);
  };
  mask->onDrop = [](LifeNode*) { return false; };
}

void S_puzzlemachine::windowTap(float x, float y) {
  Point p = convertToNodeSpace(Point(x, y));
  if (_rectTbl[0].containsPoint(p))
    changeImg("Left", 2);
  else if (_rectTbl[1].containsPoint(p))
    changeImg("Right", 2);
}

void S_puzzlemachine::followInEntry() {
  // The ids are written back only into an entry that already has a `puzzleInfo` table.
  if (!_myInfo.isTable() || !_myInfo.get("params").get("puzzleInfo").isTable()) return;
  Value info = Value::table();
  info.push(_puzzleInfo[0]);
  info.push(_puzzleInfo[1]);
  _myInfo["params"]["puzzleInfo"] = info;
}

int S_puzzlemachine::getNextImg(const std::string& dir, int sign) {
  int& pos = dir == "Right" ? _rightIndex : _leftIndex;
  auto step = [&] {
    pos += sign;
    if (pos < 1) pos = kPuzzleSum;
    if (pos > kPuzzleSum) pos = 1;
  };
  step();
  // After a win both sides show the won id, and the shuffle may have put it in the very next
  // place. One more step then makes sure the picture changes. The first turn that needs no such
  // skip clears the flag.
  if (_isSucceed && _indexTbl[size_t(pos - 1)] == _nowSucceedId)
    step();
  else
    _isSucceed = false;
  return _indexTbl[size_t(pos - 1)];
}

void S_puzzlemachine::changeImg(const std::string& dir, int dir2) {
  bool& lock = lockOf(dir);
  if (lock) return;
  lock = true;
  bool down = dir2 == 2;
  int id = getNextImg(dir, down ? 1 : -1);
  _puzzleInfo[dir == "Right" ? 1 : 0] = id;
  followInEntry();
  soundEffect.playEffect("sfx26111004");
  // Must come before the loop below, which moves each sprite to the target stored here.
  addImg(dir, down ? -1 : 1, id);
  bool matched = _puzzleInfo[0] == _puzzleInfo[1];
  if (matched) succeed(id);
  auto& pics = picturesOf(dir);
  Handle<S_puzzlemachine> me = snode::handleOf(this);
  bool right = dir == "Right";
  for (size_t i = 0; i < pics.size(); ++i) {
    Sprite* s = pics[i].get();
    if (!s) continue;
    s->stopAllActions();
    std::vector<ActionPtr> steps{act::moveTo(0.35, nextPos(s)), act::delay(0.15)};
    // Only the first sprite carries the release, 0.35 + 0.15 = 0.5 s after the start. On a match
    // it is left out, and the timer in succeed() frees both sides.
    if (i == 0 && !matched)
      steps.push_back(act::fn([me, right] {
        if (S_puzzlemachine* m = me.get()) (right ? m->_rightLock : m->_leftLock) = false;
      }));
    s->runAction(act::sequence(std::move(steps)));
  }
}

void S_puzzlemachine::addImg(const std::string& dir, int sign, int nowIndex) {
  bool left = dir != "Right";
  for (auto& h : picturesOf(dir)) {
    Sprite* s = h.get();
    if (!s) continue;
    // The changed sprite is put at its last target first, since a slide that was cut short would
    // leave it between places and spoil the test on y.
    s->setPosition(nextPos(s));
    float y = s->getPositionY();
    // A sprite at 200 or below, or at 300 or above, is outside the window and becomes the new
    // picture. For a downward turn `sign` is -1: it starts one kStep above kPosY and slides to
    // kPosY, while the shown one leaves to one kStep below.
    if (y >= 300 || y <= 200) {
      s->setPositionY(kPosY - float(sign) * kStep);
      s->setLocalZOrder(-1);
      s->display(half(nowIndex, left));
      s->userData()["_nextPos"] = Point(s->getPositionX(), kPosY);
    } else {
      s->setLocalZOrder(-2);
      s->userData()["_nextPos"] = Point(s->getPositionX(), kPosY + float(sign) * kStep);
    }
  }
}

void S_puzzlemachine::updateIndexTbl() {
  // Shuffles in place from the end, swapping each entry with one at or before it. The two indexes
  // are not moved along, so afterwards they may point at ids other than those on show.
  for (int i = kPuzzleSum - 1; i > 0; --i) std::swap(_indexTbl[size_t(i)], _indexTbl[size_t(N.random(0, i))]);
}

void S_puzzlemachine::succeed(int id) {
  if (_succeedLock) return;
  _succeedLock = true;
  _isSucceed = true;
  _nowSucceedId = id;
  _leftLock = _rightLock = true;
  soundEffect.playEffect("sfx26113022");
  updateIndexTbl();
  Handle<S_puzzlemachine> me = snode::handleOf(this);
  plan(
      [me, id] {
        S_puzzlemachine* m = me.get();
        if (!m) return;
        Size cs = m->getContentSize();
        if (auto p = snode::addParticle(m, "jiemilz", Point(cs.width / 2, cs.height / 2 - 20), 1000)) p->setScale(1.15f);
        // The limit is checked when the toy is due. The particle has already been shown, so a win
        // with too many new toys about gives just the effect.
        if (newToysInPlace() >= kMaxNewToys) return;
        if (LifeNode* toy = m->loadGift(id)) m->toyDown(toy);
      },
      0.3f);
  plan(
      [me] {
        if (S_puzzlemachine* m = me.get()) m->_leftLock = m->_rightLock = m->_succeedLock = false;
      },
      1);
}

// Counts the toys in the strip whose tag lies between the two bounds, both included, and whose
// entry is still marked `isNew`. Without a strip the count is 0.
int newToysInPlace(int lowTag, int highTag) {
  int n = 0;
  walkLife(LifeTool.strip(), [&](LifeNode* l) {
    if (l->className() == "D_toy" && l->_tag >= lowTag && l->_tag <= highTag &&
        l->_myInfo.get("params").get("isNew").truthy())
      ++n;
  });
  return n;
}

int S_puzzlemachine::newToysInPlace() { return nursery::newToysInPlace(toyTag(1), toyTag(kPuzzleSum)); }

LifeNode* S_puzzlemachine::loadGift(int id) {
  int tag = toyTag(id);
  float size = tag == 48 || tag == 50 ? 0.8f : 1.f;
  Value entry = Value::object(
      {{"node", "D_toy"},
       {"params", Value::object({{"tag", tag}, {"position", Value(kOutlet)}, {"isNew", true}, {"z", 20}, {"size", size}})}});
  LifeNode* toy = LifeTool.loadUI(entry, this);
  if (!toy) return nullptr;
  // The toy is a child of the machine for now, so the machine's size is divided out: a toy of size
  // 1 in a machine of size 0.8 gets 0.8 x 1 / 0.8 = 1. A size of 0 counts as 1.
  toy->setScale(0.8f * toy->_size / (_size > 0 ? _size : 1));
  toy->setLocalZOrder(1);
  toy->_ignoreTouch = true;
  return toy;
}

void S_puzzlemachine::toyDown(LifeNode* toy) {
  Strip* strip = LifeTool.strip();
  if (!toy || !strip) return;
  // Taken before the change of parent, while the toy's position still refers to the machine.
  Point screen = toy->getParent()->convertToWorldSpace(toy->getPosition());
  float r = float(N.random(35, 80));
  Point targetWorld(screen.x, 200 - r * snode::stripScale());
  toy->changeParent(strip, toy->getLocalZOrder(), true);
  toy->setScale(0);
  Point target = strip->convertToNodeSpace(targetWorld);
  toy->_myInfo["params"].erase("z");
  float h = toy->getContentSize().height * toy->_size;
  // The anchor moves to the toy's middle, so that it wobbles about its centre, and the target
  // rises by half its height to keep the feet in place.
  target.y += h / 2;
  Tool.changeAnchorP(toy, Point(0.5f, 0.5f));
  soundEffect.playEffect("sfx26106047");
  Point land = LifeTool.floorPointBelow(target, toy);
  // The order follows the feet, so a toy lower down is drawn in front: feet at 20 give -200, feet
  // at 50 give -500.
  toy->setLocalZOrder(int(-(land.y - h / 2) * 10));
  Handle<LifeNode> th = snode::handleOf(toy);
  float full = relativeScale(strip, toy->_size);
  toy->runAction(act::scaleTo(0.1, full, full));
  // The toy is saved only after landing, once its anchor is back at the bottom middle. The wobble
  // turns by -10, 20, -10, -5, 10 and -5, which add up to 0, so it ends upright, and only then
  // does it take touches.
  toy->runAction(act::sequence(
      {act::ease(act::jumpTo(0.3, land, 0, 1), "sineinout"), act::fn([th] {
         LifeNode* t = th.get();
         if (!t) return;
         Tool.changeAnchorP(t, Point(0.5f, 0));
         Tool.loadCommonFloorPar(t);
         LifeTool.updateNodeData(t);
         LifeTool.saveData(t, t->getPosition());
         t->playClickSound(3);
         t->runAction(act::rotateBy(0.07, -10));
       }),
       act::jumpBy(0.2, Point(0, 0), 20, 1), act::rotateBy(0.14, 20), act::rotateBy(0.07, -10), act::rotateBy(0.07, -5),
       act::rotateBy(0.14, 10), act::rotateBy(0.07, -5), act::fn([th] {
         if (LifeNode* t = th.get()) t->_ignoreTouch = false;
       })}));
}

// ---------------- Buttons ----------------

void S_button::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_button";
  if (params.get("dir").isString()) _dir = params.get("dir").asString();
  _imgName = "nursery/static/button/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

void S_button::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26104090");
  display("nursery/static/button/" + std::to_string(_tag) + "_1.png");
  // The button's tag is also the direction: 2 turns the pictures down, any other tag up. A side
  // that is still locked ignores the call, though the button moves all the same.
  if (auto* m = dynamic_cast<S_puzzlemachine*>(getParent())) m->changeImg(_dir, _tag);
  Handle<S_button> me = snode::handleOf(this);
  float s = relativeScale(getParent(), _size);
  // The button stays locked for 0.1 + 0.1 + 0.3 = 0.5 s, as long as an ordinary turn locks its
  // side.
  runAction(act::sequence({act::scaleTo(0.1, 0.9f * s, 0.9f * s), act::scaleTo(0.1, s, s), act::delay(0.3), act::fn([me] {
                             if (S_button* b = me.get()) b->_isTouch = false;
                           })}));
  plan(
      [me] {
        if (S_button* b = me.get()) b->display("nursery/static/button/" + std::to_string(b->_tag) + ".png");
      },
      0.2f);
}

}  // namespace town::nursery
