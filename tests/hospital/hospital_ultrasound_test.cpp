// The ground floor's ultrasound scanner: picture choice per character, the probe's drag over
// characters with the counter's reactions, its reach, its return and its work sound.
#include "app/hospital/node/S_bsuper.h"
#include "app/hospital/node/S_ward.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/props/generic_role.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalUltrasoundTest : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    setFloor(1, {layoutEntry("S_bsuper", Point(1900, 185), Value::object({{"z", -4300}}),
                             {layoutEntry("S_bsuperhead", Point(95, 120), Value::object({{"z", 5}}))})});
    enter();
    hideFixedBars();
    machine = find<S_bsuper>("S_bsuper");
    probe = find<S_bsuperhead>("S_bsuperhead");
    ASSERT_TRUE(machine && probe);
  }
  LifeNode* role(const std::string& cls, Point at, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUI(layoutEntry(cls, at, extra), layer()->_bg.get());
    LifeTool.updateNodeData(n);
    return n;
  }
  static std::optional<int> intField(LifeNode* n, const char* key) {
    auto it = n->fields.find(key);
    if (it == n->fields.end()) return std::nullopt;
    return std::any_cast<int>(it->second);
  }
  std::string screenPicture() const { return machine->_screen.get()->getPicture(); }
  bool screenShown() const { return machine->_screen.get()->isVisible(); }
  // The finger point that puts the held probe's check square on a world point.
  Point fingerFor(Point target) const {
    Point offset = probe->_checkNode.get()->worldpoint() - probe->worldpoint();
    return target - offset - Point(0, 20);
  }

  S_bsuper* machine = nullptr;
  S_bsuperhead* probe = nullptr;
};

TEST_F(HospitalUltrasoundTest, PictureRangeBySexAndKindAndKeptPerCharacter) {
  struct Row {
    const char* cls;
    Value params;
    int lo;
  };
  Row rows[] = {{"R_child", Value::table(), 4},
                {"R_adult", Value::object({{"sex", 1}}), 4},
                {"R_adult", Value::object({{"sex", 2}}), 1},
                {"R_baby", Value::object({{"sex", 2}}), 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + " lo " + std::to_string(row.lo));
    LifeNode* r = role(row.cls, Point(1800, 185), row.params);
    std::set<int> seen;
    for (int i = 0; i < 80; ++i) {
      r->fields.erase("_bsuperId");
      int before = machine->_screenIndex.asInt();
      machine->showImg(r);
      int id = *intField(r, "_bsuperId");
      // A new draw never repeats the screen, but a drawn baby gives way to the first one.
      EXPECT_TRUE(id != before || id == intField(r, "_babyId")) << id;
      EXPECT_GE(id, row.lo);
      EXPECT_LE(id, 5);
      EXPECT_EQ(screenPicture(), "hospital/1/static/bsuper/" + std::to_string(id) + ".png");
      seen.insert(id);
      // A baby once drawn is the one drawn again.
      if (auto baby = intField(r, "_babyId"); baby && id <= 3) {
        EXPECT_EQ(id, *baby);
      }
    }
    EXPECT_EQ(seen.size(), size_t(row.lo == 1 ? 3 : 2));  // 4, 5 and the one baby
    // Scanned again without a clearing: the same picture.
    int kept = *intField(r, "_bsuperId");
    machine->_screenIndex = Value(kept == 4 ? 5 : 4);
    machine->showImg(r);
    EXPECT_EQ(*intField(r, "_bsuperId"), kept);
  }
  // A kind with its own picture shows it; the next new pick counts the screen as picture 4.
  TextureCache::instance().setManifestSize("hospital/1/static/bsuper/baby.png", Size(100, 80));
  LifeNode* baby = role("R_baby", Point(1800, 185));
  machine->showImg(baby);
  EXPECT_EQ(machine->_screenIndex.asString(), "baby");
  EXPECT_EQ(screenPicture(), "hospital/1/static/bsuper/baby.png");
  LifeNode* child = role("R_child", Point(1800, 185));
  machine->showImg(child);
  EXPECT_EQ(*intField(child, "_bsuperId"), 5);
}

TEST_F(HospitalUltrasoundTest, LyingBedForgetsThePictureButKeepsTheBaby) {
  auto* bed = dynamic_cast<S_bed1_1*>(LifeTool.loadUI(layoutEntry("S_bed1_1", Point(1500, 185)), layer()->_bg.get()));
  ASSERT_NE(bed, nullptr);
  LifeNode* mother = role("R_adult", Point(1800, 185), Value::object({{"sex", 2}}));
  mother->fields["_babyId"] = 2;
  mother->fields["_bsuperId"] = 5;
  bed->roleTouchBegan(mother);
  EXPECT_FALSE(intField(mother, "_bsuperId"));
  for (int i = 0; i < 40; ++i) {
    mother->fields.erase("_bsuperId");
    machine->showImg(mother);
    int id = *intField(mother, "_bsuperId");
    EXPECT_TRUE(id == 2 || id == 4 || id == 5) << id;
  }
}

