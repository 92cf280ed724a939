/*
 * Builds the garden fixtures and decides what becomes of an item released over them. Types that
 * clear their picture name get a size or sprites of their own in loadOther. The staticJudgeNode
 * methods measure the release with dropOn, test it in the fixture's own coordinates, then clamp
 * the point and seat the item with putOn; a refused item returns false before either step. The
 * board and the lamp answer taps instead, and _isTouch stays set until the callback of the running
 * animation clears it.
 */
#include "app/diymushroom/node/S_garden.h"

#include "app/diymushroom/node/Fixture.h"
#include "engine/action.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::diymushroom {

namespace {
// The null test comes first, so callers such as S_window_place1 can use this as their only check
// of the node.
bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }
}  // namespace

// ---- Sign board ----

void S_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_board";
  _imgName = "mushroom/static/board/1.png";
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  _ignoreDetect = true;
}

void S_board::onTouchBegan2(float, float, const Touches&) {
  // A tap during a swing is dropped, so two swings never run on the board at once.
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26109061");
  SwingParams sp;
  sp.frequency = 0.45f;
  // The callback may run after the board is gone; the handle then gives null and nothing is
  // written.
  Handle<S_board> h(std::static_pointer_cast<S_board>(self()));
  actionFn.swingAction2(this, sp, [h] {
    if (auto* b = h.get()) b->_isTouch = false;
  });
}

// ---- Lamp ----

void S_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lamp";
  _imgName = "mushroom/static/lamp/1/2.png";
  _ignoreDetect = true;
}

void S_lamp::loadOther() {
  auto head = Sprite::create("mushroom/static/lamp/1/3.png");
  // Negative depths draw behind the lamp's own picture, and -3 also puts this sprite behind the
  // glow and the stalk at -1.
  head->p(122, 136.1f)->to(this, -3);
  auto glow = Sprite::create("mushroom/static/lamp/1/4.png");
  glow->p(123.3f, 134.8f)->to(this, -1);
  // Must agree with the tap handler: status 1 is dark, any other value is lit.
  glow->setOpacity(_status == 1 ? 0 : 255);
  _lampOpen = Handle<Sprite>(glow);
  auto stalk = Sprite::create("mushroom/static/lamp/1/1.png");
  stalk->setAnchorPoint({0.5f, 0});
  stalk->p(58.1f, 3.1f)->to(this, -1);
  // Random values keep several lamps out of step; a draw of 17 gives 1.7 here.
  actionFn.breathAction2(stalk.get(), float(N.random(17, 25)) / 10, float(N.random(5, 10)));
  actionFn.breathAction2(this, float(N.random(25, 35)) / 10, float(N.random(3, 4)));
}

void S_lamp::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  if (Sprite* glow = _lampOpen.get()) {
    // Only one fade may drive the opacity; the new one starts from wherever the old one stopped.
    glow->stopAllActions();
    if (_status == 1) {
      _status = 2;
      glow->runAction(act::fadeTo(0.3, 255));
    } else {
      _status = 1;
      glow->runAction(act::fadeTo(0.3, 0));
    }
  } else {
    // With no glow sprite the status still flips, so a later loadOther would start the glow at the
    // right opacity.
    _status = _status == 1 ? 2 : 1;
  }
  // The squash runs on a child-free scale: the lamp's own sway keeps its rotation.
  float s = _size;
  Handle<S_lamp> h(std::static_pointer_cast<S_lamp>(self()));
  // The steps aim at multiples of _size rather than of the current scale, so repeated taps cannot
  // add up. Taps are refused for the 0.3 s this takes.
  runAction(act::sequence({act::scaleTo(0.1, 1.05f * s, 0.98f * s), act::scaleTo(0.1, s, 1.03f * s),
                           act::scaleTo(0.1, s, s), act::fn([h] {
                             if (auto* l = h.get()) l->_isTouch = false;
                           })}));
}

// ---- Tree ----

void S_tree::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tree";
  _imgName.clear();
}

void S_tree::loadOther() {
  // There is no picture to take a size from, so it is set here: 709 by 661.5.
  setContentSize(Size(1418 / 2.0f, 1323 / 2.0f));
  auto tree = Sprite::create("mushroom/static/tree/1.png");
  tree->p(354.9f, 228.9f)->to(this, 0);
  auto shadow = Sprite::create("mushroom/static/tree/shadow.png");
  shadow->p(418.6f, 90.1f)->to(this, -10);
  // Each plant skews to (s, 0) and (-s, 0) for ever, two durations drawn once.
  auto sway = [](Node* n, float speed, float s) {
    // A higher speed shortens both legs: a draw of 20 lasts 2.5 s at speed 0.8 and 4 s at 0.5.
    float t1 = float(RD.number(10, 20)) / 10 / speed, t2 = float(RD.number(10, 20)) / 10 / speed;
    n->runAction(act::repeatForever(act::sequence({act::skewTo(t1, s, 0), act::skewTo(t2, -s, 0)})));
  };
  const struct {
    Point at;
    int z;
  } leaves[] = {{{-6.1f, 351.7f}, -1}, {{360.2f, 362.8f}, -1}, {{410.7f, 387}, -1}, {{-24.2f, 325.8f}, -2},
                {{188.9f, 545}, 2},    {{-44.2f, 572.8f}, 1},  {{395.5f, 541.3f}, 1}};
  // Picture 1 is the tree itself, so leaf 0 loads 2.png and leaf 6 loads 8.png. The first four,
  // which hang behind the tree, sway faster.
  for (int i = 0; i < 7; ++i) {
    auto leaf = Sprite::create("mushroom/static/tree/" + std::to_string(i + 2) + ".png");
    leaf->setAnchorPoint({0.5f, 1});
    leaf->p(leaves[i].at)->to(tree.get(), leaves[i].z);
    sway(leaf.get(), i < 4 ? 0.8f : 0.5f, 2);
  }
  const struct {
    int id;
    Point at;
    bool flip;
  } shrooms[] = {{1, {169.7f, -25.1f}, false}, {2, {60.5f, -3.5f}, false},  {3, {85.9f, -11.8f}, false},
                 {4, {109, -12.3f}, false},    {2, {329.6f, -4.6f}, true}, {3, {304.7f, -11.5f}, true}};
  for (auto& m : shrooms) {
    auto s = Sprite::create("mushroom/static/tree/mushroom/" + std::to_string(m.id) + ".png");
    s->setAnchorPoint({0.5f, 0});
    s->setFlippedX(m.flip);
    s->p(m.at)->to(tree.get(), 0);
    sway(s.get(), 0.8f, 4);
  }
  // Cleared first so that a repeated load keeps no old handles. The shadow is a child of this
  // node, not of the tree sprite, and so stays out of the touch box.
  _parts.clear();
  _parts.push_back(Handle<Sprite>(std::static_pointer_cast<Sprite>(tree)));
  for (auto& c : tree->getChildren())
    if (auto sp = std::dynamic_pointer_cast<Sprite>(c)) _parts.push_back(Handle<Sprite>(sp));
}

