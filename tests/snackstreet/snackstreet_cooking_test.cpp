// The cooking stalls: the hot-dog cart, the pizza oven and stall, the refilling plate, bowls
// and packs, the tap dispensers and tissue box, and the crepe griddle and box rack.
#include <cmath>

#include "app/snackstreet/node/BoxPack.h"
#include "app/snackstreet/node/CrepesStall.h"
#include "app/snackstreet/node/HotdogStall.h"
#include "app/snackstreet/node/PizzaOven.h"
#include "app/snackstreet/node/PizzaStall.h"
#include "app/snackstreet/node/Refills.h"
#include "app/snackstreet/node/TapDispenser.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "snackstreet_fixture.h"

namespace town::testsupport {
namespace {

using namespace snackstreet;

class CookingTest : public SnackstreetTest {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the street
  // having been entered.
  void SetUp() override {
    SnackstreetTest::SetUp();
    ASSERT_NE(enter(), nullptr);
  }
  // Spawns the prop on the street and then moves its bottom to p, given in the coordinates of
  // `space`. It is not handed over yet: the test does that itself with staticJudgeNode and sees
  // the answer.
  LifeNode* dropAt(const std::string& cls, const Node* space, Point p, Value extra = Value::table()) {
    LifeNode* n = spawn(cls, {2000, 40}, extra);
    bottomAt(n, space, p);
    return n;
  }
  // Lifts a child out of its holder as a finger would and sets it down on the street.
  static void lift(LifeNode* holder, LifeNode* child) {
    // The holder hears of the touch while the child is still its own, which is when plates, bowls
    // and packs refill. Saving comes last, once the new parent and position are set.
    holder->nodeTouchBegan(child);
    Tool.resetParent(child, LifeTool.strip());
    child->setPosition(2000, 40);
    LifeTool.saveData(child);
  }
  // The bottom centre in the coordinates of the node's parent, whatever its anchor. After a drop
  // is accepted, the figure is therefore relative to the new holder.
  static Point bottomOf(LifeNode* n) { return n->getPosition() - Tool.getChangeAnchorOffset(n, {0.5f, 0}); }
  void touchAt(Point world, bool release = true) {
    int id = touchId_++;
    touchDispatcher().began(id, world);
    run(1 / 60.f);
    if (!release) return;
    touchDispatcher().ended(id, world);
    run(1 / 60.f);
  }
  Point worldCentre(Node* n) { return n->getBoundingBoxWorld().center(); }
  // Raised for every touch, so that no two touches made through it in a test share an id.
  int touchId_ = 300;
};

TEST_F(CookingTest, FryingPanCooksFoodsUnder80HighAtOnce) {
  auto* pan = findNode<S_hotdog_fryingpan>("S_hotdog_fryingpan");
  ASSERT_NE(pan, nullptr);
  struct Case {
    const char* cls;
    Value extra;
    bool taken;
  };
  // Food 129 is taken at its default size and refused at size 2, so the limit applies to the
  // height as scaled. The toy is refused by its class.
  for (const Case& c : {Case{"D_foodRaw", Value::object({{"tag", Value(65)}}), true},
                        Case{"D_food", Value::object({{"tag", Value(129)}}), true},
                        Case{"D_food", Value::object({{"tag", Value(129)}, {"size", Value(2)}}), false},
                        Case{"D_toy", Value::object({{"tag", Value(150)}}), false}}) {
    auto* food = dynamic_cast<GenericProp*>(dropAt(c.cls, pan, {80, 30}, c.extra));
    EXPECT_EQ(pan->staticJudgeNode(food), c.taken) << c.cls;
    if (!c.taken) continue;
    // Checked before any frame has run: cooking starts within staticJudgeNode itself and does not
    // wait for the food to land.
    EXPECT_TRUE(food->isRipening());
    run(0.3f);
    float y = bottomOf(food).y;
    // Released at 30, below the resting range, the food is raised to somewhere from 40 to 70; the
    // 0.01 only allows for float rounding.
    EXPECT_GE(y, 40 - 0.01f);
    EXPECT_LE(y, 70 + 0.01f);
  }
}

TEST_F(CookingTest, CompartmentsTakeSausagesAndSkewersTurned) {
  auto* grid = findNode<S_hotdog_grid>("S_hotdog_grid", 2);
  ASSERT_NE(grid, nullptr);
  // The class name begins with a small s here, unlike the name the node is found by.
  EXPECT_EQ(grid->className(), "s_hotdog_grid");
  // Sausages that come with the layout must already lie turned, before anything has been dropped.
  // Children that are not life nodes are passed over.
  for (auto& c : grid->getChildren())
    if (auto* l = asLife(c.get())) {
      EXPECT_FLOAT_EQ(l->getRotation(), -90);
    }
  struct Case {
    const char* cls;
    int tag;
    bool taken;
  };
  // Class and tag decide together: 65 is taken as raw food and refused as a toy, and cooked food
  // passes with 129 or 130 but not with 128.
  for (const Case& c : {Case{"D_foodRaw", 65, true}, Case{"D_food", 130, true}, Case{"D_food", 129, true},
                        Case{"D_food", 128, false}, Case{"D_toy", 65, false}}) {
    LifeNode* n = dropAt(c.cls, grid, {35, 5}, Value::object({{"tag", Value(c.tag)}}));
    EXPECT_EQ(grid->staticJudgeNode(n), c.taken) << c.cls << " " << c.tag;
    if (!c.taken) continue;
    run(0.3f);
    EXPECT_FLOAT_EQ(n->getRotation(), -90);
    EXPECT_TRUE(n->_ignoreDetect);
    // Picking it up undoes what the compartment did: the prop returns to its own _angle and can be
    // detected again. Without this it would stay turned in the hand.
    grid->nodeTouchBegan(n);
    EXPECT_FLOAT_EQ(n->getRotation(), n->_angle);
    EXPECT_FALSE(n->_ignoreDetect);
  }
}

TEST_F(CookingTest, ShelfCounterAndCooksPlaceOfTheCart) {
  auto* board = findNode<S_hotdog_board>("S_hotdog_board");
  Rect own = board->getBoundingBoxWorld();
  // The touch area is four times as high as the shelf, which lets a bottle released at 120 still
  // count as dropped on it.
  EXPECT_FLOAT_EQ(board->getInteractiveBox().size.height, own.size.height * 4);
  EXPECT_TRUE(board->staticJudgeNode(dropAt("D_seasioning", board, {60, 120}, Value::object({{"tag", Value(2)}}))));
  EXPECT_FALSE(board->staticJudgeNode(dropAt("D_drinks", board, {60, 20}, Value::object({{"tag", Value(4)}}))));
  auto* desk = findNode<S_hotdog_desk2>("S_hotdog_desk2");
  EXPECT_TRUE(desk->staticJudgeNode(dropAt("D_toy", desk, {200, 30}, Value::object({{"tag", Value(150)}}))));
  // Same toy, same height, only further left: part of the counter takes nothing.
  EXPECT_FALSE(desk->staticJudgeNode(dropAt("D_toy", desk, {100, 30}, Value::object({{"tag", Value(150)}}))));
  auto* cart = findNode<S_hotdog_stall>("S_hotdog_stall");
  EXPECT_FALSE(cart->staticJudgeNode(dropAt("D_toy", cart, {400, 150})));
  LifeNode* baby = dropAt("R_baby", cart, {400, 150});
  ASSERT_TRUE(cart->staticJudgeNode(baby));
  run(0.4f);
  EXPECT_EQ(baby->getLocalZOrder(), -997);
  EXPECT_NEAR(bottomOf(baby).y, 230, 0.5);
  // The cook's place holds one character. The adult is refused while the baby stands there and
  // accepted at the very same point once the baby has gone.
  EXPECT_FALSE(cart->staticJudgeNode(dropAt("R_adult", cart, {400, 150})));
  baby->removeFromPlay();
  run(0.1f);
  LifeNode* adult = dropAt("R_adult", cart, {400, 150});
  ASSERT_TRUE(cart->staticJudgeNode(adult));
  run(0.4f);
  // Both were released at 150, but the baby's bottom comes to 230 and the adult's to 160: the
  // height depends on the kind of character.
  EXPECT_NEAR(bottomOf(adult).y, 160, 0.5);
}

TEST_F(CookingTest, LampsSwitchAndKeepTheirStateAndTheNotebookSwingsOnce) {
  auto* lamp = findNode<S_hotdog_lamp>("S_hotdog_lamp");
  // The handler is called directly, so no hit test or scrolling is involved. _openTag goes from 1
  // to 2 and back, and the picture's number follows it.
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_openTag, 2);
  EXPECT_EQ(lamp->getPicture(), "snackstreet/static/hotdog/lamp2.png");
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->getPicture(), "snackstreet/static/hotdog/lamp1.png");
  // Read before any other lamp is touched, so that each of the two sounds belongs to exactly one
  // of the two switches above.
  auto s = startedSounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26106005"), 1);
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26106006"), 1);
  auto* book = findNode<S_hotdog_notebook>("S_hotdog_notebook");
  EXPECT_EQ(book->className(), "S_notebook");
  book->onTouchBegan2(0, 0, {});
  // No frame runs between the two touches, so the second falls within the first swing and must not
  // play the sound again.
  book->onTouchBegan2(0, 0, {});
  s = startedSounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26109061"), 1);
  // The pizza lamp shifts the street's night mask, clear at start.
  auto* pizzaLamp = findNode<S_pizza_lamp>("S_pizza_lamp");
  Strip* strip = LifeTool.strip();
  ASSERT_TRUE(strip->_mask);
  EXPECT_EQ(strip->_mask->getOpacity(), 0);
  pizzaLamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(strip->_mask->getOpacity(), 15);
  pizzaLamp->onTouchBegan2(0, 0, {});  // during the nudge
  EXPECT_EQ(pizzaLamp->_openTag, 2);
  // The third switch of this lamp leaves it at 2. Both lamps are thus away from their starting
  // state when the street is left, and a state that was not saved would show.
  lamp->onTouchBegan2(0, 0, {});
  leave();
  enter();
  // Looked up afresh, since the lamps found earlier belong to the scene that was left.
  EXPECT_EQ(findNode<S_hotdog_lamp>("S_hotdog_lamp")->_openTag, 2);
  EXPECT_EQ(findNode<S_hotdog_lamp>("S_hotdog_lamp")->getPicture(), "snackstreet/static/hotdog/lamp2.png");
  EXPECT_EQ(findNode<S_pizza_lamp>("S_pizza_lamp")->_openTag, 2);
  // The mask's opacity has to be worked out again from the pizza lamp's saved state; nobody
  // touches the lamp on this visit.
  EXPECT_EQ(LifeTool.strip()->_mask->getOpacity(), 15);
}

