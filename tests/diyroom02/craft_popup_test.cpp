// The craft pop-up: opening from a tap on a craft piece, the finish button's busy rule, the
// bar with and without `isNotExit`, closing with and without `noIcon`, what a close saves and
// records, and the shared pieces' defaults.
#include "craft_fixture.h"

namespace town::testsupport {
namespace {

using diyroom02::DiyPopup;

TEST_F(CraftTest, TapOnACraftPieceInPlayOpensItsCraft) {
  room();
  LifeNode* carpet = piece("S_diycarpet");
  ASSERT_NE(carpet, nullptr);
  tap(carpet);
  DiyPopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_nodeName, "s_diycarpet");
  EXPECT_EQ(lastArg("recordzvtwhm009"), "s_diycarpet");
}

}  // namespace
}  // namespace town::testsupport
