// The home's plays: the cake stand and the cake-decorating pop-up (shape, colour, cream,
// decorations, the photograph and the cake on the stand), the jigsaw box and the jigsaw pop-up
// (order, snapping, completion, page turns), the guide lock and the pop-ups' touch and banner
// handling.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/D_foodCake.h"
#include "app/zvhome/node/S_cake_tray.h"
#include "app/zvhome/node/S_puzzle.h"
#include "app/zvhome/node/popup/Cake.h"
#include "app/zvhome/node/popup/CakeBar.h"
#include "app/zvhome/node/popup/CakePopup.h"
#include "app/zvhome/node/popup/EdgeFit.h"
#include "app/zvhome/node/popup/PuzzlesBase.h"
#include "app/zvhome/node/popup/PuzzlesItem.h"
#include "app/zvhome/node/popup/PuzzlesPopup.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

namespace town {
void register_market_zvhome(PackageRegistry&);
}

namespace town::zvhome {
namespace {

namespace fs = std::filesystem;

const Point kTray(500, 200);
const Point kBox(250, 40);
const Point kBook(760, 200);

Value layoutEntry(const std::string& node, Point pos, Value extra = Value::table()) {
  Value params = extra;
  params["position"] = Value(pos);
  return Value::object({{"node", Value(node)}, {"params", params}});
}

struct PngSize {
  int w = 0, h = 0;
  bool topOpaque = false, bottomOpaque = false;
};

// Size of a PNG and whether its top and bottom rows hold any drawn pixel (the shot's rectangle
// is one unit taller than the cake, so the top row is the second).
PngSize readPng(const std::string& path) {
  PngSize out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    out.w = cairo_image_surface_get_width(s);
    out.h = cairo_image_surface_get_height(s);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    auto rowOpaque = [&](int y) {
      for (int x = 0; x < out.w; ++x)
        if ((*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> 24) != 0) return true;
      return false;
    };
    if (out.h > 0) {
      out.topOpaque = rowOpaque(std::min(1, out.h - 1));
      out.bottomOpaque = rowOpaque(out.h - 1);
    }
  }
  cairo_surface_destroy(s);
  return out;
}

class CakeJigsawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("town-zvplays-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
    }
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    fs::remove_all(dir_);
  }

  // A fresh process: storage and saved layouts read back, the package started again.
  void restart() {
    Director::instance().reset();
    LifeTool.reset();
    resetServicesForTest(dir_);
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }

  static Value kitchen(Value extra = Value::table()) {
    Value list = Value::table();
    list.push(layoutEntry("S_cake_tray", kTray));
    list.push(layoutEntry("S_cake_book", kBook));
    list.push(layoutEntry("S_puzzle", kBox));
    for (size_t i = 0; i < extra.size(); ++i) list.push(extra.at(i));
    return list;
  }
  void preset(const Value& list) {
    SavedLayouts::instance().setList("11", 1, list);
    SavedLayouts::instance().flush();
  }
  Value saved() {
    auto& s = SavedLayouts::instance();
    return s.hasList("11", 1) ? s.list("11", 1) : Value::table();
  }

  MainLayer* enter() {
    game->enterScene("zvhome", Value::object({{"nowIndex", 1},
                                              {"disableNewUserGuide", true},
                                              {"nowBgPoint", Value(Point(0, 0))}}));
    run(0.2f);
    return layer();
  }
  static MainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  static void run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
  template <class T>
  static T* find(Node* root) {
    T* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n || n->isRemoved()) return;
      if (auto* t = dynamic_cast<T*>(n)) {
        out = t;
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  static Node* scene() { return Director::instance().getRunningScene(); }
  static Point centre(Node* n) { return n->getBoundingBoxWorld().center(); }

  // ---- Fingers ----
  struct Finger {
    int id;
    Point at;
  };
  Finger down(Point p) {
    Finger f{nextTouch_++, p};
    touchDispatcher().began(f.id, p);
    Director::instance().step();
    return f;
  }
  static void moveTo(Finger& f, Point to, int steps = 6) {
    Point from = f.at;
    for (int i = 1; i <= steps; ++i) {
      f.at = from + (to - from) * (float(i) / float(steps));
      touchDispatcher().moved(f.id, f.at);
      Director::instance().step();
    }
  }
  static void up(Finger& f) {
    touchDispatcher().ended(f.id, f.at);
    Director::instance().step();
  }
  void tap(Point p) {
    Finger f = down(p);
    run(1 / 30.0f);
    up(f);
  }
  // Drags the copy out of a bar cell sideways (to the left) and lets it go at `target`.
  void dragOut(Node* cell, Point target, bool release = true) {
    Finger f = down(centre(cell));
    moveTo(f, f.at + Point(-40, 0), 4);
    moveTo(f, target, 8);
    if (release) up(f);
  }

  // ---- The cake pop-up ----
  CakePopup* openCakePopup(MainLayer* ml) {
    auto* tray = find<S_cake_tray>(scene());
    if (!tray) return nullptr;
    tap(centre(tray));
    run(0.8f);
    return dynamic_cast<CakePopup*>(ml->_popup.get());
  }
  void openTab(CakePopup* p, int index) {
    tap(centre(p->tab(index)));

    run(0.3f);
  }
  static CakeItem* cell(CakePopup* p, int bar, int id) {
    for (CakeItem* c : p->items(bar))
      if (c->_id == id) return c;
    return nullptr;
  }
  void closePopup(BasePopup* p) {
    ASSERT_TRUE(p->_button);
    tap(centre(p->_button.get()));
    run(0.8f);
  }
  static std::string cakePicture(int n) { return *D_foodCake::picturePathOf(n); }

  fs::path dir_;
  int nextTouch_ = 100;
};

