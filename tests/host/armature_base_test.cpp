// The skeletal-animation base: movement ends reach the hook as one-shot (1) or loop (2), the
// parameters are kept, and bones that are not there are refused.
#include <gtest/gtest.h>

#include <vector>

#include "host/node/armature_base.h"

namespace town {
namespace {

class CountingBone : public ArmatureBase {
 public:
  void movementHandler(int kind, const std::string& movement) override { ends.push_back({kind, movement}); }
  std::vector<std::pair<int, std::string>> ends;
};

TEST(ArmatureBaseTest, OneShotAndLoopEndsReachTheHook) {
  auto bone = std::make_shared<CountingBone>();
  ArmatureParams p;
  p.file = "bone/none";
  p.armatureName = "none";
  p.values["page1"] = "a.png";
  bone->ctor(p);
  EXPECT_EQ(bone->_file, "bone/none");
  EXPECT_EQ(bone->_params.get("page1").asString(), "a.png");
  bone->play("once", 0);
  for (int i = 0; i < 90; ++i) bone->update(1 / 60.f);
  ASSERT_EQ(bone->ends.size(), 1u);
  EXPECT_EQ(bone->ends[0], std::make_pair(1, std::string("once")));
  bone->ends.clear();
  bone->play("loop", 1);
  for (int i = 0; i < 150; ++i) bone->update(1 / 60.f);
  ASSERT_EQ(bone->ends.size(), 2u);
  EXPECT_EQ(bone->ends[1].first, 2);
  EXPECT_FALSE(bone->hideBone("no such bone"));
  EXPECT_FALSE(bone->change("no such bone", "x.png"));
}

}  // namespace
}  // namespace town
