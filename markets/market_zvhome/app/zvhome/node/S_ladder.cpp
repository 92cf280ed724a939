/*
 * Lets one character at a time stand on a ladder. A drop goes through staticJudgeNode, which picks
 * a rung, marks the ladder taken and saves that; roleTouchBegan frees it again. After loading,
 * initData sets the taken state from the actual children, so the saved value does not decide it.
 */
#include "app/zvhome/node/S_ladder.h"

#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"

namespace town::zvhome {

void S_ladder::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ladder";
  _imgName = "zvhome/2/static/ladder/1.png";
  _anchor = Point(0.5f, 1);
  _isPlace = params.get("isPlace").asInt(kFree) == kTaken ? kTaken : kFree;
  _scaleNum = params.get("scaleNum").asPoint(Point(1, 1));
  _canPlaceRole = true;
  _ignoreTouch = true;
}

void S_ladder::loadOther() {
  float s = relativeScale(getParent(), _size);
  setScale(_scaleNum.x * s, _scaleNum.y * s);
}

void S_ladder::initData() {
  _isPlace = kFree;
  for (auto& c : getChildren())
    if (kit::isRole(asLife(c.get()))) _isPlace = kTaken;
}

Rect S_ladder::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.width /= 2;
  return r;
}

// Each of the upper rungs catches drops from just over 25 units below it: 150 goes up to 170,
// while 140 goes to 105. Anything at 80 or lower lands on 45.
float S_ladder::rungFor(float y) {
  if (y > 210) return 235;
  if (y > 145) return 170;
  if (y > 80) return 105;
  return 45;
}

void S_ladder::saveState() {
  LifeTool.saveNodeInfo(this, "isPlace", Value(_isPlace));
  LifeTool.saveNodeInfo(this, "scaleNum", Value(_scaleNum));
}

bool S_ladder::staticJudgeNode(LifeNode* node) {
  if (!kit::isRole(node) || _isPlace != kFree) return false;
  kit::Drop d = kit::boundsDrop(node, this);
  const Size& cs = getContentSize();
  // There is no upper limit on height; a drop above the top rung lands on 235.
  if (!(d.p.x > 0 && d.p.x < cs.width && d.p.y > 0)) return false;
  PlaceParams pp;
  pp.high = 0;
  kit::placeBottom(node, this, Point(cs.width / 2, rungFor(d.p.y)), pp);
  _isPlace = kTaken;
  _scaleNum = Point(0.99f, 1.01f);
  saveState();
  float s = relativeScale(getParent(), _size);
  stopAllActions();
  runAction(act::sequence({act::scaleTo(0.1, 0.99f * s, 1.01f * s), act::scaleTo(0.1, s, s),
                           act::scaleTo(0.1, 0.99f * s, 1.01f * s), act::scaleTo(0.1, s, s)}));
  return true;
}

void S_ladder::roleTouchBegan(LifeNode* node) {
  (void)node;
  _isPlace = kFree;
  _scaleNum = Point(1, 1);
  saveState();
  float s = relativeScale(getParent(), _size);
  // Stepping off during the squash of stepping on replaces it, and both end at the plain scale s.
  stopAllActions();
  runAction(act::sequence({act::scaleTo(0.1, 1.01f * s, 0.99f * s), act::scaleTo(0.1, s, s)}));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_ladder", S_ladder);

}  // namespace town::zvhome
