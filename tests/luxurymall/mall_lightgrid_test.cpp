// The third floor's light grid: which cells light under a character or a prop, the notes they
// play, the tap flash, the idle show, pick-up and restore; and the characters' one-leg pose.
#include "app/luxurymall/node/LightGrid.h"
#include "engine/random.h"
#include "host/props/generic_role.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// Characters and props are put at points in grid space and handed to the grid's drop and pick-up
// handlers. The result is read from the lit cells, from the sound records since a mark, and from
// whether the idle show runs. Time has two sources here: run() plays the animations, while _now is
// the device clock, which the tests move by hand for the rule about the first note. The grid
// pointer belongs to one visit and must be looked up again after entering the floor anew.
class MallLightGridTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    // Set before the floor is entered, so the grid sees the test's time from the start. The lambda
    // holds this, so TearDown has to clear it before the fixture goes.
    deviceClock().setOverride([this] { return _now; });
    enterFloor(3);
    grid = findNode<S_lightgrid>(LifeTool.strip(), "S_lightgrid");
    ASSERT_NE(grid, nullptr);
  }
  void TearDown() override {
    deviceClock().clearOverride();
    MallTest::TearDown();
  }
  // Moves a node so that the bottom centre of its box lies at `p` (grid space).
  void putAt(LifeNode* n, Point p) const {
    // The node's parent need not be the grid, so both the current foot and the target are brought
    // into the parent's space before they are subtracted.
    Node* parent = n->getParent();
    Rect b = n->getBoundingBoxWorld();
    Point cur = parent->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    Point want = parent->convertToNodeSpace(grid->convertToWorldSpace(p));
    n->setPosition(n->getPosition() + (want - cur));
  }
  // A character whose stance (half the leg spread plus half a leg) is `stance` wide.
  GenericRole* child(float stance) const {
    auto* role = dynamic_cast<GenericRole*>(roleAt(Point(100, 100)));
    RoleLimb* l = role->getLeftLeg();
    RoleLimb* r = role->getRightLeg();
    // s is half the distance between the legs. With a leg 30 wide and a stance of 80, s is 65, the
    // legs stand 130 apart, and 65 + 15 gives 80 again.
    float s = stance - l->getContentSize().width / 2;
    r->setPositionX(l->getPositionX() + 2 * s);
    return role;
  }
  std::vector<int> lit() const {
    std::vector<int> out;
    for (int i = 1; i <= S_lightgrid::kCells; ++i)
      if (grid->cell(i)->_isLight) out.push_back(i);
    return out;
  }
  // Grid notes started since record `from`.
  static std::vector<std::string> notesSince(size_t from) {
    // The prefix test keeps the grid's own notes and drops other sounds; stops are left out
    // through op.
    std::vector<std::string> out;
    auto& rec = soundSystem().records();
    for (size_t i = from; i < rec.size(); ++i)
      if (rec[i].op == "start" && rec[i].id.rfind("sfx2611000", 0) == 0) out.push_back(rec[i].id);
    return out;
  }
  static size_t mark() { return soundSystem().records().size(); }

  std::time_t _now = 1700000000;
  S_lightgrid* grid = nullptr;
};

