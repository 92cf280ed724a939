/*
 * Keeps characters and props bouncing on the bed from the drop until a finger lifts them. A drop
 * goes through `staticJudgeNode`, which picks the spot and calls `feedback`; that starts the bed's
 * frame cycle at once and the occupant's own jump 0.2 s later. `initData` sends saved occupants
 * down the same path. A touch on an occupant ends in `stopFeedBack`, which undoes its jump and
 * resets the bed once nobody else is left. The action tags tie the two halves together: what is
 * started under a tag is stopped by it.
 */
#include "app/petshop/node/S_trampoline.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "engine/director.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"

namespace town::petshop {

namespace {
constexpr int kJumpTag = 0x5e21;
constexpr int kBedTag = 0x5e22;
constexpr int kLimbTag = 0x5e23;
constexpr int kPendingTag = 0x5e24;
constexpr const char* kBed = "petshop/static/trampoline/";

// Both ends are included: (7, 10) gives the four pictures 7, 8, 9 and 10.
std::vector<std::string> bedFrames(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(kBed + std::to_string(i) + ".png");
  return out;
}

// Turns to `a` and then to `b`, 0.2 s each, without end, so one full swing takes 0.4 s. It runs
// under kLimbTag, which is how `rest` finds it again.
void swing(Node* n, float a, float b, bool eased) {
  if (!n) return;
  ActionPtr x = act::rotateTo(0.2, a), y = act::rotateTo(0.2, b);
  if (eased) {
    x = act::ease(x, "sineInOut");
    y = act::ease(y, "sineInOut");
  }
  n->runAction(act::repeatForever(act::sequence({x, y})), kLimbTag);
}

// The swing has to be stopped first: it repeats forever and would go on turning the limb away from
// 0.
void rest(Node* n, bool eased) {
  if (!n) return;
  n->stopActionByTag(kLimbTag);
  if (eased)
    n->runAction(act::rotateTo(0.2, 0));
  else
    n->setRotation(0);
}
}  // namespace

void S_trampoline::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_trampoline";
  _imgName = std::string(kBed) + "1.png";
  _status = 0;
  _canPlaceRole = true;
  _tblIndex = params.get("tblIndex").asInt(kHolderId);
  if (BaseMainLayer* layer = LifeTool.layer())
    layer->_roleStaticNode[*_tblIndex] = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
}

// The size is read before the texture goes and set again after it, because the drop tests and
// positions use it. The bed becomes a child picture, so its frames change without touching this
// node.
void S_trampoline::loadOther() {
  Size cs = getContentSize();
  setTexture(nullptr);
  setContentSize(cs);
  _bed = Handle<Sprite>(snode::addPicture(this, std::string(kBed) + "1.png", Point(cs.width / 2, 0), 1, Point(0.5f, 0)));
}

int S_trampoline::getTypeChildren() const {
  int n = 0;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_myType.empty()) ++n;
  return n;
}

// Each call to `feedback` replaces the bed's cycle, so with several saved occupants the last one
// in the list decides which cycle runs.
void S_trampoline::initData() {
  if (BaseMainLayer* layer = LifeTool.layer())
    layer->_roleStaticNode[*_tblIndex] = snode::handleOf<LifeNode>(this);
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids)
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) feedback(l);
}

bool S_trampoline::staticJudgeNode(LifeNode* node) {
  // Five occupants still leave room for one more; with six the drop is refused.
  if (!node || getTypeChildren() > kMaxOccupants - 1) return false;
  Point foot = footOf(node, this, true);
  Rect full = node->getCascadeBoundingBoxWorld();
  Size cs = getContentSize();
  Point at;
  auto* role = dynamic_cast<GenericRole*>(node);
  if (node->_myType == "RoleNode") {
    // The trampoline's parent (`_isBurrow` on the node changes nothing here: both outcomes
    // refuse) must be the strip, not another holder.
    auto* parent = asLife(getParent());
    if ((parent && !parent->_categoryName.empty()) || foot.y > 100 || foot.x <= 0 || foot.x >= cs.width)
      return false;
    _status = 1;
    // `d` lowers the seat: if `sitAction` gives 20, a child is set at 70 - 20 = 50 and any other
    // character at 100 - 20 = 80.
    float d = role ? role->sitAction() : 0;
    at = Point(cs.width / 2, (node->_categoryName == "child" ? 70 : 100) - d);
  } else if (node->_myType == "DynamicNode" && foot.y <= 100 && full.size.width < 250 && full.size.height < 150) {
    // Only the foot's height and the overall size are tested for a prop, not its x: wherever it
    // was let go, it goes to the same spot.
    _status = 1;
    at = Point(90, 60);
  } else {
    return false;
  }
  PlaceParams pp;
  pp.pos = at + anchorOffset(node);
  // Called before the node is placed. This works because the jump checks the parent only 0.2 s
  // later, when the node has to be a child of the trampoline.
  feedback(node);
  node->placeNode(this, pp);
  return true;
}

