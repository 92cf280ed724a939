// The club floor's vending machine and drone corner: shelf, dispensing and refill, the tray's
// flap, power and the drone's landing, the joystick and the map, photo numbers and files, the
// printer's ten prints, the cabinet's and table's drop areas and the robots' shows.
#include <filesystem>
#include <set>

#include "app/seniorhighschool/node/ModelMap.h"
#include "app/seniorhighschool/node/S_furniture.h"
#include "app/seniorhighschool/node/S_model.h"
#include "app/seniorhighschool/node/S_vending.h"
#include "host/props/club_props.h"
#include "host/tools/tools.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

class SchoolDroneTest : public SchoolTest {
 protected:
  MainLayer* club(std::initializer_list<Value> list) {
    if (layer()) {
      game->enterScene("select", Value::table());
      run(0.2f);
    }
    setFloor(2, list);
    return enter(Value::object({{"nowIndex", 2}}));
  }
  static Value vending(Value params = Value::table()) {
    return layoutEntry("S_vending_machine", Point(1528.2f, 285.9f), params,
                       {layoutEntry("S_vending_machine_door", Point(104.6f, 91.7f),
                                    Value::object({{"anchor", Value(Point(0.5f, 1))}})),
                        layoutEntry("S_vending_machine_screen", Point(146.6f, 332.2f), Value::object({{"z", 999}}))});
  }
  static Value console(Value turn = Value::table()) {
    return layoutEntry("S_model_console", Point(3205.0f, 241.1f), Value::table(),
                       {layoutEntry("S_model_btn_turn", Point(172, 92), turn),
                        layoutEntry("S_model_btn_photo", Point(234, 73.8f)),
                        layoutEntry("S_model_printer", Point(288.5f, 106)),
                        layoutEntry("S_model_rocker", Point(387, 110.5f), Value::object({{"z", 550}})),
                        layoutEntry("D_uav", Point(76.2f, 100.1f), Value::object({{"tag", 1}}))});
  }
  static Value screen(Value params = Value::table()) {
    params["z"] = -3735;
    return layoutEntry("S_model_screen", Point(3194.2f, 363.5f), params);
  }
  static std::vector<int> shelfTags(S_vending_machine* m) {
    std::vector<int> out;
    for (auto& g : m->_goodsTb) out.push_back(g.info.get("id").asInt());
    return out;
  }
  static int trayDrinks(S_vending_machine* m) {
    int n = 0;
    for (auto& c : m->getChildren())
      if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->_categoryName == "d_drinks" && !l->_ignoreTouch) ++n;
    return n;
  }
  static std::filesystem::path photoFile(int n) { return *clubPhotoPath(n); }
};

TEST_F(SchoolDroneTest, ShelfFillsDispensesAndRefills) {
  club({vending()});
  auto* m = findType<S_vending_machine>();
  auto* door = findType<S_vending_machine_door>();
  ASSERT_TRUE(m && door);
  EXPECT_EQ(shelfTags(m), (std::vector<int>{2, 4, 6, 9, 7, 8}));
  EXPECT_FALSE(door->_isOpen);
  // A tap on a drink gives that drink: it rocks, falls, lies down in the tray and can be taken;
  // the flap opens by itself.
  LifeNode* hit = m->_goodsTb[4].node.get();
  Point at = hit->getBoundingBoxWorld().center();
  m->onTouchBegan2(at.x, at.y, {});
  EXPECT_EQ(m->_touchGoods.get(), hit);
  // While busy a second tap does nothing.
  m->onTouchBegan2(at.x, at.y, {});
  run(3);
  EXPECT_FALSE(m->_isPlaying);
  EXPECT_EQ(shelfTags(m), (std::vector<int>{2, 4, 6, 9, 8}));
  EXPECT_FLOAT_EQ(hit->getRotation(), 90);
  EXPECT_FALSE(hit->_ignoreTouch);
  EXPECT_TRUE(door->_isOpen);
  EXPECT_EQ(trayDrinks(m), 1);
  // Taps elsewhere give random drinks; the sixth empties the shelf and six new drinks of six
  // kinds pop in, the machine busy until the last one.
  Point off = m->convertToWorldSpace(Point(250, 30));
  for (int i = 0; i < 5; ++i) {
    m->onTouchBegan2(off.x, off.y, {});
    run(2);
  }
  EXPECT_TRUE(m->_isPlaying);
  run(3);
  EXPECT_FALSE(m->_isPlaying);
  std::vector<int> tags = shelfTags(m);
  EXPECT_EQ(tags.size(), 6u);
  EXPECT_EQ(std::set<int>(tags.begin(), tags.end()).size(), 6u);
  for (int t : tags) EXPECT_TRUE(t >= 1 && t <= 17) << t;
  EXPECT_EQ(trayDrinks(m), 6);
  // Leaving saves the shelf without saving its drinks as children; the tray drinks stay
  // children lying at 90 degrees.
  game->enterScene("select", Value::table());
  run(0.2f);
  usePackage();
  Value e = saved(2).at(0);
  EXPECT_EQ(e.get("params").get("goodsInfoTb").size(), 6u);
  int kids = 0;
  for (const Value& c : e.get("child").items())
    if (c.get("node").asString() == "D_drinks") {
      ++kids;
      EXPECT_EQ(c.get("params").get("angle").asInt(), 90);
    }
  EXPECT_EQ(kids, 6);
}