TEST_F(MallLightGridTest, CharacterLightsItsNearestCellAndTheNeighbourItsStanceReaches) {
  struct Case {
    const char* what;
    Point p;
    float stance;
    std::vector<std::string> notes;  // in lighting order; the first is always the first note
    std::vector<int> cells;
    // 5 means the left leg is raised, any other value the right.
    int leg;
  };
  // A cell's own note ends in its number. Where two cells light, the higher one goes first and
  // takes the first note, then the lower plays its own: cells 4 and 5 give 1 then 4, cells 1 and 2
  // give 1 twice.
  const std::vector<Case> cases = {
      {"between 3 and 4, nearer 4", {340, 188}, 20, {"sfx26110001"}, {4}, 5},
      {"same, stance past 59", {340, 188}, 80, {"sfx26110001", "sfx26110004"}, {4, 5}, 5},
      {"perspective shift onto 4", {320, 238}, 20, {"sfx26110001"}, {4}, 5},
      {"nearer 3", {309, 188}, 20, {"sfx26110001"}, {3}, 6},
      {"left of 1", {30, 188}, 20, {"sfx26110001"}, {1}, 5},
      {"left of 1, reaching 2", {80, 188}, 70, {"sfx26110001", "sfx26110001"}, {1, 2}, 5},
      {"right of 7", {640, 188}, 20, {"sfx26110001"}, {7}, 6},
      {"right of 7, reaching 6", {640, 188}, 100, {"sfx26110001", "sfx26110006"}, {6, 7}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GenericRole* role = child(c.stance);
    putAt(role, c.p);
    size_t from = mark();
    ASSERT_TRUE(grid->staticJudgeNode(role));
    EXPECT_EQ(notesSince(from), c.notes);
    EXPECT_EQ(lit(), c.cells);
    EXPECT_FALSE(grid->idleRunning());
    run(0.3f);
    RoleLimb* raised = c.leg == 5 ? role->getLeftLeg() : role->getRightLeg();
    RoleLimb* other = c.leg == 5 ? role->getRightLeg() : role->getLeftLeg();
    EXPECT_NE(raised->getRotation(), 0);
    EXPECT_EQ(other->getRotation(), 0);
    EXPECT_EQ(role->holder(), grid);
    // Pick-up resets the pose and status at once, with no run() in between; the cells need time to
    // go dark before the idle show returns.
    grid->roleTouchBegan(role);
    EXPECT_EQ(role->_status, 1);
    EXPECT_EQ(raised->getRotation(), 0);
    run(0.6f);
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(grid->idleRunning());
    // The next row expects only its own cells, so the old character has to go.
    role->removeFromParent();
    _now += 10;
  }
}

TEST_F(MallLightGridTest, DropsOutsideTheGridAreRefused) {
  GenericRole* role = child(20);
  // One point beyond the left, right and bottom edges in turn; x = 640 is still accepted in the
  // test above.
  for (Point p : {Point(-5, 100), Point(665, 100), Point(300, -5)}) {
    putAt(role, p);
    EXPECT_FALSE(grid->staticJudgeNode(role));
  }
  EXPECT_TRUE(lit().empty());
}

TEST_F(MallLightGridTest, FirstNoteRuleAndAWidePropLightingThreeCellsWithFourSounds) {
  GenericRole* role = child(20);
  putAt(role, {449, 188});
  size_t from = mark();
  grid->staticJudgeNode(role);
  grid->roleTouchBegan(role);
  // Four seconds after the first drop, cell 5 plays its own note; the drop five seconds after that
  // begins with the first note again.
  _now += 4;
  putAt(role, {449, 188});
  grid->staticJudgeNode(role);
  grid->roleTouchBegan(role);
  _now += 5;
  putAt(role, {449, 188});
  grid->staticJudgeNode(role);
  EXPECT_EQ(notesSince(from), (std::vector<std::string>{"sfx26110001", "sfx26110005", "sfx26110001"}));

  // A fresh prop 150 wide: L - 40 just left of cell 2, R - 59 between cells 3 and 4.
  grid->roleTouchBegan(role);
  run(0.6f);
  LifeNode* cup = roleAt(Point(100, 100), "D_cup");
  // Scales in proportion to the present box: one 75 wide at scale 0.5 ends at scale 1 and 150
  // wide.
  cup->setScale(cup->getScale() * 150 / cup->getInteractiveBox().size.width);
  ASSERT_NEAR(cup->getInteractiveBox().size.width, 150, 0.5);
  // The centre is at 290, so the box spans 215 to 365. 215 - 40 is 175 and 365 - 59 is 306, the
  // two points named above.
  putAt(cup, {175 + 40 + 75, 188});
  from = mark();
  ASSERT_TRUE(grid->staticJudgeNode(cup));
  // The clock has not moved since the last drop, yet the cup opens with the first note, so the gap
  // is not shared with the character. Cell 4 sounds twice.
  EXPECT_EQ(notesSince(from),
            (std::vector<std::string>{"sfx26110001", "sfx26110003", "sfx26110004", "sfx26110004"}));
  EXPECT_EQ(lit(), (std::vector<int>{2, 3, 4}));
  // Although it was lit twice, cell 4 lists the cup once.
  EXPECT_EQ(grid->cell(4)->_nodeList.size(), 1u);
  grid->nodeTouchBegan(cup);
  run(0.6f);
  EXPECT_TRUE(lit().empty());
  EXPECT_TRUE(grid->idleRunning());
}

TEST_F(MallLightGridTest, IdleShowLightsOneCellAtATimeNeverTheSameTwice) {
  ASSERT_TRUE(grid->idleRunning());
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i) {
    run(1.2f);
    shown.push_back(grid->_lastRandomNum);
    EXPECT_EQ(lit(), (std::vector<int>{grid->_lastRandomNum}));
  }
  // Only picks next to each other are compared; a cell may come back after another one has been
  // shown.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
}

