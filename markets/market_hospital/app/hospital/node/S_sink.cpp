/*
 * Runs the water of a sink from a tap that is its child. A touch on the tap reads the parent's
 * `_isOpen` and calls `waterFlowsOut` or `stopWater`, which change that flag, the stream and
 * splash pictures and the sound together. `loadOther` has to build those pictures first, hidden,
 * since the water methods work on the handles it stores. Stopping the water also ends the floating
 * cycle that moves props lying in the sink.
 */
#include "app/hospital/node/S_sink.h"

#include "app/hospital/node/S_dental.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"

namespace town::hospital {

namespace {
// Lists `count` picture names with consecutive numbers: from 10, count 3, gives 10.png, 11.png and
// 12.png.
std::vector<std::string> frames(const std::string& prefix, int from, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(from + i) + ".png");
  return out;
}
constexpr const char* kTap = "hospital/2/static/sink/tap/";
constexpr const char* kFlower = "hospital/2/static/sink/waterflower/";
}  // namespace

void S_sink::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_sink";
  _imgName = params.get("imgName").asString("hospital/2/static/checkcabinet/2.png");
  _tag = params.get("tag").asInt(1);
  _colorId = 4;
  _waves.clear();
  if (_tag == 3) _ignoreDetect = true;
}

void S_sink::loadOther() {
  Point at = _tag == 1 ? Point(49, 68) : Point(28, 50);
  Point splash = _tag == 1 ? Point(48.3f, 70) : Point(28, 50);
  auto water = snode::addPicture(this, std::string(kTap) + "1.png", at, 1, Point(0.5f, 0));
  water->setScale(_tag == 1 ? 1.8f : 1.4f);
  water->setVisible(false);
  _water = Handle<Node>(water);
  auto flower = snode::addPicture(this, std::string(kFlower) + "1.png", splash, 401);
  flower->setVisible(false);
  _waterFlower = Handle<Node>(flower);
  _waters = {_water};
}

Rect S_sink::getInteractiveBox() {
  Rect b = getBoundingBoxWorld();
  // The height is a fixed 160 in world units, whatever the picture's own height; position and
  // width follow the picture.
  return Rect(b.origin.x, b.origin.y, b.size.width, 160);
}

bool S_sink::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // The chair decides on the drop and its answer is passed on. With no living chair published, the
  // prop goes to the floor and the drop counts as handled.
  if (auto* layer = LifeTool.layer())
    if (auto* chair = layer->publishedNode<S_chair>("_toothChair"); chair && !isNodeGone(chair))
      return chair->staticJudgeNode(node);
  node->placeFloor();
  return true;
}

void S_sink::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  // A floating prop may still have a move running; it is stopped by its tag so that it does not
  // pull the prop away from the hand.
  node->stopActionByTag(kMoveActTag);
  node->fields.erase("_moveAct");
}

Rect S_sink::getTouchBox() {
  return snode::withShown(S_baseSink::getTouchBox(), {_water.get(), _waterFlower.get()});
}

void S_sink::waterFlowsOut(std::optional<int>) {
  Node* water = _water.get();
  if (!water) return;
  water->setVisible(true);
  _isOpen = true;
  setOpenTag(water, true);
  // If the tap is reopened while the closing frames still play, their sequence would end by hiding
  // the new stream, so it is cancelled here.
  water->stopAllActions();
  Handle<Node> fh = _waterFlower;
  // Frames 1 to 3 start the stream, then the splash appears, then frames 3 to 10 repeat. The
  // splash is held by handle because it may be gone when the callback runs.
  water->runAction(act::sequence({act::frames(frames(kTap, 1, 3), 0.1), act::fn([fh] {
                                    if (Node* f = fh.get()) {
                                      f->setVisible(true);
                                      f->runAction(act::repeatForever(act::frames(frames(kFlower, 1, 7), 0.1)));
                                    }
                                  }),
                                  act::repeatForever(act::frames(frames(kTap, 3, 8), 0.1))}));
  playWaterSound();
  cupFullWater();
}

