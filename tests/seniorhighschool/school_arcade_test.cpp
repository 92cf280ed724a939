// The club floor's arcade cabinet with its dig game, and the air-hockey table: start and
// automatic pause, the jingle's ducking, the mole's steps and cell search, stones, refills,
// the camera's edges; goals, the world stopping out of view, saved mallets and puck.
#include "app/seniorhighschool/node/S_band.h"
#include "app/seniorhighschool/node/S_game_machine.h"
#include "app/seniorhighschool/node/S_ice.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

using diggame::Map;
using diggame::Player;

class SchoolArcadeTest : public SchoolTest {
 protected:
  MainLayer* club(std::initializer_list<Value> list) {
    if (layer()) {
      game->enterScene("select", Value::table());
      run(0.2f);
    }
    setFloor(2, list);
    return enter(Value::object({{"nowIndex", 2}}));
  }
  static Value cabinet() { return layoutEntry("S_game_machine", Point(2455.4f, 347.5f), Value::object({{"z", -8000}})); }
  static Value desk(Value params = Value::table()) {
    params["z"] = -2400;
    return layoutEntry("S_ice_desk", Point(1062.3f, 85), params);
  }
  // A finger on the cabinet at a point of its own space, held for `hold` seconds.
  static void press(S_game_machine* m, Point local, float hold = 0.05f) {
    Point w = m->convertToWorldSpace(local);
    m->onTouchBegan2(w.x, w.y, {});
    run(hold);
    m->onTouchEnded2(w.x, w.y, {});
  }
  static Point screenCentre(S_game_machine*) { return S_game_machine::kScreenPos; }
  static double volume(int index) {
    auto st = soundSystem().state(layer()->_musicTable[size_t(index - 1)]);
    return st ? st->volume : -1;
  }
};

TEST_F(SchoolArcadeTest, StartsOnTheScreenAndPausesFiveSecondsAfterTheLastRelease) {
  club({cabinet()});
  auto* m = findType<S_game_machine>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->_gamePause);
  EXPECT_FLOAT_EQ(m->map()->getPlayer()->getScaleX(), 0);
  // Outside the screen while paused: nothing.
  press(m, Point(10, 400));
  EXPECT_TRUE(m->_gamePause);
  // On the screen: play starts when the finger lifts, the mole grows in.
  press(m, screenCentre(m));
  EXPECT_FALSE(m->_gamePause);
  run(1);
  EXPECT_FLOAT_EQ(m->map()->getPlayer()->getScaleX(), 1);
  // A steering touch at 3 s cancels the pause; it comes 5 s after that touch's release.
  run(2);
  Point start = m->map()->getPlayer()->getPosition();
  press(m, Point(400, 300), 1);  // on the cabinet's frame: steers too
  EXPECT_NE(m->map()->getPlayer()->getPosition(), start);
  EXPECT_FALSE(m->_guidArrow->isVisible());
  run(4.5f);
  EXPECT_FALSE(m->_gamePause);
  run(0.6f);
  EXPECT_TRUE(m->_gamePause);
}

TEST_F(SchoolArcadeTest, TheJingleDucksTheBandTrackAndRestoresTheSpeakersLevel) {
  struct Case {
    const char* what;
    int status;
    double after;
  };
  for (const Case& c : {Case{"speaker on", 2, 1}, Case{"speaker off", 1, 0}}) {
    SCOPED_TRACE(c.what);
    club({layoutEntry("S_sound2", Point(128, 481.8f), Value::object({{"status", c.status}})), cabinet()});
    run(0.6f);
    auto* m = findType<S_game_machine>();
    press(m, screenCentre(m));
    run(0.4f);
    EXPECT_DOUBLE_EQ(volume(1), 0);
    run(1.5f);
    EXPECT_DOUBLE_EQ(volume(1), c.after);
    EXPECT_DOUBLE_EQ(volume(2), 0);
  }
}