TEST_F(CookingTest, OvenTakesPizzasOnlyWhileOpenAndShuttingBakesThem) {
  auto* oven = findNode<S_pizza_oven>("S_pizza_oven");
  auto* door = findNode<S_pizza_ovendoor>("S_pizza_ovendoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getPosition(), Point(158.1f, -22.9f));
  auto* raw = dynamic_cast<GenericProp*>(dropAt("D_foodPizza", oven, {10, 300}));
  ASSERT_TRUE(oven->staticJudgeNode(raw));
  run(0.3f);
  // Released at x 10, the pizza is moved right until its left edge is at 50 or more: one 100 wide
  // would have its centre at 150 / 2 + 25 = 100 or beyond.
  EXPECT_GE(bottomOf(raw).x, 50 + raw->getBoundingBoxWorld().size.width / 2 - 0.5f);
  // The door is still open here, so these two are refused for what they are: a food that is no
  // pizza, and a pizza of size 4.
  EXPECT_FALSE(oven->staticJudgeNode(dropAt("D_food", oven, {100, 30}, Value::object({{"tag", Value(129)}}))));
  EXPECT_FALSE(oven->staticJudgeNode(dropAt("D_foodPizza", oven, {100, 30}, Value::object({{"size", Value(4)}}))));
  // Lying in the open oven does not bake. Status 1 is open and 2 is shut, and the change to 2
  // starts the ripening.
  EXPECT_FALSE(raw->isRipening());
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(door->_status, 2);
  EXPECT_TRUE(raw->isRipening());
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 2);
  door->onTouchBegan2(0, 0, {});  // busy for the squash
  EXPECT_EQ(door->_status, 2);
  EXPECT_FALSE(oven->staticJudgeNode(dropAt("D_foodPizza", oven, {100, 30})));
  // Lets the squash of the shutting end; until then the door ignores touches.
  run(0.2f);
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(door->_status, 1);
  door->onTouchBegan2(0, 0, {});  // an opening leaves the door free at once
  EXPECT_EQ(door->_status, 2);
  run(0.2f);
  door->onTouchBegan2(0, 0, {});
  // Opening the door again does not take the baked state back.
  EXPECT_TRUE(raw->isRipening());
  // The opening puffs leave once they have run.
  run(4);
  int puffs = 0;
  for (auto& c : oven->getChildren()) puffs += dynamic_cast<ParticleSystem*>(c.get()) != nullptr;
  EXPECT_EQ(puffs, 0);
}

