/*
 * Runs the bakery's playful furniture: a shop scale, a bunch of balloons, a bean grinder, a
 * blackboard and a chocolate fountain. Touches start short animations, and a flag set at the start
 * and cleared by the animation's last step keeps most of them from overlapping themselves. Those
 * last steps reach their object through a handle and test it, because it may be gone by then.
 * Dropped props go through staticJudgeNode, which either places them and returns true or refuses
 * them. Balloons and beans also write their state back into the saved entry, from which the
 * constructors read it again.
 */
#include "app/bakery/node/PlayFurniture.h"

#include <algorithm>

#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "engine/clip.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

std::string digit(int d) { return "common/number/1/" + std::to_string(d) + ".png"; }

}  // namespace

// ---------------- Shop scale ----------------

void S_balance::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_balance";
}

void S_balance::loadOther() {
  Size cs = getContentSize();
  // The scale has no picture of its own: its body spans its shadow so that it can be pressed.
  setContentSize(Size(cs.width > 0 ? cs.width : 88.f, 62));
  const float xs[2] = {28.7f, 36.7f};
  for (float x : xs) {
    auto d = addPicture(this, digit(0), {x, 12}, 5);
    d->setScale(0.5f);
    _nums.push_back(d);
  }
  addPicture(this, "common/number/1/dot.png", {32.5f, 9}, 5)->setScale(0.5f);
  addPicture(this, "bakery/static/balance/shadow.png", {44, 14}, -1);
}

// The tray is a separate node kept in the dynamic field "_part". A missing field, a value of
// another type and a node already gone all give null, so callers need just one test.
Node* S_balance::tray() const {
  auto it = fields.find("_part");
  if (it == fields.end()) return nullptr;
  auto* h = std::any_cast<Handle<Node>>(&it->second);
  Node* t = h ? h->get() : nullptr;
  return t && !isNodeGone(t) ? t : nullptr;
}

// Returns true even when the tray refuses the node, because placeNodeToRegister then puts it down
// through placeFloorFor. Nodes with _canPlaceRole set are turned away here.
bool S_balance::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node) || node->_canPlaceRole) return false;
  placeNodeToRegister(node);
  return true;
}

void S_balance::placeNodeToRegister(LifeNode* node) {
  Node* t = tray();
  if (t && isProp(node)) {
    Rect box = node->getInteractiveBox();
    float w = box.size.width;
    int held = 0;
    // The node itself is left out of the count, so a prop that is already a child of the tray
    // doesn't take up a place against itself. With six others on the tray it still fits; with
    // seven it goes to the floor path.
    eachLifeChild(t, [&](LifeNode* l) { held += l != node; });
    if (held <= 6 && node->getContentSize().width <= w) {
      Point p = t->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
      float tw = t->getContentSize().width;
      // The margins depend on the prop's width: for a box 30 wide the x limits are 20 and the
      // tray's width less 30. The height limits stay at 8 and 18.
      Tool.limitNodePos(p, w / 2 + 5, tw - w / 2 - 15, 8.f, 18.f);
      PlaceParams pp;
      pp.high = 2;
      placeBottomAt(node, t, p, pp);
      pressDown();
      return;
    }
  }
  placeFloorFor(node);
}

// The scale usually has no floor of its own to offer, so a parent that is a life node decides
// where the prop lands. The base rule applies just when there is no such parent.
void S_balance::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (auto* counter = asLife(getParent()))
    counter->placeFloorFor(node, disy, behind);
  else
    LifeNode::placeFloorFor(node, disy, behind);
}

void S_balance::onTouchBegan2(float, float, const Touches&) { pressDown(); }

void S_balance::changeNum(double num) {
  long r = std::lround(num * 10);
  int d[2] = {int(r % 10), int((r / 10) % 10)};
  for (size_t i = 0; i < _nums.size() && i < 2; ++i)
    if (Sprite* s = _nums[i].get()) s->display(digit(d[i]));
}

