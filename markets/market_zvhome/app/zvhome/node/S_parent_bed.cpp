/*
 * Handles drops on a bed with two sleeping places, a dressing table and a chair, and draws the
 * table's mirror. A drop arrives in staticJudgeNode, which measures the node in the furniture's
 * own space and then lays it on a chosen or clamped spot with kit::placeBottom, sends it to the
 * floor, or returns false to refuse it. The bed's _statusPair and the chair's _status say which
 * places are taken; initData rebuilds them from the saved children, and the touch-began methods
 * free them when a character is lifted.
 */
#include "app/zvhome/node/S_parent_bed.h"

#include <algorithm>
#include <string>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/UpperKit.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kSleepIndex = "_sleepIndex";

// Y of a node's anchor point in `space`. The bed judges how high a prop is let go in its own
// space, as it lays props (65 to 260): measured on the screen, a pillow let go where it lies
// would be too high for the bed that holds it.
float anchorYIn(const LifeNode* node, const Node* space) {
  Node* p = node->getParent();
  Point world = p ? p->convertToWorldSpace(node->getPosition()) : node->getPosition();
  return space->convertToNodeSpace(world).y;
}

// Bottom corners of a node's box with its children, in `space`.
void bottomCorners(LifeNode* node, const Node* space, Point* left, Point* right) {
  Rect b = node->getCascadeBoundingBoxWorld();
  *left = space->convertToNodeSpace(Point(b.getMinX(), b.getMinY()));
  *right = space->convertToNodeSpace(Point(b.getMaxX(), b.getMinY()));
}
}  // namespace

// ---------------- Bed ----------------

int S_parent_bed::sleepIndexOf(const LifeNode* node) { return kit::intField(node, kSleepIndex, 0); }

void S_parent_bed::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_parent_bed";
  _imgName = "zvhome/2/static/bed/parent/master.png";
  _canPlaceRole = true;
  _ignoreTouch = true;
}

void S_parent_bed::loadOther() {
  float w = getContentSize().width;
  // Sleepers are placed at z 3 or 2, so the quilt at 99 and the tail at 999 are drawn over them.
  kit::addPic(this, "zvhome/2/static/bed/parent/quilt.png", Point(w / 2, 177.7f), 99);
  kit::addPic(this, "zvhome/2/static/bed/parent/tail.png", Point(w / 2, 58.7f), 999);
}

bool S_parent_bed::isNodeCanSleep(LifeNode* node) const {
  return dynamic_cast<GenericRole*>(node) != nullptr;
}

// Marks the side in two places, on the character as _sleepIndex and in the bed's _statusPair, so
// that stopSleepEvent can find the side from the character alone. An index other than 1 or 2
// changes nothing.
void S_parent_bed::sleepEvnet(LifeNode* node, int sleepIndex) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role || sleepIndex < 1 || sleepIndex > 2) return;
  role->play_sleep();
  // A sleeper takes no drops until it is lifted out.
  role->setIgnoreDetect(true);
  kit::setIntField(role, kSleepIndex, sleepIndex);
  _statusPair[size_t(sleepIndex - 1)] = kTaken;
}

// A prop has no _sleepIndex and reads as 0, so lifting one off the bed frees no side.
void S_parent_bed::stopSleepEvent(LifeNode* node) {
  int i = sleepIndexOf(node);
  if (i >= 1 && i <= 2) _statusPair[size_t(i - 1)] = kFree;
  kit::clearField(node, kSleepIndex);
}

void S_parent_bed::partNodeFall(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
}

void S_parent_bed::initData() {
  _statusPair = {kFree, kFree};
  // Runs over a copy of the child list, so the loop holds even if laying a sleeper changes the
  // children.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || !isNodeCanSleep(l)) continue;
    Point saved = l->_myInfo.get("params").get("position").asPoint(l->getPosition());
    int index = saved.x < 200 ? 1 : 2;
    // Two saved sleepers on one side: the second takes the other place.
    if (_statusPair[size_t(index - 1)] == kTaken) index = 3 - index;
    if (auto* role = dynamic_cast<GenericRole*>(l)) role->lieAction();
    sleepEvnet(l, index);
  }
}

