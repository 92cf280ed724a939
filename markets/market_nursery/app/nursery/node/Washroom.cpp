/*
 * Runs the washroom fixtures: a sink with running water and rising waves, a toilet that seats a
 * character or flushes paper, a hanger and a dustbin with a lid. A released node is offered to
 * `staticJudgeNode`, which measures it and either takes it or returns false. Toilet and dustbin
 * write their lid state into the node's parameters on leaving, and their constructors read it
 * back. Flags such as `_isOpen`, `_canTouch` and `_opening` decide what a tap or a drop may do
 * while something else is going on. Delayed steps reach their fixture through handles and check
 * them first.
 */
#include "app/nursery/node/Washroom.h"

#include <algorithm>
#include <string>

#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

// Both ends are included: 3 to 10 gives eight paths, `3.png` to `10.png`. A start above the end
// gives an empty list.
std::vector<std::string> framePaths(const std::string& folder, int from, int to) {
  std::vector<std::string> out;
  if (from <= to)
    for (int i = from; i <= to; ++i) out.push_back(folder + std::to_string(i) + ".png");
  return out;
}

SpritePtr pic(Node* parent, const std::string& path, Point pos, int z, Point anchor = {0.5f, 0.5f}) {
  return snode::addPicture(parent, path, pos, z, anchor);
}

constexpr int kWaveTag = 0x6c20;
constexpr int kStreamTag = 0x6c21;

}  // namespace

// ---------------- Washstand ----------------

const S_sink::TagData& S_sink::tagData(int tag) {
  // The tables are static, so the returned reference stays valid. A tag other than 2 or 3 gets the
  // first one. Tag 3 has no wave picture, which makes `loadWave` return at once.
  static const TagData t1{{60, 70}, {65, 78}, 3, 24, 140, 75, 80, "nursery/static/washstand/wave.png", {85, 61}};
  static const TagData t2{{17, 16}, {17, 16}, 2, 10, 110, 10, 10, "nursery/static/washstand/2/water.png", {62, 5}};
  static const TagData t3{{28, 50}, {28, 50}, 2, 24, 140, 75, 80, nullptr, {}};
  return tag == 2 ? t2 : tag == 3 ? t3 : t1;
}

void S_sink::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_sink";
  _imgName = params.get("imgName").isString() ? params.get("imgName").asString() : "hospital/2/static/checkcabinet/2.png";
  _colorId = 4;
  _status = 1;
  if (_tag == 3) _ignoreDetect = true;
}

// Stream and splash are created hidden and wait for `waterFlowsOut`. The base call comes last,
// when `_water`, `_waters` and `_waterFlower` are already set.
void S_sink::loadOther() {
  const TagData& d = tagData(_tag);
  auto w = pic(this, "common/sink/tap/1.png", d.stream, 99, {0.5f, 0});
  w->setScale(d.streamScale);
  w->hide();
  _water = Handle<Node>(w);
  _waters = {_water};
  auto f = pic(this, "common/sink/waterflower/1.png", d.splash, 401);
  f->hide();
  _waterFlower = Handle<Node>(f);
  // The front mask at 999 must stay above the waves, which `loadWave` puts at 998 and 800, so that
  // the rim covers the water.
  if (_tag == 1) {
    pic(this, "nursery/static/washstand/mask.png", {82.3f, 73}, 999)->setScaleY(1.1f);
    pic(this, "nursery/static/washstand/mask2.png", {82.4f, 89.8f}, 50)->setScale(0.9f);
  } else if (_tag == 2) {
    pic(this, "nursery/static/washstand/2/mask.png", {61.7f, 17.5f}, 999);
  }
  S_baseSink::loadOther();
}

// The height is a fixed 80 in world units, measured from the picture's bottom edge, whatever the
// picture's own height.
Rect S_sink::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height = 80;
  return r;
}

