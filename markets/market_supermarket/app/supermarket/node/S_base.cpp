/*
 * Puts a dropped prop into one of the cabinet's slot rectangles, or hands it to placeOutside when
 * the slot rule turns it down. A drop runs from staticJudgeNode through forwardLogic to
 * placeInSlot, which asks judgeRect for the slot and then sizes, clamps and places the prop. The
 * slots in _rectTbl are filled by loadOther from _tag, so until that has run no drop finds one.
 * Cold mist is separate: coldPoints gives its position, and _particles keeps one emitter per door
 * number.
 */
#include "app/supermarket/node/S_base.h"

#include <algorithm>

#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/drop_box.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_base::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_base";
  _name = params.get("name");
  _imgPre = params.get("imgPre");
  if (_imgName.empty()) _imgName = "supermarket/static/gate_machine/1.png";
  _tag = params.get("tag").asInt(1);
}

std::vector<Rect> S_base::builtInSlots(int tag) {
  if (tag == 1) return {Rect(13, 168, 174, 110), Rect(13, 28, 174, 110)};
  return {};
}

// The built-in list is assigned before the hook runs; the other way round it would wipe the slots
// a variant sets for itself.
void S_base::loadOther() {
  _rectTbl = builtInSlots(_tag);
  loadOtherVariant(_tag);
}

bool S_base::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  forwardLogic(node);
  return true;
}

void S_base::forwardLogic(LifeNode* node) {
  if (!placeInSlot(node)) placeOutside(node);
}

// The first slot containing the foot point wins, otherwise the first one touched by the probe,
// which reaches right and up from the foot. In variant 1 a foot at (100, 150) lies between the
// shelves (138 to 168); a prop 40 high reaches 190 and so gets slot 0, the upper one.
std::optional<size_t> S_base::judgeRect(LifeNode* node) const {
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // Sizes as drawn, compared with cabinet units as they are.
  Rect probe(p.x, p.y, box.size.width, box.size.height);
  std::optional<size_t> overlap;
  for (size_t i = 0; i < _rectTbl.size(); ++i) {
    const Rect& r = _rectTbl[i];
    if (!r.intersectsRect(probe)) continue;
    if (r.containsPoint(p)) return i;
    if (!overlap) overlap = i;
  }
  return overlap;
}

bool S_base::placeInSlot(LifeNode* node) {
  Rect box = node->getInteractiveBox();
  Rect full = node->getCascadeBoundingBoxWorld();
  float w = std::max(box.size.width, full.size.width);
  float h = std::max(box.size.height, full.size.height);
  Point pos = convertToNodeSpace(Point(box.getMinX() + w / 2, box.getMinY()));
  std::optional<size_t> index = judgeRect(node);
  float factor = node->_categoryName == "d_food" ? 1.5f : 1.f;
  if (!(pos.y > 0) || node->_myType != "DynamicNode" || node->_canPlaceRole || !index) return false;
  const Rect slot = _rectTbl[*index];
  // Food may exceed the slot more than other props because it is shrunk below: in a 174 by 110
  // slot the limits are about 300 by 190 for food and 200 by 126 for the rest.
  if (w > slot.size.width * factor * 1.15f || h > slot.size.height * factor * 1.15f) return false;
  if (judgeDoor(node)) return false;

  std::optional<float> size = node->_size > 0 ? node->_size : 1.f;
  if (h >= slot.size.height || w >= slot.size.width) *size /= factor;
  // Clothes are placed without a size, and the clamp below counts them at scale 1.
  if (node->_categoryName == "d_clothes") size.reset();
  // Highest foot position that keeps the prop under the slot's top. For a slot from 28 to 138 at
  // scale 1, a height of 60 gives 68, a height of 100 gives 38 without the 10 spare, and a height
  // of 120 would give 18, so the foot is pinned at 30.
  float top = slot.getMinY() + slot.size.height - h - 10;
  float s = size.value_or(1);
  if ((15 + h) * s >= slot.size.height) top = slot.getMinY() + slot.size.height - h * s;
  if (top < slot.getMinY()) top = slot.getMinY() + 2;
  Tool.limitNodePos(pos, slot.getMinX() + w / 2 + 5, slot.getMaxX() - w / 2, slot.getMinY() + 2, top);
  bool turned = node->getRotation() >= kTurnedAngle;
  if (turned) pos.x = slot.getMidX();

  pos = pos + snode::bottomOffset(node, this, size.value_or(node->_size));
  PlaceParams pp;
  pp.pos = pos;
  pp.size = size;
  pp.z = getNodeZorder(pos);
  pp.high = 5;
  node->placeNode(this, pp);
  // Placing can remove the prop; the drop still counts as taken, but the node must not be used
  // further.
  if (isNodeGone(node)) return true;
  // The foot offset was added after the first centring and can shift x, so a turned prop is
  // centred again.
  if (turned) node->setPositionX(slot.getMidX());
  if (auto* prop = dynamic_cast<GenericProp*>(node); prop && prop->offers("placeToNotStack"))
    prop->placeToNotStack();
  return true;
}

// The parameter is the door number; the cabinet variant comes from the member _tag.
std::optional<S_base::ColdPoints> S_base::coldPoints(int tag) const {
  float w = getContentSize().width, h = getContentSize().height;
  switch (_tag) {
    case 1:
      if (tag == 1) return ColdPoints{{w / 2, h - 50}, {w / 2, h / 2 + 20}};
      if (tag == 2) return ColdPoints{{w / 2, 130}, {w / 2, h / 2}};
      break;
    case 2: case 3: case 12:
      if (tag == 1) return ColdPoints{{70, 280}, {60, h / 2}};
      if (tag == 2) return ColdPoints{{180, 280}, {180, h / 2}};
      break;
    case 4:
      if (tag == 1) return ColdPoints{{w / 2, 196}, {w / 2, h / 2}};
      break;
    case 5:
      if (tag == 1) return ColdPoints{{w / 2, 250}, {w / 2, 250}};
      if (tag == 2) return ColdPoints{{w / 2, 100}, {w / 2, 100}};
      break;
    case 6:
      if (tag == 1) return ColdPoints{{w / 2 - 30, 220}, {w / 2 - 30, h / 2}};
      break;
    case 11:
      if (tag == 1) return ColdPoints{{w / 2, 150}, {w / 2 - 30, h / 2}};
      break;
    default:
      break;
  }
  return std::nullopt;
}

void S_base::loadColdParticle(int tag) {
  std::optional<ColdPoints> at = coldPoints(tag);
  if (!at) return;
  // Indexing creates the door's emitter on first use, and only for doors that have points;
  // stopColdParticle looks it up instead, so stopping adds no entry.
  _particles[tag].start(this, at->mist, at->burst, 500);
}

void S_base::stopColdParticle(int tag) {
  auto it = _particles.find(tag);
  if (it != _particles.end()) it->second.stop();
}

}  // namespace town::supermarket
