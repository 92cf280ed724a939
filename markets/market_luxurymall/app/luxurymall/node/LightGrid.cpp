/*
 * Runs a row of seven floor cells that light up and sound a note when something is put on them or
 * they are tapped. A drop goes through staticJudgeNode to the character or prop routine, which
 * picks the cells, and gridBeInvoke lights them and enters the node in their _nodeList. Picking
 * the node up goes through leaveCells, which darkens cells nobody stands on. Once every cell is
 * dark, waitingAct lights random cells one after another until stopWaitingAct is called. Cell ids
 * count from 1, while the tables and the cell list count from 0.
 */
#include "app/luxurymall/node/LightGrid.h"

#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/table.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_lightgrid", S_lightgrid);

// The centres are unevenly spaced, 81 to 95 apart, so cells are found by searching this table and
// not by division. The searches need x to rise from entry to entry.
const std::array<Point, S_lightgrid::kCells> S_lightgrid::kCellPos = {
    Point(87.94f, 189), Point(175.94f, 188), Point(265.94f, 189), Point(353.94f, 192),
    Point(449, 193),    Point(530, 195),     Point(615, 196)};
// Cells 6 and 7 share a note.
const std::array<const char*, S_lightgrid::kCells> S_lightgrid::kNotes = {
    "sfx26110001", "sfx26110002", "sfx26110003", "sfx26110004", "sfx26110005", "sfx26110006", "sfx26110006"};

namespace {
constexpr const char* kDir = "luxurymall/3/static/lightgrid/";
constexpr const char* kTimeField = "_lightGirdTime";

// Whole seconds, so a gap is measured coarsely: times 10.9 and 12.0 become 10 and 12 and count as
// 2 apart.
long wallSeconds() { return long(std::floor(deviceClock().epochSeconds())); }

void setClicking(bool on) {
  if (auto* main = dynamic_cast<MainLayer*>(LifeTool.layer())) main->_clicking = on;
}
}  // namespace

void S_lightgrid::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lightgrid";
  _canPlaceRole = true;
  _ignoreDetect = false;
  _imgName.clear();
}

void S_lightgrid::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  snode::addPicture(this, std::string(kDir) + "front.png", Point(348, 193), -2000);
  for (int i = 1; i <= kCells; ++i) {
    auto c = std::make_shared<LightGridCell>();
    c->display(std::string(kDir) + std::to_string(i) + ".png");
    c->_id = i;
    c->_pos = kCellPos[i - 1];
    c->setPosition(c->_pos);
    c->setOpacity(0);
    c->hide();
    // Cells further right lie deeper, from -2050 for cell 1 to -2350 for cell 7, all behind the
    // front picture at -2000.
    addChild(c, -(2000 + 50 * i));
    _lightGridList.push_back(Handle<LightGridCell>(c));
  }
}

// Returns null for an id outside the list. Callers rely on this for the neighbour beyond either
// end and for _lastRandomNum 0, which means no cell.
LightGridCell* S_lightgrid::cell(int id) const {
  if (id < 1 || id > int(_lightGridList.size())) return nullptr;
  return _lightGridList[id - 1].get();
}

void S_lightgrid::initData() {
  // The nodes are gathered first because the second loop moves them to another parent, which would
  // disturb a walk over the children.
  std::vector<LifeNode*> content;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->_categoryName != "s_light_grid") content.push_back(l);
  for (LifeNode* l : content) {
    staticJudgeNode(l, true);
    LifeTool.changeParentToRootNode(l, this, l->getPosition(), true);
  }
  if (content.empty()) waitingAct();
}

// Judges by the bottom middle of the node's box, in local coordinates. With isInit the cells light
// up silently and the node isn't placed again; initData does the re-parenting itself.
bool S_lightgrid::staticJudgeNode(LifeNode* node, bool isInit) {
  if (!node || isNodeGone(node)) return false;
  Rect b = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  if (!(p.x > 0 && p.x < kWidth && p.y > 0)) return false;
  if (node->_myType == "RoleNode")
    dealWithRoleNode(node, p, isInit);
  else if (node->_myType == "DynamicNode")
    dealWithDynamicNode(node, p, isInit);
  else
    return false;
  if (isInit) return true;
  // p is the bottom middle, so the offset turns it into the position of the node's own anchor.
  Point at = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  PlaceParams pp;
  pp.pos = at;
  pp.high = 0;
  node->placeNode(this, pp);
  LifeTool.changeParentToRootNode(node, this, at);
  return true;
}

