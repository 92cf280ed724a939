/*
 * Decides where props and characters land when let go over the toy shop's fixtures, and runs the
 * fixtures that answer a tap. A drop is measured in the fixture's own space, matched against a
 * shelf or seat area, clamped inside it and then parented there; false means the fixture refuses
 * it. For the fixtures with a saved state, the constructor reads and normalises it, loadOther
 * builds the pictures, initData applies the state to them, and onExitTransitionStart writes it
 * back. Animated fixtures change their state at once and hold a flag until the movement ends, so a
 * second tap cannot start an overlapping run.
 */
#include "app/luxurymall/node/ToyShop.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/VintageShop.h"
#include "engine/clip.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

const std::string kStatic = "luxurymall/2/static/";

// A picture child of `parent`, weakly held.
Handle<Sprite> addPicture(Node* parent, const std::string& picture, Point pos, int z,
                          Point anchor = Point(0.5f, 0.5f)) {
  return Handle<Sprite>(snode::addPicture(parent, picture, pos, z, anchor));
}

// A missing entry or a number other than 2 gives 1, so callers can treat the status as strictly
// two-valued: a saved 7 becomes 1.
int savedStatus(const Value& params) { return paramInt(params, "status", 1) == 2 ? 2 : 1; }

}  // namespace

// The drop point is the middle of the box's bottom edge, where the node would stand, converted
// into the holder's space. Width and height are copied without conversion.
DropBox interactiveDropBox(LifeNode* node, const Node* holder) {
  DropBox out;
  Rect box = node->getInteractiveBox();
  out.p = holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  out.w = box.size.width;
  out.h = box.size.height;
  return out;
}

// ---------------- Toy cabinet ----------------

void S_toy_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_cabinet";
}

// The depths leave gaps for props. The front picture at 999 covers the shelves, while the board at
// 500 lies between the lower items and the upper ones, which staticJudgeNode raises by 500.
void S_toy_cabinet::loadOther() {
  const std::string dir = kStatic + "toy_cabinet/";
  addPicture(this, dir + "front.png", Point(303.8f, 111.3f), 999);
  addPicture(this, dir + "board.png", Point(450.1f, 112.5f), 500);
  addPicture(this, dir + "other.png", Point(156.2f, 109.6f), 0);
}

// Gives props that are already in the cabinet at load the same flag that staticJudgeNode sets on a
// fresh drop, so both behave alike until touched.
void S_toy_cabinet::initData() {
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isProp(l)) Tool.cascadeSetIgnoreDetect(l, true);
}

// The drop point picks one of three areas: the left half, which takes only d_packingbox2, and the
// lower and upper right shelves, which meet 20 below half height. The prop must also be narrower
// than 150 and be let go above the cabinet's bottom edge.
bool S_toy_cabinet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  if (!(b.p.y > 0 && b.w < 150)) return false;
  Size cs = getContentSize();
  float W = cs.width, H = cs.height, w = b.w;
  bool upper = false, lowerRight = false;
  if (b.p.x > 0 && b.p.x < W / 2 && node->_categoryName == "d_packingbox2") {
    // Half the width is added at both ends so that the whole prop, not just its centre, stays
    // inside. A box 60 wide gets its centre no further left than 20 + 30 = 50.
    clampPoint(b.p, 20 + w / 2, W / 2 - w / 2 - 10, 10.0f, 130.0f);
  } else if (b.p.x > W / 2 && b.p.x < W && b.p.y > 0 && b.p.y < H / 2 - 20) {
    clampPoint(b.p, W / 2 + 20 + w / 2, W - w / 2 - 20, 25.0f, 35.0f);
    lowerRight = true;
  } else if (b.p.x > W / 2 && b.p.x < W && b.p.y > H / 2 - 20 && b.p.y < H) {
    clampPoint(b.p, W / 2 + 20 + w / 2, W - w / 2 - 20, 110.0f, 120.0f);
    upper = true;
  } else {
    return false;
  }
  // Placing comes before the depth changes, because they add to the depth the node has once it is
  // placed.
  putInto(node, this, b.p);
  // Above the shelf board on the upper shelf; the entry keeps the depth.
  if (upper) node->setLocalZOrder(node->getLocalZOrder() + 500);
  // In front of the glow of the lamp that lights the lower shelf (depth 98).
  if (lowerRight) node->setLocalZOrder(node->getLocalZOrder() + kLowerShelfDepth);
  // Saved after the raises, so the stored depth already includes them.
  setSavedParam(node, "z", node->getLocalZOrder());
  Tool.cascadeSetIgnoreDetect(node, true);
  return true;
}