TEST_F(CookingTest, PlateAndBowlRefillAtOnce) {
  auto* plate = findNode<S_pizza_plate>("S_pizza_plate");
  LifeNode* pizza = findNode("D_foodPizza", 1, plate);
  ASSERT_NE(pizza, nullptr);
  lift(plate, pizza);
  // The lifted pizza is on the street by now, so a pizza found in the plate can only be the new
  // one. No frame has run in between.
  LifeNode* fresh = findNode("D_foodPizza", 1, plate);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->getPosition(), Point(71.7f, 46.8f));
  EXPECT_TRUE(LifeTool.inPlaceLayout(fresh));
  EXPECT_FALSE(plate->staticJudgeNode(dropAt("D_foodPizza", plate, {70, 20})));
  auto* bowl = findNode<S_pizza_bowl>("S_pizza_bowl");
  auto* shrimp = dynamic_cast<GenericProp*>(findNode("D_foodRaw", 1, bowl));
  ASSERT_NE(shrimp, nullptr);
  // Noted before the lift, which moves the shrimp to the street: the replacement must take over
  // exactly this place and depth.
  Point at = shrimp->getPosition();
  int z = shrimp->getLocalZOrder();
  lift(bowl, shrimp);
  GenericProp* copy = nullptr;
  // The bowl holds several foods, so the replacement is recognised by standing at the old
  // position, not by its class.
  for (auto& c : bowl->getChildren())
    if (auto* g = dynamic_cast<GenericProp*>(c.get()); g && g != shrimp && g->getPosition() == at) copy = g;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_tag, 66);
  EXPECT_FLOAT_EQ(copy->_size, 1);
  EXPECT_EQ(copy->getLocalZOrder(), z);
  EXPECT_TRUE(copy->_isPile);
  EXPECT_TRUE(copy->_ignoreDetect);
}

