// The screen-fixed holder of the bars and the role icon.
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

// Pulse, turn and move run on the same icon under separate tags, so restarting one leaves the
// others running. `kPulseMark` tags a child node, not an action.
static constexpr int kPulseTag = 7501;
static constexpr int kPulseMark = 7502;
static constexpr int kTurnTag = 7503;
static constexpr int kMoveTag = 7504;

// Expects the node to be in the strip already, because the closing follow() places it relative to
// its parent and does nothing without one.
void FixedNode::build(BaseMainLayer* l) {
  if (l) layer = Handle<BaseMainLayer>(std::static_pointer_cast<BaseMainLayer>(l->self()));
  setName("fixedNode");
  setAnchorPoint({0, 0});
  float xo = float(globals.X_OFFSET());
  auto bar = std::make_shared<RoleBar>();
  bar->to(this, 10);
  bar->build(this);
  _bar = Handle<RoleBar>(bar);
  // Looked up by name, so only after the bar has been built; the child must really be a
  // CategoryBar, as the cast is unchecked.
  if (auto* cat = bar->getChildByName("categoryBar"))
    _categoryBar = Handle<CategoryBar>(std::static_pointer_cast<CategoryBar>(cat->self()));
  auto icon = Sprite::create("common/rolebar/icon.png");
  icon->p(60 + xo, 60)->to(this, 20);
  // The callbacks hold a bare `this`, which relies on the icon, a child, not outliving this node.
  icon->bindTouch({[this](float, float, const Touches&) {
                     if (!_isIconEnter || !isVisibleCascade()) return int(SIGN_TOUCH_NONE);
                     if (BaseMainLayer* ml = layer.get(); ml && ml->_noTouch)
                       return int(SIGN_TOUCH_NONE);
                     RoleBar* b = _bar.get();
                     if (!b) return int(SIGN_TOUCH_NONE);
                     if (b->_isEnter)
                       b->quit();
                     else
                       roleScrollEnter();
                     // Reads the bar's state after the call, so the icon stays turned to open if
                     // quit() was refused.
                     setIconRotate();
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   nullptr, nullptr, nullptr});
  icon->setTouchTakes([this](float, float) {
    BaseMainLayer* ml = layer.get();
    return _isIconEnter && isVisibleCascade() && !(ml && ml->_noTouch) && _bar.get();
  });
  _icon = icon;
  auto sticker = std::make_shared<StickerBar>();
  sticker->to(this, 10);
  sticker->build(this);
  _emojiBar = Handle<StickerBar>(sticker);
  scheduleUpdate([this](float) { follow(); }, -10);
  follow();
}

// Undoes the strip's shift and scale. With the strip at x -300 and scale 0.5, the screen origin is
// strip x 600 and this node gets scale 2; a child at 60 then lies at strip x 720, which is screen
// x 60 again.
void FixedNode::follow() {
  Node* strip = getParent();
  if (!strip) return;
  // The inverse of the strip's place on the screen: children here are in screen units.
  Affine w = strip->nodeToWorldTransform();
  // The length of the transformed x axis, which stays right if the strip is rotated; the strip is
  // taken to be scaled evenly.
  float scale = std::sqrt(w.a * w.a + w.b * w.b);
  if (scale <= 0) return;
  Point pos = strip->convertToNodeSpace(Point(0, 0));
  // `lastPos_` starts far away, so the first call counts as a move.
  bool moved = !pos.fuzzyEquals(lastPos_, 0.01f) || std::fabs(scale - lastScale_) > 1e-5f;
  if (moved) {
    setPosition(pos);
    setScale(1 / scale);
    lastPos_ = pos;
    lastScale_ = scale;
  }
  // While the guide points at the role icon it pulses.
  if (_icon) {
    // The marker child records that the pulse is running; without it, each frame would start the
    // endless action again.
    bool pulsing = _icon->getChildByTag(kPulseMark) != nullptr;
    if (_guideIcon && !pulsing) {
      auto mark = Node::create();
      mark->setTag(kPulseMark);
      mark->to(_icon.get(), -1);
      _icon->runAction(act::repeatForever(act::sequence(
                           {act::scaleTo(0.3, 1.15f, 1.15f), act::scaleTo(0.3, 1, 1)})),
                       kPulseTag);
    } else if (!_guideIcon && pulsing) {
      _icon->getChildByTag(kPulseMark)->remove();
      _icon->stopActionByTag(kPulseTag);
      // The pulse can be stopped halfway through a swell, so the scale is put back by hand.
      _icon->setScale(1);
    }
  }
  RoleBar* b = _bar.get();
  RoleScrollview* row = b ? b->_roleScrollview.get() : nullptr;
  if (!row) return;
  // Done even when the strip stands still, since a character can leave the row at any time, and
  // before the touch update so that it covers the current list.
  row->syncItems();
  if (moved && LifeTool.strip()) {
    // Touch buckets are by strip x: the bar's characters moved in the strip.
    row->updateNodeData();
    if (RoleBarCatcher* c = b->_catcher.get()) {
      if (b->_isEnter)
        LifeTool.updateNodeData(c);
      else
        LifeTool.clearNodeData(c);
    }
  }
}

void FixedNode::quitAllIcons(bool instant) {
  if (RoleBar* b = _bar.get()) b->quit(instant);
  iconQuit(instant);
  if (StickerBar* s = _emojiBar.get()) {
    // The `true` closes the sticker bar without asking the layer, which could otherwise take the
    // close over.
    s->quit(instant, true);
    s->iconQuit(instant);
  }
}

// Restores visibility only: an icon that has quit stays below the screen until iconEnter().
void FixedNode::showAllIcons() {
  show();
  if (RoleBar* b = _bar.get()) {
    if (RoleScrollview* r = b->_roleScrollview.get()) r->updateNodeData();
  }
}

void FixedNode::hideAllIcons() { hide(); }

void FixedNode::enterAllIcons() {
  show();
  iconEnter(false);
  if (StickerBar* s = _emojiBar.get()) s->iconEnter(false);
}

void FixedNode::appearIcon() {
  show();
  iconEnter(true);
  if (StickerBar* s = _emojiBar.get()) s->iconEnter(true);
}

void FixedNode::roleScrollEnter() {
  show();
  if (RoleBar* b = _bar.get()) b->enter();
  setIconRotate();
}

void FixedNode::setIconRotate() {
  if (!_icon) return;
  // The angle is absolute, so repeated calls do not add up.
  bool open = _bar && _bar->_isEnter;
  _icon->stopActionByTag(kTurnTag);
  _icon->runAction(act::rotateTo(0.2, open ? 180 : 0), kTurnTag);
}

void FixedNode::iconQuit(bool instant) {
  // Cleared before the slide starts, so an icon on its way out no longer takes taps.
  _isIconEnter = false;
  if (!_icon) return;
  _icon->stopActionByTag(kMoveTag);
  Point at(_icon->getPositionX(), -80);
  if (instant)
    _icon->setPosition(at);
  else
    _icon->runAction(act::ease(act::moveTo(0.3, at), "sinein"), kMoveTag);
}

void FixedNode::iconEnter(bool instant) {
  _isIconEnter = true;
  if (!_icon) return;
  _icon->stopActionByTag(kMoveTag);
  // The same height at which build() places the icon; keep the two equal.
  Point at(_icon->getPositionX(), 60);
  if (instant)
    _icon->setPosition(at);
  else
    _icon->runAction(act::ease(act::moveTo(0.3, at), "backout"), kMoveTag);
}

// ---------------- Building and queries ----------------

FixedNode* fixedNodeOf(BaseMainLayer* layer) {
  if (!layer || !layer->_bg) return nullptr;
  // The strip stores a plain node, so the cast gives null for an empty handle as well as for
  // another type.
  return dynamic_cast<FixedNode*>(layer->_bg->_fixedNode.get());
}

RoleScrollview* roleScrollviewOf(BaseMainLayer* layer) {
  // Null until loadFixedNode() has published the row.
  if (!layer) return nullptr;
  return layer->publishedNode<RoleScrollview>("_roleScrollview");
}

FixedNode* loadFixedNode(BaseMainLayer* layer) {
  if (!layer || !layer->_bg) {
    release_print("[FIXEDNODE] no strip to hold the bars");
    return nullptr;
  }
  if (FixedNode* f = fixedNodeOf(layer); f && !isNodeGone(f)) return f;
  auto fixed = std::make_shared<FixedNode>();
  // Attached and recorded before build(), which needs the parent. The strip also keeps the node
  // alive once the local pointer is gone, so the raw pointer returned stays valid.
  fixed->to(layer->_bg.get(), 10000);
  layer->_bg->_fixedNode = Handle<Node>(fixed);
  fixed->build(layer);
  if (RoleBar* b = fixed->_bar.get()) layer->publish("_roleScrollview", b->_roleScrollview.get());
  return fixed.get();
}

void ownerRoleToPlace(BaseMainLayer* layer, LifeNode* role, Point pos, std::optional<int> z) {
  if (!layer || !layer->_bg || isNodeGone(role)) return;
  Strip* strip = layer->_bg.get();
  // Stops motions begun in the bar, which would otherwise go on moving the character after it is
  // placed.
  role->stopAllActions();
  // Lower characters stand in front: y 100 gives z -1000 and y 20 gives -200. A z passed in wins,
  // even 0.
  int zz = z.value_or(int(std::lround(-10 * pos.y)));
  role->changeParent(strip, zz, false);
  role->setScale(relativeScale(strip, role->_size));
  role->setRotation(0);
  role->setVisible(true);
  role->_ignoreTouch = false;
  role->_floorIndex.reset();
  // Set before updateNodeData(), because touch registration goes by the position in the strip.
  role->setPosition(pos);
  LifeTool.saveData(role, pos, strip);
  LifeTool.updateNodeData(role);
  // A character already living here may be placed again, so it is listed only once.
  bool listed = false;
  for (auto& h : layer->_roles) listed = listed || h.get() == role;
  if (!listed)
    layer->_roles.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(role->self())));
  // Last, when the character is no longer the row's child: the row then drops it and updates the
  // store, so it is not kept in both bar and place.
  if (RoleScrollview* row = roleScrollviewOf(layer)) row->syncItems();
}

}  // namespace town