TEST_F(HospitalUltrasoundTest, DragScansReactsAtTheFirstMoveAndTheProbeFliesHome) {
  auto* child = dynamic_cast<GenericRole*>(role("R_child", Point(1820, 185)));
  ASSERT_NE(child, nullptr);
  run(0.2f);
  Point home = probe->getPosition();
  Point target = child->getBoundingBoxWorld().center();
  Point far = probe->getBoundingBoxWorld().center() + Point(0, -400);

  auto& td = touchDispatcher();
  Point start = probe->getBoundingBoxWorld().center();
  td.began(1, start);
  run(0.2f);
  EXPECT_NE(probe->getParent(), machine);
  EXPECT_EQ(started("sfx26102011"), 1);
  EXPECT_TRUE(soundSystem().hasTimeCallback(probe->_workSound));
  // Over nothing: the screen stays dark and the counter keeps its 80.
  td.moved(1, far);
  run(1 / 60.f);
  EXPECT_FALSE(screenShown());
  EXPECT_EQ(machine->_count, 80);
  // The first move over a character: the reaction only (surprise or joy), the picture unchanged.
  td.moved(1, fingerFor(target));
  run(1 / 60.f);
  EXPECT_TRUE(screenShown());
  EXPECT_EQ(machine->_count, 0);
  EXPECT_TRUE(child->_face == "happy" || child->_face == "amazed") << child->_face;
  EXPECT_EQ(screenPicture(), "hospital/1/static/bsuper/1.png");
  EXPECT_FALSE(intField(child, "_bsuperId"));
  // From the next move on its own picture.
  td.moved(1, fingerFor(target) + Point(1, 0));
  run(1 / 60.f);
  int id = *intField(child, "_bsuperId");
  EXPECT_TRUE(id == 4 || id == 5);
  EXPECT_EQ(screenPicture(), "hospital/1/static/bsuper/" + std::to_string(id) + ".png");
  EXPECT_EQ(machine->_count, 1);
  // The moving cable: one curve of 15 pieces, redrawn into the same node.
  DrawNode* line = probe->_line.get();
  ASSERT_NE(line, nullptr);
  run(0.1f);
  EXPECT_EQ(probe->_line.get(), line);
  EXPECT_EQ(line->primitiveCount(), 1u);
  // Dragged far away the probe stops at the edges of its reach.
  Point M = machine->worldpoint();
  struct Edge {
    Point finger;
    Point expect;
  };
  for (Edge e : {Edge{M + Point(-1000, 0), Point(M.x - 220, M.y + 20)},
                 Edge{M + Point(1000, 0), Point(M.x + 200, M.y + 20)},
                 Edge{M + Point(0, -1000), Point(M.x, M.y - 30)},
                 Edge{M + Point(0, 1000), Point(M.x, M.y + 300)}}) {
    td.moved(1, e.finger);
    run(1 / 60.f);
    EXPECT_NEAR(probe->worldpoint().x, e.expect.x, 0.5f);
    EXPECT_NEAR(probe->worldpoint().y, e.expect.y, 0.5f);
  }
  // Let go: back into the machine, screen dark, counter 0, saved at home as its child.
  td.ended(1, M + Point(0, 1000));
  run(1 / 60.f);
  EXPECT_EQ(probe->getParent(), machine);
  EXPECT_FALSE(screenShown());
  EXPECT_EQ(machine->_count, 0);
  probe->onTouchBegan2(0, 0, {});  // ignored while it returns
  EXPECT_TRUE(probe->_isBack);
  run(0.5f);
  EXPECT_FALSE(probe->_isBack || probe->_isTouch);
  EXPECT_EQ(probe->getPosition(), home);
  EXPECT_EQ(probe->_lineAct, 0);
  const Value& kids = machine->_myInfo.get("child");
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_TRUE(kids.at(0).same(probe->_myInfo));
  EXPECT_EQ(probe->_myInfo.get("params").get("position").asPoint(), home);
  // The work sound jumped to its tail when the probe was let go.
  bool seeked = false;
  for (auto& r : soundSystem().records()) seeked |= r.op == "seek" && r.value && std::abs(*r.value - 4.147) < 1e-6;
  EXPECT_TRUE(seeked);
  // The next drag over the character reacts only after 80 moves.
  td.began(2, probe->getBoundingBoxWorld().center());
  run(0.2f);
  for (int i = 0; i < 79; ++i) {
    td.moved(2, fingerFor(target) + Point(float(i % 2), 0));
    run(1 / 60.f);
  }
  EXPECT_EQ(machine->_count, 79);
  td.ended(2, target);
  run(0.5f);
}

TEST_F(HospitalUltrasoundTest, QuickTapPlaysTheSoundStartAndTailAndLeavesTheScreenDark) {
  Point home = probe->getPosition();
  tap(probe);
  run(0.5f);
  EXPECT_EQ(started("sfx26102011"), 1);
  EXPECT_FALSE(screenShown());
  EXPECT_EQ(probe->getParent(), machine);
  EXPECT_EQ(probe->getPosition(), home);
  bool seeked = false;
  for (auto& r : soundSystem().records()) seeked |= r.op == "seek" && r.value && std::abs(*r.value - 4.147) < 1e-6;
  EXPECT_TRUE(seeked);
  // The middle part loops only while the probe is held.
  EXPECT_FALSE(soundSystem().hasTimeCallback(probe->_workSound));
}

}  // namespace
}  // namespace town::hospital::testing