bool S_sink::staticJudgeNode(LifeNode* node) {
  if (!node || node->_canPlaceRole || node->_myType != "DynamicNode") return false;
  Rect ib = node->getInteractiveBox();
  Rect cb = node->getCascadeBoundingBoxWorld();
  float scale = snode::stripScale();
  // Dividing by the strip's scale takes the zoom out of the world box, so the limits of 70 and 100
  // mean the same at every scale.
  float w = cb.size.width / scale, h = cb.size.height / scale;
  Point bottom = convertToNodeSpace(Point(ib.origin.x + cb.size.width / 2, ib.origin.y));
  // Refuses a point on or below the sink's bottom edge, a prop too tall or too wide, and a full
  // sink. The child count includes the sink's own pictures, so adding a picture leaves room for
  // one prop less.
  if (bottom.y <= 0 || int(getChildrenCount()) >= kMaxChildren || h > 70 || w > 100) return false;
  const TagData& d = tagData(_tag);
  // The half width is taken off both ends so that the prop's edges, not just its centre, stay
  // inside the basin: a prop 40 wide keeps its centre at least 20 from each end.
  Tool.limitNodePos(bottom, d.xFrom + w / 2, d.xTo - w / 2, d.yFrom, d.yTo);
  PlaceParams pp;
  pp.pos = bottom + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  // Paired with `takeOutoNotStack` in `nodeTouchBegan`; a prop placed here has to be taken out
  // there.
  if (auto* prop = dynamic_cast<GenericProp*>(node)) prop->placeToNotStack();
  return true;
}

void S_sink::waterFlowsOut(std::optional<int>) {
  Node* w = _water.get();
  if (!w) return;
  w->show();
  _isOpen = true;
  // A stream that is still closing has a hide step pending, which would make the reopened water
  // vanish.
  w->stopAllActions();
  setOpenTag(w, true);
  Handle<S_sink> me = snode::handleOf(this);
  // Frames 1 to 3 open the stream once, then frames 3 to 10 repeat until `stopWater`, which plays
  // 10 to 12 and hides it.
  w->runAction(act::sequence({act::frames(framePaths("common/sink/tap/", 1, 3), 0.1), act::fn([me] {
                                S_sink* s = me.get();
                                // Waves, splash and the endless stream start only if the tap is
                                // still open when the opening frames end.
                                if (!s || !s->_isOpen) return;
                                s->loadWave();
                                if (Node* w2 = s->_water.get())
                                  w2->runAction(act::repeatForever(act::frames(framePaths("common/sink/tap/", 3, 10), 0.1)),
                                                kStreamTag);
                                if (Node* f = s->_waterFlower.get()) {
                                  f->show();
                                  f->runAction(act::repeatForever(
                                      act::frames(framePaths("common/sink/waterflower/", 1, 7), 0.1)));
                                }
                              })}));
  playWaterSound();
  cupFullWater();
  // Opening again replaces the old timer, so the full `kAutoStop` counts from the latest opening.
  if (_autoAct) unschedule(_autoAct);
  _autoAct = plan(
      [me] {
        if (S_sink* s = me.get()) {
          // The timer has already fired, so its id is cleared before `stopWater` would try to
          // unschedule it.
          s->_autoAct = 0;
          s->stopWater();
        }
      },
      kAutoStop);
}

// Serves both the automatic stop and a direct call. `_isOpen` drops first, and each part is
// checked before use, so a stop with no water running or no tap attached does no harm.
void S_sink::stopWater(std::optional<int>) {
  _isOpen = false;
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
  Node* w = _water.get();
  if (w) w->stopAllActions();
  if (Node* f = _waterFlower.get()) {
    f->stopAllActions();
    f->hide();
  }
  if (w) setOpenTag(w, false);
  if (LifeNode* tap = _tap.get(); tap && !isNodeGone(tap)) {
    if (auto* handle = dynamic_cast<SinkTapApi*>(tap)) handle->openOrClose(2);
  }
  if (w)
    w->runAction(act::sequence({act::frames(framePaths("common/sink/tap/", 10, 12), 0.1), act::hide()}));
  stopFloat();
  for (auto& h : _waves) {
    Node* wave = h.get();
    if (!wave) continue;
    // `loadWave` stores this value as a float on each wave it creates. The cast throws if the
    // entry is missing or has another type, so a wave added to `_waves` by other means must carry
    // it too.
    float base = std::any_cast<float>(wave->userData()["_offY"]);
    wave->stopActionByTag(kWaveTag);
    // The wave removes itself after sinking for 0.6. Its handle stays in `_waves`, and `loadWave`
    // checks it before reuse.
    wave->runAction(act::sequence({act::ease(act::scaleTo(0.6, 1, base - 0.4f), "sinein"), act::remove()}), kWaveTag);
  }
  stopWaterSound();
}

