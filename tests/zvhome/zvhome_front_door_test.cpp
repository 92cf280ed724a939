// The front door with its leaf, the outside views and the intercom.
#include "app/zvhome/node/S_door.h"
#include "app/zvhome/node/S_door_out.h"
#include "app/zvhome/node/S_doorbell.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// The door and the view outside share this point. The view's z of -9810 puts it behind the door at
// -9800.
const Point kDoorAt(500, 200);

class FrontDoorTest : public GroundFloorTest {
 protected:
  // Every test gets the same hall. The character and the ball stand clear of the door, and extra
  // entries go to the end of the list on the strip.
  BaseMainLayer* enterHall(bool open = false, Value extra = Value::table()) {
    Value list = layout({layoutEntry("S_door_out", kDoorAt, Value::object({{"tag", 1}, {"z", -9810}})),
                         layoutEntry("S_door", kDoorAt, Value::object({{"z", -9800}, {"isOpen", open}})),
                         layoutEntry("S_doorbell", Point(300, 350), Value::object({{"z", -9700}})),
                         layoutEntry("R_child", Point(820, 40), Value::object({{"z", -400}})),
                         layoutEntry("D_ball", Point(180, 40), Value::object({{"z", -400}}))});
    for (size_t i = 0; i < extra.size(); ++i) list.push(extra.at(i));
    return enter(list);
  }
  S_door* door() { return find<S_door>("S_door"); }
  // The saved list has no entry for the leaf, so this finds one only once the door has made its
  // own.
  S_door_sigle* leaf() { return find<S_door_sigle>("S_door_sigle"); }
  S_door_out* view() { return find<S_door_out>("S_door_out"); }
  S_doorbell* bell() { return find<S_doorbell>("S_doorbell"); }
};

TEST_F(FrontDoorTest, OpensOnATapIgnoresTapsWhileMovingAndKeepsItsStateAcrossVisits) {
  ASSERT_NE(enterHall(), nullptr);
  ASSERT_TRUE(door() && leaf());
  EXPECT_EQ(layer()->publishedNode<S_door>("_door"), door());
  EXPECT_EQ(leaf()->getPicture(), S_door_sigle::kShut);
  EXPECT_TRUE(leaf()->_handle->isVisible());
  EXPECT_FALSE(leaf()->_ignoreDetect);

  tap(leaf());
  EXPECT_TRUE(door()->_isOpen);
  EXPECT_TRUE(door()->_isDoorMove);
  EXPECT_EQ(sounds("sfx26116001"), 1);
  tap(leaf());  // within the 0.2 s of opening
  EXPECT_TRUE(door()->_isOpen);
  // Runs past the 0.2 s of opening. Only then are the picture, the handle and the anchor those of
  // an open door.
  run(0.25f);
  EXPECT_FALSE(door()->_isDoorMove);
  EXPECT_EQ(leaf()->getPicture(), S_door_sigle::kOpen);
  EXPECT_FALSE(leaf()->_handle->isVisible());
  // An open leaf must step aside for drops, or it would catch what is meant for the view behind
  // it.
  EXPECT_TRUE(leaf()->_ignoreDetect);
  EXPECT_EQ(leaf()->getAnchorPoint(), Point(1, 0.5f));
  // The open leaf's hinge-side middle stands at (-45, 134) of the frame.
  Point hinge = door()->convertToNodeSpace(
      leaf()->convertToWorldSpace(Point(0, leaf()->getContentSize().height / 2)));
  // The point went through world space, so this checks where the edge really stands, with the
  // leaf's scale and anchor taken in, and not merely its stored position.
  EXPECT_NEAR(hinge.x, -45, 0.01);
  EXPECT_NEAR(hinge.y, 134, 0.01);

  ASSERT_NE(revisit(), nullptr);
  EXPECT_TRUE(door()->_isOpen);
  EXPECT_TRUE(params(door()).get("isOpen").asBool());
  EXPECT_EQ(leaf()->getPicture(), S_door_sigle::kOpen);
  // The sound records go on across visits, so this 1 is still the opening by hand.
  EXPECT_EQ(sounds("sfx26116001"), 1) << "a door saved open opens without sound";

  tap(leaf());
  EXPECT_FALSE(door()->_isOpen);
  EXPECT_EQ(sounds("sfx26116002"), 1);
  run(0.15f);
  tap(leaf());  // within the 0.21 s of closing
  EXPECT_FALSE(door()->_isOpen);
  // The time since the closing tap is now 0.15 + 0.2 = 0.35 s, past the 0.21 s it needs. Had the
  // second tap counted, the door would be open here.
  run(0.2f);
  EXPECT_FALSE(door()->_isDoorMove);
  EXPECT_EQ(leaf()->getPicture(), S_door_sigle::kShut);
  EXPECT_EQ(leaf()->getPosition(), S_door_sigle::kShutPosition);
  EXPECT_NEAR(leaf()->getScaleX(), 1, 1e-4);
  // A second visit shows that false is written back too and does not leave the earlier true in
  // place.
  ASSERT_NE(revisit(), nullptr);
  EXPECT_FALSE(door()->_isOpen);
  EXPECT_FALSE(params(door()).get("isOpen").asBool());
}

