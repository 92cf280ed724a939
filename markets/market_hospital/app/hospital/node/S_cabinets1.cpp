/*
 * Decides where an item released over one of the ground floor's cabinets comes to rest, and slides
 * the glass panes over the medicine cabinet's upper cells. Each judge method measures the item in
 * the cabinet's own space, checks its kind, position and size, then places it inside or sends it
 * to the floor. Panes and cabinet meet through the main layer: while rendering, panes enter a
 * shared table and the cabinet publishes its name. When a slide ends, the pane has the cabinet
 * recompute its cells, so drops are judged by where the panes last came to rest.
 */
#include "app/hospital/node/S_cabinets1.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
struct Box {
  float w, h;
  Point bottom, top;
};
// The item's interactive box in the receiver's space; `cascade` takes the size with children.
Box boxIn(LifeNode* space, LifeNode* node, bool cascade = false) {
  snode::DropBox d = snode::dropBox(node, space);
  Box out;
  Size sized = cascade ? snode::cascadeSizeIn(node, space) : Size(d.w, d.h);
  out.w = sized.width;
  out.h = sized.height;
  out.bottom = d.p;
  out.top = d.p + Point(0, sized.height);
  return out;
}
void placeAt(LifeNode* holder, LifeNode* node, Point target, std::optional<float> size = std::nullopt,
             std::optional<int> z = std::nullopt) {
  snode::InsidePlace how;
  how.z = z;
  // The factor is relative to the item's current size, so passing `_size` itself gives 1. An item
  // whose `_size` is 0 gets no factor, which avoids dividing by zero.
  if (size && node->_size != 0) how.factor = *size / node->_size;
  snode::placeInside(node, holder, target, how);
}
}  // namespace

std::vector<Handle<LifeNode>>& glassDoorTable() {
  // Stands in when there is no main layer. It is emptied on each such call, so panes pushed into
  // it do not linger.
  static std::vector<Handle<LifeNode>> none;
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) {
    none.clear();
    return none;
  }
  auto& slot = layer->published["_glassDoorTbl"];
  // A new slot is empty and a slot of another type fails the cast; both are replaced by an empty
  // table, so the cast in the return cannot yield null.
  if (!std::any_cast<std::vector<Handle<LifeNode>>>(&slot)) slot = std::vector<Handle<LifeNode>>();
  return *std::any_cast<std::vector<Handle<LifeNode>>>(&slot);
}

PaneCabinet* paneCabinet() {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return nullptr;
  // The order matters: the medicine cabinet wins if both names are published. A name whose node is
  // gone, or is no PaneCabinet, is passed over.
  for (const char* name : {"_floor1cabinet3", "_toothcabinet"}) {
    Node* n = layer->publishedNode<Node>(name);
    if (n && !isNodeGone(n))
      if (auto* c = dynamic_cast<PaneCabinet*>(n)) return c;
  }
  return nullptr;
}

void fallToOwnFloorPoint(LifeNode* node) { snode::fallToFloorPoint(node); }

// ---------------- Small cabinet ----------------

void S_floor1cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_floor1cabinet";
  if (_imgName.empty()) _imgName = "hospital/1/static/cabinet.png";
}

// A prop is taken when its bottom centre is inside the width and above y 10 and it is small
// enough; the rest goes to the floor. Both outcomes return true, and a null node gives false.
bool S_floor1cabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Box b = boxIn(this, node);
  float width = cw();
  if (node->_myType == "DynamicNode" && b.bottom.x > 0 && b.bottom.x < width && b.bottom.y > 10 && b.h < 100 &&
      b.w < 200) {
    Point p = b.bottom;
    // The release height picks the shelf: y 100 or less gives the lower one at 60 to 65, more
    // gives the upper one at 120 to 125. In x the item stays within 20 of the middle.
    float mid = width / 2;
    if (p.y <= 100)
      Tool.limitNodePos(p, mid - 20, mid + 20, 60.f, 65.f);
    else
      Tool.limitNodePos(p, mid - 20, mid + 20, 120.f, 125.f);
    placeAt(this, node, p);
    return true;
  }
  placeFloorFor(node);
  return true;
}

