/*
 * Assembles the toilet from separate pictures and seats one character on it. The picture handles
 * and the final `setNodeStatus` call hand the parts over to the base class, whose `_status`,
 * `_canTouch` and `hasPeople` then decide whether a drop is considered.
 */
#include "app/zvhome/node/S_closestool.h"

#include "app/zvhome/node/WetRoomKit.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

void S_closestool::ctor(const Value& params) {
  S_baseClosestool::ctor(params);
  _imgPath = params.get("imgPath").asString("common/closestool/");
  // File names are appended directly to the path, so a missing slash is added; an empty path stays
  // empty.
  if (!_imgPath.empty() && _imgPath.back() != '/') _imgPath += '/';
  _size = 1;
  _imgName.clear();
  _contentSize = Size(108, 170 * wet::bgScale());
}

void S_closestool::loadOther() {
  // The layer's `_stool` field holds this whole node, while the member `_stool` below holds just
  // one picture.
  wet::setLayerField("_stool", this);
  const std::string& f = _imgPath;
  _stool = Handle<Node>(wet::picture(this, f + "3.png", Point(52.7f, 72.3f), 0, Point(0.5f, 0)));
  auto tank = wet::picture(this, f + "water_tank.png", Point(52.4f, 113.7f), 50, Point(0.5f, 0));
  _waterTank = Handle<Node>(tank);
  _switch = Handle<Node>(
      wet::picture(tank.get(), f + "switch/1.png", Point(104.7f, 37.6f), 50, Point(0.34f, 0.6f)));
  wet::picture(this, f + "2.png", Point(53.3f, 114.0f), 100, Point(0.5f, 1));
  auto lid1 = wet::picture(this, f + "cover/2.png", Point(52.6f, 53.2f), 101, Point(0.5f, 0));
  lid1->hide();
  _lid1 = Handle<Node>(lid1);
  _front = Handle<Node>(wet::picture(this, f + "1.png", Point(52.61f, 7.82f), 300, Point(0.5f, 0)));
  auto lid2 = wet::picture(this, f + "cover/1.png", Point(52.3f, 201.9f), 999, Point(0.5f, 1));
  lid2->hide();
  _lid2 = Handle<Node>(lid2);
  // Runs last, when the handles of the lids, tank and switch are set.
  setNodeStatus(true);
}

bool S_closestool::staticJudgeNode(LifeNode* node) {
  if (!node || !_canTouch || node->_myType != "RoleNode" || _status != 1) return false;
  Point p = snode::dropPoint(node, this, true);
  bool standing = node->_status == 1 || node->_name.asInt(0) == 11;
  // The bottom of the character may hang less than 30 units below the toilet's origin: -29 passes,
  // -30 is refused. A role whose `_name` is 11 counts as standing whatever its `_status`.
  if (p.y <= -30 || !standing || hasPeople()) return false;
  auto [seat, scale] = judgeRoleNode(node, p);
  // Closes the toilet to further drops, which are refused at the top while this is false.
  _canTouch = false;
  PlaceParams pp;
  pp.pos = seat + wet::anchorShift(node);
  if (scale) pp.size = *scale;
  node->placeNode(this, pp);
  return true;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_closestool", S_closestool);

}  // namespace town::zvhome
