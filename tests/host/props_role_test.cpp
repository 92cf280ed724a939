// Characters in the fixture place: carrying in hands and on the head, dropping what they
// carry, and poses.
#include "props_fixture.h"

namespace town {

class PropsRoleTest : public PropsTest {
 protected:
  GenericRole* kidOf(BaseMainLayer* layer) {
    return dynamic_cast<GenericRole*>(find(layer->_bg.get(), "R_child"));
  }
};

TEST_F(PropsRoleTest, APropDroppedOnAHandIsCarriedAndComesBackInThatHand) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  ASSERT_NE(kid, nullptr);
  ASSERT_NE(cup, nullptr);
  RolePart* hand = kid->getLeftHand();
  ASSERT_NE(hand, nullptr);
  // Centre the cup a little outside the hand, clear of the other hand and the head.
  drag(cup, worldCentre(hand) - Point(15, 0));
  EXPECT_EQ(cup->getParent(), hand);
  EXPECT_EQ(hand->_placeNode.get(), cup);
  EXPECT_EQ(hand->carried(), cup);
  // Saved as the hand's child entry, inside the character's entry.
  EXPECT_TRUE(ownerList(cup->_myInfo).same(hand->_myInfo.get("child")));
  EXPECT_TRUE(ownerList(hand->_myInfo).same(kid->_myInfo.get("child")));

  // A second prop is refused by the full hand (and does not stack on what it carries).
  auto* other = put<GenericProp>("D_cup", Point(1900, 100), Value::object({{"tag", 1}}));
  ASSERT_NE(other, nullptr);
  drag(other, worldCentre(hand) - Point(15, 0));
  EXPECT_EQ(other->getParent(), strip());

  restart();
  ASSERT_NE(enter(), nullptr);
  kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(count(strip(), "R_child"), 1);
  EXPECT_EQ(count(strip(), "PartNode"), 3);
  EXPECT_EQ(count(strip(), "D_cup"), 2);
  ASSERT_NE(kid->getLeftHand(), nullptr);
  EXPECT_EQ(count(kid->getLeftHand(), "D_cup"), 1);
  EXPECT_NE(kid->getLeftHand()->carried(), nullptr);
}

TEST_F(PropsRoleTest, HeadsTakeHatsOnlyAndHideTheHair) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  RolePart* head = kid->getHead();
  ASSERT_NE(head, nullptr);
  auto* hat = put<GenericProp>("D_hat", Point(1900, 60));
  auto* ball = put<GenericProp>("D_ball", Point(2100, 60));
  ASSERT_TRUE(hat && ball);
  EXPECT_FALSE(head->staticJudgeNode(ball));
  ASSERT_TRUE(head->staticJudgeNode(hat));
  EXPECT_EQ(hat->getParent(), head);
  ASSERT_FALSE(kid->_hairs.empty());
  EXPECT_FALSE(kid->_hairs[0]->isVisible());
}

TEST_F(PropsRoleTest, RoleNodeFallDropsWhatTheChosenPartsCarry) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  auto* hat = put<GenericProp>("D_hat", Point(1900, 60));
  auto* glasses = put<GenericProp>("D_glasses", Point(2000, 60));
  ASSERT_TRUE(cup && hat && glasses);
  ASSERT_TRUE(kid->getRightHand()->staticJudgeNode(cup));
  ASSERT_TRUE(kid->getHead()->staticJudgeNode(hat));
  steps(30);

  kid->roleNodeFall({"hand"});
  steps(60);
  EXPECT_EQ(cup->getParent(), strip());
  EXPECT_TRUE(ownerList(cup->_myInfo).same(strip()->_myInfo.get("child")));
  EXPECT_EQ(kid->getRightHand()->carried(), nullptr);
  EXPECT_EQ(hat->getParent(), kid->getHead());  // only the hands were asked

  kid->roleNodeFall();
  steps(60);
  EXPECT_EQ(hat->getParent(), strip());
  EXPECT_TRUE(kid->_hairs[0]->isVisible());

  // Worn items flagged to stay are kept on the head.
  glasses->_ignoreUpdatePlaceNode = true;
  ASSERT_TRUE(kid->getHead()->staticJudgeNode(glasses));
  kid->roleNodeFall();
  EXPECT_EQ(glasses->getParent(), kid->getHead());
}