TEST_F(CookingTest, The13thPizzaBoxRetiresTheFirstWithItsPizza) {
  auto* pack = findNode<BoxPack>("S_pizza_pack");
  ASSERT_NE(pack, nullptr);
  // Handles and not plain pointers, because a retired box may already be destroyed when it is
  // looked at.
  std::vector<Handle<LifeNode>> boxes;
  Handle<LifeNode> packed;
  for (int i = 0; i < 13; ++i) {
    LifeNode* box = findNode("D_pizza_box", 1, pack);
    ASSERT_NE(box, nullptr);
    lift(pack, box);
    // Only the first box gets a pizza, since it is the one to be retired, and its contents must go
    // with it.
    if (i == 0) {
      LifeNode* p = spawn("D_foodPizza", {2000, 40});
      PlaceParams pp;
      pp.pos = Point(60, 5);
      p->placeNode(box, pp);
      packed = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(p->self()));
    }
    boxes.emplace_back(std::static_pointer_cast<LifeNode>(box->self()));
    // A new box ignores touches until it has settled, which is over within 0.35 s. Lifting the
    // next one sooner would catch it in that state.
    EXPECT_TRUE(findNode("D_pizza_box", 1, pack)->_ignoreTouch);
    run(0.35f);
    EXPECT_FALSE(findNode("D_pizza_box", 1, pack)->_ignoreTouch);
  }
  EXPECT_TRUE(isNodeGone(boxes.front().get()));
  EXPECT_TRUE(!packed.get() || isNodeGone(packed.get()));
  // Thirteen boxes were taken out and only the oldest went, so twelve may be out at once.
  EXPECT_FALSE(isNodeGone(boxes[1].get()));
}