void S_sink::loadWave() {
  const TagData& d = tagData(_tag);
  if (!d.wave) return;
  // The first wave is the higher one and stands in front at 998; the second is lower and stands
  // behind at 800.
  const float bases[2] = {0.5f, 0.2f};
  if (_waves.size() < 2) _waves.resize(2);
  for (int i = 0; i < 2; ++i) {
    float base = bases[i];
    Node* wave = _waves[size_t(i)].get();
    if (wave && !isNodeGone(wave)) {
      // A wave still sinking after a recent stop is reused, and stopping its actions cancels the
      // removal waiting at their end.
      wave->stopAllActions();
    } else {
      auto s = pic(this, d.wave, d.wavePos, i == 0 ? 998 : 800, {0.5f, 0});
      s->setScaleY(base - 0.3f);
      actionFn.shaderWave(s.get());
      s->userData()["_offY"] = base;
      _waves[size_t(i)] = Handle<Node>(s);
      wave = s.get();
    }
    Handle<S_sink> me = snode::handleOf(this);
    // The wave rises slightly too high and then settles: with base 0.5 it grows to 1.19 (0.5 x 2.8
    // x 0.85) and drops back to about 1.15. `nodeFloating` is called at the peak, once for each
    // wave.
    wave->runAction(act::sequence({act::ease(act::scaleTo(0.9, 1, base * 2.8f * 0.85f), "sineinout"), act::fn([me] {
                                     if (S_sink* s = me.get()) s->nodeFloating();
                                   }),
                                   act::scaleTo(0.1, 1, base * 2.7f * 0.85f)}),
                    kWaveTag);
  }
}

// Ends the prop's tagged move, so that it no longer shifts the prop while the finger holds it.
void S_sink::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  node->stopActionByTag(kMoveActTag);
  node->fields.erase("_moveAct");
  if (auto* prop = dynamic_cast<GenericProp*>(node)) prop->takeOutoNotStack();
}

// ---------------- Toilet ----------------

void S_stool::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stool";
  _canPlaceRole = true;
  // Status 1 is the lid up and 2 the lid down; a missing or non-numeric value means up.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
}

// The toilet has no picture of its own, so anchor, position and size are set here by hand and the
// bowl is a child picture.
void S_stool::loadDisplay() {
  setAnchorPoint(_hasAnchor ? _anchor : Point(0.5f, 0));
  setPosition(_position);
  setContentSize(Size(100, 150 * snode::stripScale()));
  auto bowl = pic(this, "common/toilet/2/1.png", {50, -0.3f}, 0, {0.5f, 0});
  _stool = Handle<Sprite>(bowl);
  auto* parent = dynamic_cast<LifeNode*>(getParent());
  // Divides out the parent's size so that the parent's scaling is not applied twice: size 1 in a
  // parent of size 2 gives 0.5. A parent size of zero or less counts as 1.
  setScale(parent ? _size / (parent->_size > 0 ? parent->_size : 1) : _size);
}

// Lids and front are children of the bowl, not of the toilet, so the squash in `feedback` moves
// them all together.
void S_stool::loadOther() {
  Sprite* bowl = _stool.get();
  if (!bowl) return;
  _lid1 = Handle<Sprite>(pic(bowl, "common/toilet/2/3.png", {44, 48}, 0, {0.5f, 0}));
  auto lid2 = pic(bowl, "common/toilet/2/2.png", {44, 153}, 100, {0.5f, 1});
  lid2->setScale(1.05f);
  _lid2 = Handle<Sprite>(lid2);
  _front = Handle<Sprite>(pic(bowl, "common/toilet/2/mask.png", {45.2f, 8.3f}, 500, {0.5f, 0}));
  setNodeStatus(true);
}