TEST_F(PropsRoleTest, SittingAndLyingChangeThePoseAndRecoveryStands) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  RoleLimb* leg = kid->_parts[5].get();
  ASSERT_NE(leg, nullptr);
  ASSERT_EQ(kid->_status, 1);

  float sitOffset = kid->sitAction();
  EXPECT_NE(kid->_status, 1);
  EXPECT_GT(sitOffset, 0);
  EXPECT_LT(leg->getScaleY(), 1);

  kid->recovery();
  EXPECT_EQ(kid->_status, 1);
  EXPECT_FLOAT_EQ(leg->getScaleY(), 1);
  EXPECT_EQ(leg->getPosition(), leg->_position);

  kid->lieAction();
  kid->play_sleep();
  EXPECT_EQ(kid->_status, 3);
  EXPECT_FLOAT_EQ(kid->getRotation(), -90);
  EXPECT_TRUE(kid->_isSleep);
  kid->recovery();
  EXPECT_EQ(kid->_status, 1);
  EXPECT_FLOAT_EQ(kid->getRotation(), 0);
  EXPECT_FALSE(kid->_isSleep);

  // A sleeping character is no drop target until it is detectable again.
  kid->setIgnoreDetect(true);
  EXPECT_TRUE(kid->getLeftHand()->_ignoreDetect);
  kid->setIgnoreDetect();
  EXPECT_FALSE(kid->getLeftHand()->_ignoreDetect);

  // An entry saved seated is built seated.
  auto* sitter = put<GenericRole>("R_adult", Point(2200, 60), Value::object({{"status", 2}}));
  ASSERT_NE(sitter, nullptr);
  EXPECT_EQ(sitter->_status, 2);
  EXPECT_LT(sitter->_parts[6]->getScaleY(), 1);
}

// A character built from an entry with this child list, on the strip at `x`.
static GenericRole* buildRole(Strip* strip, float x, Value kids) {
  Value entry = Value::object({{"node", "R_child"},
                               {"params", Value::object({{"position", Value(Point(x, 60))}})}});
  if (!kids.isNil()) entry["child"] = kids;
  return dynamic_cast<GenericRole*>(LifeTool.loadUIAndChild(entry, strip));
}

static bool registered(LifeNode* n) {
  for (auto& [bucket, list] : LifeTool.mapTable["PartNode"])
    for (auto& h : list)
      if (h.get() == n) return true;
  return false;
}

TEST_F(PropsRoleTest, PartsComeFromTheirOwnEntriesAndTheListKeepsItsForm) {
  ASSERT_NE(enter(), nullptr);
  const std::string p1 = R"({"node":"PartNode","params":{"part":1}})";
  const std::string p2 = R"({"node":"PartNode","params":{"part":2}})";
  const std::string p3 = R"({"node":"PartNode","params":{"part":3}})";
  const std::string cup = R"({"node":"D_cup","params":{"position":[0,0]}})";
  const std::string p2x = R"({"node":"PartNode","params":{"part":2,"size":1}})";
  struct Case {
    std::string kids;      // the entry's child list ("" for none)
    std::string expected;  // the list once built
    int at[4];             // where part i's entry stands in it
  } cases[] = {
      {"", "[" + p1 + "," + p2 + "," + p3 + "]", {0, 0, 1, 2}},
      {"[" + cup + "," + p3 + "]", "[" + p1 + "," + p2 + "," + cup + "," + p3 + "]", {0, 0, 1, 3}},
      // A part entry with more than its number is built the toolkit's way and keeps its keys.
      {"[" + p2x + "]", "[" + p1 + "," + p2x + "," + p3 + "]", {0, 0, 1, 2}},
  };
  float x = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kids);
    GenericRole* role = buildRole(strip(), x += 300, c.kids.empty() ? Value() : Value::parse(c.kids));
    ASSERT_NE(role, nullptr);
    // A prop built in play carries the origin it was made with; the list's form is compared.
    const Value& kids = role->_myInfo.ref("child");
    Value form = kids.deepCopy();
    for (Value& kid : form.items()) {
      Value& params = kid["params"];
      if (kid.ref("node").asString() == "D_cup") {
        EXPECT_EQ(params.ref("origin").asString().rfind("fixture/1/made-", 0), 0u) << params.dump();
        params.erase("origin");
      }
    }
    EXPECT_EQ(form.dump(), Value::parse(c.expected).dump());
    int parts = 0;
    for (auto& ch : role->getChildren()) parts += asLife(ch.get()) && asLife(ch.get())->_myType == "PartNode";
    EXPECT_EQ(parts, 3);
    for (int i = 1; i <= 3; ++i) {
      ASSERT_NE(role->part(i), nullptr);
      EXPECT_TRUE(role->part(i)->_myInfo.same(kids.at(size_t(c.at[i])))) << "part " << i;
    }
  }
}

