/*
 * Runs a gift box that opens once and a breathing sign that leads on to the furniture maker. A tap
 * on the box goes through the shake, the burst of waiting pictures, their staggered hops and the
 * flight to the furniture button, each stage starting the next from the end of its action. The
 * waiting count and start index live in `globals`; they are read when the box loads and opens, and
 * set to 0 once something lands. Delayed steps reach nodes through handles and check them again,
 * since a node may be gone by then.
 */
#include "app/diypalace/node/S_diyfurni.h"

#include <filesystem>

#include "engine/action.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diy_furni_button.h"
#include "host/diy/diy_scene.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::diypalace {

namespace {
// Both classes run their tagged action under this tag, so a restart or a stop ends that one and
// leaves the node's other actions running.
constexpr int kShakeTag = 0x5f01;
// Landing offsets from the box, alternating left and right and widening as they drop. The picture
// index minus 1 picks one, so the waiting count must not exceed `kDiyfurniRing`.
const Point kHops[kDiyfurniRing] = {{-30, 30}, {30, 30}, {-60, 0}, {60, 0}, {-90, -30}, {90, -30}};

DiyFurniButton* furniButton() {
  DiyFrame* f = diyFrameOf(LifeTool.layer());
  return f ? dynamic_cast<DiyFurniButton*>(f->_diyFurniButton.get()) : nullptr;
}
// Falls back to 1 for a scale of zero or less, because `flyToUi` divides by the result.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
Node* sceneNode() {
  BaseMainLayer* l = LifeTool.layer();
  return l ? static_cast<Node*>(l->scene()) : nullptr;
}
int touchId(const Touches& t) { return t.empty() ? 0 : t.front().id; }
}  // namespace

// ---------------- Gift box ----------------

int S_diyfurni_box::waitingCount() {
  // A missing or non-numeric value counts as 0, and the clamp keeps `kHops[i - 1]` within its six
  // entries.
  Value v = globals.get(kDiyfurniSum);
  int n = v.isNumber() ? v.asInt() : 0;
  return std::clamp(n, 0, kDiyfurniRing);
}

int S_diyfurni_box::startIndex() {
  // Anything outside 1 to 6 becomes 1, including the 0 that is stored after the pictures have
  // flown.
  Value v = globals.get(kDiyfurniStart);
  int n = v.isNumber() ? v.asInt() : 1;
  return n >= 1 && n <= kDiyfurniRing ? n : 1;
}

std::vector<int> S_diyfurni_box::fileOrder(int count, int start) {
  std::vector<int> out;
  // Counts down from `start` and wraps from 1 to 6. With start 3 and count 4 the files are 3, 2,
  // 1, 6. The ring size is added before the second remainder because C++ gives a negative
  // remainder for a negative `start - i`: for i = 4, -1 becomes 5 and so file 6.
  for (int i = 1; i <= count; ++i) out.push_back((((start - i) % kDiyfurniRing) + kDiyfurniRing) % kDiyfurniRing + 1);
  return out;
}

std::string S_diyfurni_box::picturePath(int n) {
  return globals.CAMERA_PHOTO_PATH() + "/temp/diyfurni_" + std::to_string(n) + ".png";
}

void S_diyfurni_box::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treasureBox";
  _ignoreDetect = true;
  if (_imgName.empty()) _imgName = "activity/diyfurni/gift/1.png";
}

void S_diyfurni_box::loadOther() {
  StaticNode::loadOther();
  // The box is built even when nothing waits, but then it is invisible and takes no touch.
  bool waiting = waitingCount() > 0;
  setOpacity(waiting ? 255 : 0);
  _ignoreTouch = !waiting;
}

void S_diyfurni_box::onTouchBegan2(float, float, const Touches& t) {
  // `_touchTag` is not cleared again in this class, so the first accepted touch is the one that
  // opens the box.
  if (_touchTag || _ignoreTouch) return;
  _touchTag = true;
  _touchId = touchId(t);
  setScale(1.1f * _size);
}

void S_diyfurni_box::onTouchEnded2(float, float, const Touches& t) {
  // Only the finger that began the touch counts. Its position is not tested, so letting go beside
  // the box opens it too.
  if (!_touchTag || _opened || touchId(t) != _touchId) return;
  _opened = true;
  setScale(_size);
  breakAction();
}

void S_diyfurni_box::breakAction() { openBox(); }

void S_diyfurni_box::openBox(std::function<void()> callback) {
  // The callback runs after the shake, so it holds a handle instead of `this` and does nothing if
  // the box has gone.
  Handle<S_diyfurni_box> h = snode::handleOf(this);
  boxShake([h, callback] {
    S_diyfurni_box* b = h.get();
    if (!b) return;
    if (DiyFurniButton* btn = furniButton()) {
      btn->stopGuide(true);
      --btn->_guideCount;
    }
    // The box is hidden, not removed: it still gives the pictures their starting point and keeps
    // count of their flights.
    b->setOpacity(0);
    b->_ignoreTouch = true;
    b->loadDiyFurni();
    if (callback) callback();
  });
}