TEST_F(SchoolDroneTest, StoredShelfRecordsAndFlapTaps) {
  Value shelf = Value::table();
  shelf.push(Value::object({{"pos", Value(Point(60, 230))}, {"id", 2}, {"z", 21}, {"isFood", true}}));
  shelf.push(Value::object({{"pos", Value(Point(110, 140))}, {"id", 5}, {"z", 11}}));
  shelf.push(Value::object({{"pos", "broken"}, {"id", 3}}));
  club({vending(Value::object({{"goodsInfoTb", shelf}}))});
  auto* m = findType<S_vending_machine>();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->_goodsTb.size(), 2u);
  LifeNode* pack = m->_goodsTb[0].node.get();
  EXPECT_EQ(pack->_categoryName, "d_packaging");
  auto* food = findNode<LifeNode>(pack, "D_food");
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->_tag, 143);
  EXPECT_EQ(m->_goodsTb[1].node->_categoryName, "d_drinks");
  // The flap: a tap on the shut flap opens it, a tap on the open tray shuts it.
  auto* door = findType<S_vending_machine_door>();
  ASSERT_NE(door, nullptr);
  S_normal* mask = door->_mask.get();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->_ignoreTouch);
  door->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_TRUE(door->_isOpen);
  EXPECT_FALSE(mask->_ignoreTouch);
  EXPECT_TRUE(door->_ignoreTouch);
  EXPECT_NEAR(door->_door->getScaleY(), 0.3f, 1e-3);
  mask->onTouchBegan2(0, 0, {});
  run(0.8f);
  EXPECT_FALSE(door->_isOpen);
  EXPECT_FLOAT_EQ(door->_door->getScaleY(), 1);
}

TEST_F(SchoolDroneTest, PowerDroneAndTheLandingRace) {
  club({console(), screen()});
  auto* btn = findType<S_model_btn_turn>();
  auto* scr = findType<S_model_screen>();
  auto* rocker = findType<S_model_rocker>();
  auto* uav = findType<D_uav>();
  ASSERT_TRUE(btn && scr && rocker && uav);
  // A first visit: on, lit at once, the map at its first place, the joystick's guide running.
  EXPECT_EQ(btn->_status, 2);
  EXPECT_TRUE(scr->_isTurnOn);
  EXPECT_EQ(scr->mapPos(), Point(-270, -50));
  EXPECT_TRUE(rocker->guideRunning());
  Point home = uav->getPosition();
  // Off while the drone stands on the console (it is asked nothing at start): dark at once.
  btn->onTouchBegan2(0, 0, {});
  EXPECT_EQ(btn->_status, 1);
  run(0.05f);
  EXPECT_FALSE(scr->_isTurnOn);
  EXPECT_FALSE(rocker->guideRunning());
  // On: the drone flies out; off: the button shows off at once, the screen darkens when the
  // drone has landed.
  btn->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(scr->_isTurnOn);
  run(1);
  EXPECT_TRUE(uav->isFlying());
  EXPECT_GT(uav->getPositionY(), home.y + 100);
  btn->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_TRUE(scr->_isTurnOn);
  run(1);
  EXPECT_FALSE(scr->_isTurnOn);
  EXPECT_NEAR(uav->getPositionY(), home.y, 1e-3);
  // Off and on again before the drone has landed keeps the screen lit.
  btn->onTouchBegan2(0, 0, {});
  run(1);
  btn->onTouchBegan2(0, 0, {});
  run(0.3f);
  btn->onTouchBegan2(0, 0, {});
  run(2);
  EXPECT_EQ(btn->_status, 2);
  EXPECT_TRUE(scr->_isTurnOn);
  // Off saved: the next visit starts dark, without a guide, the map where it was saved.
  btn->onTouchBegan2(0, 0, {});
  run(2);
  game->enterScene("select", Value::table());
  run(0.2f);
  enter(Value::object({{"nowIndex", 2}}));
  scr = findType<S_model_screen>();
  rocker = findType<S_model_rocker>();
  EXPECT_FALSE(scr->_isTurnOn);
  EXPECT_FALSE(rocker->guideRunning());
  EXPECT_EQ(scr->mapPos(), Point(-270, -50));
}

