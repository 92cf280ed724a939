// Services of the multi-floor DIY layer and of the characters that its stairs use: the climb's
// drops and the transformed character, the depth ticker, the route walk, the mirror check after
// a landing, the craft pop-up and the strip's moves over the role bar.
#include "diy_fixture.h"

#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/diy_multistorey_main_layer.h"
#include "host/popup/base_popup.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_role_transfer.h"
#include "markets/market_diyvilla/app/diyvilla/node/S_basStairs.h"

namespace town::testsupport {
namespace {

// villa() has to run before the other helpers, because role() and the tests load their nodes onto
// LifeTool.strip().
class DiyServicesTest : public DiyTest {
 protected:
  // Enters the villa scene and lets one second pass before returning its layer; the result is null
  // if the layer is of another type.
  DiyMultistoreyMainLayer* villa(Value params = Value::table()) {
    game->enterScene("diyvilla", params);
    run(1.0f);
    return dynamic_cast<DiyMultistoreyMainLayer*>(layer());
  }
  static GenericRole* role(Point at) {
    LifeNode* r = LifeTool.loadUIAndChild(layoutEntry("R_adult", at), LifeTool.strip());
    LifeTool.saveData(r, r->getPosition(), LifeTool.strip());
    return dynamic_cast<GenericRole*>(r);
  }
  // A prop put into the character's right hand.
  static LifeNode* inHand(GenericRole* r, const std::string& cls = "D_toy") {
    // The prop starts on the strip, 100 above the character; placeNode then makes it a child of
    // the right hand at that hand's origin.
    LifeNode* p = prop(r->getPosition() + Point(0, 100), cls);
    PlaceParams pp;
    pp.pos = Point(0, 0);
    pp.high = 0;
    p->placeNode(r->getRightHand(), pp);
    return p;
  }
};

TEST_F(DiyServicesTest, ClimbDropsWhatMayNotComeAlongAndATransformedCharacterStays) {
  villa(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-3200, 0))}}));
  auto* stairs = findNode<diyvilla::S_basStairs>(LifeTool.strip(), "S_stairs");
  ASSERT_NE(stairs, nullptr);
  GenericRole* r = role(Point(3583, 250));
  LifeNode* kept = inHand(r);
  LifeNode* dropped = inHand(r);
  // Both props hang on the same hand and differ only in this field, so it alone can decide which
  // one falls.
  dropped->fields["_noCarry"] = true;
  ASSERT_EQ(dropped->getParent(), r->getRightHand());
  stairs->partNodeFallEvent(r);
  EXPECT_NE(dropped->getParent(), r->getRightHand());
  EXPECT_EQ(kept->getParent(), r->getRightHand());  // narrow: the hands keep the rest
  // Transformed: placed like a prop, never travels.
  r->fields["_isHenshin"] = true;
  EXPECT_TRUE(r->getHenshinTag());
  EXPECT_FALSE(stairs->isCanPlaceNode(r));
  // With the field gone the same character is accepted again, so the refusal above came from the
  // transformation and not from its position.
  r->fields.erase("_isHenshin");
  EXPECT_TRUE(stairs->isCanPlaceNode(r));
  // The expected depth is -10 times the point's y: 48 gives -480. The x of 10 plays no part.
  EXPECT_EQ(r->getZorderWithPlaceNode(Point(10, 48)), -480);
}

TEST_F(DiyServicesTest, DepthFollowsTheWalkerOnTheFirstLegOnly) {
  villa(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-3200, 0))}}));
  auto* stairs = findNode<diyvilla::S_basStairs>(LifeTool.strip(), "S_stairs");
  GenericRole* r = role(Point(3583, 250));
  ASSERT_TRUE(stairs->staticJudgeNode(r));
  // No time has passed since the stairs took the character, so the depth must already fit its
  // position before the first tick.
  EXPECT_EQ(r->getLocalZOrder(), r->getZorderWithPlaceNode(r->getPosition()));
  run(0.2f);  // first leg (108, 28) -> (108, 48): 20 x 0.006 s
  int afterFirst = r->getLocalZOrder();
  EXPECT_EQ(stairs->_updateZorderSch, 0);
  run(0.5f);
  EXPECT_EQ(r->getLocalZOrder(), afterFirst);  // the ticker stopped
}

