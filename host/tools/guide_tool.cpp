/*
 * Runs the tutorial hands as endless actions on sprites added to the caller's node. Each hand or
 * trail is remembered in that node's user data as a weak handle, which is how later calls find and
 * remove it. Loading a hand first removes the earlier one of its kind, so repeated calls do not
 * stack hands.
 */
#include "host/tools/guide_tool.h"

#include <algorithm>
#include <any>

#include "engine/action.h"

namespace town {

namespace {
constexpr const char* kHand = "_hande";
constexpr const char* kStreak = "_motionStreak";
constexpr const char* kClickHand = "_clickHand";
constexpr const char* kFinger = "common/guide/finger.png";
constexpr const char* kLight = "common/guide/light.png";

// Erases the key even when the held node is already gone. It checks the owner only for null, so
// callers test isNodeGone first.
void removeField(Node* owner, const char* key) {
  if (Node* n = nodeField(owner, key)) n->remove();
  if (owner) owner->userData().erase(key);
}
}  // namespace

Node* nodeField(Node* owner, const char* key) {
  if (isNodeGone(owner)) return nullptr;
  auto& data = owner->userData();
  auto it = data.find(key);
  if (it == data.end()) return nullptr;
  // The pointer form of any_cast gives null instead of throwing when the field holds another type,
  // so such a field reads as absent.
  auto* h = std::any_cast<Handle<Node>>(&it->second);
  if (!h || isNodeGone(*h)) return nullptr;
  return h->get();
}

// Storing null erases the key. The handle does not keep the node alive; its parent does that.
void setNodeField(Node* owner, const char* key, Node* value) {
  if (!owner) return;
  if (!value)
    owner->userData().erase(key);
  else
    owner->userData()[key] = Handle<Node>(value->self());
}

void GuideToolFacade::loadHandGuide(Node* parent, const Point& start, const Point& end,
                                    int mode) const {
  if (isNodeGone(parent)) return;
  removeHand(parent);
  auto hand = Sprite::create(kFinger);
  hand->setAnchorPoint(Point(0.2f, 0.9f));
  hand->setPosition(start);
  hand->setOpacity(0);
  parent->addChild(hand, 99999);
  auto trail = Streak::create(0.5f, 1, 40, Color3(255, 255, 255), kLight);
  trail->setPosition(start + Point(0, -10));
  parent->addChild(trail, 9001);
  setNodeField(parent, kHand, hand.get());
  setNodeField(parent, kStreak, trail.get());

  bool swipe = mode == 3;
  // A swipe pass lasts 0.2 + 0.6 + 0.2 + 0.3 = 1.3 s. A drag adds a press and a release of 0.15 s
  // each: 0.2 + 0.15 + 1.0 + 0.15 + 0.2 + 0.45 = 2.15 s.
  double moveTime = swipe ? 0.6 : 1.0;
  // The callbacks capture a weak handle and test it on each pass, because the trail can be removed
  // while the hand's action still runs.
  Handle<Node> trailH(trail);
  // The trail follows the hand while it moves and starts afresh on each pass.
  auto restartTrail = act::fn([trailH, start] {
    if (isNodeGone(trailH)) return;
    auto* t = static_cast<Streak*>(trailH.get());
    t->stopAllActions();
    t->setPosition(start + Point(0, -10));
    // The reset comes after the trail is back at the start, so the jump from the end point is not
    // drawn as a streak.
    t->reset();
  });
  auto trailMove = act::fn([trailH, end, moveTime] {
    if (isNodeGone(trailH)) return;
    trailH->runAction(act::ease(act::moveTo(moveTime, end + Point(0, -10)), "sineinout"));
  });
  std::vector<ActionPtr> pass = {act::place(start), restartTrail, act::fadeIn(0.2)};
  if (!swipe) pass.push_back(act::scaleTo(0.15, 0.9f, 0.9f));
  // This step only launches the trail's own move and finishes at once, so the hand's move follows
  // immediately. Both use the same time and easing and so stay together; change them as a pair.
  pass.push_back(trailMove);
  pass.push_back(act::ease(act::moveTo(moveTime, end), "sineinout"));
  if (!swipe) pass.push_back(act::scaleTo(0.15, 1, 1));
  pass.push_back(act::fadeOut(0.2));
  pass.push_back(act::delay(swipe ? 0.3 : 0.45));
  hand->runAction(act::repeatForever(act::sequence(std::move(pass))));
}

void GuideToolFacade::removeHand(Node* parent) const {
  if (isNodeGone(parent)) return;
  removeField(parent, kHand);
  removeField(parent, kStreak);
}

void GuideToolFacade::loadClickHand(Node* layer, const Point& point, float interval) const {
  if (isNodeGone(layer)) return;
  removeClickHand(layer);
  auto hand = Sprite::create(kFinger);
  hand->setAnchorPoint(Point(0.2f, 0.9f));
  hand->setPosition(point);
  layer->addChild(hand, 99999);
  setNodeField(layer, kClickHand, hand.get());
  // The floor of 0.05 keeps a zero or negative interval from giving zero-length steps. The default
  // 0.2 gives 0.2 down, 0.2 up and 0.4 rest, 0.8 s in all.
  double t = std::max(0.05f, interval);
  hand->runAction(act::repeatForever(
      act::sequence({act::scaleTo(t, 0.85f, 0.85f), act::scaleTo(t, 1, 1), act::delay(t * 2)})));
}

void GuideToolFacade::removeClickHand(Node* layer) const {
  if (isNodeGone(layer)) return;
  removeField(layer, kClickHand);
}

Node* GuideToolFacade::hand(Node* parent) const { return nodeField(parent, kHand); }
Node* GuideToolFacade::motionStreak(Node* parent) const { return nodeField(parent, kStreak); }
Node* GuideToolFacade::clickHand(Node* layer) const { return nodeField(layer, kClickHand); }

}  // namespace town