void S_stool::setNodeStatus(bool noSnd) {
  bool down = _status == 2;
  if (down) {
    if (!noSnd) soundEffect.playEffect("sfx26104106");
    feedback();
  } else if (!noSnd) {
    soundEffect.playEffect("sfx26104105");
  }
  if (Sprite* l = _lid1.get()) l->setVisible(!down);
  if (Sprite* l = _lid2.get()) l->setVisible(down);
  // With the lid down the front drops to 50, below the lid at 100. With it up the front is at 500
  // and covers a flushed prop, which `drop` puts at 10.
  if (Sprite* f = _front.get()) f->setLocalZOrder(down ? 50 : 500);
}

void S_stool::feedback() {
  Sprite* bowl = _stool.get();
  if (!bowl) return;
  // A quick second tap may interrupt the squash, so the bowl returns to scale 1 before the next
  // one starts.
  bowl->stopAllActions();
  bowl->setScale(1);
  bowl->runAction(act::sequence({act::scaleTo(0.1, 1.1f, 0.95f), act::scaleTo(0.05, 1, 1)}));
}

// A character restored with status 2 already occupies the seat: its scale is fitted to the toilet
// again, and `_canTouch` stays false so that neither the lid nor a second character can use it.
void S_stool::initData() {
  _canTouch = true;
  for (auto& c : getChildren()) {
    auto* role = asLife(c.get());
    if (role && role->_myType == "RoleNode" && role->_status == 2) {
      role->setScale(relativeScale(this, role->_size));
      _canTouch = false;
    }
  }
}

void S_stool::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_stool::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  _status = _status == 1 ? 2 : 1;
  setNodeStatus(false);
}

// A 50 by 50 prop gives 2 / 2.5 = 0.8. A 20 by 20 one would give 0.32 and is raised to 0.5, and a
// 100 by 100 one would give 1.6 and is cut to 1.3.
float S_stool::splashScale(Size s) { return std::clamp((s.width / 50 + s.height / 50) / 2.5f, 0.5f, 1.3f); }

bool S_stool::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  float scale = snode::stripScale();
  float w = box.size.width / scale, h = box.size.height / scale;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (!(p.x > -57 && p.x < 161 && p.y > 0)) return false;
  // A character needs a free seat, a raised lid and status 1 of its own, besides fitting the size
  // limits. `_canTouch` is cleared before seating and stays so until `roleTouchBegan`.
  if (w <= 290 && h <= 320 && _canTouch && node->_myType == "RoleNode" && _status == 1 && node->_status == 1) {
    _canTouch = false;
    judgeRoleNode(node, p);
    return true;
  }
  // Paper can be flushed, and a diaper only in status 3. This path does not look at `_canTouch`,
  // so it also works while somebody sits.
  bool flushable = node->_categoryName == "d_paper" || (node->_categoryName == "d_diaper" && node->_status == 3);
  if (_status == 1 && flushable && w < 210 && h < 248) {
    drop(node, p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0)));
    return true;
  }
  return false;
}

void S_stool::judgeRoleNode(LifeNode* node, Point& pos) {
  auto* role = dynamic_cast<GenericRole*>(node);
  float d = role ? role->sitAction() : 0;
  if (role && (N.random(1, 4) == 1 || role->_categoryName == "baby")) role->play_happy();
  // The drop point is overwritten, so everybody sits at the same x. The value from `sitAction`
  // lowers the seat: 10 gives a y of 50.
  pos = Point(50, 60 - d);
  if (role) role->roleNodeFall();
  // Measured after the sitting pose is set, because the pose can change the box. A character 200
  // or wider in strip units is placed at 90 percent of its size.
  Rect box = node->getCascadeBoundingBoxWorld();
  float size = box.size.width / snode::stripScale() >= 200 ? 0.9f * node->_size : node->_size;
  PlaceParams pp;
  pp.pos = pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.size = size;
  node->placeNode(this, pp);
  feedback();
  playStoolSnd(1.5f);
}

