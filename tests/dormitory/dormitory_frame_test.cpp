// The dormitory's frame: the strip and its limits, the backdrop and floor, the music, the layout
// from the table and the beds' holder ids.
#include <cmath>

#include "app/dormitory/node/S_bed.h"
#include "dormitory_fixture.h"
#include "host/tools/tools.h"

namespace town::dormitory {
namespace {

using DormitoryFrameTest = DormitoryTest;

TEST_F(DormitoryFrameTest, OpensFromItsTableWithStripFloorAndMusic) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->className(), "Main");
  EXPECT_EQ(ml->_sceneId, 60);
  EXPECT_EQ(ml->_nowIndex, 1);
  Strip* strip = ml->_bg.get();
  float scale = strip->getScaleX();
  EXPECT_FLOAT_EQ(strip->myWidth, std::floor(5400 * scale));
  EXPECT_FLOAT_EQ(strip->minX, V.fullSize.width - strip->myWidth);
  EXPECT_FLOAT_EQ(strip->maxX, 0);
  strip->scrollTo(-100000);
  EXPECT_FLOAT_EQ(strip->getPositionX(), strip->minX);
  strip->scrollTo(500);
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);

  Polygon poly = ml->getFloorEdgePos();
  ASSERT_EQ(poly.size(), 21u);
  EXPECT_FLOAT_EQ(poly.front().x, 399.84f);
  EXPECT_FLOAT_EQ(poly.back().x, 4941.38f);
  EXPECT_FLOAT_EQ(poly.back().y, 13.81f);

  // The 37 backdrop pictures are plain sprites on the strip; the microphone is in front.
  int pictures = 0;
  Node* mic = nullptr;
  for (auto& c : strip->getChildren())
    if (!asLife(c.get()) && dynamic_cast<Sprite*>(c.get()) && c->getLocalZOrder() != 9990) {
      auto* s = static_cast<Sprite*>(c.get());
      if (s->getPicture().rfind("dormitory/", 0) != 0) continue;
      ++pictures;
      if (s->getPicture() == "dormitory/static/fill_light/microphone.png") mic = s;
    }
  EXPECT_EQ(pictures, 37);
  ASSERT_NE(mic, nullptr);
  EXPECT_EQ(mic->getLocalZOrder(), 1111);

  EXPECT_EQ(soundStarts("bgm26172001"), 1);
  SoundHandle first = ml->_bgm;
  ml->loadMultipleMusic();
  EXPECT_FALSE(soundSystem().isPlaying(first));
  EXPECT_TRUE(soundSystem().isPlaying(ml->_bgm));

  leave();
  Value saved = savedLayout();
  EXPECT_EQ(saved.size(), 68u);
  EXPECT_EQ(countEntries(saved), 213);
  std::function<bool(const Value&)> anyRole = [&](const Value& l) {
    for (auto& e : l.items())
      if (e.get("node").asString().rfind("R_", 0) == 0 || anyRole(e.get("child"))) return true;
    return false;
  };
  EXPECT_FALSE(anyRole(saved));
}

TEST_F(DormitoryFrameTest, BedsHoldTheirIdsFromTheirConstruction) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  for (int id = 10; id <= 13; ++id) {
    SCOPED_TRACE(id);
    auto* bed = dynamic_cast<S_bed*>(ml->roleHolder(id));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->isRightHand(), id >= 12);
  }
  // Built without its children and before any initData: registered at once.
  Value e = Value::object({{"node", "S_bed"},
                           {"params", Value::object({{"position", Value(Point(3000, 500))},
                                                     {"tblIndex", 77}})}});
  auto* bed = dynamic_cast<S_bed*>(LifeTool.loadUI(e, ml->_bg.get()));
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(ml->roleHolder(77), bed);
  EXPECT_FALSE(bed->isRightHand());  // x exactly 3000 is a left-hand bed
}

}  // namespace
}  // namespace town::dormitory