void S_lightgrid::dealWithRoleNode(LifeNode* node, Point p, bool isInit) {
  auto* role = dynamic_cast<GenericRole*>(node);
  float s = 0, w = 0;
  if (role) {
    RoleLimb* l = role->getLeftLeg();
    RoleLimb* r = role->getRightLeg();
    if (l && r) s = std::fabs(r->getPositionX() - l->getPositionX()) / 2;
    if (l) w = l->getContentSize().width;
  }
  // The cells are slanted, so the foot point is carried along the slope to the cell line: 10 units
  // above the line count as 4 further right.
  float t = p.x + 0.4f * (p.y - kCellLineY);
  int k = kCells, g = 6;
  // Finds the first centre to the right of t, then steps back if the left one is nearer. For t =
  // 200 the search stops at cell 3 (265.94), but cell 2 is 24.06 away against 65.94, so k becomes
  // 2. In the result g is 5 when t lies left of the chosen centre and 6 when it lies at or right
  // of it.
  for (int i = 1; i <= kCells; ++i)
    if (kCellPos[i - 1].x > t) {
      k = i;
      g = 5;
      break;
    }
  if (k > 1 && (t - kCellPos[k - 2].x) < std::fabs(t - kCellPos[k - 1].x)) {
    --k;
    g = 6;
  }
  // Measures from the centre to the far edge of the stance, half the leg distance plus half a
  // leg's width back across it. Beyond kReach the neighbour on that side lights too; past either
  // end cell() gives null and nothing happens.
  float d = (t - kCellPos[k - 1].x) + (g == 5 ? 1 : -1) * (s + w / 2);
  if (std::fabs(d) > kReach)
    if (LightGridCell* n = cell(g == 6 ? k - 1 : k + 1)) gridBeInvoke(n, node, isInit);
  gridBeInvoke(cell(k), node, isInit);
  if (role) role->legRaiseAction(g, isInit);
}

void S_lightgrid::dealWithDynamicNode(LifeNode* node, Point p, bool isInit) {
  float W = node->getInteractiveBox().size.width;
  float o = 0.4f * (p.y - kCellLineY);
  // Both edges of the prop are shifted by the same slope. Cells light from the left edge onwards,
  // and the loop ends with the first cell whose centre is close to or beyond the right edge.
  float L = p.x - W / 2 + o, R = p.x + W / 2 + o;
  for (int i = 1; i <= kCells; ++i) {
    float x = kCellPos[i - 1].x;
    if (x - L > -kLeftReach) gridBeInvoke(cell(i), node, isInit);
    if (R - x < kReach) {
      gridBeInvoke(cell(i), node, isInit);
      break;
    }
  }
}

void S_lightgrid::gridBeInvoke(LightGridCell* c, LifeNode* node, bool isInit) {
  if (!c) return;
  // The idle show must stop before the light is checked. It darkens its own lit cell, and if that
  // is this cell, the next line lights it again; in the other order the cell would end up dark
  // with a node on it.
  stopWaitingAct();
  if (!c->_isLight) changeGirdState(c);
  if (!isInit) playLightSound(node, c);
  // A node is listed once per cell, however often it is reported.
  for (auto& h : c->_nodeList)
    if (h.get() == node) return;
  c->_nodeList.push_back(snode::handleOf(node));
}

// The first note is played for a node with no time stamp or one at least kFirstNoteGap old, and
// otherwise the cell's own note. The stamp is renewed each time, so a quick series of moves keeps
// playing cell notes. It must be stored as long, the type the any_cast asks for.
void S_lightgrid::playLightSound(LifeNode* node, LightGridCell* c) {
  long now = wallSeconds();
  auto it = node->fields.find(kTimeField);
  bool fresh = it == node->fields.end() || now - std::any_cast<long>(it->second) >= kFirstNoteGap;
  soundEffect.playEffect(fresh ? kNotes[0] : kNotes[c->_id - 1]);
  node->fields[kTimeField] = now;
}

// Flips the cell, so callers check _isLight first when they want a certain state. The flag changes
// at once, although darkening takes 0.5 s to fade.
void S_lightgrid::changeGirdState(LightGridCell* c) {
  if (!c) return;
  c->_isLight = !c->_isLight;
  // Without this, a fade still running would hide a cell that has just been lit again.
  c->stopActionByTag(kFadeTag);
  if (c->_isLight) {
    c->show();
    c->setOpacity(255);
  } else {
    Handle<LightGridCell> h = snode::handleOf(c);
    c->runAction(act::sequence({act::fadeTo(0.5, 0), act::fn([h] {
                                  if (LightGridCell* x = h.get()) x->hide();
                                })}),
                   kFadeTag);
  }
}

