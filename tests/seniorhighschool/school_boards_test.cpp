// The school's writing boards: stickers on the blackboards, the pen tray's resting line and
// its markers, the papers' strokes and sounds, and the drawings kept across visits.
#include <filesystem>

#include "app/seniorhighschool/node/S_drawBoards.h"
#include "host/props/generic_prop.h"
#include "host/services/files.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

class SchoolBoardsTest : public SchoolTest {
 protected:
  // A prop of `cls` built on the strip with its bottom centre at a point of `space`.
  LifeNode* propAt(const std::string& cls, Node* space, Point p, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUI(layoutEntry(cls, Point(0, 0), extra), layer()->_bg.get());
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    n->setAnchorPoint(Point(0.5f, 0));
    Point strip = layer()->_bg->convertToNodeSpace(space->convertToWorldSpace(p));
    n->setPosition(strip);
    return n;
  }
  static Point foot(LifeNode* n, Node* space) {
    Rect r = n->getInteractiveBox();
    return space->convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
  }
};

TEST_F(SchoolBoardsTest, BlackboardsStickTheirKindsWithinTheBoardAndItsLowest200) {
  enter();
  auto* b1 = find<S_black_board>("S_black_board");
  auto* b2 = find<S_black_board2>("S_black_board2");
  auto* white = find<S_white_board>("S_white_board");
  ASSERT_TRUE(b1 && b2 && white);
  struct Case {
    const char* cls;
    bool taken;
  };
  for (Case c : {Case{"D_paste_paper", true}, Case{"D_photo2", true}, Case{"D_hang_things", true},
                 Case{"D_toy", false}, Case{"D_cup", false}}) {
    SCOPED_TRACE(c.cls);
    LifeNode* n = propAt(c.cls, b1, Point(100, 50));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(b1->staticJudgeNode(n), c.taken);
    EXPECT_FALSE(white->staticJudgeNode(n));
    if (c.taken) {
      run(0.5f);
      EXPECT_EQ(n->getParent(), b1);
      EXPECT_EQ(n->getLocalZOrder(), 10);
    }
  }
  // Beyond the left edge: bottom centre at w / 2; above the board: at 200 - h.
  for (S_black_board* b : {static_cast<S_black_board*>(b1), static_cast<S_black_board*>(b2)}) {
    LifeNode* n = propAt("D_paste_paper", b, Point(-80, 500));
    Size s = n->getInteractiveBox().size;
    ASSERT_TRUE(b->staticJudgeNode(n));
    run(0.5f);
    Point f = foot(n, b);
    EXPECT_NEAR(f.x, s.width / 2, 0.5);
    EXPECT_NEAR(f.y, 200 - s.height, 0.5);
  }
  // The second board's right limit is 185 - w / 2.
  LifeNode* n = propAt("D_paste_paper", b2, Point(400, 20));
  Size s = n->getInteractiveBox().size;
  ASSERT_TRUE(b2->staticJudgeNode(n));
  run(0.5f);
  EXPECT_NEAR(foot(n, b2).x, 185 - s.width / 2, 0.5);
}

TEST_F(SchoolBoardsTest, PenTrayRestingLine) {
  struct Case {
    Point drop;
    float w;
    bool pen, marker;
    std::optional<Point> at;
    int z;
  };
  const Case cases[] = {
      {{100, 100}, 20, false, false, Point(111.97f, 100), 900},
      {{150, 100}, 20, false, false, std::nullopt, 0},
      {{40, 30}, 20, true, false, Point(70.81f, 60), 940},
      {{250, 240}, 20, false, false, Point((230 - 10.631f) / 0.97168f + 20, 230), 770},
      {{60, 15}, 20, false, false, std::nullopt, 0},
      {{260, 255}, 20, false, false, std::nullopt, 0},
      {{100, 100}, 80, false, false, std::nullopt, 0},
      {{100, 100}, 20, true, true, Point(101.97f, 100), 910},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drop.x) + "," + std::to_string(c.drop.y));
    auto lay = S_whiteboard_shelf::layPoint(c.drop, c.w, c.pen, c.marker);
    ASSERT_EQ(lay.has_value(), c.at.has_value());
    if (!lay) continue;
    EXPECT_NEAR(lay->first.x, c.at->x, 0.01);
    EXPECT_NEAR(lay->first.y, c.at->y, 0.01);
    EXPECT_EQ(lay->second, c.z);
  }
}