// Shows a random reading from 5.0 to 50.0 and bounces the tray. While a bounce runs, further
// presses are ignored, so the reading doesn't change either.
void S_balance::pressDown() {
  if (_downing) return;
  _downing = true;
  changeNum(N.random(50, 500) / 10.0);
  soundEffect.playEffect("sfx26103026");
  Node* t = tray();
  if (!t) {
    // Without a tray no action runs that could clear the flag, so it is cleared here; otherwise
    // the scale would ignore every later press.
    _downing = false;
    return;
  }
  Handle<S_balance> h(std::static_pointer_cast<S_balance>(self()));
  // The steps -3, +4, -3 and +2 add up to 0, so the tray ends at the height it started from. A
  // changed step must keep that sum, or the tray drifts with each press.
  t->runAction(act::sequence({act::moveBy(0.1, {0, -3}), act::moveBy(0.1, {0, 4}), act::moveBy(0.1, {0, -3}),
                              act::moveBy(0.1, {0, 2}), act::fn([h] {
                                if (S_balance* s = h.get()) s->_downing = false;
                              })}));
}

// Has its own flag, so it can run while a press down is still moving the tray. Its steps 2, -3, 2
// and -1 also add up to 0.
void S_balance::pressUp() {
  if (_uping) return;
  _uping = true;
  soundEffect.playEffect("sfx26103027");
  Node* t = tray();
  if (!t) {
    _uping = false;
    return;
  }
  Handle<S_balance> h(std::static_pointer_cast<S_balance>(self()));
  t->runAction(act::sequence({act::moveBy(0.1, {0, 2}), act::moveBy(0.1, {0, -3}), act::moveBy(0.1, {0, 2}),
                              act::moveBy(0.1, {0, -1}), act::fn([h] {
                                S_balance* s = h.get();
                                if (!s) return;
                                // The tray is looked at after the bounce, not before it, so the
                                // reading follows what lies there at that moment. One child that
                                // counts as weight is enough for a new random number; otherwise
                                // the scale shows 0.
                                bool weighs = false;
                                if (Node* tr = s->tray())
                                  eachLifeChild(tr, [&](LifeNode* l) { weighs = weighs || isBalance(l); });
                                if (weighs)
                                  s->changeNum(N.random(50, 500) / 10.0);
                                else
                                  s->changeNum(0);
                                s->_uping = false;
                              })}));
}

// Containers count by their number of child nodes: a bag or basket needs at least two, a coin
// holder one and a freezer bag three. Other categories always count, and null never does.
bool S_balance::isBalance(const LifeNode* node) {
  if (!node) return false;
  size_t kids = node->getChildren().size();
  const std::string& c = node->_categoryName;
  if (c == "d_bag" || c == "d_basket") return kids > 1;
  if (c == "d_coin") return kids > 0;
  if (c == "d_freezerbag") return kids >= 3;
  return true;
}

// ---------------- Balloon holder ----------------

namespace {

// The anchor is also the point where the string meets the balloon, because drawLines draws to the
// picture's position. Kinds 2 and 4 have it to the right of the centre and slightly above the
// bottom edge.
Point balloonAnchor(int kind) {
  return kind == 2 || kind == 4 ? Point(0.8f, 0.1f) : Point(0.5f, 0);
}

// Gives the number in the particle's name: kind 1 gives 2, kind 2 gives 2 as well instead of 3,
// and kind 3 gives 4.
int popEffect(int kind) {
  int n = kind + 1;
  return n == 3 ? 2 : n;
}

// Each channel is read by its key or, when the key is absent, by its place in the list, with 1 as
// the default. A value that is no table gives nothing, and the holder keeps its preset line
// colour.
std::optional<Color4F> readColor(const Value& v) {
  if (!v.isTable()) return std::nullopt;
  auto part = [&](const char* key, size_t i, double def) {
    Value x = v.has(key) ? v.get(key) : v.at(i);
    return float(x.asNumber(def));
  };
  return Color4F(part("r", 0, 1), part("g", 1, 1), part("b", 2, 1), part("a", 3, 1));
}

}  // namespace