// Lifts the flag set on drop or on load, so that a prop being taken out is no longer ignored.
void S_toy_cabinet::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// ---------------- Checkout counters ----------------

bool ToyCounter::isFitter(const std::string& kind) {
  return kind == "child" || kind == "zv" || kind == "capsule" || kind == "bread";
}

// The two adjustments add up. A child gets (180, 130) and an unlisted kind (180, 90); a baby is
// not a fitter either, so it gets 130 - 40 + 60, that is (180, 150).
Point ToyCounter::seatPoint(const std::string& kind) {
  Point p(180, 130);
  if (!isFitter(kind)) p.y -= 40;
  if (kind == "baby") p.y += 60;
  return p;
}

// Looks at the live children instead of a stored flag, and skips a character that counts as gone,
// so the place frees itself without bookkeeping.
bool ToyCounter::isExistenceRole() const {
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isRole(l) && !isNodeGone(l)) return true;
  return false;
}

// Characters are settled first and never reach placeItem: one is refused if the place is taken or
// roleInReach says no. Props go to the subclass, which decides alone.
bool ToyCounter::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, true);
  if (isRole(node)) {
    if (isExistenceRole() || !roleInReach(b)) return false;
    PlaceParams how;
    how.high = 5;
    // The negative depth puts the character behind the counter's own picture.
    how.z = -1;
    putInto(node, this, seatPoint(node->_categoryName), how);
    return true;
  }
  if (!isProp(node)) return false;
  return placeItem(node, b);
}

void S_toy_cashier::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_toy_cashier";
  _ignoreTouch = true;
  _canPlaceRole = true;
}

// The counter is split at x = 230. The left part takes props narrower than 250, the right part
// only those under 87 both ways. A prop 60 wide let go at (30, 90) is moved to (50, 100).
bool S_toy_cashier::placeItem(LifeNode* node, DropBox b) {
  Size cs = getContentSize();
  float w = b.w;
  PlaceParams how;
  how.high = 5;
  if (w < 250 && b.p.y > 80 && b.p.y < cs.height - 40 && b.p.x > 0 && b.p.x <= 230) {
    clampPoint(b.p, 20 + w / 2, 230 - w / 2 - 20, 100.0f, 135.0f);
  } else if (b.p.y > 50 && b.p.x > 230 && b.p.x < cs.width && w < 87 && b.h < 87) {
    // Equal lower and upper bounds pin the height at 60, so only x follows the finger here.
    clampPoint(b.p, 245 + w / 2, cs.width - w / 2 - 115, 60.0f, 60.0f);
  } else {
    return false;
  }
  putInto(node, this, b.p, how);
  return true;
}

// ---------------- Display desk ----------------

const DisplayDeskValues& S_toy_desk::deskValues() {
  // Built on the first call and shared by reference, so all desks of this class read the same
  // table.
  static const DisplayDeskValues v{
      "s_toy_desk",
      {{{67.04f, 169.61f}, {3.89f, 134.24f}, {65.66f, 93.31f}, {177.72f, 91.78f}, {219.57f, 168.82f}},
       {{386.31f, 131.81f}, {262.46f, 134.62f}, {212.96f, 60.09f}, {373.83f, 60.88f}, {446.39f, 93.93f}}},
      std::nullopt,
      true,
      true,
      std::nullopt};
  return v;
}

// ---------------- Spring sign ----------------

void S_toy_sign::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_sign";
  _ignoreDetect = true;
  // The sign has no picture of its own, so its size is fixed by hand here and again on the node in
  // loadOther; the visible parts are children.
  _imgName.clear();
  _contentSize = Size(100, 140);
}

