/*
 * A tap flips `_orientation` and slides the drawer; what can be dropped into it depends on a
 * cover, a separate node placed over it in the same parent. While shut, the cover receives the
 * taps and passes them to onTouchBegan2; after the slide, coverFollows switches the cover off or
 * on to match. Props that staticJudgeNode puts inside ignore detection until they are picked up
 * again.
 */
#include "app/hospital/node/S_drawer.h"

#include "app/hospital/node/S_normal.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

void S_drawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drawer";
  _imgName = "hospital/2/static/bed_cabinet/drawer1.png";
  _orientation = 1;  // every visit starts with the drawer shut: its state is not saved
}

void S_drawer::loadOther() {
  snode::addPicture(this, "hospital/2/static/bed_cabinet/drawer2.png", Point(60.5f, 23), 600);
  Node* parent = getParent();
  if (!parent) return;
  Value p = Value::object({{"position", Value(_position)}, {"anchor", Value(getAnchorPoint())}});
  auto cover = S_normal::create(p, nullptr, 0);
  cover->setContentSize(getContentSize());
  parent->addChild(cover, getLocalZOrder() + 1);
  // The cover belongs to the parent, not to the drawer, so its callbacks hold handles and do
  // nothing once the drawer is gone.
  Handle<S_drawer> me = snode::handleOf(this);
  cover->onTap = [me](float x, float y, const Touches& t) {
    if (S_drawer* d = me.get()) d->onTouchBegan2(x, y, t);
  };
  Handle<S_normal> coverHandle = snode::handleOf(cover.get());
  cover->onDrop = [coverHandle](LifeNode* node) {
    if (!node) return true;
    // What is let go with its middle above the drawer is over the cabinet's top, not the drawer.
    if (S_normal* c = coverHandle.get(); c && node->getBoundingBoxWorld().getMidY() > c->getBoundingBoxWorld().getMaxY())
      return false;
    node->placeFloor();
    return true;
  };
  cover->updateNodeData();
  _mask = Handle<S_normal>(cover);
}

void S_drawer::initData() {
  // Gives nodes already inside on entry the same mark staticJudgeNode sets on new ones.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) l->_ignoreDetect = true;
}

void S_drawer::coverFollows() {
  bool shut = _orientation == 1;
  if (S_normal* m = _mask.get()) {
    m->_ignoreDetect = !shut;
    m->_ignoreTouch = !shut;
  }
}

bool S_drawer::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect b = node->getCascadeBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  Size s = snode::sizeIn(b, this);
  bool clothes = node->_categoryName == "d_clothes";
  // Clothes go in at whatever size; other props must be under 90 wide and under 60 high. The
  // height is fixed at 23, and a prop 40 wide gets an x in 25..98.
  if (node->_myType == "DynamicNode" && (clothes || (s.width < 90 && s.height < 60))) {
    Tool.limitNodePos(p, 5 + s.width / 2, 118 - s.width / 2, 23.f, 23.f);
    node->_ignoreDetect = true;
    snode::placeInside(node, this, p);
    return true;
  }
  node->placeFloor();
  return true;
}

void S_drawer::onTouchBegan2(float, float, const Touches&) {
  // Taps during the slide are ignored, as the moves are relative and overlapping ones would mix.
  // Going out moves y by -24, going back by +24.
  if (_isTouch) return;
  _isTouch = true;
  _orientation = -_orientation;
  soundEffect.playEffect(_orientation == -1 ? "sfx26113010" : "sfx26113011");
  Handle<S_drawer> me = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveBy(0.4, Point(0, kPull * float(_orientation))), "backout"), act::fn([me] {
                             S_drawer* d = me.get();
                             // The cover changes only after the 0.4 s slide, so it still matches
                             // the old state while the drawer moves.
                             if (!d) return;
                             d->_isTouch = false;
                             d->coverFollows();
                             d->updateNodeData();
                           })}));
}

void S_drawer::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

}  // namespace town::hospital