void S_balloon::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_balloon";
  _ignoreDetect = true;
  const Value& tags = params.ref("balloonTags");
  for (size_t i = 0; i < tags.size(); ++i) _balloonTags.push_back(tags.at(i).asInt(1));
  const Value& pos = params.ref("balloonPosList");
  for (size_t i = 0; i < pos.size(); ++i) {
    Value p = pos.at(i);
    // An entry that is no point is kept as an empty one instead of being dropped, so that index i
    // still means the same balloon in the tag, position and size lists.
    _balloonPosList.push_back(p.isPoint() ? std::optional<Point>(p.asPoint()) : std::nullopt);
  }
  // Remembers whether the entry had a size list at all, so that saveLists doesn't add one to an
  // entry that came without it.
  _hasSizeList = params.has("balloonSizeList");
  const Value& sizes = params.ref("balloonSizeList");
  for (size_t i = 0; i < sizes.size(); ++i) _balloonSizeList.push_back(sizes.at(i));
  if (auto c = readColor(params.ref("lineColor"))) _lineColor = *c;
}

void S_balloon::onRender() {
  StaticNode::onRender();
  setContentSize(Size(120, 200));
  loadBallon();
}

void S_balloon::loadBallon() {
  // A second render must not add the same pictures again.
  if (!_childList.empty()) return;
  // The limit of four counts pictures made, not entries read: an entry without a position is
  // skipped and uses up none of the four.
  for (size_t i = 0; i < _balloonTags.size() && _childList.size() < 4; ++i) {
    if (i >= _balloonPosList.size() || !_balloonPosList[i]) continue;
    int kind = std::clamp(_balloonTags[i], 1, 5);
    Point rest = *_balloonPosList[i];
    auto pic = addPicture(this, "bakery/static/balloon/" + std::to_string(kind) + ".png", rest, 50,
                          balloonAnchor(kind));
    float s = i < _balloonSizeList.size() && _balloonSizeList[i].isNumber() ? float(_balloonSizeList[i].asNumber())
                                                                             : 1.f;
    pic->setScale(s);
    // The tag is stored as it came, while the picture number was clamped to 1 to 5. The rest point
    // is an exact copy of the list entry, which blast relies on when it compares the two.
    _childList.push_back(Balloon{pic, _balloonTags[i], rest});
  }
  balloonEffect();
}

void S_balloon::balloonEffect() {
  if (!_drawNode) {
    auto d = DrawNode::create();
    addChild(d, -1);
    _drawNode = d;
    Handle<S_balloon> h(std::static_pointer_cast<S_balloon>(self()));
    // The balloons move all the time, so their strings are redrawn 30 times a second. The draw
    // node is made once, which also keeps this schedule from being started twice.
    schedule(
        [h](float) {
          if (S_balloon* b = h.get()) b->drawLines();
        },
        1.f / 30);
  }
  const float laps[4] = {5, 7, 7, 6};
  for (size_t i = 0; i < _childList.size(); ++i) {
    Sprite* pic = _childList[i].pic.get();
    if (!pic) continue;
    float rx = float(N.random(5, 15));
    float ry = float(N.random(10, 15));
    // Each balloon circles its own rest point with random radii, 5 to 15 across and 10 to 15 up,
    // and a lap time chosen by its place in the list, so the bunch doesn't sway in step.
    pic->runAction(act::repeatForever(act::moveOval(laps[i % 4], _childList[i].rest, rx, ry, true, 0)));
  }
  drawLines();
}

void S_balloon::drawLines() {
  DrawNode* d = _drawNode.get();
  if (!d) return;
  d->clear();
  for (auto& b : _childList)
    if (Sprite* pic = b.pic.get(); pic && pic->getOpacity() > 50)
      d->drawLine({61, 9}, pic->getPosition(), 1, _lineColor);
}