TEST_F(SchoolDroneTest, JoystickTiltsAndPansTheMap) {
  club({console(), screen(Value::object({{"mapPos", Value(Point(-1180, -50))}}))});
  auto* r = findType<S_model_rocker>();
  auto* scr = findType<S_model_screen>();
  ASSERT_TRUE(r && scr);
  Point start = r->getBoundingBoxWorld().center();
  // 300 to the right: 30 degrees, clamped to 100, 6 units a tick to x -1260; back to -1190.
  r->onTouchBegan2(start.x, start.y, {});
  r->onTouchMoved2(start.x + 300, start.y, {});
  EXPECT_FLOAT_EQ(r->getRotation(), 30);
  EXPECT_EQ(*r->_offset, Point(100, 0));
  EXPECT_EQ(r->focusStep(), Point(-6, 0));
  EXPECT_EQ(started("sfx26104092"), 1);
  run(0.15f);
  EXPECT_EQ(scr->mapPos().x, -1180);  // the zoom-in holds the map still
  run(0.5f);
  EXPECT_FLOAT_EQ(scr->mapPos().x, -1260);
  r->onTouchEnded2(start.x + 300, start.y, {});
  run(0.3f);
  EXPECT_FLOAT_EQ(scr->mapPos().x, -1190);
  EXPECT_FLOAT_EQ(scr->_lens->getScaleX(), 1);
  // Straight up from the start: the left side's sound, the ball sinks to 5; straight down it
  // rises to 17 and stays there past -0.2.
  run(0.3f);
  struct Case {
    float dy, ballY, ballScale;
    const char* sound;
  };
  for (const Case& c : {Case{100, 5, 1.1f, "sfx26104091"}, Case{-100, 17, 0.9f, "sfx26104091"}}) {
    SCOPED_TRACE(c.dy);
    int before = started(c.sound);
    r->onTouchBegan2(start.x, start.y, {});
    r->onTouchMoved2(start.x, start.y + c.dy * 0.2f, {});
    r->onTouchMoved2(start.x, start.y + c.dy, {});
    EXPECT_FLOAT_EQ(r->_ball->getPositionY(), c.ballY);
    EXPECT_FLOAT_EQ(r->_ball->getScaleX(), c.ballScale);
    EXPECT_EQ(started(c.sound), before + 1);
    r->onTouchEnded2(start.x, start.y + c.dy, {});
    run(0.4f);
  }
}