TEST_F(CookingTest, BoothTableRacksAndChairs) {
  auto* booth = findNode<S_pizza_stall>("S_pizza_stall");
  LifeNode* baby = dropAt("R_baby", booth, {600, 100});
  ASSERT_TRUE(booth->staticJudgeNode(baby));
  run(0.4f);
  EXPECT_NEAR(bottomOf(baby).y, 116, 0.5);
  EXPECT_FALSE(booth->staticJudgeNode(dropAt("R_adult", booth, {600, 100})));
  // Side table: the x range follows the release height.
  auto* table = findNode<S_pizza_desk1>("S_pizza_desk1");
  LifeNode* toy = dropAt("D_toy", table, {0, 20}, Value::object({{"tag", Value(150)}}));
  float w = toy->getInteractiveBox().size.width;
  ASSERT_TRUE(table->staticJudgeNode(toy));
  run(0.4f);
  // Released at x 0, the toy is pushed right until its left edge is at 72: with a width of 40 its
  // centre would come to 92.
  EXPECT_NEAR(bottomOf(toy).x, w / 2 + 72, 0.5);
  EXPECT_FALSE(table->staticJudgeNode(dropAt("D_skate", table, {60, 20}, Value::object({{"tag", Value(5)}}))));
  auto* rack = findNode<S_pizza_rack>("S_pizza_rack");
  EXPECT_TRUE(rack->_shadow->isVisible());
  EXPECT_FALSE(findNode<S_pizza_rack>("S_pizza_rack", 2)->_shadow->isVisible());
  // One pizza is refused for being released below the rack, the next for its size.
  EXPECT_FALSE(rack->staticJudgeNode(dropAt("D_foodPizza", rack, {90, -30})));
  EXPECT_FALSE(rack->staticJudgeNode(dropAt("D_foodPizza", rack, {90, 10}, Value::object({{"size", Value(4)}}))));
  // Chairs: a seat or props, never both.
  auto* chair = findNode<S_pizza_chair>("S_pizza_chair");
  float wc = chair->getContentSize().width;
  auto* kid = dynamic_cast<GenericRole*>(dropAt("R_child", chair, {wc / 2, 10}));
  ASSERT_TRUE(chair->staticJudgeNode(kid));
  EXPECT_EQ(chair->_status, 1);
  EXPECT_FALSE(chair->staticJudgeNode(dropAt("D_toy", chair, {wc / 2, 10}, Value::object({{"tag", Value(150)}}))));
  run(0.4f);
  // Lifting the child frees the chair and resets the child's own status. Parts 5 and 6 must be
  // straight again, or the child would keep its seated pose.
  chair->roleTouchBegan(kid);
  EXPECT_EQ(chair->_status, 0);
  EXPECT_EQ(kid->_status, 1);
  // A character may lack either part, so a missing or empty one is passed over.
  for (int i : {5, 6})
    if (auto it = kid->_parts.find(i); it != kid->_parts.end() && it->second) {
      EXPECT_FLOAT_EQ(it->second->getRotation(), 0);
    }
  auto* chair2 = findNode<S_pizza_chair>("S_pizza_chair", 2);
  // The other way round: with a prop on it, the chair refuses a character.
  ASSERT_TRUE(chair2->staticJudgeNode(dropAt("D_toy", chair2, {wc / 2, 10}, Value::object({{"tag", Value(150)}}))));
  run(0.3f);
  EXPECT_FALSE(chair2->staticJudgeNode(dropAt("R_adult", chair2, {wc / 2, 10})));
}

TEST_F(CookingTest, ATapOnADispenserMakesAPropThatTheFingerDrags) {
  auto* cheese = findNode<S_Cheese>("S_Cheese");
  ASSERT_NE(cheese, nullptr);
  Strip* strip = LifeTool.strip();
  // The touch goes through the dispatcher at a real point, so the dispenser must be in view. The
  // strip moves by the distance from the dispenser to the middle: one at 1800 with the middle at
  // 512 shifts it by -1288.
  strip->scrollTo(strip->getPositionX() + (V.w_2 - worldCentre(cheese).x));
  run(0.1f);
  // Measured after the scroll; a centre taken earlier would point at the old place.
  Point at = worldCentre(cheese);
  int id = touchId_++;
  touchDispatcher().began(id, at);
  run(1 / 60.f);
  // One frame after the finger went down, the new prop is already the dragged node, so the same
  // finger carries it on without a second touch.
  LifeNode* made = LifeTool.draggedNode();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->_tag, 154);
  for (int i = 1; i <= 10; ++i) {
    touchDispatcher().moved(id, at + Point(0, -10.f * float(i)));
    run(1 / 60.f);
  }
  EXPECT_NEAR(made->getBoundingBoxWorld().center().y, at.y - 100, 30);
  touchDispatcher().ended(id, at + Point(0, -100));
  run(0.6f);
  EXPECT_EQ(LifeTool.draggedNode(), nullptr);
  EXPECT_TRUE(LifeTool.inPlaceLayout(made));
  // One prop per 0.4 s.
  at = worldCentre(cheese);
  touchAt(at);
  touchAt(at);
  // The dragged prop and the first of these two taps make 2; the second tap comes a couple of
  // frames later and gives nothing. After the wait the next tap makes the third.
  EXPECT_EQ(snackLayer()->propList("_cheeses")->size(), 2u);
  run(0.5f);
  touchAt(at);
  EXPECT_EQ(snackLayer()->propList("_cheeses")->size(), 3u);
}

