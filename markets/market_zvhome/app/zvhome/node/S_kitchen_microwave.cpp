/*
 * Places pots on two fixed spots and other props anywhere on the top, and keeps one light ring per
 * spot in step with _potPos. A drop runs from staticJudgeNode through judgeDynamicNode, which for
 * a pot also claims the spot by calling lightAppear; nodeTouchBegan frees it again. initData
 * claims the spots of pots that are already children.
 */
#include "app/zvhome/node/S_kitchen_microwave.h"

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
bool isPot(const LifeNode* n) { return isProp(n) && n->_categoryName == "d_pot"; }
}  // namespace

void S_kitchen_microwave::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kitchen_microwave";
}

void S_kitchen_microwave::onRender() {
  StaticNode::onRender();
  const Point at[2] = {Point(60.8f, 28), Point(164.8f, 28)};
  for (int i = 0; i < 2; ++i) {
    auto ring = addPicture(this, "zvhome/1/static/kitchen/microwaveOven/light.png", at[i], 338);
    ring->setScale(1.3f);
    ring->hide();
    _light[i] = Handle<Sprite>(ring);
  }
}

void S_kitchen_microwave::loadOther() { setContentSize(kContentSize); }

void S_kitchen_microwave::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (isPot(l)) lightAppear(l->getPositionX());
  }
}

// The return value tells whether the spot was free. A true result has already marked it as taken,
// so call this only for a pot that will be placed.
bool S_kitchen_microwave::lightAppear(float x) {
  int i = placeIndex(x) - 1;
  if (_potPos[i] != 0) return false;
  _potPos[i] = 1;
  if (Sprite* ring = _light[i].get()) {
    ring->stopAllActions();
    ring->show();
    ring->setOpacity(0);
    ring->runAction(act::ease(act::fadeIn(0.3), "sineout"));
  }
  return true;
}

void S_kitchen_microwave::lightDisappear(float x) {
  int i = placeIndex(x) - 1;
  if (_potPos[i] == 0) return;
  _potPos[i] = 0;
  if (Sprite* ring = _light[i].get()) {
    ring->stopAllActions();
    ring->runAction(act::sequence({act::ease(act::fadeOut(0.3), "sinein"), act::hide()}));
  }
}

std::optional<Point> S_kitchen_microwave::judgeDynamicNode(LifeNode* node, Point pos, float w) {
  if (isPot(node)) {
    float y0 = numberField(node, "_benchOffsetY", 0);
    // A pot snaps to x 60 or 170, on either side of the middle at 114, so placeIndex later finds
    // the same spot from its position. A pot dropped at x 100 goes to 60; if that spot is taken
    // the drop is refused, even with the right one free.
    Point at = pos.x < kContentSize.width / 2 ? Point(60, y0) : Point(170, y0);
    if (!lightAppear(at.x)) return std::nullopt;
    return at;
  }
  Tool.limitNodePos(pos, 3 + w / 2, 206 - w / 2, 3, 48);
  return pos;
}

bool S_kitchen_microwave::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this);
  if (!(b.p.y > -20 && b.p.x > -30 && b.p.x < 216)) return false;
  auto at = judgeDynamicNode(node, b.p, b.w);
  if (!at) return false;
  placeInside(node, this, *at);
  return true;
}

// The spot is found from the pot's x, so this must run while the pot still has its position in the
// microwave.
void S_kitchen_microwave::nodeTouchBegan(LifeNode* node) {
  if (isPot(node)) lightDisappear(node->getPositionX());
}

void S_kitchen_microwave::placeFloorFor(LifeNode* node, float, bool) {
  if (!isNodeGone(node)) node->placeFloor();
}

TOWN_PACKAGE_CLASS("zvhome", S_kitchen_microwave::kModule, S_kitchen_microwave);

}  // namespace town::zvhome
