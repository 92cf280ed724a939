/*
 * Decorations that play a sound and a short movement when tapped. Each tap sets a busy flag that
 * the end of the movement clears, so taps in between are ignored and movements do not pile up. The
 * grass does more: it sways for as long as it stands, gives way to props and characters under the
 * finger, and can carry a night picture that night() and daytime() fade in and out.
 */
#include "app/christmashouse/node/Decorations.h"

#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

// ---------------- Photo frame ----------------

void S_photoframe::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_photoframe";
  if (_imgName.empty()) _imgName = "christmashouse/static/photoframe1.png";
  _ignoreDetect = true;
}

void S_photoframe::onTouchBegan2(float, float, const Touches&) {
  if (_touchTag) return;
  _touchTag = true;
  soundEffect.playEffect("sfx26106002");
  // Turns to 5, -3 and 3 degrees and back to 0 in 0.65 s in all; the last step opens the frame to
  // taps again.
  runAction(act::sequence({act::rotateTo(0.2, 5), act::rotateTo(0.15, -3),
                           act::ease(act::rotateTo(0.2, 3), "inout", 2), act::rotateTo(0.1, 0),
                           act::fn([this] { _touchTag = false; })}));
}

// ---------------- Wall picture ----------------

void S_picture::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_picture";
  _ignoreDetect = true;
}

void S_picture::loadOther() { Tool.changeAnchorP(this, Point(0.5f, 1)); }

void S_picture::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26109061");
  SwingParams sp;
  sp.frequency = 0.45f;
  // The callback holds a handle instead of `this`, so a picture that has gone before the swing
  // ends is simply skipped.
  actionFn.swingAction2(this, sp, [h = snode::handleOf<LifeNode>(this)] {
    if (auto* n = h.get()) n->_isTouch = false;
  });
}

// ---------------- Snowy grass ----------------

void S_grass1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_grass1";
  _typeId = params.get("typeId").asInt(1);
  _tag = params.get("tag").asInt(1);
  // Type and tag must both be read before this: type 2 with tag 3 gives grass/2_3.png. A picture
  // already named by the entry is kept.
  if (_imgName.empty())
    _imgName = "christmashouse/static/grass/" + std::to_string(_typeId) + "_" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

std::string S_grass1::nightPicture() const {
  return "home/static/grass/" + std::to_string(_typeId) + "_" + std::to_string(_tag) + "_n.png";
}

void S_grass1::initData() {
  breathe();
  std::string path = nightPicture();
  // Only a real file counts: a missing picture would only show a placeholder.
  if (_typeId <= 3 && TextureCache::instance().resolve(path)) {
    // Anchored at its bottom centre on the clump's own bottom centre, so the night picture covers
    // the day one. By day it starts transparent and hidden, which is the state night() fades it in
    // from.
    auto n = snode::addPicture(this, path, {getContentSize().width / 2, 0}, 0, {0.5f, 0});
    if (!globals.IS_MARKET_NIGHT()) {
      n->setOpacity(0);
      n->setVisible(false);
    }
    _nightNode = Handle<Sprite>(n);
  }
}

void S_grass1::breathe() {
  // Both times are drawn once per clump, between 1 and 2 seconds, so neighbouring clumps sway out
  // of step while each keeps its own rhythm.
  double t1 = RD.number(10, 20) / 10.0, t2 = RD.number(10, 20) / 10.0;
  runAction(act::repeatForever(act::sequence({act::skewTo(t1, 1, 0), act::skewTo(t2, -1, 0)})));
}

void S_grass1::night() {
  auto* n = _nightNode.get();
  if (!n) return;
  // Shown before the fade starts, because daytime() and initData leave the picture hidden and a
  // fade on a hidden sprite would not be seen.
  n->setVisible(true);
  n->runAction(act::fadeTo(1, 255));
}

void S_grass1::daytime() {
  auto* n = _nightNode.get();
  if (!n) return;
  // Hidden only after the fade has ended; hiding it first would make the night picture vanish at
  // once.
  n->runAction(act::sequence({act::fadeTo(1, 0), act::hide()}));
}

bool S_grass1::canBeTouch(const Point& world) {
  // The one-unit square only finds candidates. A node takes the finger from the grass only when it
  // passes all the tests below, so a prop that is hidden or has no tap handlers does not block the
  // clump.
  for (LifeNode* n : LifeTool.getNodesByRect(Rect(world.x, world.y, 1, 1), {"DynamicNode", "RoleNode"}))
    if (!n->_ignoreTouch && n->hasTapHandlers() && n->isVisibleCascade() && n->getTouchBox().containsPoint(world) &&
        !LifeTool.untouchableCarrier(n))
      return false;
  return true;
}

void S_grass1::onTouchBegan2(float x, float y, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  // Picks one of three rustles, sfx26109034 to sfx26109036.
  soundEffect.playEffect("sfx2610903" + std::to_string(N.random(4, 6)));
  if (_typeId == 1 || _typeId == 2) {
    if (auto* layer = LifeTool.layer()) {
      auto ps = Tool.createParticle("caoduilz", layer);
      ps->setPosition(layer->convertToNodeSpace(Point(x, y)));
    }
  }
  // The squash is worked out from the clump's proper scale in its parent, so it ends at the right
  // size. With s = 0.5 it goes to 0.55 by 0.4, then 0.5 by 0.55, then back to 0.5 both ways.
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * s, 0.8f * s), act::scaleTo(0.1, 1.0f * s, 1.1f * s),
                           act::scaleTo(0.1, s, s), act::fn([this] { _isTouch = false; })}));
}

// ---------------- Snowman ----------------

void S_snowman::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_snowman";
  if (_imgName.empty()) _imgName = "christmashouse/static/snowman.png";
}

void S_snowman::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  actionFn.slowAction(this, [h = snode::handleOf<LifeNode>(this)] {
    if (auto* n = h.get()) n->_isTouch = false;
  });
}

// ---------------- Christmas tree ----------------

void S_tree::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tree";
  // The tag picks the picture's folder, so tag 2 without a picture of its own loads
  // tree/2/tree.png.
  if (_imgName.empty()) _imgName = "christmashouse/static/tree/" + std::to_string(_tag) + "/tree.png";
}

void S_tree::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26106002");
  SwingParams sp;
  sp.frequency = 0.35f;
  sp.amplitude = 0.4f;
  actionFn.swingAction2(this, sp, [h = snode::handleOf<LifeNode>(this)] {
    if (auto* n = h.get()) n->_isTouch = false;
  });
}

TOWN_PACKAGE_CLASS("christmashouse", S_photoframe::kModule, S_photoframe);
TOWN_PACKAGE_CLASS("christmashouse", S_picture::kModule, S_picture);
TOWN_PACKAGE_CLASS("christmashouse", S_grass1::kModule, S_grass1);
TOWN_PACKAGE_CLASS("christmashouse", S_snowman::kModule, S_snowman);
TOWN_PACKAGE_CLASS("christmashouse", S_tree::kModule, S_tree);

}  // namespace town::christmashouse