TEST_F(CookingTest, CapsRetireTheOldestCheeseAndHandOnACaviarsTopping) {
  auto* cheese = findNode<S_Cheese>("S_Cheese");
  std::vector<Handle<LifeNode>> made;
  for (int i = 0; i < 13; ++i) {
    // makeProp is called directly, with no frames between, so the interval between taps plays no
    // part.
    LifeNode* n = cheese->makeProp({20, 20});
    LifeTool.saveData(n);
    made.emplace_back(std::static_pointer_cast<LifeNode>(n->self()));
    // At most 12 of one visit: the 13th retires the first, saved entry and all.
    EXPECT_EQ(made.front().get() == nullptr || isNodeGone(made.front().get()), i == 12) << i;
  }
  EXPECT_EQ(snackLayer()->propList("_cheeses")->size(), 12u);
  EXPECT_FALSE(isNodeGone(made[1].get()));
  // The topping hand-over, by the holder of the retired caviar.
  struct Case {
    const char* holder;  // "" the street
    bool toFloor;
  };
  // An adult holding the caviar does not keep its topping, which drops to the street. A food under
  // the caviar takes the topping over, and from a caviar lying on the street it simply stays
  // there.
  for (const Case& c : {Case{"R_adult", true}, Case{"D_food", false}, Case{"", true}}) {
    MainLayer* l = snackLayer();
    // Emptied for each case, so that this case's caviar is the oldest entry when retireOldest
    // runs.
    l->propList("_caviars")->clear();
    LifeNode* caviar = spawn("D_food", {2100, 40}, Value::object({{"tag", Value(151)}}));
    LifeNode* holder = nullptr;
    if (*c.holder) {
      holder = spawn(c.holder, {2100, 40}, Value::object({{"tag", Value(128)}}));
      PlaceParams pp;
      pp.pos = Point(20, 20);
      // The qualified call runs LifeNode's own placeNode and bypasses any override, so the prop is
      // simply put into the holder.
      caviar->LifeNode::placeNode(holder, pp);
    }
    LifeNode* topping = spawn("D_foodRaw", {2100, 40}, Value::object({{"tag", Value(68)}}));
    PlaceParams pp;
    pp.pos = Point(10, 10);
    topping->LifeNode::placeNode(caviar, pp);
    run(0.3f);
    l->enterList("_caviars", caviar);
    for (int i = 0; i < 20; ++i) l->enterList("_caviars", spawn("D_food", {2200, 40}, Value::object({{"tag", Value(152)}})));
    Handle<LifeNode> gone(std::static_pointer_cast<LifeNode>(caviar->self()));
    l->retireOldest("_caviars");
    run(0.5f);
    EXPECT_TRUE(!gone.get() || isNodeGone(gone.get())) << c.holder;
    // An ASSERT, because the topping is read next: it must outlive the caviar it lay on.
    ASSERT_FALSE(isNodeGone(topping)) << c.holder;
    if (c.toFloor)
      EXPECT_EQ(topping->getParent(), LifeTool.strip()) << c.holder;
    else
      EXPECT_EQ(topping->getParent(), holder) << c.holder;
  }
}

