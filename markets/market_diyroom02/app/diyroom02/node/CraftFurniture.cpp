/*
 * Turns a saved craft result into a picture and opens the craft on a tap. `readDiyInfo` takes the
 * result from the construction parameters and `showResult` takes it from the node's entry; both
 * name the picture through `resultPicture`, so the two follow one naming rule.
 */
#include "app/diyroom02/node/CraftFurniture.h"

#include "host/diy/diy_frame.h"
#include "host/layers/base_diy_main_layer.h"
#include "host/life_tool.h"
#include "host/popup/base_popup.h"

namespace town::diyroom02::craftpiece {

std::string resultPicture(const std::string& category, const Value& diyInfo) {
  if (!diyInfo.isTable() || category.empty()) return "";
  std::string key;
  Value signs = diyInfo.get("_signs");
  if (signs.isTable()) {
    for (size_t i = 0; i < signs.size(); ++i) {
      // Signs that are not numbers are skipped without leaving a gap: 2, a string and 5 give the
      // key "2_5".
      if (!signs.at(i).isNumber()) continue;
      if (!key.empty()) key += "_";
      key += std::to_string(signs.at(i).asInt());
    }
  }
  // The index counts only when no sign gave a key; `_index` 3 alone ends in "diy/3.png".
  if (key.empty() && diyInfo.get("_index").isNumber()) key = std::to_string(diyInfo.get("_index").asInt());
  if (key.empty()) return "";
  return "diyroom/static/" + category + "/diy/" + key + ".png";
}

void readDiyInfo(LifeNode& node, const Value& params, const std::string& category) {
  std::string pic = resultPicture(category, params.get("diyInfo"));
  if (!pic.empty()) node._imgName = pic;
  node.fields["_isDiy"] = params.get("isDiy").truthy();
}

void showResult(LifeNode* node, const std::string& category) {
  if (!node || isNodeGone(node)) return;
  std::string pic = resultPicture(category, node->_myInfo.get("params").get("diyInfo"));
  if (pic.empty()) return;
  node->_imgName = pic;
  node->display(pic);
}

bool openCraft(LifeNode* node, const std::string& category) {
  if (!node || isNodeGone(node)) return false;
  auto* layer = dynamic_cast<BaseDiyMainLayer*>(LifeTool.layer());
  if (!layer || layer->_isDiyMode || layer->_noTouch) return false;
  // A pop-up that is set but already gone does not block a new one.
  if (layer->_popup && !isNodeGone(layer->_popup)) return false;
  return layer->loadDIYPopup(node, category) != nullptr;
}

}  // namespace town::diyroom02::craftpiece