Rect S_tree::getTouchBox() {
  std::vector<const Node*> parts;
  for (auto& h : _parts) parts.push_back(h.get());
  return snode::boxWithShownParts(this, parts);
}

bool S_tree::canBeTouch(const Point& world) {
  // Boards are looked for among the siblings, so a board must share the tree's parent to win the
  // touch. Hidden or removed boards are passed over.
  if (Node* p = getParent())
    for (auto& c : p->getChildren())
      if (auto* b = dynamic_cast<S_board*>(c.get()); b && !isNodeGone(b) && b->isVisible() && b->getTouchBox().containsPoint(world))
        return false;
  return true;
}

bool S_tree::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = dropOn(node, this);
  if (!(d.p.x > 304 && d.p.x < 430 && d.p.y > 179 && d.p.y < 300 && d.w < 110 && d.h < 110)) return false;
  // The size limit of 110 keeps this range open: a width of 100 leaves x 368 to 379, and the two
  // ends would meet at 111.
  Tool.limitNodePos(d.p, 318 + d.w / 2, 429 - d.w / 2, 194.0f, 210.0f);
  putOn(node, this, d.p);
  return true;
}

// ---- Lawn ----

void S_grass_empty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_grass_empty";
  _imgName.clear();
  _canPlaceRole = true;
}

bool S_grass_empty::staticJudgeNode(LifeNode* node) {
  Drop d = dropOn(node, this);
  // Props must fit in size and position, while a character is tested for height alone.
  bool take = (isProp(node) && d.w < 300 && d.h < 250 && d.p.x > 0 && d.p.x < 300 && d.p.y > -30) ||
              (isRole(node) && d.p.y > -10);
  if (!take) return false;
  // A character wider than the lawn stands at its middle.
  Tool.limitNodePos(d.p, d.w / 2, 300 - d.w / 2, 5.0f, 75.0f);
  putOn(node, this, d.p);
  return true;
}

// ---- Window sills ----

void S_window_place1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_place1";
  _imgName.clear();
  _canPlaceRole = true;
}

bool S_window_place1::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  Drop d = dropOn(node, this);
  // The release height is not tested; an accepted prop is brought to y 10 to 25 from wherever it
  // was let go.
  if (!(d.p.x > 0 && d.p.x < 620 && d.w < 600 && d.h < 200)) return false;
  Tool.limitNodePos(d.p, d.w / 2, 620 - d.w / 2, 10.0f, 25.0f);
  putOn(node, this, d.p);
  return true;
}

void S_window_place2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_place2";
  _imgName.clear();
  _canPlaceRole = true;
}

bool S_window_place2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = dropOn(node, this);
  // The lower sill is tried first and takes props and characters of any size; the upper ledge
  // below takes only props.
  if (d.p.x > 337 && d.p.x < 520 && d.p.y > 0 && d.p.y < 160) {
    // The slanted left edge, from the release height before it is clamped.
    LineAB edge = Tool.getFormulaAB(Point(407, 26), Point(336, 97));
    // Solves y = a * x + b for x. The two points give a = -1 and b = 433, so a release at y 60 has
    // its left limit at 373. The test for zero guards the division.
    float minX = edge.a != 0 ? (d.p.y - edge.b) / edge.a : 336;
    Tool.limitNodePos(d.p, minX + d.w / 2, 520 - d.w / 2, 26.0f, 97.0f);
    putOn(node, this, d.p);
    return true;
  }
  if (isProp(node) && d.p.x > 0 && d.p.x < 520 && d.w < 500 && d.h < 300 && d.p.y > 160) {
    Tool.limitNodePos(d.p, d.w / 2, 520 - d.w / 2, 164.0f, 197.0f);
    putOn(node, this, d.p);
    return true;
  }
  return false;
}

// ---- Mushrooms ----

void S_mushroom::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mushroom";
  // The name is built once from _tag, so tag 3 shows 3.png and changing _tag later does not change
  // it.
  _imgName = "mushroom/static/mushroom/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

}  // namespace town::diymushroom
