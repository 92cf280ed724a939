// Draw board saving and restoring, and the bases reachable by module path.
#include "host/services/files.h"
#include "snodes_fixture.h"

namespace town {

// A drawing has to survive both leaving the place and a new process. The test strokes the board,
// leaves so that the picture is written, checks the saved entry, then restarts and expects the
// rebuilt board to show paint from that same picture.
TEST_F(SNodesTest, DrawBoardSavesItsDrawingOnLeavingAndStartsFromItNextVisit) {
  Value list = Value::table();
  list.push(entry("S_baseDrawBoard", Value::object({{"position", Value(Point(700, 200))},
                                                    {"contentSize", Value(Size(120, 80))}})));
  auto* layer = enterWith(list);
  auto* board = find<S_baseDrawBoard>(layer->_bg.get(), "S_baseDrawBoard");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->_render);
  Point mid = board->getBoundingBoxWorld().center();
  EXPECT_EQ(board->_render->alphaAtWorld(mid), 0);
  EXPECT_TRUE(S_baseDrawBoard::saveDrawNodes(layer).empty());

  // The two points lie 40 units apart, each 20 from mid, so a 12-wide brush dabbed at them alone
  // would leave mid bare.
  DrawParams red;
  red.color = Color3(255, 0, 0);
  red.brushWidth = 12;
  S_baseDrawBoard::strokeAt(nullptr, mid - Point(20, 0), red);
  S_baseDrawBoard::strokeAt(nullptr, mid + Point(20, 0), red);
  S_baseDrawBoard::strokeEnd(nullptr);
  // The gap between the two points was filled.
  EXPECT_GT(board->_render->alphaAtWorld(mid), 0);
  EXPECT_EQ(S_baseDrawBoard::saveDrawNodes(layer).size(), 1u);

  leave();
  auto saved = stored("S_baseDrawBoard");
  ASSERT_EQ(saved.size(), 1u);
  std::string path = saved[0].get("params").get("imgTexture").asString();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(IO.exists(path));
  // rfind with start position 0 can match only at the very beginning, so 0 means the path starts
  // with the photo folder.
  EXPECT_EQ(path.rfind(cameraPhotoPath(), 0), 0u);

  restart();
  game->enterScene("fixture", Value::table());
  steps(5);
  // The earlier layer and board belonged to the scene that has ended, so both are looked up again.
  layer = dynamic_cast<MarketScene*>(Director::instance().getRunningScene())->getMainLayer();
  board = find<S_baseDrawBoard>(layer->_bg.get(), "S_baseDrawBoard");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->_imgTexture, path);
  EXPECT_GT(board->_render->alphaAtWorld(board->getBoundingBoxWorld().center()), 0);
}

TEST_F(SNodesTest, BasesAreReachableByModulePathAndHostClassesByName) {
  PackageRegistry::instance().load("fixture");
  for (const char* name : {"S_baseDoor", "S_baseLamp", "S_baseSink", "S_baseDustbin",
                           "S_baseDrawBoard", "S_baseHanger", "S_baseClosestool", "S_baseCarpet",
                           "S_baseCarton", "S_bed_lateral", "S_roleTransfer", "S_slot_machine"}) {
    auto made = importNew<StaticNode>(std::string("app.common.s_nodes.") + name);
    EXPECT_NE(made, nullptr) << name;
  }
  // These names are only resolved, without a module path and without building a node.
  for (const char* name :
       {"S_bed", "S_cabinet_door", "S_clock", "S_drawer", "S_refrigerator_door", "S_tap",
        "S_tissue_box", "S_washstand", "S_fruitAreaCabinet", "S_roleplace"}) {
    EXPECT_NE(PackageRegistry::instance().resolve(name), nullptr) << name;
  }
}

}  // namespace town
