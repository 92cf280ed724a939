/*
 * Takes one matching vehicle per parking bay, steps touch nodes between two pictures on a tap, and
 * keeps clouds drifting. A bay keeps no record of its vehicle: vehicle() looks among the children,
 * so a vehicle that leaves the bay frees it. In a touch node _status is the shared state: it picks
 * the picture and the curtain's resting point. The ctor must set it before initData places the
 * node.
 */
#include "app/diyluxuryhome/node/S_nodes.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diyluxuryhome {

S_camera::S_camera() {
  _folder = "diyluxuryhome/static/camera/";
  _maskModule = "app.diyhotel.node.S_normal";
  if (!PackageRegistry::instance().importModule(_maskModule)) _maskModule = "app.diyluxuryhome.node.S_normal";
}

// ---------------- Vehicle bays ----------------

void S_vehicleBay::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  // substr(2) drops the "d_" of the vehicle's category: "d_supercar" gives "s_supercarPark".
  _categoryName = "s_" + vehicle_.substr(2) + "Park";
  _hold.props = false;
  _hold.roles = false;
}

void S_vehicleBay::loadDisplay() {
  if (!picture_.empty() && _imgName.empty()) display(picture_);
  setContentSize(area_);
}

LifeNode* S_vehicleBay::vehicle() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->_myType == "DynamicNode") return l;
  return nullptr;
}

bool S_vehicleBay::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || node->_myType != "DynamicNode" || node->_categoryName != vehicle_) return false;
  LifeNode* held = vehicle();
  // The vehicle already in the bay may be dropped again and returns to the fixed point; a second
  // one is refused.
  if (held && held != node) return false;
  Point p = snode::dropPoint(node, this, true);
  // The drop may fall up to 60 below the bay: the 240 x 120 motorbike bay takes x 0 to 240 and y
  // -60 to 120.
  if (p.x < 0 || p.x > area_.width || p.y < -60 || p.y > area_.height) return false;
  PlaceParams pp;
  pp.pos = spot_;
  pp.z = 10;
  node->placeNode(this, pp);
  return true;
}

void S_carPark::ctor(const Value& params) {
  S_vehicleBay::ctor(params);
  if (_imgName.empty()) _imgName = "diyluxuryhome/static/park/car" + std::to_string(_tag) + ".png";
}

// ---------------- Touch nodes ----------------

void S_normalTouch::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normalTouch";
  _imgPre = params.get("imgPre").asString();
  _eventName = params.get("eventName").asString();
  // Both points are needed; with one alone the node changes its picture but does not slide.
  if (params.get("changePos1").isPoint() && params.get("changePos2").isPoint()) {
    _changePos1 = params.get("changePos1").asPoint();
    _changePos2 = params.get("changePos2").asPoint();
  }
  int st = params.get("status").asInt(1);
  // A status outside 1 and 2 falls back to 1. It is settled before picture() builds a name from
  // it.
  _status = st >= 1 && st <= kPictures ? st : 1;
  if (!_imgPre.empty()) _imgName = picture();
  _ignoreDetect = true;
}

void S_normalTouch::initData() {
  StaticNode::initData();
  if (_changePos1) setPosition(_status == 1 ? *_changePos1 : *_changePos2);
}

void S_normalTouch::onTouchBegan2(float, float, const Touches&) {
  if (_eventName == "change") change();
}

void S_normalTouch::change() {
  if (_isMove || _imgPre.empty()) return;
  // Status 1 goes to 2, and 2 back to 1. It is saved before the slide starts, while updateNodeData
  // waits for the slide's end.
  _status = _status % kPictures + 1;
  display(picture());
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  LifeTool.saveNodeInfo(this, "imgName", Value(picture()));
  soundEffect.playEffect(_changePos1 ? "sfx26102010" : "sfx26104119");
  if (!_changePos1) return;
  _isMove = true;
  Handle<S_normalTouch> h = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveTo(kSlideTime, _status == 1 ? *_changePos1 : *_changePos2), "inOut", 2),
                           act::fn([h] {
                             if (S_normalTouch* n = h.get()) {
                               n->_isMove = false;
                               n->updateNodeData();
                             }
                           })}));
}

// ---------------- Clouds ----------------

void S_cloud::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cloud";
  if (_imgName.empty()) _imgName = "diyluxuryhome/static/cloud/" + std::to_string(_tag) + ".png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_cloud::initData() {
  StaticNode::initData();
  // The two moves are equal and opposite, so the cloud does not creep away from its place however
  // long it runs.
  runAction(act::repeatForever(act::sequence({act::moveBy(3, Point(30, 0)), act::moveBy(3, Point(-30, 0))})));
}

}  // namespace town::diyluxuryhome
