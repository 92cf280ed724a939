/*
 * Decides where a node released over one of four tables comes to rest. The first table clamps
 * props into a band; the other three try to fit them into _polyTb with judgeInside and seat them
 * with putOnTop. Characters, and props the polygon does not take, go to a fixed line or to the
 * floor instead. The ctor fills the polygon, so it has to run before a release is judged.
 */
#include "app/zvhome/node/S_tables.h"

#include <algorithm>

#include "app/zvhome/node/HomeFit.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/tools/tool.h"

namespace town::zvhome {

// ---------------- Polygon tops ----------------

std::pair<bool, Point> S_polyTable::judgeInside(LifeNode* node, Point pos) const {
  float w = node ? node->getInteractiveBox().size.width : 0;
  // The namespace prefix is needed: inside this class the bare name finds the member itself and
  // hides the shared helper. The same holds for dirOffset and placeFixPos.
  FitResult r = zvhome::judgeInside(_polyTb, w, pos);
  return {r.accepted, r.pos};
}

Point S_polyTable::dirOffset(int dir, Point centre, Point left, Point right) const {
  return zvhome::dirOffset(_polyTb, dir, centre, left, right);
}

void S_polyTable::putOnTop(LifeNode* node, Point at) {
  // The caller gives the bottom centre, while placing works on the node's own position, so the
  // offset between the two is added here.
  PlaceParams pp;
  pp.pos = at + bottomAnchorOffset(node);
  pp.z = frontOfFixtures(this);
  node->placeNode(this, pp);
}

void S_polyTable::readPicture(const Value& params, const char* def) {
  _imgName = paramText(params, "imgName", def);
}

// ---------------- First screen's table ----------------

void S_desk1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk1";
  _imgName = "zvhome/1/static/desk/1.png";
}

void S_desk1::placeFixPos(LifeNode* node, float disy) {
  zvhome::placeFixPos(this, node, disy, /*unscaled=*/true);
}

bool S_desk1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") {
    placeFixPos(node, 90);
    return true;
  }
  Rect box = node->getInteractiveBox();
  float w = box.size.width;
  Point pos = bottomCentreIn(box, this);
  // Half the prop's width is kept off both ends on top of a margin of 20. On a table 300 wide, a
  // prop 60 wide ends with x from 50 to 250 and y from 5 to 70.
  Tool.limitNodePos(pos, 20 + w / 2, getContentSize().width - 20 - w / 2, 5, 70);
  PlaceParams pp;
  pp.pos = pos + bottomAnchorOffset(node);
  pp.z = frontOfFixtures(this);
  node->placeNode(this, pp);
  return true;
}

// ---------------- Dining table ----------------

void S_desk6::ctor(const Value& params) {
  S_polyTable::ctor(params);
  _categoryName = "s_desk6";
  readPicture(params, "zvhome/1/static/desk/3/1.png");
  _polyTb = {{398, 142}, {460, 183}, {464, 237}, {399, 282}, {282, 301},
             {184, 285}, {114, 247}, {101, 195}, {176, 141}, {283, 122}};
}

void S_desk6::placeFixPos(LifeNode* node, float disy) { zvhome::placeFixPos(this, node, disy); }

bool S_desk6::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point pos = dropPointIn(node, this);
  if (node->_myType == "DynamicNode") {
    // A prop let go below the top is judged as if it were at height 140, so a drop at (250, 60) is
    // tried at (250, 140). Points already higher keep their height.
    Point raised(pos.x, std::max(pos.y, 140.f));
    auto [ok, fitted] = judgeInside(node, raised);
    if (ok) {
      putOnTop(node, fitted);
      return true;
    }
  }
  // Characters and props that did not fit share this choice. Both ends of the table's width count
  // as over the table; beyond them the node goes to the floor.
  if (pos.x >= 0 && pos.x <= getContentSize().width)
    placeFixPos(node);
  else
    placeFloorFor(node);
  return true;
}

// The vertical shift and the behind flag are ignored here. The node is brought to floor size
// before its floor point is asked for.
void S_desk6::placeFloorFor(LifeNode* node, float, bool) {
  if (isNodeGone(node)) return;
  scaleToFloorSize(node);
  node->placeFloor(LifeTool.getFloorPoint(node));
}

// ---------------- Living-room table ----------------

void S_desk7::ctor(const Value& params) {
  S_polyTable::ctor(params);
  _categoryName = "s_desk7";
  readPicture(params, "zvhome/1/static/desk/4/1.png");
  _polyTb = {{177, 55}, {219, 75}, {224, 111}, {180, 138}, {113, 148},
             {47, 137}, {8, 115},  {6, 80},    {58, 54},   {115, 47}};
}

bool S_desk7::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "DynamicNode") {
    // The drop point is judged as it is, with no lift, so a prop let go under the top's lower edge
    // goes to the floor.
    auto [ok, fitted] = judgeInside(node, dropPointIn(node, this));
    if (ok) {
      putOnTop(node, fitted);
      return true;
    }
  }
  placeFloorFor(node, 0);
  return true;
}

// ---------------- Second living-room table ----------------

void S_desk8::ctor(const Value& params) {
  S_polyTable::ctor(params);
  _categoryName = "s_desk8";
  readPicture(params, "zvhome/1/static/desk/5/1.png");
  _polyTb = {{57, 106}, {358, 106}, {314, 184}, {10, 184}};
}

bool S_desk8::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point pos = bottomCentreIn(box, this);
  if (node->_myType == "DynamicNode") {
    // Two zones may lead to the top: a strip above 80 up to 130, and the left end above that for
    // props narrower than 85. At (90, 150) a prop 60 wide is tried and one 90 wide is not.
    bool considered =
        (pos.y > 80 && pos.y <= 130) || (pos.x <= 102 && pos.y > 130 && box.size.width < 85);
    if (considered) {
      // The polygon's lower edge lies at 106, so lower drops are lifted to 107, just inside it: 90
      // becomes 107, while 120 stays.
      auto [ok, fitted] = judgeInside(node, Point(pos.x, std::max(pos.y, 107.f)));
      if (ok) {
        putOnTop(node, fitted);
        return true;
      }
    }
  }
  float w = getContentSize().width;
  if (pos.x > 235 && pos.x < w)
    placeFloorFor(node, -65);
  else if (pos.x > 349 && pos.y > 150)
    node->placeFloor();
  else
    placeFloorFor(node, 0);
  return true;
}

void S_desk8::placeFloorFor(LifeNode* node, float disy, bool behind) {
  placeFloorInFront(this, node, disy, behind, /*extraDrop=*/5);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk1", S_desk1);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk6", S_desk6);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk7", S_desk7);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk8", S_desk8);

}  // namespace town::zvhome
