/*
 * Decides, for each piece of display furniture, whether a released node is taken and where it is
 * set down. Each staticJudgeNode measures the drop with ruleDrop, picks a board, top or inside
 * from the measured point, and passes limits to placeByRule in the order min x, max x, min y, max
 * y. A false result means the piece did nothing with the node. Depths are chosen against the mask
 * pictures added in loadOther, so the two sets of numbers must be changed together.
 */
#include "app/couture/node/Shelves.h"

#include <algorithm>
#include <cmath>

#include "app/couture/node/FallInFront.h"

#include "engine/random.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/fixture_drop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/tools/tool.h"

namespace town::couture {

using snode::RuleBox;
using snode::RuleDrop;
using snode::RulePlace;

namespace {

bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }

}  // namespace

// ---------------- Bookshelf ----------------

void S_bookshelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bookshelf";
  _imgName = "couture/static/bookshelf/2.png";
}

void S_bookshelf::loadOther() {
  // The lower board's front has depth 11 and the upper one's 7. Props get 8 below and 6 above, so
  // each stands behind its own board's front, and a lower prop is still drawn over the upper
  // front.
  snode::addPicture(this, "couture/static/bookshelf/1.png", Point(77.7f, 39.7f), 11);
  snode::addPicture(this, "couture/static/bookshelf/1.png", Point(69.3f, 109.8f), 7);
}

bool S_bookshelf::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  RuleDrop d = snode::ruleDrop(node, this, RuleBox::Interactive);
  // A prop exactly 240 wide or 90 high is already refused.
  if (!(d.w < 240 && d.h < 90)) return false;
  float width = getContentSize().width;
  RulePlace how;
  if (d.p.y > 100) {
    how.z = 6;
    // Half the prop's width is added to the margins so that its edges stay on the board: a prop 60
    // wide keeps its centre at least 50 from the left edge and 60 from the right.
    snode::placeByRule(node, this, d.p, {20 + d.w / 2, width - 30 - d.w / 2, 100.f, 100.f}, how);
  } else {
    how.z = 8;
    snode::placeByRule(node, this, d.p, {30 + d.w / 2, width - 20 - d.w / 2, 32.f, 32.f}, how);
  }
  return true;
}

void S_bookshelf::nodeTouchBegan(LifeNode* node) {
  if (node) node->setRotation(0);
}

// ---------------- Reception desk ----------------

void S_reception::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_reception";
  _imgName = "couture/static/reception/1.png";
  _canPlaceRole = true;
}

void S_reception::loadOther() {
  snode::addPicture(this, "couture/static/reception/2.png", Point(289.1f, 111.8f), 666);
}

// Tries the places from the most specific to the most general: a character behind the counter, a
// prop on the counter's left part, then the floor for whatever else was released over the desk's
// width. A prop at x 50 goes on the counter from y 40, but to the floor from y 5.
bool S_reception::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) && !isRole(node)) return false;
  RuleDrop d = snode::ruleDrop(node, this, RuleBox::Interactive);
  float width = getContentSize().width;
  if (isRole(node) && d.p.y > 0 && d.p.x > 0 && d.p.x < 360) {
    // Behind the counter, drawn behind the desk.
    RulePlace how;
    how.z = -1;
    snode::placeByRule(node, this, d.p, {0.f, 400.f, 60.f, 70.f}, how);
    return true;
  }
  if (isProp(node) && d.p.x > 0 && d.p.x < 200 && d.p.y > 10 && d.p.y < 110) {
    // The prop's right edge stays within x 160: one 40 wide has its centre held between 20 and
    // 140.
    snode::placeByRule(node, this, d.p, {d.w / 2, 160 - d.w / 2, 60.f, 110.f});
    return true;
  }
  // Outside the desk's width the node is left untouched; both edges still count as over the desk.
  if (d.p.x > width || d.p.x < 0) return false;
  placeFloorFor(node);
  return true;
}

