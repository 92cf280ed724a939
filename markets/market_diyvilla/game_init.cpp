/*
 * Starts the villa and builds its DIY placement rules, including the check that passes landed
 * characters to the stage.
 */
#include "game_init.h"

#include "com/DataConfigDiyVilla.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town::diyvilla {

void stageHandOff(LifeNode* role, const Point&) {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer || layer->_sceneId != kSceneId || isNodeGone(role)) return;
  auto* stage = layer->publishedNode<LifeNode>("_stage");
  if (!stage || isNodeGone(stage)) return;
  Rect box = role->getInteractiveBox();
  // The feet are the bottom middle of the interactive box, converted to the stage's own
  // coordinates so they compare with its width and height.
  Point p = stage->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.y > 20 && p.x > 0 && p.x < stage->cw() && p.y < stage->ch()) stage->staticJudgeNode(role);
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
    // The pointer form of any_cast gives null for a value that is not a bool, which keeps the
    // second cast from throwing. A missing field means the node is clamped as usual.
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