TEST_F(SchoolArcadeTest, TheMoleStepsTowardTheFingerWithinTheMap) {
  club({cabinet()});
  auto* m = findType<S_game_machine>();
  Player* p = m->map()->getPlayer();
  Point w = m->map()->convertToWorldSpace(p->getPosition());
  struct Case {
    Point d;
    float step;
  };
  // Speed 0.05 |d| held to 3..6; inside the dead zone no step.
  for (const Case& c : {Case{{200, 0}, 6}, Case{{80, 0}, 4}, Case{{0, 20}, 3}, Case{{2, 0}, 0}}) {
    auto next = p->getMovePos(w + c.d);
    if (c.step == 0) {
      EXPECT_FALSE(next);
      continue;
    }
    ASSERT_TRUE(next);
    EXPECT_NEAR((*next - p->getPosition()).length(), c.step, 1e-3) << c.d.x << "," << c.d.y;
  }
  // The limits hold however far the finger is.
  p->setPosition(1470, -41);
  auto far = p->getMovePos(m->map()->convertToWorldSpace(p->getPosition()) + Point(5000, 5000));
  ASSERT_TRUE(far);
  EXPECT_FLOAT_EQ(far->x, 1472);
  EXPECT_FLOAT_EQ(far->y, -40);
  // The arrow within 20 of the mole: it rests.
  p->setPosition(756, -432);
  Point at = m->map()->convertToWorldSpace(p->getPosition());
  m->_guidArrow->setPosition(m->_guidArrow->getParent()->convertToNodeSpace(at + Point(10, 0)));
  p->moveEvent(at + Point(10, 0));
  EXPECT_EQ(p->getPosition(), Point(756, -432));
}

TEST_F(SchoolArcadeTest, CellSearchRingsAndTheMapsEdges) {
  EXPECT_EQ(Player::ringOffsets(1).size(), 8u);
  EXPECT_EQ(Player::ringOffsets(4).size(), 8u + 16 + 24 + 32);
  for (Point o : Player::ringOffsets(4)) EXPECT_FALSE(o.x == 0 && o.y == 0);
  club({cabinet()});
  auto* m = findType<S_game_machine>();
  Player* p = m->map()->getPlayer();
  Map* map = m->map();
  // Fill every cell of every tile with a marker record, then search from the right edge.
  for (int t = 1; t <= 16; ++t)
    for (int id = 1; id <= 112; ++id)
      if (!map->tile(t)->_objects.count(id)) map->tile(t)->_objects[id] = diggame::CellRecord{Handle<Node>(), Point(), "mark"};
  p->_currentMapTag = 8;  // the right column
  p->_attractPower = true;
  auto found = p->getAroundTile(14, 4);
  for (auto& f : found) EXPECT_NE((f.tile - 1) % 4, 0) << f.tile;
  p->_attractPower = false;
  p->_currentMapTag = 6;
  found = p->getAroundTile(5, 4);
  EXPECT_EQ(found.size(), 8u);
  for (auto& f : found) EXPECT_NE(f.cell, 5 + 3 * 14);
}

TEST_F(SchoolArcadeTest, AStoneStunsFlashesAndCoolsDown) {
  club({cabinet()});
  auto* m = findType<S_game_machine>();
  Map* map = m->map();
  Player* p = map->getPlayer();
  p->setScale(1);
  diggame::Stone* stone = map->_stoneTable.at(10).get();
  ASSERT_NE(stone, nullptr);
  p->setPosition(stone->getBoundingBox().center());
  size_t before = m->getChildrenCount();
  stone->collisionPlayerCheck(p->centreWorld(), p);
  EXPECT_FALSE(p->_canMove);
  EXPECT_EQ(p->_state, "strike");
  EXPECT_EQ(m->getChildrenCount(), before + 1);  // the red flash
  EXPECT_EQ(started("sfx26139013"), 1);
  run(0.6f);
  EXPECT_TRUE(p->_canMove);
  stone->collisionPlayerCheck(p->centreWorld(), p);  // cooling down
  EXPECT_TRUE(p->_canMove);
  run(1);
  stone->collisionPlayerCheck(p->centreWorld(), p);
  EXPECT_FALSE(p->_canMove);
  run(2);
  EXPECT_EQ(m->getChildrenCount(), before);  // the flash removed itself
}