void S_diyfurni_box::boxShake(std::function<void()> callback) {
  const double t = 0.08;
  Handle<S_diyfurni_box> h = snode::handleOf(this);
  // Tilts turn about the anchor, so each pivot step must come before its tilt: the left corner for
  // the negative angles, the right corner for the positive.
  auto pivot = [h](Point a) {
    return act::fn([h, a] {
      if (auto* b = h.get()) Tool.changeAnchorP(b, a);
    });
  };
  // Goes out to the angle and back to 0, so a tilt lasts twice `time`. With t = 0.08 the five
  // spawns take 0.16 + 0.16 + 3 x 0.08 = 0.56 s before the callback runs.
  auto tilt = [](double time, float deg) {
    return act::sequence({act::ease(act::rotateTo(time, deg), "sineOut"), act::ease(act::rotateTo(time, 0), "sineIn")});
  };
  float s = _size;
  // Scales are absolute multiples of `_size`, so the steps climb from 1.05 to 1.25 without
  // multiplying into each other.
  auto grow = [s](double time, float k) { return act::scaleTo(time, s * k, s * k); };
  soundEffect.playEffect("sfx26136110");
  stopActionByTag(kShakeTag);
  runAction(act::sequence({
                pivot({0, 0}),
                act::spawn({tilt(t, -8), grow(t, 1.05f)}),
                pivot({1, 0}),
                act::spawn({tilt(t, 8), grow(t, 1.1f)}),
                pivot({0.5f, 0.5f}),
                act::fn([h] {
                  S_diyfurni_box* b = h.get();
                  // The flash is put on the box's parent, so a box that has been taken off the
                  // tree gets none.
                  if (!b || !b->getParent()) return;
                  auto flash = Sprite::create("");
                  flash->setPosition(b->getPosition());
                  flash->setScale(1.5f);
                  flash->to(b->getParent(), 9999);
                  actionFn.lightEffect(flash.get(), 0.3f);
                }),
                pivot({0, 0}),
                act::spawn({tilt(t / 2, -3), grow(t, 1.15f)}),
                pivot({1, 0}),
                act::spawn({tilt(t / 2, 3), grow(t, 1.2f)}),
                pivot({0, 0}),
                act::spawn({tilt(t / 2, -1), grow(t, 1.25f)}),
                pivot({0.5f, 0.5f}),
                act::fn([callback] {
                  if (callback) callback();
                }),
                pivot({1, 0}),
                tilt(t / 2, 1),
                pivot({0.5f, 0}),
            }),
            kShakeTag);
}

void S_diyfurni_box::loadDiyFurni() {
  Node* scene = sceneNode();
  // Count and order are copied here and handed on by value, so clearing the globals at the first
  // landing does not disturb pictures still on their way.
  int count = waitingCount();
  std::vector<int> order = fileOrder(count, startIndex());
  std::filesystem::path folder = std::filesystem::weakly_canonical(cameraPhotoPath());
  // The pictures are children of the scene, not of the box, so the box's place goes through world
  // space into the scene's space.
  Point world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  int shown = 0;
  for (int i = 1; i <= count && scene; ++i) {
    std::string path = picturePath(order[size_t(i - 1)]);
    std::filesystem::path file = std::filesystem::weakly_canonical(path);
    // Both paths are resolved first, so links and `..` are gone before they are compared. A
    // relative path that is empty or starts with `..` lies outside the photo folder, and that
    // picture is skipped.
    auto rel = file.lexically_relative(folder);
    bool inside = !folder.empty() && !rel.empty() && *rel.begin() != "..";
    if (!inside || !IO.exists(path)) {
      release_print("[DIYFURNI] furniture picture skipped:", path);
      continue;
    }
    auto pic = Sprite::create(path);
    pic->setPosition(scene->convertToNodeSpace(world));
    pic->setScale(0.3f);
    pic->to(scene, 9999);
    jumpAction(pic.get(), kHops[i - 1], i, count);
    ++shown;
  }
  // With no picture in flight there is no landing to clear the two values, so they are cleared
  // here.
  if (shown == 0) globals.set(kDiyfurniSum, 0), globals.set(kDiyfurniStart, 0);
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_diyFurniBox", this);
}

void S_diyfurni_box::jumpAction(Node* node, Point offset, int index, int count) {
  if (!node) return;
  Handle<S_diyfurni_box> h = snode::handleOf(this);
  Handle<Node> hn(node->self());
  // Counts pictures only; the landing step in `flyToUi` takes the count down again, and trails do
  // not touch it.
  ++_flights;
  // The wait grows with the index, so pictures leave one at a time: the first 0.3 + 0.3 = 0.6 s
  // after the burst, the sixth at 0.3 + 1.8 = 2.1 s.
  node->runAction(act::sequence({act::jumpBy(0.3, offset, 50, 1), act::delay(0.3 * index), act::fn([h, hn, index, count] {
                                   S_diyfurni_box* b = h.get();
                                   Node* n = hn.get();
                                   Node* scene = sceneNode();
                                   if (!b || !n || !scene) return;
                                   // The position is read after the hop, so the trail starts where
                                   // the picture landed. It is drawn one level below the picture.
                                   Point w = n->getParent()->convertToWorldSpace(n->getPosition());
                                   auto trail = Tool.createParticle("game_feituowei", nullptr);
                                   if (trail) {
                                     trail->setPosition(scene->convertToNodeSpace(w));
                                     trail->to(scene, 9998);
                                     b->flyToUi(trail.get(), 1, index, count);
                                   }
                                   b->flyToUi(n, 0.1f, index, count);
                                 })}));
}