// ---------------- Cake ----------------

TEST_F(CakeJigsawTest, CakeDecoratedFinishedPhotographedAndReopenedWithTheSameDesign) {
  preset(kitchen());
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* tray = find<S_cake_tray>(scene());
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(ml->publishedNode<S_cake_tray>("_cakeTray"), tray);
  EXPECT_EQ(tray->cake(), nullptr);
  EXPECT_EQ(ST.getNumber("ZVHOME_CAKE_INDEX"), 1);

  CakePopup* popup = openCakePopup(ml);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ml->_cakePopup.get(), popup);
  Cake* cake = popup->cake();
  ASSERT_NE(cake, nullptr);
  // A new cake: a shape from 1 to 6, plain, nothing on it; the colour tab open.
  EXPECT_GE(cake->_id, 1);
  EXPECT_LE(cake->_id, 6);
  EXPECT_EQ(cake->_colorId, 0);
  EXPECT_TRUE(cake->_creamInfoTb.empty());
  EXPECT_TRUE(cake->_decInfoTb.empty());
  EXPECT_TRUE(popup->bar(2)->isVisible());
  EXPECT_FALSE(popup->bar(1)->isVisible());
  EXPECT_TRUE(cell(popup, 1, cake->_id)->_isTouch);
  for (CakeItem* c : popup->items(2)) EXPECT_FALSE(c->_isTouch);

  // Shape 2 by a tap.
  openTab(popup, 1);
  EXPECT_TRUE(popup->bar(1)->isVisible());
  tap(centre(cell(popup, 1, 2)));
  run(0.7f);
  EXPECT_EQ(cake->_id, 2);
  EXPECT_EQ(cake->_creamTb.size(), 10u);

  // Colour 3 by a tap: the bowl pours and the body takes the colour.
  openTab(popup, 2);
  tap(centre(cell(popup, 2, 3)));
  EXPECT_EQ(cake->_colorId, 3);
  run(2.2f);
  EXPECT_EQ(cake->getPicture(), Cake::colorPicture(3, 2));
  EXPECT_FALSE(cake->_moveItem);
  EXPECT_TRUE(cell(popup, 2, 3)->_isTouch);

  // Cream 2 piped onto slot 1: the bag has to rest over the place.
  openTab(popup, 3);
  CakeItem* creamCell = cell(popup, 3, 2);
  Finger f = down(centre(creamCell));
  moveTo(f, f.at + Point(-40, 0), 4);
  moveTo(f, centre(cake), 8);
  auto* bag = dynamic_cast<CakeMove*>(creamCell->_move.get());
  ASSERT_NE(bag, nullptr);
  Handle<CakeMove> bagHandle(bag->selfAs<CakeMove>());
  Sprite* hint = cake->_creamTb[0]->_creamFrame.get();
  Point nozzle = bag->_detectNode->convertToWorldSpace(Point(8, 8));
  moveTo(f, f.at + (centre(hint) - nozzle), 1);
  run(0.8f);  // rests: pipes once, then squeezes
  ASSERT_EQ(cake->_creamInfoTb.size(), 1u);
  EXPECT_EQ(cake->_creamInfoTb[0].index, 1);
  EXPECT_EQ(cake->_creamInfoTb[0].id, 2);
  EXPECT_EQ(cake->_creamTb[0]->_id, 2);
  run(0.5f);  // resting on: no second piping
  EXPECT_EQ(cake->_creamInfoTb.size(), 1u);
  up(f);  // a piping bag is never taken
  run(0.6f);
  EXPECT_TRUE(isNodeGone(bagHandle));
  EXPECT_TRUE(cell(popup, 3, 2)->_isTouch);

  // Decoration 1 set down on the top.
  openTab(popup, 4);
  Point wanted = cake->convertToWorldSpace(Point(158, 170));
  CakeItem* decCell = cell(popup, 4, 1);
  float half = 100 * 1.1f / 2;  // the copy hangs from its centre
  dragOut(decCell, wanted + Point(0, half));
  run(0.6f);
  ASSERT_EQ(cake->_decInfoTb.size(), 1u);
  EXPECT_EQ(cake->_decInfoTb[0].id, 1);
  EXPECT_NEAR(cake->_decInfoTb[0].pos.x, 158, 0.5);
  EXPECT_NEAR(cake->_decInfoTb[0].pos.y, 170, 0.5);
  EXPECT_EQ(cake->_decInfoTb[0].z, int(std::lround(500 - cake->_decInfoTb[0].pos.y)));
  EXPECT_TRUE(cell(popup, 4, 1)->_isTouch);

  // The picture's size: the cake with everything on it, as the finish will shoot it.
  cake->setScale(0.33f);
  cake->_base->hide();
  Rect expected = cake->getCascadeBoundingBoxWorld();
  Rect own = cake->getBoundingBoxWorld();
  cake->_base->show();
  cake->setScale(cake->_size);
  EXPECT_GT(expected.getMaxY(), own.getMaxY());  // the decoration stands above the body

  closePopup(popup);
  EXPECT_FALSE(ml->_popup);
  EXPECT_FALSE(ml->_noTouch);
  EXPECT_EQ(ST.getNumber("ZVHOME_CAKE_INDEX"), 2);
  std::string path = cakePicture(2);
  EXPECT_EQ(path, (fs::path(cameraPhotoPath()) / "zvCake" / "2.png").string());
  ASSERT_TRUE(IO.exists(path));
  PngSize png = readPng(path);
  EXPECT_EQ(png.w, int(std::lround(expected.size.width)));
  EXPECT_EQ(png.h, int(std::lround(expected.size.height + 1)));
  EXPECT_TRUE(png.topOpaque);
  EXPECT_TRUE(png.bottomOpaque);

  // The new cake prop on the stand, saved under it with its design.
  D_foodCake* prop = tray->cake();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->_imgName, path);
  EXPECT_EQ(prop->_cakeIndex, 2);
  EXPECT_EQ(prop->_cakeType.asInt(), 2);
  EXPECT_EQ(prop->_cakeColorId.asInt(), 3);
  ASSERT_EQ(ml->_newCakes.size(), 1u);
  EXPECT_EQ(ml->_newCakes[0].get(), prop);
  ASSERT_EQ(ml->_cakeTb.size(), 1u);
  EXPECT_EQ(ml->_cakeIndexTb, std::vector<int>{2});
  Value list = saved();
  Value trayEntry;
  for (size_t i = 0; i < list.size(); ++i)
    if (list.at(i).get("node").asString() == "S_cake_tray") trayEntry = list.at(i);
  ASSERT_TRUE(trayEntry.isTable());
  ASSERT_EQ(trayEntry.get("child").size(), 1u);
  Value params = trayEntry.get("child").at(0).get("params");
  EXPECT_EQ(trayEntry.get("child").at(0).get("node").asString(), "D_foodCake");
  EXPECT_EQ(params.get("cakeIndex").asInt(), 2);
  EXPECT_EQ(params.get("cakeCreamInfoTb").dump(), R"([{"id":2,"index":1}])");
  EXPECT_EQ(params.get("cakeDecInfoTb").size(), 1u);

  // Next visit: the stand's cake opens the pop-up with the same design.
  restart();
  ml = enter();
  tray = find<S_cake_tray>(scene());
  ASSERT_NE(tray, nullptr);
  ASSERT_NE(tray->cake(), nullptr);
  EXPECT_EQ(tray->cake()->_imgName, path);
  popup = openCakePopup(ml);
  ASSERT_NE(popup, nullptr);
  cake = popup->cake();
  EXPECT_EQ(cake->_id, 2);
  EXPECT_EQ(cake->_colorId, 3);
  EXPECT_EQ(cake->getPicture(), Cake::colorPicture(3, 2));
  EXPECT_EQ(cake->_creamTb[0]->_id, 2);
  EXPECT_TRUE(cake->_creamTb[0]->_isShow);
  ASSERT_EQ(cake->_decInfoTb.size(), 1u);
  EXPECT_EQ(cake->_decInfoTb[0].id, 1);
  EXPECT_NEAR(cake->_decInfoTb[0].pos.x, 158, 0.5);
  ASSERT_TRUE(cake->_decInfoTb[0].node);
  EXPECT_EQ(cake->_decInfoTb[0].node->getParent(), cake);
  EXPECT_TRUE(cell(popup, 4, 1)->_isTouch);
  EXPECT_TRUE(cell(popup, 3, 2)->_isTouch);
  // Re-decorating the stand's cake rewrites its own picture.
  closePopup(popup);
  EXPECT_EQ(ST.getNumber("ZVHOME_CAKE_INDEX"), 2);
  EXPECT_TRUE(IO.exists(path));
  EXPECT_EQ(tray->cake()->_cakeType.asInt(), 2);
  EXPECT_EQ(ml->_newCakes.size(), 0u);
}

