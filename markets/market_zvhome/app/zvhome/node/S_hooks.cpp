/*
 * Shares one hanging routine between three holders that differ in hook points, drop area, lift,
 * drawing order and motion. staticJudgeNode filters a drop and hangNode does the rest: it recounts
 * the hooks, picks one, places the item there, then puts it back at the release point and animates
 * it in. At the top of the lift the item gets its resting z and shakeShelf runs. Nothing frees a
 * hook when an item leaves; occupancy is rebuilt from the children's positions before each hang.
 */
#include "app/zvhome/node/S_hooks.h"

#include <algorithm>
#include <any>

#include "app/zvhome/node/HomeFit.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {

// Null, untyped and gone nodes all fail, so callers can pass the result of asLife unchecked.
bool hasType(const LifeNode* n) { return n && !n->_myType.empty() && !isNodeGone(n); }

float shelfAngleOf(LifeNode* n) {
  auto it = n->fields.find("_shelfAngle");
  if (it == n->fields.end()) return 0;
  // The pointer form of any_cast gives null on a mismatch instead of throwing, so a missing field
  // or another type counts as angle 0.
  if (auto* f = std::any_cast<float>(&it->second)) return *f;
  if (auto* d = std::any_cast<double>(&it->second)) return float(*d);
  return 0;
}

// Changes the item's anchor without moving it and records it in the item's entry.
void setSavedAnchor(LifeNode* item, Point anchor) {
  Tool.changeAnchorP(item, anchor);
  item->_anchor = anchor;
  if (item->_myInfo.isTable()) item->_myInfo["params"]["anchor"] = Value(anchor);
}

}  // namespace

// ---------------- Shared hang rules ----------------

void S_hookHolder::setHooks(std::vector<Point> hooks) {
  _posList = std::move(hooks);
  // Both lists must keep the same length, since the other methods index them with one k.
  _vacancys.assign(_posList.size(), 0);
}

void S_hookHolder::resetSeats() {
  std::fill(_vacancys.begin(), _vacancys.end(), 0);
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!hasType(l)) continue;
    for (size_t k = 0; k < _posList.size(); ++k) {
      // A child takes at most one hook, and a taken hook is not taken twice. The radius must stay
      // below the hook spacing: the umbrella places at x 20 and 27 are 7 apart, so with radius 5
      // an item resting on one cannot match the other.
      if (_vacancys[k] == 0 && _posList[k].distance(l->getPosition()) <= _radius) {
        _vacancys[k] = 1;
        break;
      }
    }
  }
}

std::optional<int> S_hookHolder::vacancyCheck(Point pos) const {
  std::optional<int> best;
  float bestDist = 1000;
  for (size_t k = 0; k < _posList.size(); ++k) {
    if (_vacancys[k] != 0) continue;
    float d = _posList[k].distance(pos);
    // On the umbrella stand, a release at (32, 36.1) is 5 away from the places at x 27 and x 37;
    // the <= lets the later one, index 2, win.
    if (d <= bestDist) {
      bestDist = d;
      best = int(k);
    }
  }
  return best;
}

bool S_hookHolder::acceptsDrop(Point pos, const Rect&) const {
  // Only the width counts here, with both edges excluded; a release at any height passes.
  return pos.x > 0 && pos.x < getContentSize().width;
}

bool S_hookHolder::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  if (!node->_myInfo.get("params").get("canHang").truthy()) return false;
  return hangNode(node);
}

