/*
 * Turns a tap, or the drop of the prop named "puzzle", into the jigsaw pop-up, and decides where
 * other dropped nodes land. Both ways meet in openPuzzlePopupByTap, which squeezes the box and
 * then calls loadPuzzlePopup. The layer's `_noTouch` flag is raised before the squeeze and holds
 * off further taps; this class doesn't lower it again. A drop goes through staticJudgeNode, which
 * tries the lid polygon first and falls back to the floor.
 */
#include "app/zvhome/node/S_puzzle.h"

#include <algorithm>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/popup/EdgeFit.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
constexpr float kMaxWidth = 85, kMaxHeight = 50;
constexpr float kSideMargin = 5;
constexpr float kLidMinY = 32.5f, kLidMaxY = 84;
}  // namespace

void S_puzzle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_puzzle";
  if (_imgName.empty()) _imgName = "zvhome/1/static/puzzle/1.png";
  _ignoreDetect = true;
}

void S_puzzle::onRender() {
  StaticNode::onRender();
  _polyTb = {Point(50, 32), Point(173, 32), Point(140, 87), Point(22, 87)};
  if (auto* ml = LifeTool.layer()) ml->publish("_puzzleEnter", this);
}

void S_puzzle::loadOther() {
  auto light = Sprite::create("zvhome/1/static/puzzle/4.png");
  light->p(101.7f, 48.8f)->to(this, 1);
  _light = light;
  lightAct();
}

void S_puzzle::lightAct() {
  // The pulse runs on the light sprite, so stopAllActions on the box in openPuzzlePopupByTap
  // doesn't end it.
  if (Sprite* l = _light.get())
    l->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 50), act::fadeTo(1, 255)})));
}

bool S_puzzle::guideLocked() {
  std::optional<int> group = userGroup();
  // An unknown group counts as not locked.
  if (!group || *group != 1) return false;
  if (guideStageNumber() != 1) return false;
  return !stickerGuideDone();
}

void S_puzzle::onTouchBegan2(float, float, const Touches&) {
  if (guideLocked()) {
    release_print(
        "[GUIDE_TRACE][S_puzzle:onTouchBegan2] tap ignored while the zvhome guide is due, "
        "stage=",
        guideStageNumber());
    return;
  }
  BaseMainLayer* ml = LifeTool.layer();
  // The toolkit counts the finger that begins this tap too: another finger is a second one.
  if (!ml || ml->_noTouch || LifeTool._fingerNum > 1) return;
  openPuzzlePopupByTap();
}

void S_puzzle::openPuzzlePopupByTap() {
  BaseMainLayer* ml = LifeTool.layer();
  if (!ml) return;
  // Set without a test: the drop path has already raised the flag 0.3 s before it calls this.
  ml->_noTouch = true;
  // The resting scale is worked out from `_size` and not read from the node, so stopping a
  // half-done squeeze can't leave the box smaller.
  float s = relativeScale(getParent(), _size);
  Handle<S_puzzle> self(selfAs<S_puzzle>());
  stopAllActions();
  runAction(act::sequence(
      {act::scaleTo(0.2, s * 0.9f, s * 0.9f), act::scaleTo(0.1, s, s), act::fn([self] {
         if (S_puzzle* box = self.get()) box->loadPuzzlePopup();
       })}));
}

void S_puzzle::loadPuzzlePopup() {
  if (auto* ml = dynamic_cast<MainLayer*>(LifeTool.layer())) ml->loadPuzzlesPopup();
}

bool S_puzzle::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point drop = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float w = cw(), h = ch();
  bool small = box.size.width < kMaxWidth && box.size.height < kMaxHeight;
  bool over = drop.x > kSideMargin && drop.x < w - kSideMargin && drop.y > 0 && drop.y < h;
  if (node->_myType == "DynamicNode" && over && small) {
    // The foot is moved into the lid's height band: a drop at y 10 goes to 32.5, just above the
    // polygon's lower edge at 32.
    Point p(drop.x, std::clamp(drop.y, kLidMinY, kLidMaxY));
    EdgeFit fit = fitBottomEdge(_polyTb, box.size.width, p);
    if (fit.accepted) {
      PlaceParams pp;
      // The fit gives the middle of the bottom edge; the offset turns that into the node's own
      // anchor point.
      pp.pos = fit.pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
      node->placeNode(this, pp);
      if (node->_categoryName == "d_normal" && node->_name.isString() &&
          node->_name.asString() == "puzzle") {
        if (BaseMainLayer* ml = LifeTool.layer()) ml->_noTouch = true;
        Handle<S_puzzle> self(selfAs<S_puzzle>());
        plan(
            [self] {
              if (S_puzzle* b = self.get()) b->openPuzzlePopupByTap();
            },
            0.3f);
      }
      return true;
    }
  }
  // A drop in the top fifth counts as behind: with h 100, y 81 lands behind and y 80 in front.
  placeFloorFor(node, 0, drop.y > 0.8f * h);
  return true;
}

void S_puzzle::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = Value(_status);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_puzzle", S_puzzle);

}  // namespace town::zvhome