TEST_F(SchoolArcadeTest, RefillsKeepTheCountsAndABrokenCountEndsAtOnce) {
  club({cabinet()});
  Map* map = findType<S_game_machine>()->map();
  for (int q = 1; q <= 4; ++q) EXPECT_EQ(map->_gemMapNumTb[size_t(q - 1)], map->gemsOnTiles(q));
  EXPECT_EQ(map->_propNum, 2);
  // Quadrant 1 loses 12 gems: full again after three passes, about 2 s.
  int taken = 0;
  for (int t : Map::quadrants()[0])
    for (auto it = map->tile(t)->_objects.begin(); it != map->tile(t)->_objects.end() && taken < 12;) {
      auto* g = dynamic_cast<diggame::Gem*>(it->second.node.get());
      ++it;
      if (!g) continue;
      map->tile(t)->removeItem(g);
      g->removeFromParent();
      ++taken;
    }
  EXPECT_EQ(map->_gemMapNumTb[0], 8);
  map->updateGem(1);
  run(1.1f);
  EXPECT_LT(map->_gemMapNumTb[0], 20);
  run(1.1f);
  EXPECT_EQ(map->_gemMapNumTb[0], 20);
  EXPECT_EQ(map->gemsOnTiles(1), 20);
  EXPECT_FALSE(map->_gemUpdateActionTb[0]);
  // A broken count (below the tiles' true sum) with every tile full: the pass ends at once.
  map->_gemMapNumTb[1] = -50;
  map->updateGem(2);
  run(0.1f);
  EXPECT_FALSE(map->_gemUpdateActionTb[1]);
  EXPECT_EQ(map->gemsOnTiles(2), 20);
  // Power-ups: one taken, the refill puts one back and stops at two.
  for (auto& t : map->_maptileTb)
    for (auto& [id, rec] : std::map<int, diggame::CellRecord>(t->_objects))
      if (auto* pr = dynamic_cast<diggame::Prop*>(rec.node.get())) {
        t->removeItem(pr);
        pr->removeFromParent();
        goto done;
      }
done:
  EXPECT_EQ(map->_propNum, 1);
  map->updateProp();
  run(0.1f);
  EXPECT_EQ(map->_propNum, 2);
  EXPECT_EQ(map->propsOnTiles(), 2);
  EXPECT_FALSE(map->_propUpdateAction);
}

TEST_F(SchoolArcadeTest, TheCameraStopsAtTheMapsEdges) {
  club({cabinet()});
  auto* m = findType<S_game_machine>();
  Size s = m->_screenSize;
  Point centre(s.width / 2, s.height / 2);
  // Mole (screen space) at the centre of a map standing at M: M is kept.
  EXPECT_EQ(m->cameraTarget(Point(-500, 500), centre), Point(-500, 500));
  // Pushed past the left and top edges, or the right and bottom ones.
  EXPECT_EQ(m->cameraTarget(Point(0, 0), centre + Point(-100, 500)), Point(0, s.height));
  EXPECT_EQ(m->cameraTarget(Point(-1500, 900), centre + Point(100, -100)), Point(s.width - 1512, 864));
}