bool S_hookHolder::hangNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  // Measured before an umbrella changes status, so the hook is chosen from the outline the item
  // had when let go.
  Rect box = node->getInteractiveBox();
  Point pos = bottomCentreIn(box, this);
  if (!acceptsDrop(pos, box)) return false;
  if (furlsUmbrellas() && node->_categoryName == "d_umbrella" && node->_status == 2)
    node->setNodeStatus(1);
  resetSeats();
  std::optional<int> hook = vacancyCheck(pos);
  if (!hook) return false;
  _vacancys[size_t(*hook)] = 1;
  // Asked before placement, because the umbrella stand measures the item where it was released.
  float lift = liftFor(node);
  beforePlace(node);
  Point at = _posList[size_t(*hook)];
  // Read after beforePlace, which may change the anchor, and before placeNode changes the parent.
  Point from = convertToNodeSpace(node->worldpoint());
  PlaceParams pp;
  pp.pos = at;
  pp.z = restZ();
  pp.high = 0;  // the hang's own lift and drop below replace the hop
  node->placeNode(this, pp);
  // The drop counts as accepted even if placement removed the item or left it with another parent;
  // only the animation is skipped.
  if (isNodeGone(node) || node->getParent() != this) return true;
  // The item moves in at passZ and gets restZ at the top of the lift. The umbrella stand's front
  // picture has z 100, so the item passes before it at 111 and sinks behind it at 1. The wall
  // shelf does the same with 1500 and 500 around its hook pictures at 999.
  node->setLocalZOrder(passZ());
  afterPlace(node, *hook);
  // placeNode has already put the item on its hook; it goes back to the release point so that the
  // movement starts there.
  node->setPosition(from);
  Handle<S_hookHolder> self(std::static_pointer_cast<S_hookHolder>(this->self()));
  Handle<LifeNode> item(std::static_pointer_cast<LifeNode>(node->self()));
  // Rises to `lift` above the hook in 0.2 seconds and drops by the same amount in 0.05, so it ends
  // on the hook point itself.
  node->runAction(
      act::sequence({act::spawn({act::rotateTo(0.2, 0), act::moveTo(0.2, at + Point(0, lift))}),
                     act::fn([self, item] {
                       S_hookHolder* h = self.get();
                       LifeNode* n = item.get();
                       if (!h || !n || isNodeGone(n)) return;
                       n->setLocalZOrder(h->restZ());
                       h->atTop(n);
                       h->shakeShelf();
                     }),
                     act::moveBy(0.05, Point(0, -lift))}));
  return true;
}

void S_hookHolder::shakeShelf() {
  // A shake asked for during another is ignored. Every holderMotion override must call `done`, or
  // _shakeing stays true and the holder never shakes again.
  if (_shakeing) return;
  _shakeing = true;
  Handle<S_hookHolder> self(std::static_pointer_cast<S_hookHolder>(this->self()));
  holderMotion([self] {
    if (auto* h = self.get()) h->_shakeing = false;
  });
  float amplitude = swingAmplitude();
  if (amplitude <= 0) return;
  int n = 0;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!hasType(l)) continue;
    Handle<LifeNode> item(std::static_pointer_cast<LifeNode>(l->self()));
    float target = shelfAngleOf(l);
    // The items start one after another, at 0.05, 0.1, 0.15 seconds and so on, and each swings
    // towards its own _shelfAngle.
    plan(
        [item, target, amplitude] {
          if (LifeNode* it = item.get(); it && !isNodeGone(it))
            actionFn.swingAction2(it, SwingParams{target, amplitude});
        },
        0.05f * float(n + 1));
    ++n;
  }
}

// ---------------- Chilli string ----------------

void S_chili_kebab::ctor(const Value& params) {
  S_hookHolder::ctor(params);
  _categoryName = "s_chili_kebab";
  _contentSize = Size(60, 123);
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  _radius = 1;
  setHooks({{29.6f, 92.2f}, {26.8f, 74.6f}, {25.8f, 54.4f}, {25.4f, 32.9f}, {23, 10.5f}});
  // Indexed by hook number, so it needs one entry for each point above.
  _flipXList = {1, -1, 1, -1, 1};
}

void S_chili_kebab::onRender() {
  _anchor = Point(0.5f, 1);
  S_hookHolder::onRender();
}

void S_chili_kebab::loadOther() {
  setContentSize(_contentSize);
  addPic(this, "zvhome/1/static/chili/1.png", Point(30, 61.5f));
}

void S_chili_kebab::afterPlace(LifeNode* node, int hook) {
  // Runs after placeNode, so placement cannot undo the mirroring. Hooks 1 and 3 are flipped: a
  // scale of 0.8 becomes a scaleX of -0.8.
  node->setScaleX(relativeScale(this, node->_size) * float(_flipXList[size_t(hook)]));
}

void S_chili_kebab::atTop(LifeNode* node) { node->updateNodeData(); }

void S_chili_kebab::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!hasType(l)) continue;
    for (size_t k = 0; k < _posList.size(); ++k) {
      // Gives items already hanging at load the mirroring of their hook, found from the stored
      // position; an item not within 1 unit of a hook keeps its scale.
      if (_posList[k].distance(l->_position) < 1) {
        l->setScaleX(relativeScale(this, l->_size) * float(_flipXList[k]));
        break;
      }
    }
  }
}

void S_chili_kebab::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  // Stopping the actions can leave the item in mid swing, so the rotation is reset by hand. The
  // uniform scale also removes the mirroring.
  node->stopAllActions();
  node->setRotation(0);
  node->setScale(relativeScale(this, node->_size));
}