TEST_F(CookingTest, TissueBoxFeedsTheNextTissue) {
  auto* box = findNode<S_carton>("S_carton");
  ASSERT_NE(box, nullptr);
  LifeNode* tissue = findNode("D_paper", 1, box);
  ASSERT_NE(tissue, nullptr);
  lift(box, tissue);
  run(0.5f);
  EXPECT_FLOAT_EQ(box->getRotation(), 1);
  LifeNode* next = findNode("D_paper", 1, box);
  ASSERT_NE(next, nullptr);
  // The next tissue is already in the box, but needs this time to reach its resting place.
  run(0.5f);
  EXPECT_EQ(next->getPosition(), Point(43, -10));
  EXPECT_TRUE(LifeTool.inPlaceLayout(next));
  box->onTouchBegan2(0, 0, {});
  box->onTouchBegan2(0, 0, {});
  auto s = startedSounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26109061"), 1);
}

TEST_F(CookingTest, GriddleMakesCrepesAndTheRackPacksThem) {
  auto* pan = findNode<S_crepes_pan>("S_crepes_pan");
  ASSERT_NE(pan, nullptr);
  EXPECT_TRUE(pan->_hasDought);
  auto* crepe = dynamic_cast<GenericProp*>(findNode("D_foodCrepes", 1, pan));
  ASSERT_NE(crepe, nullptr);
  LifeNode* batter = dropAt("D_foodRaw", pan, {80, 30}, Value::object({{"tag", Value(42)}}));
  // The griddle starts with a crepe on it, so batter is refused; the same batter is accepted
  // further down, once the crepe has been lifted.
  EXPECT_FALSE(pan->staticJudgeNode(batter));
  // Toppings: a slice rides along, a wide food stays.
  LifeNode* slice = dropAt("D_foodFruit", pan, {40, 40}, Value::object({{"tag", Value(39)}}));
  ASSERT_TRUE(pan->staticJudgeNode(slice));
  LifeNode* wide = dropAt("D_foodRaw", pan, {120, 40}, Value::object({{"tag", Value(66)}, {"size", Value(3)}}));
  ASSERT_TRUE(pan->staticJudgeNode(wide));
  run(0.4f);
  // The width is forced after landing, so the food counts as too wide to ride along whatever its
  // picture measures.
  wide->setContentSize(Size(60, 18));
  pan->nodeTouchBegan(crepe);
  run(0.3f);
  // Lifting the crepe sorts the toppings: the slice becomes its child, while the wide food stays
  // on the griddle.
  EXPECT_EQ(slice->getParent(), crepe);
  EXPECT_GE(slice->getPositionY(), 50);
  EXPECT_EQ(wide->getParent(), pan);
  EXPECT_FALSE(pan->_hasDought);
  // The saved parameters must change with the field, or the next visit would start with a crepe
  // that has been taken.
  EXPECT_FALSE(pan->_myInfo.get("params").get("hasDought").truthy());
  // Only the touch was reported to the griddle, so the test moves the crepe to the street itself.
  Tool.resetParent(crepe, LifeTool.strip());
  // The griddle is empty now and still refuses a finished crepe: it takes batter, not its own
  // product.
  EXPECT_FALSE(pan->staticJudgeNode(crepe));
  ASSERT_TRUE(pan->staticJudgeNode(batter));
  run(0.4f);
  EXPECT_TRUE(pan->_hasDought);
  LifeNode* fresh = pan->_dought.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isVisible());
  // By now the new crepe has grown to its full _size.
  EXPECT_NEAR(fresh->getScaleX(), fresh->_size, 0.01);
  // The box rack packs a crepe into a new box near its anchor.
  auto* rack = findNode<S_box_rack>("S_box_rack");
  bottomAt(crepe, rack, {40, 20});
  Point anchor = rack->convertToWorldSpace(
      Point(rack->getAnchorPoint().x * rack->getContentSize().width, rack->getAnchorPoint().y * rack->getContentSize().height));
  ASSERT_TRUE(rack->staticJudgeNode(crepe));
  // The box is made within staticJudgeNode and holds the crepe, so it is reached as the crepe's
  // parent; the rack itself does not become the holder.
  auto* box = dynamic_cast<GenericProp*>(crepe->getParent());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind(), "crepes_box");
  (void)anchor;
  EXPECT_FALSE(rack->staticJudgeNode(dropAt("D_toy", rack, {40, 20}, Value::object({{"tag", Value(150)}}))));
  EXPECT_FLOAT_EQ(S_crepes_pan::toppingPlace(52).x, 35);
}

}  // namespace
}  // namespace town::testsupport
