#include "game_init.h"

#include "com/DataConfigDiyVilla.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town::diyvilla {

void stageHandOff(LifeNode* role, const Point&) {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer || layer->_sceneId != kSceneId || isNodeGone(role)) return;
  auto* stage = layer->publishedNode<LifeNode>("_stage");
  if (!stage || isNodeGone(stage)) return;
  Rect box = role->getInteractiveBox();
  Point p = stage->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (!(p.y > 20 && p.x > 0 && p.x < stage->cw() && p.y < stage->ch())) return;
  // The stage lays it where a finger takes it (not behind a piece the child set in front of the
  // stage), or it stays where it landed.
  Node* floor = role->getParent();
  if (!floor) return;
  std::shared_ptr<LifeNode> keep = std::static_pointer_cast<LifeNode>(role->self());
  Point world = role->worldpoint();
  int z = role->getLocalZOrder();
  float scale = role->getScaleX(), scaleY = role->getScaleY();
  HolderRestScope restCheck(role);
  if (!stage->staticJudgeNode(role) || isNodeGone(role) || !restCheck.refused() || role->getParent() == floor) return;
  if (role->_placeNodeAction) role->stopAction(role->_placeNodeAction);
  role->_placeNodeAction = 0;
  role->fields.erase("_inStage");
  role->reparent(floor->self(), z);
  role->setPosition(floor->convertToNodeSpace(world));
  role->setScale(scale, scaleY);
  role->_ignoreTouch = false;
  LifeTool.saveData(role, role->getPosition(), floor);
  LifeTool.updateNodeData(role);
  updateCarriedNodeData(role);
}

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = "diyvilla";
  c.sceneId = kSceneId;
  c.topMargin = 0;
  c.lowestBottom = diy::fixedLowestBottom;
  c.nowTblIndexStart = 2;
  // The stairs (151), the elevator (51), the stage and the window sill (73).
  c.reservedHolderIds = {51, 73, 151};
  c.skipClamp = [](LifeNode* n) {
    auto it = n->fields.find("_inStage");
    return it != n->fields.end() && std::any_cast<bool>(&it->second) && std::any_cast<bool>(it->second);
  };
  c.afterLanding = stageHandOff;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyVilla::run();
  diy::install(packageConfig());
}

}  // namespace town::diyvilla