TEST_F(SchoolDroneTest, PhotoNumbersFilesAndPrints) {
  struct Case {
    const char* what;
    std::optional<double> stored;
    int next;
  };
  const Case cases[] = {{"absent", std::nullopt, 1}, {"after 30", 30, 1}, {"damaged", 75, 1}, {"after 4", 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    club({console(), screen()});
    if (c.stored)
      ST.setNumber("CLUB_PHOTO_NUM", *c.stored);
    else
      ST.remove("CLUB_PHOTO_NUM");
    auto* photo = findType<S_model_btn_photo>();
    auto* printer = findType<S_model_printer>();
    ASSERT_TRUE(photo && printer);
    std::filesystem::remove(photoFile(c.next));
    photo->onTouchBegan2(0, 0, {});
    run(0.3f);
    photo->onTouchBegan2(0, 0, {});  // 0.3 s later: animates only
    run(1);
    EXPECT_EQ(ST.getNumber("CLUB_PHOTO_NUM").value_or(-1), c.next);
    EXPECT_TRUE(std::filesystem::exists(photoFile(c.next)));
    ASSERT_EQ(printer->_photos.size(), 1u);
    auto* p = dynamic_cast<D_photo2*>(printer->_photos[0].get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_cameraPhotoPath, photoFile(c.next).string());
    EXPECT_NE(p->picture(), nullptr);
  }
  // Dark: the press writes nothing.
  auto* btn = findType<S_model_btn_turn>();
  btn->turnOff();
  run(1.5f);
  ST.setNumber("CLUB_PHOTO_NUM", 7);
  findType<S_model_btn_photo>()->onTouchBegan2(0, 0, {});
  run(1);
  EXPECT_EQ(ST.getNumber("CLUB_PHOTO_NUM").value_or(-1), 7);
  EXPECT_EQ(findType<S_model_printer>()->_photos.size(), 1u);
}

TEST_F(SchoolDroneTest, TheEleventhPrintRemovesTheFirst) {
  club({console(), screen()});
  auto* printer = findType<S_model_printer>();
  ASSERT_NE(printer, nullptr);
  for (int i = 0; i < 10; ++i) {
    printer->appearPhoto();
    run(0.5f);
  }
  Handle<LifeNode> first = printer->_photos.front();
  Handle<LifeNode> second = printer->_photos[1];
  // The second is thrown away: it keeps its place in the list.
  Tool.removeNode(second.get());
  printer->appearPhoto();
  run(0.5f);
  EXPECT_TRUE(!first || isNodeGone(first.get()));
  EXPECT_EQ(printer->_photos.size(), 10u);
  printer->appearPhoto();  // the thrown-away one is the oldest now: nothing else goes
  run(0.5f);
  EXPECT_EQ(printer->_photos.size(), 10u);
  int alive = 0;
  for (auto& h : printer->_photos) alive += h && !isNodeGone(h.get());
  EXPECT_EQ(alive, 10);
}

TEST_F(SchoolDroneTest, DropAreasOfConsoleCabinetAndTable) {
  struct Cab {
    Point p;
    std::optional<Point> at;
    std::optional<int> z;
  };
  for (const Cab& c : {Cab{{100, 60}, std::nullopt, std::nullopt}, Cab{{100, 100}, Point(100, 115), 585},
                       Cab{{100, 130}, Point(100, 123), 577}, Cab{{5, 30}, Point(42, 24), std::nullopt}}) {
    auto l = S_model_cabinet::landing(40, c.p);
    ASSERT_EQ(l.has_value(), c.at.has_value()) << c.p.x << "," << c.p.y;
    if (!l) continue;
    EXPECT_EQ(l->p, *c.at);
    EXPECT_EQ(l->z, c.z);
  }
  struct Flat {
    Point p;
    std::optional<Point> at;
  };
  for (const Flat& c : {Flat{{300, 200}, Point(300, 141)}, Flat{{590, 100}, Point(560, 100)}, Flat{{300, 40}, std::nullopt},
                        Flat{{-10, 100}, std::nullopt}})
    EXPECT_EQ(S_model_table::landing(40, c.p), c.at) << c.p.x << "," << c.p.y;
  for (const Flat& c : {Flat{{60, 100}, Point(60, 100)}, Flat{{10, 140}, Point(20, 117)}, Flat{{300, 100}, std::nullopt},
                        Flat{{500, 50}, std::nullopt}, Flat{{500, 90}, Point(500, 90)}})
    EXPECT_EQ(S_model_console::landing(40, c.p), c.at) << c.p.x << "," << c.p.y;
}

TEST_F(SchoolDroneTest, RobotsTakeTurnsAndALiftedOneLeavesTheShow) {
  club({layoutEntry("S_model_table", Point(3364.7f, 36.7f), Value::table(),
                    {layoutEntry("D_robot4", Point(130, 97)), layoutEntry("D_robot5", Point(420, 110))})});
  auto* table = findType<S_model_table>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->_robots.size(), 2u);
  run(5.1f);
  int showing = 0;
  for (auto& h : table->_robots) showing += dynamic_cast<D_robotShow*>(h.get())->isShowing();
  EXPECT_EQ(showing, 1);
  // Both lifted: the show ends, and at the end of the next wait the shows stop for the visit.
  for (auto h : std::vector<Handle<LifeNode>>(table->_robots)) {
    table->nodeTouchBegan(h.get());
    h->onTouchBegan2(0, 0, {});
  }
  EXPECT_TRUE(table->_robots.empty());
  run(6);
  EXPECT_FALSE(table->_timerOn);
}

TEST_F(SchoolDroneTest, MapPlacesDrawLowerOnesInFront) {
  club({screen()});
  auto* scr = findType<S_model_screen>();
  ASSERT_NE(scr, nullptr);
  std::set<int> zs;
  int bakery = 0, most = -100000;
  for (auto& c : scr->_map->getChildren()) {
    if (c->getTag() != modelmap::kPlaceTag) {
      most = std::max(most, c->getLocalZOrder());
      continue;
    }
    zs.insert(c->getLocalZOrder());
    if (c->getName() == "bakery") bakery = c->getLocalZOrder();
    else most = std::max(most, c->getLocalZOrder());
  }
  EXPECT_EQ(zs.size(), 9u);
  EXPECT_GT(bakery, most);
}

}  // namespace
}  // namespace town::seniorhighschool::testing