TEST_F(FrontDoorTest, TheShutDoorSendsDropsToTheFloorAndTheOpenOneLetsThemOutside) {
  ASSERT_NE(enterHall(), nullptr);
  auto* ball = find("D_ball");
  drop(ball, leaf(), Point(100, 150));
  EXPECT_EQ(ball->getParent(), strip());
  // It was released 150 up the leaf, so a bottom limit of 200 + 20 = 220 on the strip can be met
  // only if it really fell.
  EXPECT_LT(ball->getPositionY(), kDoorAt.y + 20) << "fell to the floor in front of the door";
  // The shut front door's view refuses everything itself.
  EXPECT_FALSE(view()->staticJudgeNode(find("R_child")));

  tap(leaf());
  run(0.3f);
  auto* kid = find("R_child");
  drop(kid, view(), Point(120, 80));
  ASSERT_EQ(kid->getParent(), view());
  Point feet = bottomIn(kid, view());
  EXPECT_NEAR(feet.x, 120, 0.5);
  EXPECT_NEAR(feet.y, 80, 0.5);
  // 0.75 is the view's scale for what is outside, applied on top of the character's own _size.
  EXPECT_NEAR(stripScale(kid), 0.75f * kid->_size, 1e-4);

  // After a reload what is outside is shown at the inside scale again.
  ASSERT_NE(revisit(), nullptr);
  // The earlier pointer belongs to the scene that has ended, so the character is looked up again.
  kid = find("R_child");
  ASSERT_EQ(kid->getParent(), view());
  // Loading must not apply the scale to an already scaled node: 0.75 * 0.75 would give 0.5625.
  EXPECT_NEAR(stripScale(kid), 0.75f * kid->_size, 1e-4);
}

// One prop released over the open door's view. expected has a meaning only when inside is true, as
// the other cases measure against the floor point instead.
struct OutsideDropCase {
  const char* name;
  float w, h;
  Point at;        // released bottom centre, view space
  bool inside;     // put outside
  Point expected;  // its bottom centre there (inside), or -1
};

class OutsideDrop : public FrontDoorTest, public ::testing::WithParamInterface<OutsideDropCase> {};