TEST_F(CakeJigsawTest, ShapeChangeClearsTheCakeAndPoursReplaceOrIgnore) {
  preset(kitchen());
  MainLayer* ml = enter();
  CakePopup* popup = openCakePopup(ml);
  ASSERT_NE(popup, nullptr);
  Cake* cake = popup->cake();
  cake->changeCake(1);
  run(0.6f);
  cake->changeCakeColor(3, nullptr);
  Handle<Sprite> bowl = cake->_moveItem;
  ASSERT_TRUE(bowl);
  // The same colour while it pours: nothing new.
  cake->changeCakeColor(3, nullptr);
  EXPECT_EQ(cake->_moveItem.get(), bowl.get());
  // Another colour replaces the bowl.
  cake->changeCakeColor(5, nullptr);
  EXPECT_TRUE(isNodeGone(bowl));
  EXPECT_EQ(cake->_colorId, 5);
  run(2.2f);
  EXPECT_EQ(cake->getPicture(), Cake::colorPicture(5, 1));

  // Cream and a decoration, then the same shape again: a plain cake with empty places, and
  // the decoration falls away.
  auto dec = CakeMove::create({4, 2, popup, ml});
  dec->p(ml->convertToNodeSpace(cake->convertToWorldSpace(Point(158, 200))))->to(ml, 999);
  ASSERT_TRUE(popup->ui4Event(2, dec.get()));
  auto* slot = cake->_creamTb[2].get();
  ASSERT_NE(slot, nullptr);
  auto bag = CakeMove::create({3, 4, popup, ml});
  bag->to(ml, 999);
  Point nozzle = bag->_detectNode->convertToWorldSpace(Point(8, 8));
  bag->setPosition(bag->getPosition() + (centre(slot->_creamFrame.get()) - nozzle));
  soundSystem().reset();
  EXPECT_TRUE(cake->judgeCream(bag.get(), nullptr));
  run(1);
  EXPECT_EQ(cake->_creamInfoTb.size(), 1u);
  EXPECT_EQ(cake->_decInfoTb.size(), 1u);
  cake->changeCake(1);
  EXPECT_EQ(cake->_id, 1);
  EXPECT_EQ(cake->_colorId, 0);
  EXPECT_TRUE(cake->_creamInfoTb.empty());
  EXPECT_TRUE(cake->_decInfoTb.empty());
  for (auto& s : cake->_creamTb) EXPECT_FALSE(s->_isShow);
  EXPECT_EQ(dec->getParent(), ml);  // falling on the main layer
  run(1);
  EXPECT_TRUE(isNodeGone(dec.get()));
  EXPECT_FALSE(cell(popup, 2, 5)->_isTouch);

  // Piping sounds alternate, the first after opening being sfx26116034.
  for (int i = 0; i < 3; ++i) {
    bag->stopAllActions();
    bag->setPosition(0, 0);
    Point n = bag->_detectNode->convertToWorldSpace(Point(8, 8));
    bag->setPosition(centre(cake->_creamTb[size_t(i)]->_creamFrame.get()) - n);
    ASSERT_TRUE(cake->judgeCream(bag.get(), nullptr));
    run(0.8f);
  }
  std::vector<std::string> piping;
  for (auto& r : soundSystem().records())
    if (r.op == "start" && (r.id == "sfx26116034" || r.id == "sfx26116035")) piping.push_back(r.id);
  EXPECT_EQ(piping,
            (std::vector<std::string>{"sfx26116034", "sfx26116035", "sfx26116034", "sfx26116035"}));

  // A decoration lying on the cake is lifted off again; let go away from the cake it falls.
  auto lifted = CakeMove::create({4, 3, popup, ml});
  lifted->p(ml->convertToNodeSpace(cake->convertToWorldSpace(Point(158, 200))))->to(ml, 999);
  ASSERT_TRUE(popup->ui4Event(3, lifted.get()));
  run(0.6f);
  ASSERT_EQ(cake->_decInfoTb.size(), 1u);
  popup->updateTouchItem(4);  // as the cell does when its copy is let go
  EXPECT_TRUE(cell(popup, 4, 3)->_isTouch);
  Finger f = down(centre(lifted.get()));
  EXPECT_TRUE(cake->_decInfoTb.empty());
  moveTo(f, Point(60, 700));
  up(f);
  run(0.8f);
  EXPECT_TRUE(isNodeGone(lifted.get()));
  EXPECT_FALSE(cell(popup, 4, 3)->_isTouch);

  // Closing in the middle of a pour: the picture shows the new colour.
  cake->changeCakeColor(6, nullptr);
  run(0.3f);
  closePopup(popup);
  EXPECT_EQ(find<S_cake_tray>(scene())->cake()->_cakeColorId.asInt(), 6);
}