void S_trampoline::feedback(LifeNode* node) {
  Sprite* bed = _bed.get();
  if (bed) bed->stopActionByTag(kBedTag);
  Handle<S_trampoline> h = snode::handleOf(this);
  Handle<LifeNode> hn = snode::handleOf(node);
  // Within the delay the node may be deleted or carried off, hence the handles and the parent
  // check: whatever is no longer a child by then gets no jump.
  runAction(act::sequence({act::delay(0.2), act::fn([h, hn] {
                             S_trampoline* t = h.get();
                             LifeNode* n = hn.get();
                             if (!t || !n || isNodeGone(n) || n->getParent() != t) return;
                             if (auto* r = dynamic_cast<GenericRole*>(n))
                               t->roleJump(r);
                             else
                               t->otherJump(n);
                           })}),
            kPendingTag);
  // Without a bed picture the occupant still jumps, as that was scheduled above; only the frames
  // and the sound are dropped.
  if (!bed) return;
  auto sound = act::fn([h] {
    if (S_trampoline* t = h.get()) t->playEffect();
  });
  ActionPtr cycle;
  if (node->_myType == "RoleNode") {
    _bedCycle = 1;
    // Ten frames of 0.07 s make 0.7 s, the length of one jump in `roleJump`. Change one and the
    // bed drifts away from the character.
    cycle = act::sequence({act::frames(bedFrames(1, 10), 0.07), sound});
  } else {
    _bedCycle = 2;
    // Matches the hops of `otherJump`: 0.7 s twice, then 6 x 0.08 + 4 x 0.06 = 0.72 s, against
    // 0.21 + 0.49 twice and 0.3 + 0.42. The sound comes at the end of each of the three parts.
    cycle = act::sequence({act::frames(bedFrames(1, 10), 0.07), sound, act::frames(bedFrames(1, 10), 0.07), sound,
                           act::frames(bedFrames(1, 6), 0.08), act::frames(bedFrames(7, 10), 0.06), sound});
  }
  bed->runAction(act::repeatForever(cycle), kBedTag);
}

SoundHandle S_trampoline::playEffect() {
  SoundHandle h = soundEffect.playEffect("sfx26121017");
  Strip* strip = LifeTool.strip();
  snode::areaSound(h, strip ? strip->convertToNodeSpace(worldpoint()) : getPosition(), V.w_2, V.w_2 + 100);
  return h;
}

void S_trampoline::roleJump(GenericRole* role) {
  role->_status = 0;
  // Stopped first so that a second call does not lay one jump over another. The jump itself has no
  // sideways or upward shift, so repeating it leaves the character on its spot.
  role->stopActionByTag(kJumpTag);
  role->runAction(act::repeatForever(act::jumpBy(0.7, Point(0, 0), 60, 1)), kJumpTag);
  role->play_happy(true);
  if (auto it = role->_parts.find(1); it != role->_parts.end()) swing(it->second.get(), 5, -5, true);
  swing(role->_backHead.get(), 5, -5, true);
  // `_dir` mirrors the swing: a limb with 1 moves between 30 and 10 degrees, one with -1 between
  // -30 and -10. Parts a character lacks are skipped.
  for (int i : {5, 6})
    if (auto it = role->_parts.find(i); it != role->_parts.end())
      if (RoleLimb* l = it->second.get()) swing(l, float(l->_dir) * 30, float(l->_dir) * 10, false);
  for (int i : {3, 4})
    if (auto it = role->_parts.find(i); it != role->_parts.end())
      if (RoleLimb* l = it->second.get()) swing(l, float(l->_dir) * 10, float(l->_dir) * -10, false);
  for (int i : {2, 3})
    if (auto it = role->_partNode.find(i); it != role->_partNode.end())
      if (RolePart* p = it->second.get()) swing(p, float(p->_dir) * 10, float(p->_dir) * -10, false);
}

// The counterpart of `roleJump`: a limb set swinging there must be listed here too, or it goes on
// swinging in the finger.
void S_trampoline::stopRoleJump(GenericRole* role) {
  role->stopActionByTag(kJumpTag);
  for (int i : {1, 3, 4, 5, 6})
    if (auto it = role->_parts.find(i); it != role->_parts.end()) rest(it->second.get(), true);
  for (int i : {2, 3})
    if (auto it = role->_partNode.find(i); it != role->_partNode.end()) rest(it->second.get(), true);
  rest(role->_backHead.get(), false);
  role->play_standby();
  role->_status = 1;
}

void S_trampoline::otherJump(LifeNode* node) {
  // The field marks a prop that is already hopping, so a repeated call adds no second set of hops.
  if (node->fields.count("_jumpAct")) return;
  node->fields["_jumpAct"] = true;
  Handle<LifeNode> hn = snode::handleOf(node);
  auto hop = [](double t, float h) { return act::jumpBy(t, Point(0, 0), h, 1); };
  node->runAction(act::repeatForever(act::sequence(
                      {hop(0.21, -10), hop(0.49, 60), hop(0.21, -10), hop(0.49, 60), act::fn([hn] {
                         petService(hn.get(), "play_happy");
                       }),
                       hop(0.3, -12), hop(0.42, 100)})),
                  kJumpTag);
}

void S_trampoline::stopOtherJump(LifeNode* node) {
  node->stopActionByTag(kJumpTag);
  // Without this the next drop would find the mark and the prop would lie still.
  node->fields.erase("_jumpAct");
}

void S_trampoline::stopFeedBack(LifeNode* node) {
  // Only when no other occupant remains are the bed and the pending jump stopped. With others
  // left, the bed keeps its cycle, and a pending jump of the lifted node is dropped by the parent
  // check in `feedback`.
  if (LifeTool.getNodeChildNum(this) <= 1) {
    stopActionByTag(kPendingTag);
    if (Sprite* bed = _bed.get()) {
      bed->stopAllActions();
      bed->display(std::string(kBed) + "1.png");
      bed->runAction(act::scaleTo(0.1, 1, 1));
    }
    _bedCycle = 0;
  }
  if (auto* role = dynamic_cast<GenericRole*>(node))
    stopRoleJump(role);
  else
    stopOtherJump(node);
}

void S_trampoline::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  node->_status = 1;
  _status = 0;
  stopFeedBack(node);
}

void S_trampoline::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  _status = 0;
  stopFeedBack(node);
}

TOWN_PACKAGE_CLASS("petshop", S_trampoline::kModule, S_trampoline);

}  // namespace town::petshop
