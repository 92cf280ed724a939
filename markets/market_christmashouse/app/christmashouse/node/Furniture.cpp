#include "app/christmashouse/node/Furniture.h"

#include "app/christmashouse/node/ChristmasNode.h"
#include "host/package.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

bool TopHolder::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  float width = getContentSize().width;
  if (p.x < 0 || p.x > width || p.y < _top - _reach) return false;
  Tool.limitNodePos(p, _inset + d.w / 2, width - _inset - d.w / 2, _top, _top + _band);
  placeBottom(node, this, p, 1, int(float(_zBase) - p.y));
  return true;
}

void S_sofa::ctor(const Value& params) {
  TopHolder::ctor(params);
  _categoryName = "s_sofa";
  if (_imgName.empty()) _imgName = "christmashouse/static/sofa/" + std::to_string(_tag) + ".png";
  _top = 70;
  _band = 20;
  _inset = 40;
}

void S_table::ctor(const Value& params) {
  TopHolder::ctor(params);
  _categoryName = "s_table";
  if (_imgName.empty()) _imgName = "christmashouse/static/table/" + std::to_string(_tag) + ".png";
  _top = 85;
  _band = 40;
  _inset = 10;
  // A prop let go anywhere over the table, its legs too, is set on its top.
  _reach = 85;
}

void S_table2::ctor(const Value& params) {
  TopHolder::ctor(params);
  _categoryName = "s_table2";
  if (_imgName.empty()) _imgName = "christmashouse/static/table2.png";
  _top = 140;
  _band = 30;
  _inset = 10;
}

bool S_table2::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  if (auto* paper = dynamic_cast<PackingSheets*>(_packingPaper.get());
      paper && !isNodeGone(_packingPaper.get()) && paper->isOverSheets(node)) {
    if (paper->packing(node)) return true;
  }
  return TopHolder::staticJudgeNode(node);
}

void S_bed_cabinet::ctor(const Value& params) {
  TopHolder::ctor(params);
  _categoryName = "s_bed_cabinet";
  if (_imgName.empty()) _imgName = "christmashouse/static/bed_cabinet.png";
  _top = 95;
  _band = 20;
  _inset = 5;
  // In front of the bedside lamp (z 1890) and the crystal ball (z 1902) on the top.
  _zBase = 3000;
  // A prop let go anywhere over the cabinet's front is set on its top.
  _reach = 95;
}

void S_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_lamp";
  // The lamp's extent is its own picture's (the string of lights, the bedside lamp), not the
  // base's wider default, so the lamp leaves what stands beside it to the finger.
  if (!_hasContenterSize) _contenterSize = _tag == 1 ? Size(1200, 80) : Size(60, 100);
}

Rect S_lamp::getTouchBox() {
  Rect box = S_baseLamp::getTouchBox();
  if (Node* light = _light.get(); light && light->isVisible()) box = box.unionWith(light->getBoundingBoxWorld());
  return box;
}

std::string S_lamp::lampPicture() const {
  return _tag == 1 ? "christmashouse/static/lamp/lights.png" : "christmashouse/static/lamp/bedside.png";
}

std::string S_lamp::lightPicture() const {
  return _tag == 1 ? "christmashouse/static/lamp/lights_on.png" : "christmashouse/static/lamp/bedside_light.png";
}

void S_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  _categoryName = "s_hanger";
  if (_imgName.empty()) _imgName = "christmashouse/static/closet/hanger.png";
}

TOWN_PACKAGE_CLASS("christmashouse", S_sofa::kModule, S_sofa);
TOWN_PACKAGE_CLASS("christmashouse", S_table::kModule, S_table);
TOWN_PACKAGE_CLASS("christmashouse", S_table2::kModule, S_table2);
TOWN_PACKAGE_CLASS("christmashouse", S_bed_cabinet::kModule, S_bed_cabinet);
TOWN_PACKAGE_CLASS("christmashouse", S_lamp::kModule, S_lamp);
TOWN_PACKAGE_CLASS("christmashouse", S_hanger::kModule, S_hanger);

}  // namespace town::christmashouse