TEST_F(SchoolArcadeTest, APuckInEitherGoalDropsInAndANewOneRises) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    club({desk()});
    auto* d = findType<S_ice_desk>();
    ASSERT_NE(d, nullptr);
    run(0.1f);
    EXPECT_TRUE(d->running());
    S_ice_ball* ball = d->_iceBall.get();
    Point marker = side == 0 ? Point(52, 159) : Point(520, 159);
    ball->_body.setPosition(marker);
    ball->_body.setLinearVelocity(Point());
    run(1 / 60.f);
    EXPECT_TRUE(ball->_inHole);
    EXPECT_EQ(started("sfx26139008"), side + 1);
    run(0.25f);
    S_ice_ball* fresh = d->_iceBall.get();
    ASSERT_NE(fresh, ball);
    EXPECT_FALSE(fresh->_body.valid());
    run(0.7f);
    EXPECT_TRUE(fresh->_body.valid());
    EXPECT_NEAR(fresh->getPositionY(), 151, 0.5f);
    EXPECT_EQ(started("sfx26139009"), side + 1);
  }
}

TEST_F(SchoolArcadeTest, TheWorldStopsOutOfViewAndPositionsAreSaved) {
  Value hp = Value::table();
  hp.push(Value(Point(150, 150)));
  hp.push(Value(Point(400, 160)));
  MainLayer* ml = club({desk(Value::object({{"handlePosTb", hp}, {"icePos", Value(Point(300, 170))}}))});
  auto* d = findType<S_ice_desk>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->_iceHandleTb[0]->getPosition(), Point(150, 150));
  EXPECT_EQ(d->_iceBall->getPosition(), Point(300, 170));
  run(0.1f);
  EXPECT_TRUE(d->running());
  // Far to the right the world stops and the puck stands; back in view it slides on.
  d->_iceBall->_body.setLinearVelocity(Point(60, 0));
  ml->_bg->setPositionX(-3000 * snode::stripScale());
  run(0.1f);
  EXPECT_FALSE(d->running());
  Point frozen = d->_iceBall->getPosition();
  run(0.5f);
  EXPECT_EQ(d->_iceBall->getPosition(), frozen);
  ml->_bg->setPositionX(-500 * snode::stripScale());
  run(0.2f);
  EXPECT_TRUE(d->running());
  EXPECT_GT(d->_iceBall->getPositionX(), frozen.x);
  // A dragged mallet goes where the finger pulls it; leaving saves it, the next visit has it.
  S_ice_handle* h = d->_iceHandleTb[0].get();
  Point from = h->getBoundingBoxWorld().center();
  Point to = d->convertToWorldSpace(Point(250, 120));
  h->onTouchBegan2(from.x, from.y, {});
  h->onTouchMoved2(to.x, to.y, {});
  run(0.8f);
  h->onTouchEnded2(to.x, to.y, {});
  EXPECT_NEAR(h->getPositionX(), 250, 25);
  Point left = h->getPosition();
  game->enterScene("select", Value::table());
  run(0.2f);
  usePackage();
  Value params = saved(2).at(0).get("params");
  EXPECT_EQ(params.get("handlePosTb").size(), 2u);
  enter(Value::object({{"nowIndex", 2}}));
  d = findType<S_ice_desk>();
  EXPECT_NEAR(d->_iceHandleTb[0]->getPositionX(), left.x, 1e-3);
  EXPECT_NEAR(d->_iceHandleTb[0]->getPositionY(), left.y, 1e-3);
}

TEST_F(SchoolArcadeTest, TheTableRefusesACharacterOnItsUpperRight) {
  club({desk()});
  auto* d = findType<S_ice_desk>();
  ASSERT_NE(d, nullptr);
  Value e = layoutEntry("R_child", Point(0, 0));
  auto* role = LifeTool.loadUI(e, layer()->_bg.get());
  ASSERT_NE(role, nullptr);
  role->setPosition(layer()->_bg->convertToNodeSpace(d->convertToWorldSpace(Point(450, 190))));
  EXPECT_FALSE(d->staticJudgeNode(role));
  role->setPosition(layer()->_bg->convertToNodeSpace(d->convertToWorldSpace(Point(150, 100))));
  EXPECT_TRUE(d->staticJudgeNode(role));
}

}  // namespace
}  // namespace town::seniorhighschool::testing