void S_toy_sign::loadOther() {
  const std::string dir = kStatic + "toy_desk/sign/";
  setContentSize(Size(100, 140));
  // Anchored at the bottom centre so that turning and squashing pivot on the foot. The second
  // picture is a child of the spring and therefore follows both movements.
  _spring = addPicture(this, dir + "1_1.png", Point(50.6f, 3.3f), 1, Point(0.5f, 0));
  if (Sprite* spring = _spring.get()) addPicture(spring, dir + "1.png", Point(19.0f, 87.2f), 1);
  addPicture(this, dir + "shadow.png", Point(51.4f, 9.8f), 0);
}

void S_toy_sign::onTouchBegan2(float, float, const Touches&) {
  Sprite* spring = _spring.get();
  if (_busy || !spring) return;
  _busy = true;
  _ignoreTouch = true;
  std::vector<ActionPtr> turns, squash;
  // The turns are relative and add up to zero, so the spring ends upright: it passes -20, 20, 0,
  // -10, 10, 0, -5, 5 and 0 degrees.
  for (float deg : {-20.f, 40.f, -20.f, -10.f, 20.f, -10.f, -5.f, 10.f, -5.f})
    turns.push_back(act::ease(act::rotateBy(0.1, deg), "sineOut"));
  for (float sy : {0.7f, 1.f, 0.8f, 1.f, 0.85f, 1.f, 0.9f, 1.f})
    squash.push_back(act::ease(act::scaleTo(0.1, 1, sy), "sineOut"));
  // The callback goes through a handle because the sign may be gone before the action ends.
  Handle<S_toy_sign> self = handleOf(this);
  // The unlock sits at the end of the longer sequence: squashing takes 8 x 0.1 + 0.5 = 1.3
  // seconds, turning only 9 x 0.1 = 0.9.
  squash.push_back(act::delay(0.5));
  squash.push_back(act::fn([self] {
    if (S_toy_sign* s = self.get()) {
      s->_busy = false;
      s->_ignoreTouch = false;
    }
  }));
  spring->runAction(act::sequence(turns));
  spring->runAction(act::sequence(squash));
}

// ---------------- Lamps ----------------

void S_toy_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_lamp";
  _ignoreDetect = true;
  _status = savedStatus(params);
}

void S_toy_lamp::showState() { display(kStatic + "toy_lamp/" + (_status == 1 ? "1.png" : "2.png")); }

// A lamp's share of the night mask is 0 in status 1 and 15 in status 2. Only a lamp that starts in
// status 2 adds its share here; a tap later adds or takes back the same amount, so the two places
// must use one number.
void S_toy_lamp::initData() {
  showState();
  if (_status == 2) snode::stepNightMask(15);
}

void S_toy_lamp::onTouchBegan2(float, float, const Touches&) {
  _status = _status == 1 ? 2 : 1;
  // Tests the status after the flip: arriving at 1 takes the 15 back.
  snode::stepNightMask(_status == 1 ? -15 : 15);
  showState();
}

void S_toy_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Large toy ----------------

namespace {
// Shared by the face pictures and the clip, which must line up.
const Point kFaceCentre(153.9f, 234.6f);
}

void S_toy_largetoys::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_largetoys";
  _canPlaceRole = true;
  Value ids = params.get("expressionId");
  // Only a permutation of 1, 2, 3 is taken; anything else keeps the first order.
  if (ids.isTable() && ids.size() == kSlots) {
    // The list is checked in a copy, so one that fails halfway leaves the default order untouched.
    std::array<int, kSlots> got{};
    std::array<bool, kSlots> seen{};
    bool ok = true;
    for (size_t i = 0; i < kSlots && ok; ++i) {
      Value v = ids.at(i);
      int k = v.isNumber() ? v.asInt() : 0;
      // The range test must come before the lookup in seen, since k - 1 is the index; a value that
      // is not a number became 0 and stops here. The list {2, 2, 1} fails at its second entry.
      ok = k >= 1 && k <= kSlots && !seen[size_t(k - 1)];
      if (ok) {
        seen[size_t(k - 1)] = true;
        got[i] = k;
      }
    }
    if (ok) _expressionId = got;
  }
}