TEST_P(OutsideDrop, AcceptsWhatFitsClampedIntoTheAreaAndDropsTheRest20Lower) {
  const auto c = GetParam();
  ASSERT_NE(
      enterHall(true, layout({layoutEntry("D_ball", Point(700, 40),
                                    sized(c.w, c.h, Value::object({{"z", -300}, {"tag", 9}})))})),
      nullptr);
  LifeNode* prop = nullptr;
  // The hall has a ball of its own without this tag. The loop stops at tag 9, or with prop null
  // when there is no such ball.
  for (int i = 1; (prop = find("D_ball", i)); ++i)
    if (prop->_tag == 9) break;
  ASSERT_NE(prop, nullptr);
  // Released there by a finger: under the main layer at its size on the strip.
  Point world = view()->convertToWorldSpace(c.at);
  Rect box = prop->getInteractiveBox();
  // The difference is taken in the parent's space, so the bottom centre lands on the point
  // whatever the prop's anchor is.
  prop->setPosition(prop->getPosition() +
                    (prop->getParent()->convertToNodeSpace(world) -
                     prop->getParent()->convertToNodeSpace(Point(box.getMidX(), box.getMinY()))));
  // Must be read before staticJudgeNode, which moves the prop and with it the point to compare
  // with.
  Point floorPoint = LifeTool.getFloorPoint(prop);
  // True for refused props as well: the view itself sends them to the floor, so true does not mean
  // that the prop is outside.
  EXPECT_TRUE(view()->staticJudgeNode(prop));
  run(1);
  if (c.inside) {
    ASSERT_EQ(prop->getParent(), view());
    Point feet = bottomIn(prop, view());
    EXPECT_NEAR(feet.x, c.expected.x, 0.5);
    EXPECT_NEAR(feet.y, c.expected.y, 0.5);
  } else {
    ASSERT_EQ(prop->getParent(), strip());
    EXPECT_NEAR(bottomIn(prop, strip()).y, floorPoint.y - 20, 0.5);
  }
}