TEST_F(DiyServicesTest, RouteWalkTimesEachLegByItsLength) {
  villa();
  auto n = std::make_shared<StaticNode>();
  n->setPosition(0, 0);
  LifeTool.strip()->addChild(n);
  int starts = 0, ends = 0;
  bool done = false;
  // At 0.01 s per unit the first leg (100 units) lasts 1 s and the second (50 units) 0.5 s.
  std::vector<RouteLeg> legs = {{{100, 0}, 0.5f, -1, [&] { ++starts; }, [&] { ++ends; }}, {{100, 50}, 1, 0.5f}};
  S_roleTransfer::walkRoute(n.get(), legs, 0.01f, [&] { done = true; });
  run(0.5f);
  EXPECT_NEAR(n->getPositionX(), 50, 2);
  EXPECT_EQ(ends, 0);
  run(0.55f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  // The scale grows from 0.5 to 1 over the second leg's 0.5 s, so after 0.05 s it is 0.5 + 0.5 x
  // 0.1 = 0.55.
  EXPECT_NEAR(n->getScaleX(), 0.55f, 0.02f);  // 0.05 s into the second leg
  // 1.55 s in total, just past the 1.5 s that both legs need.
  run(0.5f);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->getPosition(), Point(100, 50));
}

TEST_F(DiyServicesTest, LandingBeforeAMirrorPleasesTheCharacter) {
  villa();
  Value e = layoutEntry("S_mirror", Point(2000, 200));
  LifeNode* mirror = LifeTool.loadUIAndChild(e, LifeTool.strip());
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->_categoryName, "s_mirror");
  struct Case {
    Point land;
    std::string face;
  };
  // Both landings share the same y; only the distance in x from the mirror differs, 0 against 600.
  for (const Case& c : {Case{{2000, 150}, "happy"}, Case{{2600, 150}, "normal"}}) {
    GenericRole* r = role(c.land + Point(0, 300));
    FloorParams fp;
    fp.pos = c.land;
    float t = LifeTool.placeNodeToFloor(r, fp, false).value_or(0);
    // The wait covers the fall itself plus 0.25 s, so the face is read after the landing.
    run(t + 0.25f);
    EXPECT_EQ(r->_face, c.face) << c.land.x;
  }
}

TEST_F(DiyServicesTest, CraftPopupOpensOncePerPiece) {
  auto* l = villa();
  LifeNode* piece = prop(Point(2000, 200), "S_sofa");
  ASSERT_NE(piece, nullptr);
  DiyPopup* p = l->loadDIYPopup(piece, "sofa");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(l->_diypopup.get(), p);
  // The first pop-up is still open for this piece, so a second request gets null.
  EXPECT_EQ(l->loadDIYPopup(piece, "sofa"), nullptr);
  p->quit();
  // Time for the pop-up to close; only then is the piece free to open another.
  run(1);
  EXPECT_FALSE(isLoadDiyPopup(piece));
  EXPECT_NE(l->loadDIYPopup(piece, "sofa"), nullptr);
}

TEST_F(DiyServicesTest, StripMovesOverTheOpenRoleBarDoNotScroll) {
  auto* l = villa(Value::object({{"nowBgPoint", Value(Point(-1300, 0))}}));
  FixedNode* f = fixedNodeOf(l);
  ASSERT_TRUE(f && f->_bar);
  f->_bar->enter(true);
  run(0.5f);
  // Drags 150 to the left in five moves of 30, one per frame, and returns how far the strip moved
  // in x; a negative result means it followed the finger. Each call takes a new touch id, so the
  // two slides stay separate touches.
  auto slide = [&](float y) {
    float x0 = LifeTool.strip()->getPositionX();
    int id = nextTouch_++;
    touchDispatcher().began(id, Point(600, y));
    run(1 / 60.f);
    for (int i = 1; i <= 5; ++i) {
      touchDispatcher().moved(id, Point(600 - 30.f * float(i), y));
      run(1 / 60.f);
    }
    touchDispatcher().ended(id, Point(450, y));
    run(1 / 60.f);
    return LifeTool.strip()->getPositionX() - x0;
  };
  EXPECT_EQ(slide(100), 0);
  // The same drag higher up does move the strip, which shows that the zero at y 100 comes from the
  // bar and not from a strip that cannot scroll.
  EXPECT_LT(slide(400), 0);
}

}  // namespace
}  // namespace town::testsupport