// The picture's alpha under the finger decides, so the transparent corners of a balloon don't
// count as a hit.
bool S_balloon::onBalloon(const Balloon& b, Point world) const {
  Sprite* pic = b.pic.get();
  return pic && pic->isVisible() && pic->getOpacity() > 0 && pic->alphaAtWorld(world) > 0;
}

// The holder's 120 by 200 box plays no part here: between the balloons, and on their strings, the
// holder takes no touch.
bool S_balloon::canBeTouch(const Point& world) {
  return std::any_of(_childList.begin(), _childList.end(), [&](const Balloon& b) { return onBalloon(b, world); });
}

void S_balloon::onTouchBegan2(float x, float y, const Touches&) {
  // The hits are collected first because blast erases from _childList, which would break a loop
  // running over it. Overlapping balloons under one finger all burst.
  std::vector<Sprite*> hit;
  for (auto& b : _childList)
    if (onBalloon(b, {x, y})) hit.push_back(b.pic.get());
  for (Sprite* s : hit) blast(s);
}

void S_balloon::saveLists() {
  Value tags = Value::list({});
  for (int t : _balloonTags) tags.push(t);
  Value pos = Value::list({});
  // An empty position is written as an empty value, so the saved lists stay aligned by index.
  for (auto& p : _balloonPosList) pos.push(p ? Value(*p) : Value());
  LifeTool.saveNodeInfo(this, "balloonTags", tags);
  LifeTool.saveNodeInfo(this, "balloonPosList", pos);
  if (_hasSizeList) {
    Value sizes = Value::list({});
    for (auto& s : _balloonSizeList) sizes.push(s);
    LifeTool.saveNodeInfo(this, "balloonSizeList", sizes);
  }
}

void S_balloon::blast(Sprite* balloon) {
  auto it = std::find_if(_childList.begin(), _childList.end(), [&](const Balloon& b) { return b.pic.get() == balloon; });
  if (it == _childList.end() || !balloon) return;
  // The copy must be made before the erase, since kind and rest are still needed below. Once out
  // of _childList the balloon can't be hit again, and the next redraw leaves out its string.
  Balloon b = *it;
  _childList.erase(it);
  soundEffect.playEffect("sfx26106060");
  Handle<Sprite> pic = b.pic;
  balloon->runAction(act::sequence({act::scaleBy(0.1, 0.8f, 0.8f), act::scaleTo(0.05, 1, 1), act::fn([pic] {
                                      if (Sprite* s = pic.get()) s->setOpacity(0);
                                    })}));
  // The rest point names the balloon in the lists: its entries go, the others keep their order.
  for (size_t k = 0; k < _balloonPosList.size(); ++k) {
    // The index in _childList can't be used here. With positions A, none, B the balloon at B is
    // the second child but the third list entry, and matching the point finds that third entry.
    if (!_balloonPosList[k] || *_balloonPosList[k] != b.rest) continue;
    _balloonPosList.erase(_balloonPosList.begin() + long(k));
    if (k < _balloonTags.size()) _balloonTags.erase(_balloonTags.begin() + long(k));
    if (k < _balloonSizeList.size()) _balloonSizeList.erase(_balloonSizeList.begin() + long(k));
    break;
  }
  addParticle(this, "qiqiu" + std::to_string(popEffect(b.kind)) + "lz", balloon->getPosition() + Point(0, 30), 60);
  saveLists();
  // With its last balloon gone the holder shows nothing and takes no touch until it leaves.
  if (_childList.empty()) _ignoreTouch = true;
  Handle<S_balloon> h(std::static_pointer_cast<S_balloon>(self()));
  plan(
      [h] {
        // Every burst plans this check, so several can find the list empty. With bursts at 0 s and
        // 1 s emptying the holder, the check at 2 s removes it and the one at 3 s must do nothing.
        S_balloon* s = h.get();
        if (s && s->_childList.empty() && !s->isRemoved()) s->removeFromPlay();
      },
      2);
}

// ---------------- Bean grinder ----------------

namespace {
// Where the layout puts the grinder's lid, on top of its glass container.
const Point kLidPos(31.5f, 96.5f);
}  // namespace