TEST_F(CakeJigsawTest, LeavingTheHomeWithThePopupOpenKeepsTheCake) {
  preset(kitchen());
  MainLayer* ml = enter();
  CakePopup* popup = openCakePopup(ml);
  ASSERT_NE(popup, nullptr);
  popup->cake()->changeCake(5);
  run(0.6f);
  Director::instance().endRunningScene();
  EXPECT_TRUE(IO.exists(cakePicture(2)));
  Value list = saved();
  Value tray;
  for (size_t i = 0; i < list.size(); ++i)
    if (list.at(i).get("node").asString() == "S_cake_tray") tray = list.at(i);
  ASSERT_EQ(tray.get("child").size(), 1u);
  EXPECT_EQ(tray.get("child").at(0).get("params").get("cakeType").asInt(), 5);
}

TEST_F(CakeJigsawTest, DecorationFitAndTheLidFit) {
  struct Row {
    const char* what;
    Polygon poly;
    float width;
    Point pos;
    bool accepted;
    float x;
  };
  const Polygon cake2 = Cake::decorationArea(2);
  const Polygon lid = {{50, 32}, {173, 32}, {140, 87}, {22, 87}};
  // Shape 2's left edge runs from (5, 120) to (9, 201): at y 150 it lies at x 5 + 4 * 30 / 81.
  const float leftEdge = 5 + 4 * 30.0f / 81;
  // The lid's right edge runs from (173, 32) to (140, 87): at y 60 it lies at x 173 - 33 * 28 / 55.
  const float rightEdge = 173 - 33 * 28.0f / 55;
  const Row rows[] = {
      {"inside", cake2, 100, {158, 150}, true, 158},
      {"left corner out", cake2, 100, {50, 150}, true, leftEdge + 50},
      {"both corners out", cake2, 400, {158, 150}, false, 158},
      {"lid inside", lid, 40, {100, 60}, true, 100},
      {"lid right corner out", lid, 40, {150, 60}, true, rightEdge - 20},
      {"lid both out", lid, 200, {100, 60}, false, 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EdgeFit fit = fitBottomEdge(r.poly, r.width, r.pos);
    EXPECT_EQ(fit.accepted, r.accepted);
    if (r.accepted) {
      EXPECT_NEAR(fit.pos.x, r.x, 0.01);
      EXPECT_FLOAT_EQ(fit.pos.y, r.pos.y);
    }
  }
}

TEST_F(CakeJigsawTest, OldestCakeGoesOnlyWhenFiveAreListed) {
  for (int listed : {4, 5}) {
    SCOPED_TRACE(listed);
    restart();
    // Cake props standing on the floor with their picture files; the stand is empty.
    Value extra = Value::table();
    for (int i = 0; i < listed; ++i) {
      int n = 3 + i;
      extra.push(layoutEntry("D_foodCake", Point(1200 + 120 * float(i), 60),
                       Value::object({{"cakeIndex", n}, {"cakeType", 1}, {"cakeColorId", 0}})));
      std::string file = cakePicture(n);
      IO.makeDirs(fs::path(file).parent_path().string());
      std::ofstream(file) << "x";
    }
    preset(kitchen(extra));
    ST.setNumber("ZVHOME_CAKE_INDEX", 7);
    MainLayer* ml = enter();
    ASSERT_EQ(ml->_cakeTb.size(), size_t(listed));
    EXPECT_EQ(ml->_cakeIndexTb.front(), 3);
    CakePopup* popup = openCakePopup(ml);
    ASSERT_NE(popup, nullptr);
    closePopup(popup);
    EXPECT_EQ(IO.exists(cakePicture(3)), listed == 4);
    int props = 0;
    Value list = saved();
    for (size_t i = 0; i < list.size(); ++i)
      if (list.at(i).get("node").asString() == "D_foodCake") ++props;
    // Four listed: all stay; five: the oldest left the floor. The new cake is listed too.
    EXPECT_EQ(props, 4);
    EXPECT_EQ(ml->_cakeTb.size(), 5u);
    EXPECT_TRUE(IO.exists(cakePicture(8)));
  }
}

TEST_F(CakeJigsawTest, StandHintsRefusesDropsAndWaitsForACake) {
  Value withCake = kitchen();
  withCake.at(0)["child"] = Value::list({layoutEntry(
      "D_foodCake", Point(67.3f, 42.7f),
      Value::object({{"cakeIndex", 2}, {"cakeType", 4}, {"anchor", Value(Point(0.5f, 0))}}))});
  preset(withCake);
  MainLayer* ml = enter();
  auto* tray = find<S_cake_tray>(scene());
  D_foodCake* cake = tray->cake();
  ASSERT_NE(cake, nullptr);
  EXPECT_TRUE(tray->_hasTip);
  EXPECT_EQ(cake->_cakeType.asInt(), 4);
  // The hop every 15 s.
  run(14.5f);
  EXPECT_EQ(cake->_jumpTrayAct, 0);
  float highest = 0;
  for (int i = 0; i < 90; ++i) {
    Director::instance().step();
    highest = std::max(highest, cake->getPositionY());
  }
  EXPECT_NE(cake->_jumpTrayAct, 0);
  EXPECT_GT(highest, 42.7f + 40);
  // Nothing is dropped onto the stand; the book floors what it is handed.
  EXPECT_FALSE(tray->staticJudgeNode(cake));
  auto* book = find<S_cake_book>(scene());
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->_ignoreDetect);

  // Open and close; the cake picked up at once: the hint waits for a cake on the stand.
  CakePopup* popup = openCakePopup(ml);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(tray->_hasTip);
  EXPECT_EQ(popup->cake()->_id, 4);
  closePopup(popup);
  tray->nodeTouchBegan(tray->cake());
  EXPECT_EQ(tray->cake(), nullptr);
  run(2.5f);
  EXPECT_FALSE(tray->_hasTip);
  // A tap now opens a new cake.
  popup = openCakePopup(ml);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->cake()->_decInfoTb.empty());
  closePopup(popup);
  run(1.2f);
  EXPECT_TRUE(tray->_hasTip);
}

