/*
 * Looks up the scene of a building and records a gift for it by appending an altered copy of the
 * box's entry to the drop list.
 */
#include "app/christmashouse/node/gift/GiftList.h"

#include "host/life_tool.h"
#include "host/services/drop_list.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

bool buildingHasPlace(const std::string& building) {
  return !building.empty() && LifeTool.getSceneIdByName("market_" + building) != 0;
}

bool setGiftSceneId(LifeNode* gift, const std::string& building) {
  if (!gift || !gift->_myInfo.isTable()) return false;
  // An empty box is thrown but brings nothing.
  if (gift->_myInfo.get("child").size() == 0) return false;
  int sceneId = LifeTool.getSceneIdByName("market_" + building);
  if (sceneId == 0) {
    // No place here could ever take the gift in.
    release_print("[CHRISTMASHOUSE] gift not sent, the building has no place:", building);
    return false;
  }
  // A deep copy, so the box's own entry keeps its scene, floor and position.
  Value copy = gift->_myInfo.deepCopy();
  copy["sceneId"] = sceneId;
  copy["nowIndex"] = 1;
  if (!copy.get("params").isTable()) copy["params"] = Value::table();
  // The random part gives x 1100 to 1300 and y 700 to 780, so several gifts need not land on one
  // spot.
  copy["params"]["position"] = Value(Point(float(1200 + RD.number(-100, 100)), float(700 + RD.number(0, 80))));
  copy["params"].erase("z");
  release_print("送礼物到场景id", sceneId, building);
  droplist::append(copy);
  return true;
}

}  // namespace town::christmashouse