TEST_F(PropsRoleTest, PartsBuiltByTheCharacterMatchTheToolkitsBuild) {
  ASSERT_NE(enter(), nullptr);
  // The place's own character was built with the place's list (registered once it was built).
  GenericRole* fromTable = kidOf(layer_);
  ASSERT_NE(fromTable, nullptr);
  GenericRole* plain = buildRole(strip(), 600, Value());
  // Entries with a key more than the part number go through the toolkit's build.
  Value kids = Value::table();
  for (int i = 1; i <= 3; ++i)
    kids.push(Value::object({{"node", "PartNode"}, {"params", Value::object({{"part", i}, {"tag", 1}})}}));
  GenericRole* general = buildRole(strip(), 900, kids);
  // Built alone, without the toolkit's pass over its children: its parts register themselves.
  auto* alone = dynamic_cast<GenericRole*>(LifeTool.loadUI(
      Value::object({{"node", "R_child"}, {"params", Value::object({{"position", Value(Point(1200, 60))}})}}), strip()));
  ASSERT_TRUE(plain && general && alone);
  auto order = [](GenericRole* r, Node* n) {
    auto& c = r->sortedChildren();
    return std::find_if(c.begin(), c.end(), [&](const NodePtr& p) { return p.get() == n; }) - c.begin();
  };
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    RolePart* a = plain->part(i);
    RolePart* b = general->part(i);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->className(), b->className());
    EXPECT_EQ(a->moduleName(), b->moduleName());
    EXPECT_EQ(a->_myType, b->_myType);
    EXPECT_EQ(a->_categoryName, b->_categoryName);
    EXPECT_EQ(a->_partIndex, b->_partIndex);
    EXPECT_EQ(a->_dir, b->_dir);
    EXPECT_EQ(a->_tag, b->_tag);
    EXPECT_EQ(a->getTag(), b->getTag());
    EXPECT_EQ(a->_ignoreTouch, b->_ignoreTouch);
    EXPECT_EQ(a->_ignoreDetect, b->_ignoreDetect);
    EXPECT_FLOAT_EQ(a->_size, b->_size);
    EXPECT_EQ(a->getLocalZOrder(), b->getLocalZOrder());
    EXPECT_EQ(order(plain, a), order(general, b));
    EXPECT_EQ(a->getPosition(), b->getPosition());
    EXPECT_EQ(a->getAnchorPoint(), b->getAnchorPoint());
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
    EXPECT_FLOAT_EQ(a->getScaleX(), b->getScaleX());
    EXPECT_FLOAT_EQ(a->getScaleY(), b->getScaleY());
    EXPECT_FLOAT_EQ(a->getRotation(), b->getRotation());
    EXPECT_TRUE(registered(a));
    EXPECT_TRUE(registered(b));
    EXPECT_TRUE(registered(fromTable->part(i)));
    EXPECT_TRUE(registered(alone->part(i)));
  }
}

TEST(RoleIndexedHandles, AreFoundAndWalkedAsAMapOfTheIndicesSet) {
  IndexedHandles<RoleLimb, 8> slots;
  EXPECT_TRUE(slots.begin() == slots.end());
  auto a = std::make_shared<RoleLimb>(), b = std::make_shared<RoleLimb>();
  slots[6] = Handle<RoleLimb>(a);
  slots[2] = Handle<RoleLimb>(b);
  slots[4];  // set, empty, as a map's subscript makes it
  std::vector<int> walked;
  for (auto& [i, h] : slots) walked.push_back(i);
  EXPECT_EQ(walked, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(slots.find(6)->second.get(), a.get());
  EXPECT_EQ(slots.count(4), 1u);
  for (int i : {0, 1, 3, 8, -1, 9, 100}) {
    EXPECT_TRUE(slots.find(i) == slots.end()) << i;
    EXPECT_EQ(slots.count(i), 0u) << i;
  }
  // An index beyond the range has no slot: what is put there is kept nowhere.
  slots[9] = Handle<RoleLimb>(a);
  EXPECT_EQ(slots[9].get(), nullptr);
  EXPECT_EQ(slots.count(9), 0u);
  const auto& view = slots;
  EXPECT_EQ(view.find(2)->second.get(), b.get());
}

}  // namespace town