TEST_F(CakeJigsawTest, CakePictureMustLieInThePictureFolder) {
  std::string folder = cameraPhotoPath();
  struct Row {
    const char* what;
    Value params;
    std::string picture;
  };
  const Row rows[] = {
      {"by number", Value::object({{"cakeIndex", 5}, {"imgName", "/etc/passwd"}}), cakePicture(5)},
      {"inside", Value::object({{"imgName", folder + "/zvCake/9.png"}}), folder + "/zvCake/9.png"},
      {"escape", Value::object({{"imgName", folder + "/../../etc/passwd"}}), ""},
      {"elsewhere", Value::object({{"imgName", "/tmp/x.png"}}), ""},
      {"bad number", Value::object({{"cakeIndex", -3}, {"imgName", "/tmp/x.png"}}), ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    D_foodCake c;
    c.setClassInfo("D_foodCake", D_foodCake::kModule);
    c.ctor(r.params);
    if (r.picture.empty())
      EXPECT_EQ(c.picturePath(1), "common/foodCake/1.png");
    else
      EXPECT_EQ(c._imgName, r.picture);
  }
}

// ---------------- Pop-ups: touches and banner ----------------

TEST_F(CakeJigsawTest, PopupsBlockThePlaceAndTakeTheBannerWhileOpen) {
  preset(kitchen());
  MainLayer* ml = enter();
  struct Row {
    const char* what;
    std::function<void()> open;
    std::string tag;
  };
  auto* tray = find<S_cake_tray>(scene());
  auto* box = find<S_puzzle>(scene());
  const Row rows[] = {{"cake", [&] { tap(centre(tray)); }, "CakePopup"},
                      {"jigsaw", [&] { tap(centre(box)); }, "PuzzlesPopup"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    NV.addAd();
    ASSERT_TRUE(NV.bannerVisible());
    r.open();
    EXPECT_TRUE(ml->_noTouch);  // from the opening tap on
    run(0.8f);
    auto* popup = dynamic_cast<BasePopup*>(ml->_popup.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TAG, r.tag);
    EXPECT_FALSE(NV.bannerVisible());
    // Taps on the place do nothing while it is open.
    tap(centre(tray));
    tap(centre(box));
    run(0.8f);
    EXPECT_EQ(ml->_popup.get(), popup);
    closePopup(popup);
    EXPECT_FALSE(ml->_noTouch);
    EXPECT_TRUE(NV.bannerVisible());
    EXPECT_FALSE(ml->_popup);
  }
}

// ---------------- Jigsaw ----------------

TEST_F(CakeJigsawTest, JigsawOrderPutsUnfinishedPicturesFirst) {
  struct Row {
    std::vector<int> finished;
    std::vector<int> order;
  };
  const Row rows[] = {
      {{}, {1, 2, 3, 4, 5}}, {{2, 4}, {1, 3, 5, 2, 4}}, {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}};
  for (const Row& r : rows) {
    PackageRegistry::instance().load("zvhome");  // clears the progress
    for (int b : r.finished)
      for (int p = 0; p < 12; ++p) puzzleRow(b).at(size_t(p)) = Value(true);
    EXPECT_EQ(PuzzlesPopup::getIdOrderTb(), r.order);
  }
}

TEST_F(CakeJigsawTest, JigsawFinishedPieceByPieceThenTheNextPictureComesIn) {
  preset(kitchen());
  MainLayer* ml = enter();
  tap(centre(find<S_puzzle>(scene())));
  run(0.8f);
  auto* popup = dynamic_cast<PuzzlesPopup*>(ml->_popup.get());
  ASSERT_NE(popup, nullptr);
  PuzzlesBase* board = popup->page(1);
  ASSERT_EQ(board->_id, 1);
  EXPECT_EQ(popup->_inScreenpage.get(), board);
  BaseScrollview* bar = popup->barOf(1);
  ASSERT_EQ(bar->_items.size(), 12u);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(popup->barOf(2)->isVisible());

  // The snap distance: 100 snaps, 100.5 does not; a piece over another empty place is refused.
  Point place1 = board->_puzlesTb[0]->worldpoint();
  auto probe = PuzzlesMove::create({1, 1, popup, nullptr, ml});
  probe->to(ml, 999);
  probe->setPosition(ml->convertToNodeSpace(place1 + Point(100.5f, 0)));
  EXPECT_FALSE(board->judgeRight(1, probe.get(), nullptr));
  probe->setPosition(ml->convertToNodeSpace(board->_puzlesTb[1]->worldpoint()));
  EXPECT_FALSE(board->judgeRight(1, probe.get(), nullptr));
  EXPECT_FALSE(puzzleRow(1).at(0).truthy());
  probe->setPosition(ml->convertToNodeSpace(place1 + Point(100, 0)));
  EXPECT_TRUE(board->judgeRight(1, probe.get(), nullptr));
  EXPECT_TRUE(puzzleRow(1).at(0).truthy());  // set at the snap, before the piece settles
  EXPECT_EQ(board->_successNum, 0);
  run(0.3f);
  EXPECT_EQ(board->_successNum, 1);
  EXPECT_EQ(probe->getParent(), board);
  // That piece's cell is still in the bar (the probe came from no cell): take it out.
  for (auto& it : std::vector<std::shared_ptr<BaseItem>>(bar->_items))
    if (it->_id == 1) static_cast<PuzzlesItem*>(it.get())->removeSelf();

  // The rest dragged from the bar, each released on its own place.
  soundSystem().reset();
  while (!bar->_items.empty()) {
    auto* cellNow = static_cast<PuzzlesItem*>(bar->_items.front().get());
    int piece = cellNow->_id;
    Point target = board->_puzlesTb[size_t(piece - 1)]->worldpoint();
    dragOut(cellNow, target);
    run(0.3f);
    ASSERT_TRUE(puzzleRow(1).at(size_t(piece - 1)).truthy()) << piece;
  }
  EXPECT_EQ(board->_successNum, 12);
  EXPECT_FALSE(board->_canTouch);
  EXPECT_TRUE(board->_complete->isVisible());
  EXPECT_TRUE(board->dot()->_isComplete);
  EXPECT_TRUE(popup->hasPendingSwitch());
  // 1.1 s later the next unfinished picture comes in from the right.
  run(0.7f);
  EXPECT_EQ(popup->_inScreenpage.get(), board);
  run(0.8f);
  EXPECT_EQ(popup->_inScreenpage.get(), popup->page(2));
  EXPECT_EQ(popup->page(2)->_index, 1);
  EXPECT_TRUE(popup->_canTouch);
  EXPECT_TRUE(board->_canTouch);  // the completion display is over
  EXPECT_FALSE(board->_complete->isVisible());
  EXPECT_NEAR(popup->page(2)->getPositionX(), popup->_inSreenPos.x, 0.5);
  EXPECT_TRUE(popup->barOf(2)->isVisible());
  EXPECT_TRUE(popup->page(2)->dot()->_isColor);
  EXPECT_FALSE(board->dot()->_isColor);
  int completions = 0;
  for (auto& r : soundSystem().records())
    if (r.op == "start" && r.id == "sfx26116093") ++completions;
  EXPECT_EQ(completions, 1);

  // Reopened: the finished picture is last, all its pieces on the board, its dot complete.
  closePopup(popup);
  tap(centre(find<S_puzzle>(scene())));
  run(0.8f);
  popup = dynamic_cast<PuzzlesPopup*>(ml->_popup.get());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_orderIdTb, (std::vector<int>{2, 3, 4, 5, 1}));
  PuzzlesBase* done = popup->page(5);
  EXPECT_EQ(done->_id, 1);
  EXPECT_EQ(done->_successNum, 12);
  EXPECT_TRUE(done->dot()->_isComplete);
  EXPECT_TRUE(popup->barOf(5)->_items.empty());
  EXPECT_EQ(popup->barOf(1)->_items.size(), 12u);
  EXPECT_FALSE(popup->hasPendingSwitch());
}

TEST_F(CakeJigsawTest, CompletedBoardTurnsToTheNextUnfinishedPosition) {
  struct Row {
    const char* what;
    std::vector<int> finished;  // besides the board at position 3
    int middle;                 // position in the middle afterwards
  };
  const Row rows[] = {{"next is open", {}, 4}, {"wraps round", {4, 5}, 1}};
  preset(kitchen());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    MainLayer* ml = enter();  // entering the package clears the progress
    for (int b : r.finished)
      for (int p = 0; p < 12; ++p) puzzleRow(b).at(size_t(p)) = Value(true);
    ml->loadPuzzlesPopup();
    run(0.6f);
    auto* p = dynamic_cast<PuzzlesPopup*>(ml->_popup.get());
    ASSERT_NE(p, nullptr);
    // Board 3 at position 3 brought to the middle, then completed.
    p->pageChange(-2);
    run(0.6f);
    ASSERT_EQ(p->_inScreenpage.get(), p->page(3));
    PuzzlesBase* three = p->page(3);
    three->_successNum = 11;
    three->addSuccessNum();
    run(1.2f);
    run(0.6f);
    EXPECT_EQ(p->_inScreenpage.get(), p->page(r.middle));
    EXPECT_NEAR(p->page(r.middle)->getPositionX(), p->_inSreenPos.x, 0.5);
    p->closeForLeaving();
  }
}