// The slots lie on a slanted line: (37, 146), (76, 43) and (115, -60), measured from the clip's
// origin.
Point S_toy_largetoys::slotPoint(int slot) {
  return Point(37, 146) + Point(39, -103) * float(slot - 1);
}

void S_toy_largetoys::loadOther() {
  if (MainLayer* l = mallLayer()) l->_shotArea = handleOf<LifeNode>(this);
  const std::string dir = kStatic + "largetoys/";
  Handle<Sprite> face = addPicture(this, dir + "3.png", kFaceCentre, 99);
  addPicture(this, dir + "2.png", kFaceCentre, 99);
  Size faceSize = face.get() ? face.get()->getContentSize() : Size();
  auto stencil = Sprite::create(dir + "mask.png");
  stencil->setAnchorPoint(Point(0, 0));
  auto clip = ClipNode::create(stencil);
  clip->setInverted(false);
  clip->setAlphaThreshold(0);
  // The mask is anchored at its lower left corner, so the clip is moved back by half the face size
  // to cover the face. Its depth of 50 keeps the expressions below the two face pictures at 99.
  clip->setPosition(kFaceCentre - Point(faceSize.width / 2, faceSize.height / 2));
  addChild(clip, 50);
  for (int k = 1; k <= kSlots; ++k)
    _expression[size_t(k - 1)] = addPicture(clip.get(), dir + "1000" + std::to_string(k) + ".png", slotPoint(k), 1);
}

// Rebuilds _slotOf as the inverse of _expressionId and moves the pictures to match. The order {2,
// 3, 1} means expression 1 stands in slot 3, so _slotOf becomes {3, 1, 2}.
void S_toy_largetoys::initData() {
  for (int s = 1; s <= kSlots; ++s) {
    int k = _expressionId[size_t(s - 1)];
    _slotOf[size_t(k - 1)] = s;
    if (Sprite* e = _expression[size_t(k - 1)].get()) e->setPosition(slotPoint(s));
  }
  // A sitter loaded with the toy must mark the place as taken, or a second one would be accepted.
  for (auto& c : getChildren())
    if (isRole(asLife(c.get()))) _sitRole = true;
}

// Every expression moves down one slot and the one in slot 1 goes round to slot 3, so {1, 2, 3}
// becomes {2, 3, 1}. The arrays change at once and the pictures follow over half a second.
void S_toy_largetoys::changeExpression() {
  Handle<S_toy_largetoys> self = handleOf(this);
  auto idle = act::fn([self] {
    if (S_toy_largetoys* t = self.get()) t->_isTouch = false;
  });
  for (int k = 1; k <= kSlots; ++k) {
    int s = _slotOf[size_t(k - 1)];
    int next = s == 1 ? kSlots : s - 1;
    // Both arrays are updated before the picture is checked, so they stay inverse to each other
    // even when a picture is missing.
    _slotOf[size_t(k - 1)] = next;
    _expressionId[size_t(next - 1)] = k;
    Sprite* e = _expression[size_t(k - 1)].get();
    if (!e) continue;
    // The wrapping picture waits and then jumps to the last slot instead of sliding back across
    // the face. Its delay equals the others' move time, so the turn ends for all together.
    if (s == 1)
      e->runAction(act::sequence({act::delay(0.5), act::place(slotPoint(next)), idle}));
    else
      e->runAction(act::sequence({act::ease(act::moveTo(0.5, slotPoint(next)), "backOut"), idle}));
  }
}

bool S_toy_largetoys::staticJudgeNode(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  if (!r || r->_status != 1 || _sitRole) return false;
  DropBox b = interactiveDropBox(node, this);
  if (!(b.p.x > 0 && b.p.x < getContentSize().width && b.p.y > 0 && b.p.y < 230)) return false;
  _sitRole = true;
  // Sitting comes before placing because it returns the offset for the seat height: an offset of
  // 20 puts the character at y = 110.
  float disy = r->sitAction();
  PlaceParams how;
  how.pos = Point(310, 130 - disy);
  node->placeNode(this, how);
  return true;
}

// The place is freed as soon as the sitter is touched, before it is known where it will be let go.
void S_toy_largetoys::roleTouchBegan(LifeNode* node) {
  _sitRole = false;
  if (auto* r = dynamic_cast<GenericRole*>(node); r && r->_status != 1) standUp(r);
}