void S_bean_grinder::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bean_grinder";
  _ishavebean = params.get("ishavebean").asBool(false);
}

void S_bean_grinder::loadOther() {
  publish("_beangrinder", this);
  setContentSize(Size(65, 150));
  const std::string dir = "bakery/static/bean_grinder/";
  addPicture(this, dir + "1.png", {36.4f, 38.6f}, 0);
  addPicture(this, dir + "2.png", {36.5f, 53.3f}, 4);
  addPicture(this, dir + "3.png", {32.4f, 65.5f}, 4);
  addPicture(this, dir + "shadow.png", {38.2f, 10}, -1);
  addPicture(this, dir + "container1.png", {32, 85.3f}, 5);
  addPicture(this, dir + "container2.png", {32, 104.1f}, 3);
  // The beans show only inside the glass.
  auto stencil = Sprite::create(dir + "container1.png");
  // The stencil is the glass picture at 0.9 of its size, which keeps the beans off the rim. The
  // clip at z 4 lies between the back of the container at 3 and its front at 5.
  stencil->setPosition(32, 86);
  stencil->setScale(0.9f);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  addChild(clip, 4);
  auto beans = Sprite::create(dir + "coffee.png");
  beans->setPosition(32, 81.4f);
  beans->setVisible(false);
  clip->addChild(beans);
  _coffee = beans;
}

// The two places aren't saved as flags but worked out from the children present. The bean picture
// must exist by now, so this has to run after loadOther.
void S_bean_grinder::initData() {
  eachLifeChild(this, [this](LifeNode* l) {
    if (l->_categoryName == "d_filterScreen") _isPut = true;
    if (l->_categoryName == "d_cover") _isCover = true;
  });
  if (Sprite* c = _coffee.get()) c->setVisible(_ishavebean);
}

bool S_bean_grinder::staticJudgeNode(LifeNode* node) {
  // Its own lid (the one naming the grinder) goes back on its top while it has none, so a
  // lid lifted off and let go over the grinder stays the grinder's.
  if (auto* lid = dynamic_cast<GenericProp*>(node);
      lid && !_isCover && lid->_categoryName == "d_cover" && lid->_matchName == _categoryName) {
    _isCover = true;
    PlaceParams pp;
    pp.pos = kLidPos;
    pp.high = 5;
    lid->placeNode(this, pp);
    return true;
  }
  // A lid that failed the test above ends here as well and is refused, because its category isn't
  // that of the filter screen. A second screen is refused while one is in place.
  if (!isProp(node) || node->_categoryName != "d_filterScreen" || _isPut) return false;
  _isPut = true;
  PlaceParams pp;
  pp.high = 5;
  pp.z = 1;
  placeBottomAt(node, this, {28, 6}, pp);
  return true;
}

// Lifting the screen or the lid frees its place at once; without this the grinder would refuse to
// take it back.
void S_bean_grinder::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  if (node->_categoryName == "d_filterScreen") _isPut = false;
  if (node->_categoryName == "d_cover") _isCover = false;
}

// Does nothing without beans. The grinding happens at the start, and the flag then blocks touches
// for the 0.3 + 0.72 + 0.4 = 1.42 seconds of shaking. Each swing returns by the distance it went,
// so the grinder ends where it stood.
void S_bean_grinder::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch || !_ishavebean) return;
  _isTouch = true;
  beanGrinder();
  soundEffect.playEffect("sfx26127013");
  auto shake = [](int times, float dx, double t) {
    return act::repeat(act::sequence({act::moveBy(t, {-dx, 0}), act::moveBy(t, {dx, 0})}), times);
  };
  Handle<S_bean_grinder> h(std::static_pointer_cast<S_bean_grinder>(self()));
  runAction(act::sequence({shake(3, 2, 0.05), shake(12, 3, 0.03), shake(4, 2, 0.05), act::fn([h] {
                             if (S_bean_grinder* g = h.get()) g->_isTouch = false;
                           })}));
}