// Picks a free side and rewrites pos to its fixed place in the bed's space. A drop left of 200
// takes side 1, or side 2 when side 1 is taken; a drop from 200 on gets side 2 or nothing. On
// success the side is already marked when the caller places the node; on false pos is unchanged
// and the caller lets the node down to the floor.
bool S_parent_bed::dealWithRoleNode(Point& pos, LifeNode* node) {
  soundEffect.playEffect("sfx26102046");
  if (!(pos.x > 0 && pos.x < 350 && pos.y > 65)) return false;
  int index = 0;
  if (pos.x < 200 && _statusPair[0] == kFree)
    index = 1;
  else if (_statusPair[1] == kFree)
    index = 2;
  if (index == 0) return false;
  pos = index == 1 ? Point(120, 230) : Point(280, 230);
  if (auto* role = dynamic_cast<GenericRole*>(node)) pos.y -= role->lieAction();
  sleepEvnet(node, index);
  partNodeFall(node);
  return true;
}

bool S_parent_bed::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::interactiveDrop(node, this);
  float Y = anchorYIn(node, this);
  bool sleeper = isNodeCanSleep(node);
  if (!sleeper && (d.w > 250 || d.h > 150)) {
    placeFloorFor(node, 0, true);
    return true;
  }
  Point pos = d.p;
  bool placed = false;
  PlaceParams pp;
  if (sleeper) {
    placed = dealWithRoleNode(pos, node);
    pp.z = 3;
  } else if (kit::isProp(node)) {
    // A prop 100 wide is kept between 50 and 350 across, so that neither edge passes 0 or 400.
    Tool.limitNodePos(pos, d.w / 2, 400 - d.w / 2, 65, 260);
    placed = true;
  }
  if (pos.y > 240) pp.z = 2;
  // A prop let go too low or too high is refused even though its spot was clamped above: this test
  // uses the anchor's Y at release, not pos.
  if (!sleeper && (Y < 65 || Y > 290 * float(globals.Y_FACTOR()))) return false;
  if (!placed) {
    placeFloorFor(node, 0, true);
    return true;
  }
  kit::placeBottom(node, this, pos, pp);
  auto* role = dynamic_cast<GenericRole*>(node);
  if (role && role->_categoryName == "child" && role->_name.asInt() == 16 &&
      role->_hairs.size() > 1)
    if (Sprite* hair = role->_hairs[1].get()) hair->setVisible(false);
  return true;
}

// Undoes what sleepEvnet set: the side is freed and the character takes drops again.
void S_parent_bed::roleTouchBegan(LifeNode* node) {
  stopSleepEvent(node);
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
}

void S_parent_bed::nodeTouchBegan(LifeNode* node) { stopSleepEvent(node); }

void S_parent_bed::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node || !LifeTool.strip()) return;
  Point target = kit::furnitureFloorPoint(this, node, disy, behind);
  // Something let down at either end of the bed lands in front of it, not behind it.
  Point left, right;
  bottomCorners(node, this, &left, &right);
  float w = getContentSize().width;
  // For a node past one end with its bottom corners 50 above the bed's bottom line, a target of 80
  // becomes 30 and one of 30 becomes 0.
  if ((left.x < 0 && left.y > 0) || (right.x > w && right.y > 0))
    target.y = std::max(0.f, target.y - std::max(left.y, right.y));
  node->placeFloor(target);
}

// ---------------- Dressing table ----------------

void S_desk5::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk5";
  if (_imgName.empty()) _imgName = "zvhome/2/static/desk/makeup/master.png";
  _ignoreTouch = true;
}

bool S_desk5::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::interactiveDrop(node, this);
  if (d.w > 250 || d.h > 150 || !kit::isProp(node)) {
    placeFloorFor(node, 0, true);
    return true;
  }
  Point pos = d.p;
  // For a prop 60 wide and 40 high this gives 30 to 180 across and 100 to 120 up.
  Tool.limitNodePos(pos, d.w / 2, 210 - d.w / 2, 100, 140 - d.h / 2);
  kit::placeBottom(node, this, pos, PlaceParams());
  return true;
}

void S_desk5::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node || !LifeTool.strip()) return;
  Point target = kit::furnitureFloorPoint(this, node, disy, behind);
  Point left, right;
  bottomCorners(node, this, &left, &right);
  if (right.x > getContentSize().width + 70) target.y = 70;
  node->placeFloor(target);
}