void S_stool::drop(LifeNode* node, Point pos) {
  Sprite* bowl = _stool.get();
  if (!bowl) return;
  // Keeps the prop from being picked up or detected during the animation, which ends with its
  // removal.
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  // The world point is taken before the parent changes, then mapped into the bowl's space, so the
  // prop does not jump on screen.
  Point world = convertToWorldSpace(pos);
  node->stopAllActions();
  node->changeParent(bowl, 10, false);
  node->setAnchorPoint(Point(0.5f, 0));
  node->setPosition(bowl->convertToNodeSpace(world));
  float size = relativeScale(bowl, node->_size);
  node->setScale(size);
  soundEffect.playEffect("sfx26102061");
  Size cs = node->getContentSize();
  Handle<S_stool> me = snode::handleOf(this);
  Handle<LifeNode> n = snode::handleOf(node);
  float bw = bowl->getContentSize().width;
  // The prop hops to the middle of the bowl at height 100 while growing, then the splash appears,
  // then it sinks by 90 to height 10 and shrinks to 0.3. The whole run takes 0.4.
  node->runAction(act::sequence(
      {act::spawn({act::jumpTo(0.2, Point(bw / 2, 100), 80, 1), act::scaleBy(0.2, 1.2f, 1.2f)}), act::fn([me, cs] {
         S_stool* s = me.get();
         Sprite* b = s ? s->_stool.get() : nullptr;
         if (!b) return;
         auto p = snode::addParticle(b, "matongshuihua", Point(64, 90), 10);
         if (p) {
           p->setAnchorPoint(Point(0.5f, 0));
           p->setScale(splashScale(cs));
         }
       }),
       act::spawn({act::ease(act::moveBy(0.2, Point(0, -90)), "sinein"), act::ease(act::scaleTo(0.2, 0.3f, 0.3f), "sinein")}),
       act::fn([me, n] {
         if (S_stool* s = me.get()) {
           s->feedback();
           s->playStoolSnd();
         }
         // Flushed away: the prop leaves play and the saved layout.
         if (LifeNode* m = n.get(); m && !isNodeGone(m)) m->removeFromPlay();
       })}));
}

// A new request replaces one still waiting, so two calls in quick succession give one flush sound.
void S_stool::playStoolSnd(float time) {
  if (_waterAct) unschedule(_waterAct);
  Handle<S_stool> me = snode::handleOf(this);
  _waterAct = plan(
      [me] {
        S_stool* s = me.get();
        if (!s) return;
        s->_waterAct = 0;
        // The handle is kept for a delay of 1 after the sound starts; a flush that begins while it
        // is still held fades the earlier sound out first.
        if (s->_waterSnd) sound.voiceFadeOut(s->_waterSnd, 1);
        s->_waterSnd = soundEffect.playEffect("sfx26104104");
        s->plan(
            [me] {
              if (S_stool* t = me.get()) t->_waterSnd = SoundHandle();
            },
            1);
      },
      time);
}

void S_stool::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  // Status 1 is what `staticJudgeNode` asks for, so the character can be seated again, and freeing
  // `_canTouch` lets the lid move.
  node->_status = 1;
  _canTouch = true;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
}

// ---------------- Hanger ----------------

void S_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  _categoryName = "s_hanger";
  // Set after the base constructor so that these values replace its own; the anchor at the top
  // centre makes the hanger hang from its position.
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  _imgName = "nursery/static/hanger.png";
  _point = Point(24, 16);
}

// ---------------- Dustbin ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _imgName = params.get("imgName").asString();
  // A bin without a stored state starts open.
  _isOpen = params.get("isOpen").isNil() ? true : params.get("isOpen").truthy();
  _widthShare = 0.3f;
}

void S_dustbin::loadOther() {
  setContentSize(Size(getContentSize().width, 100));
  if (_tag != 1) return;
  // The bin's own picture gives its size; the open and closed pictures show instead.
  Size cs = getContentSize();
  setTexture(nullptr);
  // Clearing the texture may change the content size, so the size saved before is put back;
  // `dropTarget` and `createParticle` work from it.
  setContentSize(cs);
  auto lid1 = pic(this, "nursery/static/dustbin/close.png", {31.8f, 35.3f}, 101);
  lid1->hide();
  _lid1 = Handle<Sprite>(lid1);
  _lid2 = Handle<Sprite>(pic(this, "nursery/static/dustbin/open.png", {29.2f, 41.8f}, -1));
  pic(this, "nursery/static/dustbin/shadow.png", {35.3f, 9.4f}, -999);
}