void S_floor1cabinet::onTouchBegan2(float, float, const Touches&) {
  soundEffect.playEffect("sfx26103099");
  // The index advances just for children that jump, so they start 0, 0.05, 0.1 s apart and so on,
  // without gaps for plain pictures.
  int i = 0;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) actionFn.jumpAction(l, 20, true, 0.05f * float(i++));
}

// ---------------- Counter cabinet ----------------

void S_floor1cabinet2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_floor1cabinet2";
  if (_imgName.empty()) _imgName = "hospital/1/static/cabinet2.png";
  _canPlaceRole = true;
}

void S_floor1cabinet2::loadOther() {
  if (auto* layer = LifeTool.layer()) layer->publish("_floor1cabinet2", this);
}

void S_floor1cabinet2::judgeRoleInto(LifeNode* node) {
  if (!node) return;
  Box b = boxIn(this, node);
  Point p = b.bottom;
  // The catch area reaches further right than the standing room. A character 100 wide let go at x
  // 430 is drawn back to 350, the right end of its range 130 to 350.
  if (p.x >= 80 && p.x <= 450 && p.y >= -50) {
    Tool.limitNodePos(p, 80 + b.w / 2, 400 - b.w / 2, 0.f, 10.f);
    // Added after the limit, so a baby stands at y 30 to 40 instead of 0 to 10.
    if (node->_categoryName == "baby") p.y += 30;
    placeAt(this, node, p, std::nullopt, 9999);
    return;
  }
  node->placeFloor();
}

bool S_floor1cabinet2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") {
    judgeRoleInto(node);
    return true;
  }
  Box b = boxIn(this, node);
  Point p = b.bottom;
  if (node->_myType == "DynamicNode" && p.x > 0 && p.x < cw() && p.y > 10 && b.h < 70 && b.w < 200) {
    // The upper y limit drops with the item's height to leave room under the board above: on the
    // lower shelf a prop 50 high may stand at 120 to 130, one 20 high at 120 to 140. Widths under
    // 200 keep the x range from 120 to 370 open.
    if (p.y < 200)
      Tool.limitNodePos(p, 120 + b.w / 2, 370 - b.w / 2, 120.f, std::min(180 - b.h, 140.f));
    else
      Tool.limitNodePos(p, 120 + b.w / 2, 370 - b.w / 2, 215.f, std::min(275 - b.h, 235.f));
    placeAt(this, node, p);
    return true;
  }
  node->placeFloor();
  return true;
}

// ---------------- Medicine cabinet ----------------

void S_floor1cabinet3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_floor1cabinet3";
  if (_imgName.empty()) _imgName = "hospital/1/static/cabinet3/2.png";
  _status = {0, 0, 0, 0};
}

void S_floor1cabinet3::onRender() {
  StaticNode::onRender();
  if (auto* layer = LifeTool.layer()) layer->publish("_floor1cabinet3", this);
}

// Shrinks large items already standing in the lower part, below y 90, to 0.8 of their size, then
// works out the cells.
void S_floor1cabinet3::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty() && l->_myType != "StaticNode" && l->py() < 90) {
      Size s = l->getContentSize();
      if (s.width >= 100 || s.height >= 100) l->setScale(relativeScale(this, 0.8f * (l->_size != 0 ? l->_size : 1)));
    }
  // The panes have registered by now: the cells match what is shown from the first drop.
  updateStutus();
}

// Marks the cell under the pane's centre as covered (0) and returns its number from 1, or nothing
// if the centre is in no cell. Neighbouring cells overlap slightly in x, from 173.8 to 184.5, and
// there the left one wins.
std::optional<int> S_floor1cabinet3::setStatus(LifeNode* pane) {
  if (!pane) return std::nullopt;
  Rect b = pane->getInteractiveBox();
  Point c = convertToNodeSpace(Point(b.getMidX(), b.getMidY()));
  for (size_t i = 0; i < _cells.size(); ++i)
    if (_cells[i].containsPoint(c)) {
      _status[i] = 0;
      return int(i) + 1;
    }
  return std::nullopt;
}