// Stores the expressions in slot order, the form the constructor checks. A save during a turn
// already holds the finished order.
void S_toy_largetoys::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  Value ids = Value::table();
  for (int k : _expressionId) ids.push(k);
  setSavedParam(this, "expressionId", ids);
}

void S_toy_largetoys_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_largetoys_normal";
  _ignoreDetect = true;
  _imgName.clear();
  _contentSize = Size(250, 300);
}

void S_toy_largetoys_normal::loadOther() { setContentSize(Size(250, 300)); }

// Works only as a direct child of the large toy. The flag is raised here and lowered by the
// actions that changeExpression starts, so taps during a turn are dropped.
void S_toy_largetoys_normal::onTouchBegan2(float, float, const Touches&) {
  auto* toy = dynamic_cast<S_toy_largetoys*>(getParent());
  if (!toy || toy->_isTouch) return;
  toy->_isTouch = true;
  toy->changeExpression();
  soundEffect.playEffect("sfx26116041");
}

// ---------------- Photo backdrops ----------------

void S_toy_photobg::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "Sstoy_photobg";
  _ignoreDetect = true;
  // The tag selects file names and positions, so it is forced to 1 or 2 before picture() builds
  // the name from tag and status.
  _tag = _tag == 2 ? 2 : 1;
  _status = savedStatus(params);
  _imgName = picture(_status);
}

std::string S_toy_photobg::picture(int status) const {
  return kStatic + "toy_photobg/" + std::to_string(_tag) + "_" + std::to_string(status) + ".png";
}

void S_toy_photobg::loadOther() {
  const std::string dir = kStatic + "toy_photobg/";
  const std::string t = std::to_string(_tag);
  bool first = _tag == 1;
  addPicture(this, dir + "highlight_" + t + ".png", first ? Point(60.8f, 42.3f) : Point(97.2f, 96.3f), 3);
  addPicture(this, dir + "light_" + t + ".png", first ? Point(54.1f, 54.8f) : Point(97.2f, 96.3f), 3);
  addPicture(this, dir + "shadow_" + t + ".png", first ? Point(53.8f, 50.8f) : Point(97.1f, 90.4f), -1);
}

void S_toy_photobg::initData() { display(picture(_status)); }

void S_toy_photobg::onTouchBegan2(float, float, const Touches&) {
  if (_busy) return;
  _busy = true;
  _status = _status == 1 ? 2 : 1;
  soundEffect.playEffect(_tag == 1 ? "sfx26148021" : "sfx26148020");
  Size cs = getContentSize();
  // The new picture fades in as a child at depth 2, under the light and highlight at 3, while the
  // backdrop itself fades out.
  Handle<Sprite> next = addPicture(this, picture(_status), Point(cs.width / 2, cs.height / 2), 2);
  if (Sprite* n = next.get()) {
    n->setOpacity(0);
    n->runAction(act::fadeIn(0.4));
  }
  Handle<S_toy_photobg> self = handleOf(this);
  runAction(act::sequence({act::fadeOut(0.5), act::fn([self, next] {
                             S_toy_photobg* bg = self.get();
                             if (!bg) return;
                             // The backdrop takes over the new picture at full opacity and the
                             // temporary child goes in the same callback, so the change is not
                             // seen. Only then are taps accepted again.
                             bg->display(bg->picture(bg->_status));
                             bg->setOpacity(255);
                             if (Sprite* n = next.get()) n->remove();
                             bg->_busy = false;
                           })}));
}

void S_toy_photobg::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Queue fences ----------------