TEST_F(SchoolBoardsTest, MarkersLieTurnedOnTheTrayAndStandUpWhenLifted) {
  enter();
  auto* tray = find<S_whiteboard_shelf>("S_whiteboard_shelf");
  ASSERT_NE(tray, nullptr);
  int markers = 0;
  for (auto& c : tray->getChildren())
    if (auto* l = asLife(c.get()); l && S_whiteboard_shelf::isMarker(l)) {
      ++markers;
      EXPECT_FLOAT_EQ(l->getRotation(), 90);
    }
  EXPECT_EQ(markers, 3);
  // The chalks in their box are not turned; a pen lifted from the tray stands upright.
  auto* chalk = find("D_pen", 1, find("D_chalk_box"));
  ASSERT_NE(chalk, nullptr);
  EXPECT_FLOAT_EQ(chalk->getRotation(), 0);
  LifeNode* marker = nullptr;
  for (auto& c : tray->getChildren())
    if (auto* l = asLife(c.get()); l && S_whiteboard_shelf::isMarker(l)) marker = l;
  tray->nodeTouchBegan(marker);
  EXPECT_FLOAT_EQ(marker->getRotation(), 0);
  // Laid back on the tray it is turned again and lies behind those lower down.
  Point at = tray->convertToWorldSpace(Point(100, 100));
  marker->setPosition(tray->convertToNodeSpace(at));
  ASSERT_TRUE(tray->staticJudgeNode(marker));
  EXPECT_FLOAT_EQ(marker->getRotation(), 90);
}

TEST_F(SchoolBoardsTest, StrokesSoundsAndTheDrawingKeptAcrossVisits) {
  enter();
  auto* paper = findType<S_black_paper>();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->className(), "S_white_paper");
  EXPECT_EQ(paper->_categoryName, "s_white_paper");
  EXPECT_EQ(paper->_boardName, "school1");
  auto* chalk = find("D_pen");
  ASSERT_NE(chalk, nullptr);
  // The first step only keeps its point: no mark, no sound.
  int sounds = started("sfx26150101");
  paper->erase(Point(20, 20), DrawParams{Color3(255, 255, 255), 4.f}, chalk);
  EXPECT_FALSE(paper->_isDrawn);
  EXPECT_EQ(started("sfx26150101"), sounds);
  paper->erase(Point(60, 40), DrawParams{Color3(255, 255, 255), 4.f}, chalk);
  EXPECT_TRUE(paper->_isDrawn);
  EXPECT_EQ(started("sfx26150101"), sounds + 1);
  // No second sound while one plays; none left after 0.2 s.
  paper->erase(Point(80, 40), DrawParams{Color3(255, 255, 255), 4.f}, chalk);
  EXPECT_EQ(started("sfx26150101"), sounds + 1);
  run(0.3f);
  EXPECT_FALSE(paper->_soundEff);
  paper->_brushTag = 3;
  EXPECT_EQ(paper->strokeSound(2), "sfx26150103");
  paper->_brushTag = 0;
  EXPECT_EQ(paper->strokeSound(2), "sfx26150001");

  // Leaving writes the drawing into the paper's folder; the next visit starts from it.
  game->enterScene("select", Value::table());
  run(0.2f);
  std::string file = *PH.combine(cameraPhotoPath(), "seniorhighschool/sdrawpaper2/1.png");
  EXPECT_TRUE(IO.exists(file));
  enter();
  paper = findType<S_black_paper>();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->_imgTexture, file);
  EXPECT_EQ(paper->_myInfo.get("params").get("imgTexture").asString(), file);
  // The other papers were not drawn on and wrote nothing.
  EXPECT_FALSE(IO.exists(*PH.combine(cameraPhotoPath(), "seniorhighschool/sdrawpaper/1.png")));

  // A deleted file, or a path outside the picture folder, gives the clean paper.
  struct Case {
    std::string texture;
  };
  std::filesystem::path outside = dir_ / "outside.png";
  std::filesystem::copy_file(file, outside);
  for (const std::string& tex : {std::string(""), outside.string(), file}) {
    SCOPED_TRACE(tex);
    if (tex == file) IO.remove(file);
    Value params = Value::object({{"imgTexture", tex}});
    S_black_paper p;
    p.ctor(params);
    EXPECT_EQ(p._imgTexture, "seniorhighschool/static/blackboard/paper.png");
  }
}

TEST_F(SchoolBoardsTest, LeavingTheClubFloorWritesNoDrawing) {
  enter(Value::object({{"nowIndex", 2}}));
  game->enterScene("select", Value::table());
  run(0.2f);
  EXPECT_FALSE(std::filesystem::exists(*PH.combine(cameraPhotoPath(), "seniorhighschool")));
}

}  // namespace
}  // namespace town::seniorhighschool::testing