void S_dustbin::initData() {
  // `loadOther` shows the open picture, so a bin saved closed goes through `closeLid` to swap the
  // pictures.
  if (_tag == 1 && !_isOpen) {
    _isOpen = true;
    closeLid();
  }
}

void S_dustbin::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
}

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node || !_isOpen) return false;
  // The book changes its status before the drop point is measured, so the test sees it in that
  // form.
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  Point dp = snode::dropPoint(node, this, true);
  if (dp.x >= 0 && canSwallow(node, dp)) {
    // From here on the prop belongs to the bin, and a finger must not take it back while it falls.
    node->_ignoreTouch = true;
    node->_ignoreDetect = true;
    drop(node);
    return true;
  }
  return false;
}

// In a bin 60 wide, tag 1 aims at (55, 20), to the right of the middle, and the others at (30,
// 50).
Point S_dustbin::dropTarget() const {
  float w = getContentSize().width;
  return _tag == 1 ? Point(w / 2 + 25, 20) : Point(w / 2, 50);
}

void S_dustbin::createParticle() {
  Size cs = getContentSize();
  snode::addParticle(this, "lajitonglz", Point(cs.width / 2, cs.height / 2 + 10), 999);
}

void S_dustbin::feedback(std::function<void()> done) {
  // Drops a squash still running and returns to the resting scale, so repeated squashes do not
  // start from a distorted size.
  stopActionByTag(kFeedbackTag);
  float base = relativeScale(getParent(), _size);
  setScale(base);
  snode::squash(this, base, {{1.1f, 0.9f}, {1, 1}}, 0.08f, std::move(done), kFeedbackTag);
}

void S_dustbin::onTouchBegan2(float, float, const Touches&) {
  // Taps are ignored while a prop is falling in or the plain bin's own squash is running. Bins
  // with a tag other than 1 have no lid and answer with a sound and a squash.
  if (_dropping || _isTouch) return;
  if (_tag == 1) {
    if (_isOpen)
      closeLid();
    else
      openLid();
    return;
  }
  soundEffect.playEffect("sfx26102052");
  _isTouch = true;
  float base = relativeScale(getParent(), _size);
  Handle<S_dustbin> me = snode::handleOf(this);
  snode::squash(this, base, {{1.1f, 0.9f}, {0.9f, 1.1f}, {1, 1}}, 0.1f,
                [me] {
                  if (S_dustbin* b = me.get()) b->_isTouch = false;
                },
                kFeedbackTag);
}

// `_opening` locks both directions until the squash ends. `_isOpen` turns false at once, so props
// are refused from the first moment of closing.
void S_dustbin::closeLid() {
  if (_opening) return;
  _opening = true;
  _isOpen = false;
  if (Sprite* c = _lid1.get()) c->show();
  if (Sprite* o = _lid2.get()) o->hide();
  soundEffect.playEffect("sfx26102010");
  Handle<S_dustbin> me = snode::handleOf(this);
  feedback([me] {
    if (S_dustbin* b = me.get()) b->_opening = false;
  });
}

// `_isOpen` turns true at once, but the pictures swap only after the first squash, whereas
// `closeLid` swaps them before it.
void S_dustbin::openLid() {
  if (_opening) return;
  _opening = true;
  _isOpen = true;
  soundEffect.playEffect("sfx26102009");
  Handle<S_dustbin> me = snode::handleOf(this);
  feedback([me] {
    S_dustbin* b = me.get();
    if (!b) return;
    if (Sprite* o = b->_lid2.get()) o->show();
    if (Sprite* c = b->_lid1.get()) c->hide();
    float base = relativeScale(b->getParent(), b->_size);
    snode::squash(b, base, {{1.01f, 0.99f}, {1.01f, 0.99f}}, 0.08f, [me, base] {
      S_dustbin* d = me.get();
      if (!d) return;
      // The second squash ends at 1.01 by 0.99, not at rest, so a last step brings the bin back to
      // `base` before the lock is released.
      d->runAction(act::sequence({act::scaleTo(0.05, base, base), act::fn([me] {
                                    if (S_dustbin* e = me.get()) e->_opening = false;
                                  })}));
    });
  });
}

}  // namespace town::nursery