void S_floor1cabinet3::updateStutus() {
  // All cells start open and the panes then cover theirs. Starting afresh is what uncovers the
  // cell a pane has left; two panes over one cell leave another open.
  _status = {1, 1, 1, 1};
  for (auto& h : glassDoorTable())
    if (LifeNode* pane = h.get(); pane && !isNodeGone(pane)) setStatus(pane);
}

void S_floor1cabinet3::dealwithNode(S_glassdoor*, LifeNode* node) {
  if (!node) return;
  Box b = boxIn(this, node, true);
  for (size_t i = 0; i < _cells.size(); ++i) {
    // The item's middle, not its foot, selects the cell here, with the height taken including its
    // children.
    Point centre((b.bottom.x), b.bottom.y + b.h / 2);
    if (!_cells[i].containsPoint(centre)) continue;
    if (_status[i] == 0)
      fallToOwnFloorPoint(node);
    else
      staticJudgeNode(node);
    return;
  }
  staticJudgeNode(node);
}

// Tries the upper cells first, then the lower compartments, then the floor. A compartment number,
// counted from 1, comes from a hinged door and skips the upper cells.
bool S_floor1cabinet3::staticJudgeNode(LifeNode* node, std::optional<int> bottomIndex) {
  if (!node) return false;
  if (node->_myType != "DynamicNode") {
    fallToOwnFloorPoint(node);
    return true;
  }
  Box b = boxIn(this, node, true);
  Point target = b.bottom;
  if (!bottomIndex) {
    for (size_t i = 0; i < _cells.size(); ++i) {
      if (!_cells[i].containsPoint(b.top)) continue;
      if (_status[i] == 0) {
        fallToOwnFloorPoint(node);
        return true;
      }
      // The strip spans both cells of a row, so an item 100 wide may stand at x 118.4 to 228.4 on
      // the upper one. Too large an item is not refused yet: it goes on to the compartment test.
      if (b.w <= 135 && b.h <= 70) {
        const Rect& strip = _shelves[i < 2 ? 0 : 1];
        Tool.limitNodePos(target, strip.origin.x + b.w / 2, strip.origin.x + 210 - b.w / 2, strip.origin.y + 2,
                          strip.origin.y + 7);
        placeAt(this, node, target, node->_size);
        return true;
      }
    }
  }
  // The lower compartments: the box stands with its bottom centre on the target.
  Rect box(target.x - b.w / 2, target.y, b.w, b.h);
  // An item 60 wide at (170, 40) touches both compartments; its distances to their centres are
  // about 69 and 83, so the left one takes it.
  int best = -1;
  float bestDist = 0;
  for (int k = 0; k < 2; ++k) {
    if (bottomIndex && *bottomIndex != k + 1) continue;
    const Rect& c = _bottoms[size_t(k)];
    if (!c.intersectsRect(box)) continue;
    // Overlapping both: the compartment whose centre is nearer the item's bottom centre.
    float dist = Point(c.getMidX(), c.getMidY()).distance(target);
    if (best < 0 || dist < bestDist) {
      best = k;
      bestDist = dist;
    }
  }
  if (best >= 0) {
    const Rect& c = _bottoms[size_t(best)];
    // Dividing by 0.7 admits items larger than the compartment, up to about 157 by 142, because
    // they are shrunk below. The medical box passes on height alone.
    bool fits = (b.w <= c.size.width / 0.7f && b.h <= c.size.height / 0.7f) ||
                (node->_categoryName == "d_medicalbox" && b.h <= 165);
    if (fits) {
      Tool.limitNodePos(target, c.origin.x + b.w / 2 + 8, c.origin.x + 110 - b.w / 2, c.origin.y, c.origin.y + 10);
      float base = node->_size != 0 ? node->_size : 1;
      float size = base;
      // Measured before shrinking: 100 by 60 is set to 0.8 of its size, 130 by 60 to 0.65, and 80
      // by 70 keeps its size.
      if (b.w >= 88 || b.h >= 80) size = b.w >= 120 ? 0.65f * base : 0.8f * base;
      placeAt(this, node, target, size);
      return true;
    }
  }
  fallToOwnFloorPoint(node);
  return true;
}