// ---------------- Mirror ----------------

void S_mirror2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mirror2";
  _imgName = "zvhome/2/static/desk/makeup/mirror.png";
  _ignoreDetect = true;
  _ignoreTouch = true;
}

void S_mirror2::loadOther() {
  auto r =
      kit::addPic(this, "zvhome/2/static/desk/makeup/reflection.png", Point(63.6f, 60.5f), 999);
  r->setOpacity(180);
}

// ---------------- Dressing chair ----------------

void S_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair";
  // The tag picks the picture file, 1.png to 3.png, and the seat limits in staticJudgeNode, so an
  // unknown tag becomes 1.
  if (_tag < 1 || _tag > 3) _tag = 1;
  _imgName = "zvhome/2/static/chair/" + std::to_string(_tag) + ".png";
  _canPlaceRole = true;
  _ignoreTouch = true;
  _status = kFree;
}

void S_chair::loadOther() {
  if (_tag == 2 || _tag == 3)
    kit::addPic(this, "zvhome/2/static/chair/shadow.png", Point(53.1f, 10.0f), -1);
}

// Despite its name this tells whether the chair is empty: true when no child has a category, as
// kit::hasCategory judges it.
bool S_chair::getChildrenNum() const {
  for (auto& c : getChildren())
    if (kit::hasCategory(c.get())) return false;
  return true;
}

void S_chair::initData() {
  // Only a character makes the chair taken; saved props leave it free, so more props can still be
  // laid on it.
  _status = kFree;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!kit::isRole(l)) continue;
    _status = kTaken;
    // A character saved in the chair sits again, so lifting it frees the chair.
    if (auto* role = dynamic_cast<GenericRole*>(l)) role->sitAction();
    if (auto* layer = LifeTool.layer()) layer->publish("_roleNode1", l);
  }
}

bool S_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::boundsDrop(node, this);
  float cw = getContentSize().width;
  auto* role = dynamic_cast<GenericRole*>(node);
  std::optional<Point> seat;
  // A character must be in status 1 and the chair empty, but the area is wide: on a chair 100
  // wide, x from -20 to 120 and y above -50. Props need no empty chair, only one without a seated
  // character.
  if (kit::isRole(node) && node->_status == 1 && getChildrenNum() && _status == kFree &&
      d.p.x > -0.2f * cw && d.p.x < 1.2f * cw && d.p.y > -50) {
    _status = kTaken;
    float off = role ? role->sitAction() : 0;
    seat = Point(49, 83 - off);
    if (auto* layer = LifeTool.layer()) layer->publish("_roleNode1", node);
  } else if (d.p.x > 0 && d.p.x < cw && d.p.y > 0 && _status == kFree && d.w < 200) {
    if (d.h > 150 || d.w > 250) {
      placeFloorFor(node, 0, true);
      return true;
    }
    if (kit::isProp(node) && d.p.y > 70 - d.h / 2) {
      Point p = d.p;
      if (_tag == 1)
        Tool.limitNodePos(p, 4 + d.w / 2, 133 - d.w / 2, 75, 100);
      else
        Tool.limitNodePos(p, 4 + d.w / 2, 98 - d.w / 2, 55, 75);
      seat = p;
    }
  }
  if (!seat) return false;
  kit::placeBottom(node, this, *seat, PlaceParams());
  return true;
}

void S_chair::roleTouchBegan(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  // Status 1 is what staticJudgeNode asks for before seating, so a character in it is not seated
  // and must not free the chair.
  if (!role || role->_status == 1) return;
  role->_status = 1;
  _status = kFree;
  if (auto* layer = LifeTool.layer()) layer->publish("_roleNode1", nullptr);
  for (int i : {5, 6}) {
    auto it = role->_parts.find(i);
    if (it == role->_parts.end()) continue;
    if (RoleLimb* leg = it->second.get()) {
      leg->setRotation(0);
      leg->setPosition(leg->_position);
    }
  }
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_parent_bed", S_parent_bed);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk5", S_desk5);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_mirror2", S_mirror2);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_chair", S_chair);

}  // namespace town::zvhome