namespace {

// The measures of one fence in its own space. Posts are given by their bottom centre, belt and
// belt shadow by the middle of their left end, and the rotation turns both belt pictures.
struct FenceShape {
  Size size;
  Point post1, post2, belt, beltShadow;
  float rotation;
};

const FenceShape& fenceShape(int tag) {
  static const FenceShape straight{Size(179, 107.5f), {25.7f, 0}, {154.8f, 0}, {40.6f, 61.2f}, {49.0f, 12.8f}, 0};
  static const FenceShape slanted{Size(126, 155), {19, 0}, {111.4f, 55.7f}, {22.4f, 53.5f}, {35.5f, 17.9f}, -40};
  return tag == 2 ? slanted : straight;
}

// The vertical quiver of a belt while it settles.
ActionPtr quiver() {
  // The moves cancel out (0.5 - 1 + 1 - 0.5), so the belt returns to its exact height after 0.15
  // seconds.
  return act::sequence({act::moveBy(0.025, Point(0, 0.5f)), act::moveBy(0.05, Point(0, -1)),
                        act::moveBy(0.05, Point(0, 1)), act::moveBy(0.025, Point(0, -0.5f))});
}

}  // namespace

void S_toy_fence::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_fence";
  _ignoreDetect = true;
  _tag = _tag == 2 ? 2 : 1;
  _status = savedStatus(params);
  _imgName.clear();
  _contentSize = fenceShape(_tag).size;
}

void S_toy_fence::loadOther() {
  const std::string dir = kStatic + "fence/";
  const FenceShape& f = fenceShape(_tag);
  setContentSize(f.size);
  for (int i = 0; i < 2; ++i) {
    Handle<Sprite> post = addPicture(this, dir + "1.png", i == 0 ? f.post1 : f.post2, 0, Point(0.5f, 0));
    Sprite* p = post.get();
    if (!p) continue;
    if (i == 1) p->setFlippedX(true);
    addPicture(p, dir + "3.png", Point(p->getContentSize().width / 2, -4), -1, Point(0.5f, 0));
  }
  // The left anchor makes a change of x scale draw the belt in towards the first post or out from
  // it.
  _belt = addPicture(this, dir + "2.png", f.belt, -1, Point(0, 0.5f));
  _beltShadow = addPicture(this, dir + "4.png", f.beltShadow, -1, Point(0, 0.5f));
  for (Sprite* s : {_belt.get(), _beltShadow.get()})
    if (s) s->setRotation(f.rotation);
}

// Sets the end state of the animation directly: scale 0 for a belt drawn in, 1 for one stretched
// out.
void S_toy_fence::initData() {
  for (Sprite* s : {_belt.get(), _beltShadow.get()})
    if (s) s->setScaleX(_status == 2 ? 0 : 1);
}

void S_toy_fence::onTouchBegan2(float, float, const Touches&) {
  if (_busy) return;
  _busy = true;
  _status = _status == 1 ? 2 : 1;
  bool out = _status == 1;
  soundEffect.playEffect(out ? "sfx26132025" : "sfx26132024");
  for (Sprite* s : {_belt.get(), _beltShadow.get()}) {
    if (!s) continue;
    if (out)
      s->runAction(act::sequence({act::ease(act::scaleTo(0.2, 1.1f, 1), "sineInOut"),
                                  act::spawn({act::scaleTo(0.1, 1, 1), quiver()})}));
    else
      s->runAction(act::sequence({act::scaleTo(0.15, 0.85f, 1), act::scaleTo(0.15, 1.1f, 1),
                                  act::spawn({act::ease(act::scaleTo(0.2, 0, 1), "sineInOut"), quiver()})}));
  }
  Handle<S_toy_fence> self = handleOf(this);
  // The delays match the belt's running time: 0.2 + 0.15 going out, where the quiver outlasts the
  // last scaling, and 0.15 + 0.15 + 0.2 coming in. Change them together.
  runAction(act::sequence({act::delay(out ? 0.35 : 0.5), act::fn([self] {
                             if (S_toy_fence* f = self.get()) f->_busy = false;
                           })}));
}

void S_toy_fence::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// The class name becomes the last part of the registered path, so renaming a class also changes
// the string it is registered under.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_toy_cabinet);
MALL_CLASS(S_toy_cashier);
MALL_CLASS(S_toy_desk);
MALL_CLASS(S_toy_sign);
MALL_CLASS(S_toy_lamp);
MALL_CLASS(S_toy_largetoys);
MALL_CLASS(S_toy_largetoys_normal);
MALL_CLASS(S_toy_photobg);
MALL_CLASS(S_toy_fence);
#undef MALL_CLASS

}  // namespace town::luxurymall