void S_sink::stopWater(std::optional<int>) {
  _isOpen = false;
  Node* water = _water.get();
  if (water) {
    setOpenTag(water, false);
    // This also cancels the pending callback that shows the splash, in case the water is stopped
    // during the opening frames.
    water->stopAllActions();
  }
  if (Node* f = _waterFlower.get()) {
    f->stopAllActions();
    f->setVisible(false);
  }
  // A tag-3 tap stores itself here in its `loadOther`. Its button is set back from this place too,
  // so it agrees with the water when something other than the tap stops it. The pointer form of
  // `any_cast` gives null on another type instead of throwing.
  auto it = fields.find("_tap");
  if (it != fields.end())
    if (auto* h = std::any_cast<Handle<LifeNode>>(&it->second))
      if (auto* tap = dynamic_cast<S_tap*>(h->get()); tap && !isNodeGone(tap)) tap->openOrClose(2);
  // Has to come after `stopAllActions` above, which would otherwise cancel these closing frames
  // and the final hide.
  if (water) water->runAction(act::sequence({act::frames(frames(kTap, 10, 3), 0.1), act::hide()}));
  stopFloat();
  for (auto& w : _waves)
    if (Node* n = w.get()) n->removeFromParent(true);
  _waves.clear();
  stopWaterSound();
}

void S_sink::nodeFloating() {
  // A nonzero `_floatAct` means the cycle is already scheduled; a second call must not start
  // another beside it.
  if (_floatAct) return;
  Handle<S_sink> h = snode::handleOf(this);
  auto cycle = [h] {
    S_sink* s = h.get();
    if (!s) return;
    int index = 0;
    // The loop walks a copy of the child list, so it stays valid if a move changes the children.
    // `index` counts the skipped children too.
    std::vector<NodePtr> kids = s->getChildren();
    for (auto& c : kids) {
      ++index;
      auto* n = asLife(c.get());
      if (!n || n->_myType != "DynamicNode") continue;
      snode::DropBox d = snode::dropBox(n, s);
      if (d.p.y > 55 && d.p.y < 106) s->nodeFloatingAct(index, n);
    }
  };
  // The first pass runs at once; the scheduled ones follow at 1.2 s intervals.
  cycle();
  _floatAct = schedule([cycle](float) { cycle(); }, 1.2f);
}

void S_sink::stopFloat() {
  if (_floatAct) unschedule(_floatAct);
  _floatAct = 0;
}

// ---------------- Tap ----------------

void S_tap::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tap";
  _imgName = params.get("imgName").asString("hospital/2/static/checkcabinet/4.png");
  _tag = params.get("tag").asInt(1);
  _ignoreDetect = true;
}

void S_tap::loadOther() {
  // Only the tag-3 tap has a button of its own, and an existing one is not added twice.
  if (_tag != 3 || _button) return;
  _button = snode::addPicture(this, "hospital/1/static/toilet/7_2.png", Point(29.4f, 36.0f), 1, Point(0.5f, 0));
  if (auto* sink = asLife(getParent())) sink->fields["_tap"] = snode::handleOf<LifeNode>(this);
}

void S_tap::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_tap::touchEvent() {
  // Further taps are ignored until the 0.2 s wobble ends, so the water cannot be switched again in
  // the middle of it.
  if (_isTouch) return;
  _isTouch = true;
  float b = relativeScale(getParent(), _size);
  Handle<S_tap> h = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, b * 1.1f, b * 0.9f), act::scaleTo(0.1, b, b), act::fn([h] {
                             if (S_tap* t = h.get()) t->_isTouch = false;
                           })}));
  auto* sink = dynamic_cast<S_baseSink*>(getParent());
  if (!sink) return;
  // `_isOpen` is read before either call, because both calls change it.
  if (sink->_isOpen) {
    sink->stopWater();
    openOrClose(2);
  } else {
    sink->waterFlowsOut();
    openOrClose(1);
  }
}

void S_tap::openOrClose(int mode) {
  if (_tag != 3) return;
  if (Sprite* b = _button.get()) b->display("hospital/1/static/toilet/7_" + std::to_string(mode) + ".png");
}

// ---------------- Hanger ----------------

void S_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  _categoryName = "s_hanger";
  _imgName = "hospital/static/hanger1.png";
  // The anchor is the middle of the top edge, so the hanger's position is that of its upper end.
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  _point = Point(22.9f, 19);
}

}  // namespace town::hospital