// Must start with all cells dark, because each step only flips cells. With 3 lit and 5 drawn, 5
// lights and 3 goes out; excluding the last number keeps the two flips from cancelling out on one
// cell. On the first step _lastRandomNum is 0 and there is nothing to put out.
void S_lightgrid::waitingAct() {
  if (_waitingAct) return;
  _waitingAct = true;
  _lastRandomNum = 0;
  Handle<S_lightgrid> self = snode::handleOf(this);
  runAction(act::repeatForever(act::sequence({act::delay(kIdleStep), act::fn([self] {
                                                 S_lightgrid* g = self.get();
                                                 if (!g) return;
                                                 int r = N.randomExcept(1, kCells, g->_lastRandomNum);
                                                 g->changeGirdState(g->cell(r));
                                                 if (LightGridCell* last = g->cell(g->_lastRandomNum))
                                                   g->changeGirdState(last);
                                                 g->_lastRandomNum = r;
                                               })})),
            kIdleTag);
}

void S_lightgrid::stopWaitingAct() {
  if (!_waitingAct) return;
  // Needs _lastRandomNum to find the lit cell, so this comes before the reset.
  if (LightGridCell* c = cell(_lastRandomNum); c && c->_isLight) changeGirdState(c);
  _lastRandomNum = 0;
  _waitingAct = false;
  stopActionByTag(kIdleTag);
}

// Puts out lit cells with no node on them; as the flag flips at once, they already count as dark
// in the same pass.
void S_lightgrid::tryWaiting() {
  bool allDark = true;
  for (auto& h : _lightGridList)
    if (LightGridCell* c = h.get()) {
      if (c->_nodeList.empty() && c->_isLight) changeGirdState(c);
      allDark = allDark && !c->_isLight;
    }
  if (allDark) waitingAct();
}

void S_lightgrid::leaveCells(LifeNode* node) {
  for (auto& h : _lightGridList)
    if (LightGridCell* c = h.get())
      std::erase_if(c->_nodeList, [node](const Handle<LifeNode>& n) { return !n.get() || n.get() == node; });
  tryWaiting();
}

void S_lightgrid::nodeTouchBegan(LifeNode* node) {
  LifeTool.releaseFromRootHolder(node);
  leaveCells(node);
}

void S_lightgrid::roleTouchBegan(LifeNode* node) {
  LifeTool.releaseFromRootHolder(node);
  auto* role = dynamic_cast<GenericRole*>(node);
  // Undoes the raised leg from the drop: running leg actions stop first, then both legs return to
  // their stored position, unrotated.
  if (role && role->_status != 1) {
    role->_status = 1;
    for (RoleLimb* leg : {role->getLeftLeg(), role->getRightLeg()})
      if (leg) {
        leg->stopAllActions();
        leg->setRotation(0);
        leg->setPosition(leg->_position);
      }
  }
  leaveCells(node);
}

void S_lightgrid::onTouchBegan2(float x, float y, const Touches& t) {
  for (auto& h : _lightGridList) {
    LightGridCell* c = h.get();
    if (!c || !snode::opaqueAt(c, Point(x, y))) continue;
    stopWaitingAct();
    if (!c->_isLight) changeGirdState(c);
    soundEffect.playEffect(kNotes[c->_id - 1]);
    setClicking(true);
    Handle<LightGridCell> ch = h;
    Handle<S_lightgrid> self = snode::handleOf(this);
    // The flash ends after 0.1 s. This action doesn't carry kFadeTag, so changeGirdState doesn't
    // cancel it.
    c->runAction(act::sequence({act::delay(0.1), act::fn([ch, self] {
                                  // Cleared before the checks, so the flag also drops when the
                                  // cell stays lit because a node stands on it.
                                  setClicking(false);
                                  LightGridCell* cc = ch.get();
                                  S_lightgrid* g = self.get();
                                  if (!cc || !g || !cc->_nodeList.empty() || !cc->_isLight) return;
                                  g->changeGirdState(cc);
                                  g->tryWaiting();
                                })}));
    break;
  }
  // The touch is passed on to the main layer whether or not a cell was hit, as are its moves and
  // its end.
  if (BaseMainLayer* main = LifeTool.layer()) main->touchSuperRootNodeBegin(x, y, t, this);
}

void S_lightgrid::onTouchMoved2(float x, float y, const Touches& t) {
  if (BaseMainLayer* main = LifeTool.layer()) main->touchSuperRootNodeMove(x, y, t, this);
}

void S_lightgrid::onTouchEnded2(float x, float y, const Touches& t) {
  if (BaseMainLayer* main = LifeTool.layer()) main->touchSuperRootNodeEnd(x, y, t, this);
}

}  // namespace town::luxurymall
