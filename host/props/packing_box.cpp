/*
 * Keeps a box's contents as hidden children and changes its look by tag.
 */
#include "host/props/packing_box.h"

#include "host/life_tool.h"
#include "host/package.h"

namespace town {

void D_packingbox::ctor(const Value& params) {
  GenericProp::ctor(params);
  _isPackingBox2 = className() == "D_packingbox2";
  _flowerTag = params.get("flowerTag");
}

std::vector<LifeNode*> D_packingbox::wrapped() const {
  std::vector<LifeNode*> out;
  // Removed nodes and those with an empty `_myType` don't count as contents.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_myType.empty()) out.push_back(l);
  return out;
}

void D_packingbox::initData() {
  GenericProp::initData();
  for (LifeNode* l : wrapped()) nodeHide(l);
}

void D_packingbox::nodeHide(LifeNode* item) {
  if (!item || isNodeGone(item)) return;
  item->setVisible(false);
  cascadeSetIgnoreTouch(item, true);
  cascadeSetIgnoreDetect(item, true);
}

void D_packingbox::change(int tag) {
  // The tag is set before loadDisplay so the redraw can use it; the entry keeps it too, when there
  // is one.
  _tag = tag;
  setTag(tag);
  loadDisplay();
  if (_myInfo.isTable()) _myInfo["params"]["tag"] = tag;
}

}  // namespace town