TEST_F(MallLightGridTest, TapFlashesACellWithItsOwnNoteAndKeepsAnOccupiedOneLit) {
  LightGridCell* five = grid->cell(5);
  // The touch handler takes world coordinates, so the middle of the cell is converted first.
  Point w = five->convertToWorldSpace(Point(five->getContentSize().width / 2, five->getContentSize().height / 2));
  size_t from = mark();
  grid->onTouchBegan2(w.x, w.y, {});
  // A tap plays the cell's own note even with no note before it; the first-note rule is for drops.
  EXPECT_EQ(notesSince(from), (std::vector<std::string>{"sfx26110005"}));
  EXPECT_TRUE(five->_isLight);
  EXPECT_TRUE(mall()->_clicking);
  run(0.15f);
  EXPECT_FALSE(mall()->_clicking);
  EXPECT_FALSE(five->_isLight);
  run(0.5f);
  // _isLight is cleared early, but the cell stays visible until its fade is over, hence the extra
  // half second.
  EXPECT_FALSE(five->isVisible());
  EXPECT_TRUE(grid->idleRunning());

  GenericRole* role = child(20);
  putAt(role, {449, 188});
  grid->staticJudgeNode(role);
  grid->onTouchBegan2(w.x, w.y, {});
  // Twice the time after which the empty cell went dark above, so a tap that switched off an
  // occupied cell would show.
  run(0.3f);
  EXPECT_TRUE(five->_isLight);
}

TEST_F(MallLightGridTest, ACharacterLeftOnTheGridIsRestoredSilentlyOnTheNextVisit) {
  GenericRole* role = child(20);
  putAt(role, {340, 188});
  ASSERT_TRUE(grid->staticJudgeNode(role));
  run(0.3f);
  // Taken after the first drop's notes, so anything found later would come from the restore.
  size_t from = mark();
  enterFloor(3);
  // Entering the floor again builds a new grid, so the pointer from SetUp must be replaced before
  // it is used.
  grid = findNode<S_lightgrid>(LifeTool.strip(), "S_lightgrid");
  ASSERT_NE(grid, nullptr);
  run(0.5f);
  EXPECT_EQ(lit(), (std::vector<int>{4}));
  EXPECT_FALSE(grid->idleRunning());
  EXPECT_TRUE(notesSince(from).empty());
  ASSERT_EQ(grid->cell(4)->_nodeList.size(), 1u);
  // The character is reached through the cell's list, not through role, which belongs to the
  // earlier visit.
  auto* back = dynamic_cast<GenericRole*>(grid->cell(4)->_nodeList[0].get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->holder(), grid);
  EXPECT_NE(back->getLeftLeg()->getRotation(), 0);
}

}  // namespace
}  // namespace town::luxurymall