TEST_F(CakeJigsawTest, JigsawBoxGuideLockAndDrops) {
  preset(kitchen());
  MainLayer* ml = enter();
  auto* box = find<S_puzzle>(scene());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ml->publishedNode<S_puzzle>("_puzzleEnter"), box);
  struct Row {
    const char* what;
    int group;
    Value stage;
    bool done;
    bool opens;
  };
  const Row rows[] = {{"guide due", 1, 1, false, false},
                      {"guide done", 1, 1, true, true},
                      {"other group", 2, 1, false, true},
                      {"other stage", 1, 2, false, true},
                      {"no stage", 1, Value(), false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearReleaseLog();
    globals.set(setting::kAbUserType, r.group);
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", r.stage);
    ST.setCommon(true);
    ST.setBool(kStickerGuideDoneKey, r.done);
    ST.setCommon(false);
    tap(centre(box));
    run(0.8f);
    auto* popup = dynamic_cast<BasePopup*>(ml->_popup.get());
    EXPECT_EQ(popup != nullptr, r.opens);
    int traces = 0;
    for (auto& l : releaseLogLines())
      if (l.rfind("[GUIDE_TRACE][S_puzzle", 0) == 0) ++traces;
    EXPECT_EQ(traces, r.opens ? 0 : 1);
    if (popup) closePopup(popup);
    EXPECT_FALSE(ml->_noTouch);
  }

  // Drops (the guide still due: drops are not locked). A small prop stands on the lid; the
  // jigsaw prop opens the pop-up; a large prop falls behind or in front of the box.
  globals.set(setting::kAbUserType, 1);
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 1);
  auto drop = [&](const std::string& cls, Value extra, Size size, Point local) {
    LifeNode* n = LifeTool.loadUI(layoutEntry(cls, Point(0, 0), extra), LifeTool.strip());
    n->setContentSize(size);
    n->setAnchorPoint({0.5f, 0});
    n->setPosition(LifeTool.strip()->convertToNodeSpace(box->convertToWorldSpace(local)));
    EXPECT_TRUE(box->staticJudgeNode(n));
    return n;
  };
  LifeNode* small = drop("D_key", Value::object({{"tag", 1}}), Size(40, 30), Point(100, 50));
  run(0.5f);
  EXPECT_EQ(small->getParent(), box);
  EXPECT_FALSE(ml->_popup);
  LifeNode* jigsaw =
      drop("D_normal", Value::object({{"name", "puzzle"}}), Size(40, 30), Point(90, 45));
  EXPECT_EQ(jigsaw->getParent(), box);
  EXPECT_TRUE(ml->_noTouch);
  run(0.9f);
  EXPECT_NE(dynamic_cast<PuzzlesPopup*>(ml->_popup.get()), nullptr);
  closePopup(dynamic_cast<BasePopup*>(ml->_popup.get()));
  LifeNode* big = drop("D_normal", Value::table(), Size(120, 60), Point(100, 90));
  run(0.8f);
  EXPECT_NE(big->getParent(), box);
}

}  // namespace
}  // namespace town::zvhome