// The clamped cases show the area for a 50 by 50 prop: heights 20 and 150 become 60 and 100, and x
// 225 becomes 195. At the same point 239 high is accepted and 240 is not. Near the left side a
// prop at x 30 is kept, while one at x 9 is dropped and not pushed inwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideDrop,
    ::testing::Values(
        OutsideDropCase{"Fits", 50, 50, Point(100, 90), true, Point(100, 90)},
        OutsideDropCase{"ClampedIntoTheArea", 50, 50, Point(225, 150), true, Point(195, 100)},
        OutsideDropCase{"ClampedUp", 50, 50, Point(30, 20), true, Point(30, 60)},
        OutsideDropCase{"TooHigh", 100, 240, Point(100, 80), false, Point()},
        OutsideDropCase{"JustLowEnough", 100, 239, Point(100, 80), true, Point(100, 80)},
        OutsideDropCase{"NearTheEdge", 50, 50, Point(9, 80), false, Point()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontDoorTest, TheIntercomShowsTheViewLiveAndSwitchesOnlyOncePerPress) {
  ASSERT_NE(enterHall(), nullptr);
  // This pointer is good only until revisit, after which the test calls bell() again.
  S_doorbell* b = bell();
  ASSERT_TRUE(b && b->_renderTexture);
  EXPECT_TRUE(b->_isOpen);
  EXPECT_FALSE(b->_mask->isVisible());
  EXPECT_EQ(b->_btn->getPicture(), S_doorbell::kOnButton);
  int drawn = b->_screenFrames;
  run(0.5f);
  // Half a second at 30 pictures a second gives 15. The bounds leave room for how the steps fall.
  EXPECT_GE(b->_screenFrames - drawn, 12);
  EXPECT_LE(b->_screenFrames - drawn, 16) << "at most 30 pictures a second";
  EXPECT_EQ(view()->getPosition(), kDoorAt) << "the view is put back within the step";

  // A character outside the shut door shows on the screen: its pixels change the picture.
  RenderCanvas* screen = b->_renderTexture.get();
  view()->_leafHolder->stopAllActions();  // no drifting leaf over the sampled pixel
  view()->_leafHolder->removeAllChildren();
  auto* kid = find("R_child");
  Point canvasAt = Point(130, -100) + (Point(121, 150) - Point(121, 0));
  // The view's point (121, 150) lies at (130, 50) on the canvas. Pixel rows count from the top and
  // canvas heights from the bottom, so the row is the pixel height less 50.
  uint32_t before = screen->pixel(int(canvasAt.x), screen->pixelHeight() - int(canvasAt.y));
  PlaceParams pp;
  pp.pos = Point(121, 60);
  pp.high = 0;
  // Placed directly, since the view refuses drops while the door is shut. The feet are at 60, so
  // the sampled point is 90 above them.
  kid->placeNode(view(), pp);
  // Time for several new pictures, so the sample below is not from one drawn before the character
  // came.
  run(0.2f);
  uint32_t after = screen->pixel(int(canvasAt.x), screen->pixelHeight() - int(canvasAt.y));
  EXPECT_NE(before, after);

  tap(b);
  EXPECT_FALSE(b->_isOpen);
  EXPECT_EQ(sounds("sfx26101033"), 1);
  tap(b);  // within 0.3 s of the first press
  EXPECT_FALSE(b->_isOpen);
  // The mask has to be fully there before its opacity is compared, and after this a new press
  // counts again.
  run(0.3f);
  EXPECT_TRUE(b->_mask->isVisible());
  EXPECT_EQ(b->_mask->getOpacity(), 255);
  EXPECT_EQ(b->_btn->getPicture(), S_doorbell::kOffButton);
  drawn = b->_screenFrames;
  run(0.3f);
  EXPECT_EQ(b->_screenFrames, drawn) << "nothing is drawn while off";

  ASSERT_NE(revisit(), nullptr);
  EXPECT_FALSE(bell()->_isOpen);
  EXPECT_TRUE(bell()->_mask->isVisible());
  // Switching on after a reload has its own sound, different from the one for switching off.
  tap(bell());
  EXPECT_TRUE(bell()->_isOpen);
  EXPECT_EQ(sounds("sfx26101032"), 1);
}

TEST_F(FrontDoorTest, TheIntercomDrawsNothingWhileOffTheScreen) {
  ASSERT_NE(enterHall(), nullptr);
  // The bell stands at x 300, so this takes it far out of sight to the left.
  LifeTool.strip()->scrollTo(-2000);
  // Lets the bell notice that it is out of sight before the count to compare with is taken.
  run(0.1f);
  int drawn = bell()->_screenFrames;
  run(0.5f);
  EXPECT_EQ(bell()->_screenFrames, drawn);
}

TEST_F(FrontDoorTest, AtNightBothViewsShowTheirNightPicturesAndLeavesStillFall) {
  // Set before the home is entered, so that the views already find night when they load.
  globals.set("IS_MARKET_NIGHT", Value(true));
  ASSERT_NE(enterHall(false, layout({layoutEntry("S_door_out", Point(1200, 200),
                                           Value::object({{"tag", 2}, {"z", -9810}}))})),
            nullptr);
  // Looks at direct children only and passes over those that are not sprites.
  auto pictures = [](Node* n) {
    std::vector<std::string> out;
    for (auto& c : n->getChildren())
      if (auto* s = dynamic_cast<Sprite*>(c.get())) out.push_back(s->getPicture());
    return out;
  };
  auto* front = find<S_door_out>("S_door_out", 1);
  auto* living = find<S_door_out>("S_door_out", 2);
  ASSERT_TRUE(front && living);
  // The number given to find says nothing about the tag, so the two are swapped if they came the
  // other way round.
  if (front->viewTag() == 2) std::swap(front, living);
  EXPECT_EQ(layer()->publishedNode<S_door_out>("_doorOut2"), living);
  // The view with tag 2 has an inside scale of its own, 0.8, where the front door's is 0.75.
  EXPECT_NEAR(living->_insideSize, 0.8f, 1e-6);
  EXPECT_EQ(living->getContentSize(), Size(360, 311));
  auto has = [&](Node* n, const std::string& p) {
    auto v = pictures(n);
    return std::find(v.begin(), v.end(), p) != v.end();
  };
  EXPECT_TRUE(has(front, "zvhome/1/static/door/4_night.png"));
  EXPECT_TRUE(has(living, "zvhome/1/static/door3/view/5_night.png"));
  run(1);
  EXPECT_GT(front->_leafHolder->getChildrenCount(), 0u);
  // globals does not belong to the home and outlasts it, so night is switched off again for
  // whatever runs next.
  globals.set("IS_MARKET_NIGHT", Value(false));
}

}  // namespace
}  // namespace town::zvhome::test