// ---------------- Glass pane ----------------

namespace {
struct PanePos {
  float open1, open2, closed1, closed2;
};
// The open place of one pane is the closed place of its partner. Closed, the two stand side by
// side; an opened pane slides over the other and bares its own half.
PanePos panePos(int type) {
  if (type == 2) return {113.4f, 241.4f, 241.4f, 113.4f};
  return {119, 237, 237, 119};
}
}  // namespace

void S_glassdoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_glassdoor";
  if (_imgName.empty()) _imgName = "hospital/1/static/cabinet3/1.png";
  _glassType = params.get("glassType").asInt(1);
  _isOpen = false;
}

float S_glassdoor::openX() const {
  PanePos p = panePos(_glassType);
  return _tag == 2 ? p.open2 : p.open1;
}

float S_glassdoor::closedX() const {
  PanePos p = panePos(_glassType);
  return _tag == 2 ? p.closed2 : p.closed1;
}

void S_glassdoor::onRender() {
  StaticNode::onRender();
  auto& panes = glassDoorTable();
  // Rendering again must not list the pane twice.
  bool listed = false;
  for (auto& h : panes) listed = listed || h.get() == this;
  if (!listed) panes.push_back(snode::handleOf<LifeNode>(this));
  setOpacity(200);
}

void S_glassdoor::onEnterTransitionFinish() {
  // Until the scene has finished entering, both flags are false and taps do nothing.
  StaticNode::onEnterTransitionFinish();
  _canOpen = true;
  _canClose = false;
}

void S_glassdoor::onTouchBegan2(float, float, const Touches&) {
  if (_canClose)
    closeGlass();
  else if (_canOpen)
    openGlass();
}

// Runs for 0.8 s: to the target, back a little, and to the target again. The flag for the opposite
// move is set at the end, so taps during the slide are ignored.
void S_glassdoor::slide(float x, float back, std::vector<float> reRegister, bool opening) {
  Handle<S_glassdoor> me = snode::handleOf(this);
  runAction(act::sequence({act::moveTo(0.3, Point(x, py())), act::moveBy(0.2, Point(back, 0)),
                           act::moveBy(0.3, Point(-back, 0)), act::fn([me, opening] {
                             S_glassdoor* g = me.get();
                             if (!g) return;
                             // The pane's data is refreshed before the cabinet reads its box; the
                             // reverse order could judge the cells by an earlier position.
                             g->updateNodeData();
                             if (opening)
                               g->_canClose = true;
                             else
                               g->_canOpen = true;
                             if (PaneCabinet* c = paneCabinet()) c->updateStutus();
                           })}));
  // Extra refreshes of the pane's own data while it is moving; the cabinet's cells wait for the
  // end of the slide.
  for (float t : reRegister)
    runAction(act::sequence({act::delay(t), act::fn([me] {
                               if (S_glassdoor* g = me.get()) g->updateNodeData();
                             })}));
}

void S_glassdoor::openGlass() {
  soundEffect.playEffect("sfx26103024");
  _isOpen = true;
  _canOpen = false;
  // For pane 1 of type 1 this is 119, coming from 237: it slides to 119, springs back to 139 and
  // settles at 119.
  float x = openX();
  // 20 units back the way it came, then forward again.
  float back = x > getPositionX() ? -20.f : 20.f;
  slide(x, back, {0.2f, 0.4f}, true);
}

void S_glassdoor::closeGlass() {
  soundEffect.playEffect("sfx26103025");
  _isOpen = false;
  _canClose = false;
  float x = closedX();
  float back = x > getPositionX() ? -20.f : 20.f;
  slide(x, back, {0.3f}, false);
}

bool S_glassdoor::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Without a live cabinet the pane declines the item by returning false.
  PaneCabinet* c = paneCabinet();
  if (!c) return false;
  c->dealwithNode(this, node);
  return true;
}

}  // namespace town::hospital