void S_diyfurni_box::flyToUi(Node* node, float size, int index, int count) {
  if (!node || !node->getParent()) return;
  DiyFurniButton* btn = furniButton();
  // Without a button on the tree the node jumps on the spot, and the landing step still runs.
  Point target = node->getPosition();
  if (btn && btn->getParent())
    target = node->getParent()->convertToNodeSpace(btn->getParent()->convertToWorldSpace(btn->getPosition()));
  Handle<Node> hn(node->self());
  Handle<S_diyfurni_box> h = snode::handleOf(this);
  // The end size tells the two callers apart: pictures shrink to 0.1, trails go to 1. Only a
  // picture makes the button pulse and lowers `_flights`.
  bool picture = size < 1;
  node->runAction(act::sequence(
      {act::spawn({act::jumpTo(0.35, target, 50, 1), act::scaleTo(0.35, size, size)}), act::fn([hn, h, picture, index, count] {
         DiyFurniButton* b = furniButton();
         if (picture && b && !b->_isUiEnter) {
           // The button's resting scale is its size divided by the strip's scale: size 1 on a
           // strip scaled 0.8 rests at 1.25 and pulses to 1.35.
           float base = b->_size / stripScale();
           Handle<DiyFurniButton> hb(std::static_pointer_cast<DiyFurniButton>(b->self()));
           // Pictures leave in index order, so the one whose index equals the count lands last and
           // opens the guide after its pulse.
           bool last = index == count;
           b->runAction(act::sequence({act::scaleTo(0.1, base + 0.1f, base + 0.1f), act::scaleTo(0.1, base, base),
                                       act::fn([hb, last] {
                                         if (auto* x = hb.get(); x && last) x->openGuide(3);
                                       })}));
         }
         globals.set(kDiyfurniSum, 0);
         globals.set(kDiyfurniStart, 0);
         if (picture)
           if (auto* box = h.get()) --box->_flights;
         if (Node* n = hn.get()) n->removeFromParent();
       })}));
}

// ---------------- Entry sign ----------------

void S_diyfurni_entry::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treasureBox";
  _ignoreDetect = true;
  if (_imgName.empty()) _imgName = "diypalace/static/diyentry/1.png";
}

void S_diyfurni_entry::onRender() {
  StaticNode::onRender();
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_backDiyFurniButton", this);
}

void S_diyfurni_entry::initData() { breathAction(); }

void S_diyfurni_entry::breathAction() {
  // Ends a breath already running, so two endless scale actions never work against each other.
  stopActionByTag(kShakeTag);
  float s = _size;
  runAction(act::repeatForever(act::sequence({act::scaleTo(1, 1.05f * s, 1.05f * s), act::scaleTo(1, s, s)})), kShakeTag);
}

void S_diyfurni_entry::stopBreathAction() {
  stopActionByTag(kShakeTag);
  // Stopping leaves the scale wherever the breath had got to, so it is set back to `_size`.
  setScale(_size);
}

void S_diyfurni_entry::onTouchBegan2(float, float, const Touches& t) {
  if (_touchTag || _ledOn) {
    _touchId = -2;  // this touch is ignored to its end
    return;
  }
  stopBreathAction();
  _touchTag = true;
  _touchId = touchId(t);
  setScale(1.1f * _size);
}

void S_diyfurni_entry::onTouchEnded2(float x, float y, const Touches& t) {
  if (!_touchTag || _ledOn || touchId(t) != _touchId) return;
  setScale(_size);
  // A release on the sign goes on with breathing stopped and `_touchTag` still set. A release
  // elsewhere starts the breath again and allows a new touch.
  if (isTouchInside(Point(x, y))) {
    delayEnterDiyfurni();
    return;
  }
  breathAction();
  _touchTag = false;
}

void S_diyfurni_entry::delayEnterDiyfurni() {
  // Set before the delay, so further taps during the wait are ignored.
  _ledOn = true;
  BaseMainLayer* l = LifeTool.layer();
  MarketScene* sc = l ? l->scene() : nullptr;
  auto* bl = sc ? dynamic_cast<DiyButtonLayer*>(sc->getButtonLayer()) : nullptr;
  if (!bl) return;
  Handle<DiyButtonLayer> hb(std::static_pointer_cast<DiyButtonLayer>(bl->self()));
  // The wait runs on the button layer, so it does not depend on the sign staying on the tree.
  bl->runAction(act::sequence({act::delay(0.2), act::fn([hb] {
                                 if (auto* b = hb.get()) b->onDiyfurniButton(nullptr, true);
                               })}));
}

}  // namespace town::diypalace