void S_bean_grinder::beanGrinder() {
  GenericProp* filter = nullptr;
  eachLifeChild(this, [&](LifeNode* l) {
    auto* f = dynamic_cast<GenericProp*>(l);
    if (!filter && f && f->_categoryName == "d_filterScreen" && !f->_powderShow) filter = f;
  });
  // Without a screen still free of powder the beans are kept: the grinder shakes and makes its
  // sound, and a later touch can grind them.
  if (!filter) return;
  _ishavebean = false;
  if (Sprite* c = _coffee.get()) c->setVisible(false);
  filter->powderShow();
}

// Stores the bean state under the same key that the constructor reads, so a used-up load doesn't
// come back from the saved entry.
void S_bean_grinder::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["ishavebean"] = _ishavebean;
}

// ---------------- Blackboard ----------------

void S_blackboard::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_blackboard";
  _ignoreDetect = true;
  _imgName = "bakery/static/make_machine/blackboard/board.png";
  // The top centre is the point the board swings around, as if it hung from there.
  _anchor = Point(0.5f, 1);
}

void S_blackboard::loadOther() {
  addPicture(this, "bakery/static/make_machine/blackboard/nail.png", {119.69f, 177.72f}, 50);
}

void S_blackboard::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  Handle<S_blackboard> h(std::static_pointer_cast<S_blackboard>(self()));
  // The swing takes 0.95 seconds and ends at angle 0, so the board hangs straight before the next
  // touch is accepted.
  runAction(act::sequence({act::rotateTo(0.3, 4), act::rotateTo(0.15, -4), act::rotateTo(0.2, 2),
                           act::rotateTo(0.2, -2), act::rotateTo(0.1, 0), act::fn([h] {
                             if (S_blackboard* b = h.get()) b->_isTouch = false;
                           })}));
}

// ---------------- Chocolate fountain ----------------

void S_chocolate_falls::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chocolate_falls";
  _tag = params.get("tag").asInt(1);
  _anchor = Point(0.5f, 0);
}

void S_chocolate_falls::loadOther() {
  setContentSize(Size(100, 180));
  auto s = addPicture(this, "bakery/static/chocolate_falls/1.png", {50, 0}, 0, {0.5f, 0});
  _stream = s;
  auto pic = [](int i) { return "bakery/static/chocolate_falls/" + std::to_string(i) + ".png"; };
  std::vector<std::string> first, loop;
  for (int i = 1; i <= 6; ++i) first.push_back(pic(i));
  // Picture 6 closes the opening run and also begins the loop, so the stream passes from one to
  // the other without a jump.
  for (int i = 6; i <= 10; ++i) loop.push_back(pic(i));
  s->runAction(act::sequence({act::frames(first, 0.12), act::repeatForever(act::frames(loop, 0.096))}));
}

void S_chocolate_falls::onTouchBegan2(float, float, const Touches&) {
  if (_isPlayWorkAct) return;
  _isPlayWorkAct = true;
  Handle<S_chocolate_falls> h(std::static_pointer_cast<S_chocolate_falls>(self()));
  actionFn.slowAction(this, 0.08f, 0.6f, [h] {
    if (S_chocolate_falls* c = h.get()) c->_isPlayWorkAct = false;
  });
}

// Nothing stays on the fountain: whatever is dropped on it is sent to the floor with the behind
// flag set, and true reports the drop as settled.
bool S_chocolate_falls::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  placeFloorFor(node, 0, true);
  return true;
}

TOWN_PACKAGE_CLASS("bakery", S_balance::kModule, S_balance);
TOWN_PACKAGE_CLASS("bakery", S_balloon::kModule, S_balloon);
TOWN_PACKAGE_CLASS("bakery", S_bean_grinder::kModule, S_bean_grinder);
TOWN_PACKAGE_CLASS("bakery", S_blackboard::kModule, S_blackboard);
TOWN_PACKAGE_CLASS("bakery", S_chocolate_falls::kModule, S_chocolate_falls);

}  // namespace town::bakery
