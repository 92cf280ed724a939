/*
 * Draws a laptop whose screen steps to another picture on a tap and which passes on props released
 * over it. Setup stacks a body, a screen picture and a glare layer. A tap takes the `_canTouch`
 * lock, advances `_status` and starts a fade, and the end of that fade gives the lock back. A drop
 * above the line is moved to the strip's height and released again from there. On exit the status
 * goes into the node's saved params.
 */
#include "host/s_nodes/s_laptop.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/area_sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/query.h"

namespace town {

void S_baseLaptop::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_computer";
  int s = params.get("status").asInt(1);
  // An out-of-range status falls back to 1 rather than to the nearest bound, so 0 and `kMaxNum` +
  // 1 both start at 1.
  _status = s >= 1 && s <= kMaxNum ? s : 1;
  // Read with its default; nothing of the laptop's behaviour depends on it.
  _isOpen = params.get("isOpen").truthy();
  _imgName.clear();
}

void S_baseLaptop::loadOther() {
  _maxNum = kMaxNum;
  setContentSize(Size(200, 143));
  auto base = snode::addPicture(this, values_.folder + "base.png", Point(100, 71.5f), 0);
  _tv = Handle<Sprite>(base);
  // Screen pictures start at z 0 and each change adds one, so the glare sits far above them.
  auto glare = snode::addPicture(base.get(), values_.folder + "mask.png", values_.screenPos, 10001);
  glare->setOpacity(100);
  Sprite* show = loadTvShow(false);
  _tvShow = show ? Handle<Sprite>(std::static_pointer_cast<Sprite>(show->self())) : Handle<Sprite>();
}

Sprite* S_baseLaptop::loadTvShow(bool isOpacity) {
  Sprite* base = _tv.get();
  // `kMaxNum` is the dark state: it has no picture, so a laptop loaded in it has an empty
  // `_tvShow`.
  if (!base || _status == kMaxNum) return nullptr;
  auto s = snode::addPicture(base, values_.folder + "screen/" + std::to_string(_status) + ".png",
                             values_.screenPos, 0);
  if (isOpacity) s->setOpacity(0);
  return s.get();
}

void S_baseLaptop::onTouchBegan2(float x, float y, const Touches&) {
  Sprite* base = _tv.get();
  if (base && TH.isTouchAlpha(base, Point(x, y))) return;
  if (!_canTouch) return;
  _canTouch = false;
  updateStatus();
}

void S_baseLaptop::updateStatus() {
  ++_status;
  // Taps skip picture 2, going from 1 straight to 3; it shows only when the params ask for it.
  if (_status == 2) _status = 3;
  if (_status > kMaxNum) _status = 1;
  if (_status == kMaxNum)
    colseScreen();
  else
    changeScreen();
}

void S_baseLaptop::colseScreen() {
  playControlSound();
  Handle<S_baseLaptop> h = snode::handleOf(this);
  auto done = act::fn([h] {
    if (auto* l = h.get()) l->_canTouch = true;
  });
  if (Sprite* cur = _tvShow.get())
    cur->runAction(act::sequence({act::fadeOut(kFade), done}));
  else
    runAction(act::sequence({act::delay(kFade), done}));
}

void S_baseLaptop::changeScreen() {
  playControlSound();
  Sprite* next = loadTvShow(true);
  Handle<S_baseLaptop> h = snode::handleOf(this);
  if (!next) {
    // No fade will run to release the lock, so it is released here.
    _canTouch = true;
    return;
  }
  if (_tvShow) next->setLocalZOrder(_tvShow->getLocalZOrder() + 1);
  Handle<Sprite> hn(std::static_pointer_cast<Sprite>(next->self()));
  // The old picture stays beneath until the new one is opaque. The callback holds handles because
  // either node may be gone by then.
  next->runAction(act::sequence({act::fadeIn(kFade), act::fn([h, hn] {
                                   S_baseLaptop* l = h.get();
                                   if (!l) return;
                                   Sprite* prev = l->_tvShow.get();
                                   if (prev && prev != hn.get() && !isNodeGone(prev)) {
                                     prev->stopAllActions();
                                     prev->removeFromParent();
                                   }
                                   l->_tvShow = hn;
                                   l->_canTouch = true;
                                 })}));
}

void S_baseLaptop::playControlSound() { snode::playAreaEffect("sfx26116054", this, false, 600); }

Point S_baseLaptop::judgePoint(LifeNode* node) const {
  Rect box = node->getInteractiveBox();
  return convertToNodeSpace(Point(box.getMidX(), box.getMinY())) +
         snode::anchorOffset(node, Point(0.5f, 0));
}

bool S_baseLaptop::staticJudgeNode(LifeNode* node) {
  if (!node || judgePoint(node).y <= kDropLine) return false;
  placeFixPos(node);
  return true;
}

void S_baseLaptop::placeFixPos(LifeNode* node, float disy) {
  Node* parent = node ? node->getParent() : nullptr;
  Strip* strip = LifeTool.strip();
  if (!parent || !strip) return;
  Point world = parent->convertToWorldSpace(node->getPosition());
  Node* stripParent = strip->getParent();
  float stripY = stripParent ? stripParent->convertToWorldSpace(strip->getPosition()).y
                             : strip->getPositionY();
  // Only the height changes; world space bridges the differing parents of node and strip.
  world.y = stripY + disy + snode::anchorOffset(node, Point(0.5f, 0)).y;
  node->setPosition(parent->convertToNodeSpace(world));
  // The node is released again at its new point without this laptop: lower down it would
  // refuse it, and still above its line it would take it again for ever. The release skips
  // every laptop that moved the node in it, so the two laptops of a desk never hand a node
  // back and forth: it ends on the desk, on what lies below, or on the floor.
  node->_judgeNode = snode::handleOf<LifeNode>(this);
  node->placeStaticNode(world);
}

void S_baseLaptop::onExitTransitionStart() {
  if (!_myInfo.isTable()) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  // Stored under the key that `ctor` reads.
  _myInfo["params"]["status"] = _status;
}

}  // namespace town