// Refuses a touch inside the world box of a character child, even where the desk's picture covers
// that character. Hidden characters and those already gone do not block the desk.
bool S_reception::canBeTouch(const Point& world) {
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (n && n->_myType == "RoleNode" && !isNodeGone(n) && n->isVisible() && n->getBoundingBoxWorld().containsPoint(world))
      return false;
  }
  return true;
}

// ---------------- Shelf areas ----------------

const S_shelf::TagRow& S_shelf::row(int tag) {
  // The columns are width, height and height limit. The fallback to tag 1 below keeps the index
  // inside the table for any argument.
  static const TagRow rows[] = {{180, 50, 80},  {80, 60, 80},  {260, 30, 100}, {80, 30, 100},
                                {130, 30, 80},  {130, 30, 60}, {210, 30, 90},  {200, 30, 200}};
  if (tag < 1 || tag > 8) tag = 1;
  return rows[tag - 1];
}

void S_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shelf";
  _imgName = params.get("imgName").asString("");
  _tag = params.get("tag").asInt(1);
  if (_tag < 1 || _tag > 8) {
    release_print("[COUTURE] shelf tag", _tag, "is not 1 to 8; tag 1 is used");
    _tag = 1;
  }
  _up = params.get("up").asBool(false);
  _down = params.get("down").asBool(false);
  // An area without a picture has no image to take a size from, so it gets the tag's size already
  // here.
  if (_imgName.empty()) _contentSize = Size(row(_tag).width, row(_tag).height);
}

void S_shelf::loadOther() {
  setContentSize(Size(row(_tag).width, row(_tag).height));
  if (_tag == 4) snode::addPicture(this, "couture/static/shelf/mask1.png", Point(29.7f, 5.0f), 0);
  if (_tag == 5) snode::addPicture(this, "couture/static/shelf/mask2.png", Point(66.8f, 2.4f), 0);
}

void S_shelf::initData() {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return;
  if (_up)
    layer->publish("_upShelf", this);
  else if (_down)
    layer->publish("_downShelf", this);
}

bool S_shelf::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  RuleDrop d = snode::ruleDrop(node, this, RuleBox::World);
  float width = getContentSize().width;
  // Tag 2 takes nodes less than 80 wide and 80 high, although the area itself is only 60 high. The
  // type of the node is not checked.
  if (!(d.w < width && d.h < row(_tag).heightLimit && d.p.x > 0 && d.p.x < width)) return false;
  RulePlace how;
  // The lower a node stands, the further in front it is drawn.
  how.zAt = [](Point at) { return int(std::lround(100 - at.y)); };
  // By the rule above, y 5 gives depth 95 and y 15 gives 85. The width test has already made sure
  // that the left limit lies below the right one.
  snode::placeByRule(node, this, d.p, {d.w / 2, width - d.w / 2, 5.f, 15.f}, how);
  return true;
}

// ---------------- Display cabinets ----------------

const S_shelf_rectangle::TagRow& S_shelf_rectangle::row(int tag) {
  // Each row holds the usable x span, the y range on top, the y range inside, the height limit
  // inside and the mask's position.
  static const TagRow rows[] = {{65, 480, 145, 180, 5, 70, 100, {277.3f, 157.6f}},
                                {40, 310, 85, 105, 5, 35, 100, {164.6f, 57.2f}}};
  return rows[tag == 2 ? 1 : 0];
}

void S_shelf_rectangle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shelf_rectangle";
  // Any tag other than 2 becomes 1, so the picture paths and the table row always agree.
  _tag = params.get("tag").asInt(1) == 2 ? 2 : 1;
  _imgName = "couture/static/shelf_rectangle/" + std::to_string(_tag) + "/1.png";
}

void S_shelf_rectangle::loadOther() {
  // The mask's depth of 100 lies between props inside (99) and props on top (101), so it covers
  // only the former.
  snode::addPicture(this, "couture/static/shelf_rectangle/" + std::to_string(_tag) + "/mask.png", row(_tag).maskAt,
                    100);
}

