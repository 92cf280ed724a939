// Prop states that must survive a visit, and stacking on release.
#include "props_fixture.h"

namespace town {

// Each prop is changed through its own methods, the place is left and the saves are read back, and
// the rebuilt props must show the changed state. put() saves each entry as first built, so the
// later checks also show that the changes replaced those first values.
TEST_F(PropsTest, PropStatesAreSavedAndRestoredWithTheEntry) {
  ASSERT_NE(enter(), nullptr);
  auto* clothes = put<GenericProp>("D_clothes", Point(1900, 60), Value::object({{"tag", 5}}));
  auto* food = put<GenericProp>("D_food", Point(2000, 60));
  auto* plate = put<GenericProp>("D_plate", Point(2100, 60), Value::object({{"isDirty", true}}));
  auto* pet = put<GenericProp>("D_dog", Point(2200, 60), Value::object({{"hasBlot", true}}));
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  ASSERT_TRUE(clothes && food && plate && pet && cup);

  // Overlays of the clothes are built hidden.
  ASSERT_TRUE(clothes->_water && clothes->_wrinkle);
  EXPECT_FALSE(clothes->_water->isVisible());
  EXPECT_FALSE(clothes->_wrinkle->isVisible());
  EXPECT_TRUE(plate->_dirt && plate->_dirt->isVisible());

  // A status above 1 is added to the picture's name: tag 5 with status 2 gives 5_2.png.
  clothes->setNodeStatus(2);
  EXPECT_EQ(clothes->getPicture(), "common/clothes/5_2.png");
  food->ripening(true);
  EXPECT_TRUE(food->isRipening());
  plate->ripening(true);  // not a food: nothing happens
  EXPECT_FALSE(plate->isRipening());
  cup->appearWater(3);
  plate->dirtyFadeOut();
  pet->cleanBlot(0.2f);
  // Both cleanings fade over time, so the overlays are checked for being hidden only after these
  // steps.
  steps(40);
  EXPECT_FALSE(plate->_dirt->isVisible());
  EXPECT_FALSE(pet->_dirt->isVisible());

  restart();
  ASSERT_NE(enter(), nullptr);
  // The earlier pointers belong to the scene that restart() ended, so every prop is looked up
  // again. find() returns the first node of a class, which is enough here because the test puts in
  // only one of each.
  auto* c2 = dynamic_cast<GenericProp*>(find(strip(), "D_clothes"));
  auto* f2 = dynamic_cast<GenericProp*>(find(strip(), "D_food"));
  auto* p2 = dynamic_cast<GenericProp*>(find(strip(), "D_plate"));
  auto* d2 = dynamic_cast<GenericProp*>(find(strip(), "D_dog"));
  auto* cup2 = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  ASSERT_TRUE(c2 && f2 && p2 && d2 && cup2);
  EXPECT_EQ(c2->_status, 2);
  EXPECT_EQ(c2->getPicture(), "common/clothes/5_2.png");
  EXPECT_TRUE(f2->isRipening());
  EXPECT_EQ(cup2->_colorId, 3);
  EXPECT_TRUE(cup2->_drink && cup2->_drink->isVisible());
  // These entries were put in with isDirty and hasBlot true, so false here can only come from the
  // cleaning having been saved.
  EXPECT_FALSE(p2->_isDirty);
  EXPECT_FALSE(d2->_hasBlot);
}

TEST_F(PropsTest, PropsShowThePictureOfTheirTagLookAndEntry) {
  ASSERT_NE(enter(), nullptr);
  struct Case {
    Value params;
    const char* shown;
  };
  // Without a status the plain picture is shown, while status 3 adds _3. A prePath replaces the
  // usual folder and is joined straight to the tag, so shop/shirt_ with tag 2 gives
  // shop/shirt_2.png. An imgName overrides the tag altogether.
  Case cases[] = {
      {Value::object({{"tag", 5}}), "common/clothes/5.png"},
      {Value::object({{"tag", 5}, {"status", 3}}), "common/clothes/5_3.png"},
      {Value::object({{"tag", 2}}), "common/clothes/2.png"},
      {Value::object({{"tag", 2}, {"prePath", "shop/shirt_"}}), "shop/shirt_2.png"},
      {Value::object({{"tag", 2}, {"imgName", "shop/odd.png"}}), "shop/odd.png"},
  };
  // All props are built before any is checked, so a picture altered by building a later prop of
  // the same class would show up.
  std::vector<GenericProp*> props;
  float x = 1900;
  for (auto& c : cases) props.push_back(put<GenericProp>("D_clothes", Point(x += 60, 60), c.params));
  for (size_t i = 0; i < props.size(); ++i) {
    ASSERT_NE(props[i], nullptr);
    EXPECT_EQ(props[i]->getPicture(), cases[i].shown) << i;
    EXPECT_EQ(props[i]->getPicture(), props[i]->picturePath(props[i]->_status)) << i;
  }
  // A look shown by one prop of a kind leaves the others of its tag as they are.
  props[0]->setNodeStatus(2);
  EXPECT_EQ(props[0]->getPicture(), "common/clothes/5_2.png");
  EXPECT_EQ(props[1]->getPicture(), "common/clothes/5_3.png");
  // Status 1 is the plain look and adds no suffix, so the name returns to 5.png.
  props[1]->setNodeStatus(1);
  EXPECT_EQ(props[1]->getPicture(), "common/clothes/5.png");
  // The suffix follows the prefixed name as well: shop/shirt_, tag 2 and status 2 give
  // shop/shirt_2_2.png.
  props[3]->setNodeStatus(2);
  EXPECT_EQ(props[3]->getPicture(), "shop/shirt_2_2.png");
}

TEST_F(PropsTest, CupsFillOnlyFromTheHolderTheyStandIn) {
  ASSERT_NE(enter(), nullptr);
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  LifeNode* shelf = find(strip(), "S_fixShelf");
  ASSERT_TRUE(cup && shelf);
  EXPECT_FALSE(cup->canAppearWater(shelf));  // standing on the floor
  PlaceParams pp;
  pp.pos = Point(60, 160);
  pp.high = 0;
  // Placed directly instead of dragged, so the shelf becomes the cup's holder whatever the drop
  // rules would choose.
  cup->placeNode(shelf, pp);
  // This is more than a question: when it answers true it has also filled the cup, setting the
  // colour on the node and in its entry. The same call repeated therefore answers false.
  EXPECT_TRUE(cup->canAppearWater(shelf));
  EXPECT_EQ(cup->_colorId, 4);
  EXPECT_FALSE(cup->canAppearWater(shelf));  // already full
  EXPECT_EQ(cup->_myInfo.get("params").get("colorId").asInt(), 4);
}

TEST_F(PropsTest, AReleasedPropStacksOnAPropUnlessItsStackingIsOffButGoesBackOntoTheOneItLeft) {
  ASSERT_NE(enter(), nullptr);
  auto* book = put<GenericProp>("D_book", Point(2000, 60));
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  ASSERT_TRUE(book && cup);
  steps(30);
  Rect bb = book->getBoundingBoxWorld();
  drag(cup, Point(bb.getMidX(), bb.getMaxY()));
  EXPECT_EQ(cup->getParent(), book);
  EXPECT_TRUE(ownerList(cup->_myInfo).same(book->_myInfo.get("child")));

  // A holder switched the book's stacking off: the cup lifted from it still goes back onto it,
  // but once on the floor it no longer stacks on the book.
  book->placeToNotStack();
  // A lift of 2 units leaves the cup over the book, so this release tests the return to the prop
  // it came from.
  drag(cup, worldCentre(cup) + Point(0, 2));
  EXPECT_EQ(cup->getParent(), book);
  // Moving 300 to the side clears the book and makes the strip the cup's parent. The next drag
  // then counts as new stacking, which is refused.
  drag(cup, worldCentre(cup) + Point(300, 0));
  ASSERT_EQ(cup->getParent(), strip());
  bb = book->getBoundingBoxWorld();
  drag(cup, Point(bb.getMidX(), bb.getMaxY()));
  EXPECT_EQ(cup->getParent(), strip());
  book->takeOutoNotStack();
  EXPECT_TRUE(book->canStack());
  // Passing true switches stacking off, as the next check shows.
  book->changeSuperposition(true);
  EXPECT_FALSE(book->canStack());
}

TEST_F(PropsTest, APropLetGoOnThePropItCameFromGoesBackEvenWhenAHolderTurnedItsStackingOff) {
  ASSERT_NE(enter(), nullptr);
  auto* bag = put<GenericProp>("D_packaging", Point(2000, 60), Value::object({{"tag", 10}}));
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  ASSERT_TRUE(bag && cup);
  steps(30);
  Rect bb = bag->getBoundingBoxWorld();
  drag(cup, Point(bb.getMidX(), bb.getMidY()));
  ASSERT_EQ(cup->getParent(), bag);
  // A holder that takes the bag turns new stacking on it off; what the bag held still goes back.
  bag->placeToNotStack();
  // Start and target are the same point, so the cup is picked up and let go without moving.
  drag(cup, worldCentre(cup));
  EXPECT_EQ(cup->getParent(), bag);
  EXPECT_TRUE(ownerList(cup->_myInfo).same(bag->_myInfo.get("child")));
  // A bag that takes nothing on itself at all lets it fall.
  bag->changeSuperposition(true);
  // The stronger of the two switches: after placeToNotStack() the bag still took back its own cup,
  // but after this call it refuses even that.
  drag(cup, worldCentre(cup));
  EXPECT_EQ(cup->getParent(), strip());
}

TEST_F(PropsTest, APropWhoseEntrySaysIgnoreMoveStaysWhereItLiesUnderADrag) {
  ASSERT_NE(enter(), nullptr);
  auto* box = put<GenericProp>("D_medicalbox", Point(2000, 60), Value::object({{"ignoreMove", true}}));
  ASSERT_TRUE(box);
  steps(30);
  Point before = box->getPosition();
  drag(box, worldCentre(box) + Point(150, 40));
  EXPECT_EQ(box->getParent(), strip());
  EXPECT_EQ(box->getPosition(), before);
  EXPECT_FALSE(box->_isTouch);
  // Without the setting the same drag carries it.
  auto* other = put<GenericProp>("D_medicalbox", Point(2300, 60));
  steps(30);
  Point was = other->getPosition();
  drag(other, worldCentre(other) + Point(150, 0));
  EXPECT_NE(other->getPosition(), was);
}

TEST_F(PropsTest, GoodsLiftedFromAPackGoBackToThePacksPointWithoutAPlaceOfTheirOwn) {
  ASSERT_NE(enter(), nullptr);
  // The goods' entry holds a tag but no position, so where the food stands is decided by the pack.
  Value good = Value::object({{"node", Value("D_food")}, {"params", Value::object({{"tag", Value(148)}})}});
  Value entry = Value::object({{"node", Value("D_packaging")},
                               {"params", Value::object({{"position", Value(Point(2300, 60))}})},
                               {"child", Value::list({good})}});
  // put() makes entries without a child list, so this one is built by hand and saved with a
  // separate saveData call.
  auto* pack = dynamic_cast<GenericProp*>(LifeTool.loadUIAndChild(entry, strip()));
  ASSERT_NE(pack, nullptr);
  LifeTool.saveData(pack);
  auto* food = dynamic_cast<GenericProp*>(find(pack, "D_food"));
  ASSERT_NE(food, nullptr);
  // The shelf that holds the pack switched its stacking off.
  pack->placeToNotStack();
  steps(30);
  // Measured in the pack's own space after the scene has run, so it is the resting point the food
  // must return to.
  Point home = food->getPosition();
  // The shift is small enough to stay over the pack but far above the 0.01 tolerance below, so
  // food left where it was dropped would fail the check.
  drag(food, worldCentre(food) + Point(3, 2));
  ASSERT_EQ(food->getParent(), pack);
  EXPECT_NEAR(food->getPosition().x, home.x, 0.01);
  EXPECT_NEAR(food->getPosition().y, home.y, 0.01);
  // The return must not write a position or z into the entry, or the food would then carry a place
  // of its own instead of following the pack's point.
  EXPECT_FALSE(food->_myInfo.ref("params").has("position"));
  EXPECT_FALSE(food->_myInfo.ref("params").has("z"));
  EXPECT_TRUE(ownerList(food->_myInfo).same(pack->_myInfo.get("child")));
}

}  // namespace town