void S_chili_kebab::holderMotion(std::function<void()> done) {
  float b = relativeScale(getParent(), _size);
  // Only the y scale changes, and the anchor at the top centre keeps the upper end still. The last
  // step returns to b, which comes from _size and not from the current scale.
  runAction(act::sequence({act::scaleTo(0.15, b, 1.05f * b), act::scaleTo(0.1, b, 0.95f * b),
                           act::scaleTo(0.08, b, 1.03f * b), act::scaleTo(0.05, b, b),
                           act::fn(std::move(done))}));
}

// ---------------- Umbrella stand ----------------

void S_umbrella_bucket::ctor(const Value& params) {
  S_hookHolder::ctor(params);
  _categoryName = "s_umbrella_bucket";
  _imgName = "zvhome/1/static/bucket/1.png";
  setHooks({{27, 36.1f}, {20, 36.1f}, {37, 36.1f}});
}

void S_umbrella_bucket::loadOther() {
  addPic(this, "zvhome/1/static/bucket/2.png", Point(getContentSize().width / 2, 4), 100,
         Point(0.5f, 0));
}

bool S_umbrella_bucket::acceptsDrop(Point pos, const Rect& box) const {
  // The item's bottom may lie below the stand by less than a third of the box height: a height of
  // 120 allows y above -40.
  return S_hookHolder::acceptsDrop(pos, box) && pos.y > -box.size.height / 3;
}

float S_umbrella_bucket::liftFor(LifeNode* node) const {
  Rect nb = node->getBoundingBoxWorld();
  float itemBottom = convertToNodeSpace(Point(nb.getMidX(), nb.getMinY())).y;
  // The distance from the item's bottom up to the stand's top, at least 10. With a stand 80 high,
  // a bottom at 30 gives 50, while one at 75 gives 5 and is raised to 10.
  float lift = getContentSize().height - itemBottom;
  return lift > 10 ? lift : 10;
}

void S_umbrella_bucket::holderMotion(std::function<void()> done) {
  float b = relativeScale(getParent(), _size);
  runAction(act::sequence(
      {act::scaleTo(0.15, b, 0.95f * b), act::scaleTo(0.15, b, b), act::fn(std::move(done))}));
}

// ---------------- Wall shelf ----------------

void S_zvhome_shelf::ctor(const Value& params) {
  S_hookHolder::ctor(params);
  _categoryName = "s_zvhome_shelf";
  _contentSize = Size(108.5f, 110);
  setHooks({{14, 53}, {46.8f, 53}, {82.1f, 53}});
}

void S_zvhome_shelf::loadOther() {
  setContentSize(_contentSize);
  addPic(this, "zvhome/1/static/shelf1/1.png", Point(55, 55));
  for (auto& p : _posList) addPic(this, "zvhome/1/static/shelf1/2.png", p, 999);
}

void S_zvhome_shelf::beforePlace(LifeNode* node) {
  // The hook point then meets the bag nine tenths of the way up instead of at its base.
  if (node->_categoryName == "d_handbag") setSavedAnchor(node, Point(0.5f, 0.9f));
  soundEffect.playEffect("sfx26116004");
}

void S_zvhome_shelf::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // Changes only the live anchor; the item's entry is not written here.
    if (hasType(l) && l->_categoryName == "d_handbag") Tool.changeAnchorP(l, Point(0.5f, 0.9f));
  }
}

void S_zvhome_shelf::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  // Ends a running drop or swing before the anchor goes back to the bottom centre.
  node->stopAllActions();
  node->setRotation(0);
  if (node->_categoryName == "d_umbrella" || node->_categoryName == "d_handbag")
    setSavedAnchor(node, Point(0.5f, 0));
}

void S_zvhome_shelf::holderMotion(std::function<void()> done) {
  // The steps -4, +6, -4 and +2 add up to 0, so the shelf ends where it began. They are relative,
  // which relies on _shakeing to keep two runs from overlapping.
  runAction(act::sequence({act::moveBy(0.15, Point(0, -4)), act::moveBy(0.1, Point(0, 6)),
                           act::moveBy(0.08, Point(0, -4)), act::moveBy(0.05, Point(0, 2)),
                           act::fn(std::move(done))}));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_chili_kebab", S_chili_kebab);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_umbrella_bucket", S_umbrella_bucket);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_zvhome_shelf", S_zvhome_shelf);

}  // namespace town::zvhome