void S_shelf_rectangle::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // After loading, depth is the only sign used to tell that a prop is inside. Props on top have
    // 101 and remain drop targets.
    if (isProp(l) && l->getLocalZOrder() < 100) Tool.cascadeSetIgnoreDetect(l);
  }
}

// Tries the cabinet's top, then its inside, then a place beside it for a character, and last the
// floor in front. A prop that is too tall for the inside therefore ends up on the floor when it is
// released low.
bool S_shelf_rectangle::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  const TagRow& r = row(_tag);
  RuleDrop d = snode::ruleDrop(node, this, RuleBox::World);
  Size cs = getContentSize();
  float W = cs.width, H = cs.height;
  if (isProp(node) && d.p.x > r.x1 && d.p.x < r.x2 && d.w < W) {
    RulePlace how;
    how.high = 0;
    snode::RuleLimits lim{r.x1 + d.w / 2, r.x2 - d.w / 2, std::nullopt, std::nullopt};
    // The second cabinet stands at the strip's right end, partly under the sticker bar's
    // button: what would lie under it is laid beside it, along the same shelf.
    auto clear = [&](float minY, float maxY) {
      // std::clamp needs a low bound that is not above the high one. In the second cabinet a prop
      // 300 wide would give 190 and 160, so the high bound is raised to 190.
      float lo = r.x1 + d.w / 2, hi = std::max(lo, r.x2 - d.w / 2);
      Point p(std::clamp(d.p.x, lo, hi), std::clamp(d.p.y, minY, maxY));
      Point q = pointBesideFixedButtons(node, this, p);
      // The shifted point counts only while it is still within the shelf's x limits; otherwise the
      // prop stays at the unshifted one, even under the button.
      return q.x >= lo && q.x <= hi ? q : p;
    };
    // The top also catches releases above the cabinet, up to one and a half times its height.
    if (d.p.y > H / 2 && d.p.y < 3 * H / 2) {
      how.z = 101;
      lim.minY = r.top1;
      lim.maxY = r.top2;
      snode::placeByRule(node, this, clear(r.top1, r.top2), lim, how);
      return true;
    }
    if (d.p.y > r.in1 && d.p.y < H / 2 && d.h < r.inHeightLimit) {
      how.z = 99;
      lim.minY = r.in1;
      lim.maxY = r.in2;
      snode::placeByRule(node, this, clear(r.in1, r.in2), lim, how);
      // Nothing can be put on a prop inside.
      if (!isNodeGone(node)) Tool.cascadeSetIgnoreDetect(node);
      return true;
    }
  }
  // Only the lowest third counts for a character; one released higher goes on to fallInFront.
  if (isRole(node) && d.p.y > 0 && d.p.y < H / 3) {
    LifeTool.placeNodeSide(this, node);
    return true;
  }
  return fallInFront(this, node);
}

void S_shelf_rectangle::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// ---------------- Handbag shelf ----------------

void S_wrap_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_wrap_shelf";
  _imgName.clear();
  _contentSize = Size(kSide, kSide);
}

void S_wrap_shelf::loadOther() { setContentSize(Size(kSide, kSide)); }

bool S_wrap_shelf::staticJudgeNode(LifeNode* node) {
  if (!node || (node->_categoryName != "d_handbag" && node->_categoryName != "d_handbag2")) return false;
  RuleDrop d = snode::ruleDrop(node, this, RuleBox::World);
  float width = getContentSize().width;
  // There is no upper limit on y, so a handbag let go anywhere above the shelf within its width is
  // taken.
  if (!(d.p.y >= 0 && d.p.x >= 0 && d.p.x < width)) return false;
  float x = width / 2;
  // A taller bag hangs lower: one 80 high gets 15 to 20 less 8, that is y 7 to 12.
  float y = float(rng().random(15, 20)) - node->getContentSize().height / 10;
  // Equal lower and upper limits fix the bag at exactly this point.
  snode::placeByRule(node, this, Point(x, y), {x, x, y, y});
  return true;
}

}  // namespace town::couture
