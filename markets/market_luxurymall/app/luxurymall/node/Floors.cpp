/*
 * Paints the scenery of three floors onto the shared strip and gives the outline of the ground on
 * each. loadNodes lays six background tiles and then asks the floor for its four screens, which
 * add pictures from literal tables and, at Christmas, decorations. Depth comes from the z values:
 * the tiles sit at -10004, wall pictures lie above them, and only the third floor's sky and some
 * of its clouds lie below. That floor also keeps handles to its clouds and moves them with a
 * repeating action on the strip.
 */
#include "app/luxurymall/node/Floors.h"

#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

Node* MallFloor::strip() const { return LifeTool.strip(); }

void MallFloor::loadNodes() {
  loadBg();
  loadWall();
}

// Tiles stand 1024 apart, less a shift the floor supplies: tile 3 starts at 2048 - tileShift(3).
// The floor number selects the picture folder.
void MallFloor::loadBg() {
  std::string f = std::to_string(floorNumber());
  for (int i = 1; i <= 6; ++i) {
    auto tile = D.img("luxurymall/" + f + "/background/" + std::to_string(i) + ".png");
    tile->setAnchorPoint({0, 0});
    tile->p(1024.0f * float(i - 1) - tileShift(i), 0)->to(strip(), -10004);
  }
}

void MallFloor::loadWall() {
  for (int s = 1; s <= 4; ++s) loadScreen(s);
}

// The sprite is returned even when there is no strip to hang it on, so callers can still add
// children to it, as the elevator tops do with their floor number.
SpritePtr MallFloor::add(const FloorPicture& pic) const {
  auto s = D.img(pic.path);
  s->setAnchorPoint(pic.anchor);
  s->setPosition(pic.pos);
  s->setScale(pic.scale);
  if (pic.rotation != 0) s->setRotation(pic.rotation);
  if (pic.flipX) s->setFlippedX(true);
  if (Node* st = strip()) s->to(st, pic.z);
  return s;
}

// The table entries are filled by position: path, place, anchor, z, then optional scale, rotation
// and flip. To set a later field the earlier ones must be written out, as in "1, 1, 0, true" for z
// 1, scale 1, no rotation, flipped.
void MallFloor::addAll(std::initializer_list<FloorPicture> pics) const {
  for (auto& p : pics) add(p);
}

// The place follows from the order in the list, so inserting an entry moves those after it by 150.
// On screen 2 the first hangs at x 1024 + 200 = 1224 and the second at 1374. The anchor is the top
// centre, so pictures hang down from y 560. Outside Christmas nothing is added.
void MallFloor::addDecorations(int screen, std::initializer_list<Decoration> list) const {
  if (!Tool.isChristmas()) return;
  int k = 0;
  for (auto& d : list) {
    // Spread over the screen's width, high on the wall.
    FloorPicture pic{d.path, Point(1024.0f * float(screen - 1) + 200.0f + 150.0f * float(k++), 560), {0.5f, 1}, d.z,
                     d.scale};
    auto s = add(pic);
    if (d.swings) lightShakeAction(s.get());
  }
}

// Swings between 4 and -4 degrees without end. Each sprite draws its own time of 0.9 to 1.1 s per
// swing, so neighbours don't move in step. As decorations are anchored at the top, they swing like
// something hung up.
void MallFloor::lightShakeAction(Node* node) {
  if (!node) return;
  double t = double(rng().random(90, 110)) / 100.0;
  node->runAction(act::repeatForever(act::sequence(
      {act::ease(act::rotateTo(t, 4), "sineInOut"), act::ease(act::rotateTo(t, -4), "sineInOut")})));
}

// ---------------- Floor 1 ----------------

Polygon Floor1::getFloorEdgePos() {
  return {{85.74f, 20.00f},   {129.60f, 81.40f},  {314.20f, 81.40f},  {344.30f, 45.40f},  {814.40f, 45.40f},
          {865.50f, 118.60f}, {1366.10f, 118.59f}, {1369.18f, 227.34f}, {1668.65f, 227.91f}, {1683.93f, 132.85f},
          {2014.10f, 186.70f}, {2372.30f, 186.70f}, {2415.30f, 209.90f}, {2494.60f, 209.90f}, {2583.80f, 179.80f},
          {2755.10f, 179.70f}, {2811.00f, 135.90f}, {3129.40f, 136.00f}, {3167.60f, 187.40f}, {3256.50f, 187.60f},
          {3319.80f, 96.50f},  {4015.40f, 96.50f},  {4215.70f, 145.10f}, {4687.90f, 145.40f}, {4713.76f, 295.66f},
          {5060.18f, 294.94f}, {5148.79f, 187.85f}, {5284.71f, 185.80f}, {5410.75f, 19.00f}};
}

// Positions are strip coordinates, not relative to the screen, so a picture may reach past its
// screen's 1024. A number outside 1 to 4 adds nothing.
void Floor1::loadScreen(int screen) {
  switch (screen) {
    case 1:
      addAll({{"luxurymall/1/background/wall1.png", {1140.0f, 141.1f}, {0, 0}, -8999},
              {"luxurymall/1/background/board.png", {1055.6f, -12.5f}, {0, 0}, -9999},
              {"luxurymall/1/background/header.png", {571.0f, 684.5f}, {0.5f, 0.5f}, -9998, 1.15f},
              {"luxurymall/1/background/light1.png", {17.1f, 746.3f}, {0.23f, 1}, -10000},
              {"luxurymall/1/background/walllamp.png", {367.2f, 737.2f}, {0.5f, 1}, -9999, 0.6f},
              {"luxurymall/1/background/walllamp.png", {690.8f, 654.5f}, {0.5f, 1}, -9999},
              {"luxurymall/1/background/circle.png", {685, 346.4f}, {0.5f, 0.5f}, -9999},
              {"luxurymall/1/background/glaze.png", {671.8f, 507.0f}, {0.5f, 0.5f}, -10000},
              {"luxurymall/1/background/carpet1.png", {561.5f, 90.1f}, {0.5f, 0.5f}, -10000}});
      addDecorations(1, {{"christmas/luxurymall/1/1.png", -8000, 1 / 0.9f},
                         {"christmas/luxurymall/1/3.png", -8000},
                         {"christmas/luxurymall/1/4.png", -10},
                         {"christmas/luxurymall/1/5.png", -10},
                         {"christmas/luxurymall/1/6.png", -11}});
      break;
    // The braces give "top" its own scope; without them the jump to the later case labels would
    // cross its initialisation and not compile.
    case 2: {
      // One light picture serves three lamps, turned by -80, -30 and 0 degrees. The elevator is
      // layered by z: back wall at -9999, mask at -9000, the two front halves at -8998 and the top
      // at -8997. Something meant to stand inside the car has to fit between back and front.
      addAll({{"luxurymall/1/background/spotlight1.png", {1330.9f, 804.3f}, {0, 1}, -99},
              {"luxurymall/1/background/spotlight2.png", {1695.0f, 808.5f}, {0.5f, 1}, -99},
              {"luxurymall/1/background/spotlight3.png", {1823.6f, 807.5f}, {1, 1}, -99},
              {"luxurymall/1/background/light2.png", {1287.0f, 629.8f}, {0.5f, 1}, -100, 1, -80},
              {"luxurymall/1/background/light2.png", {1612.2f, 710.8f}, {0.5f, 1}, -100, 1, -30},
              {"luxurymall/1/background/light2.png", {1728.4f, 740.1f}, {0.5f, 1}, -100},
              {"luxurymall/1/background/platform.png", {1556.2f, 231.0f}, {0.5f, 0.5f}, -8999},
              {"luxurymall/1/background/milkteashadow.png", {1593.6f, 294.8f}, {0.5f, 0.5f}, -9999},
              {"luxurymall/1/background/tube.png", {1884.9f, 579.3f}, {0.5f, 0}, -9999},
              {"luxurymall/1/background/elevatorback.png", {2229.2f, 219.1f}, {0.5f, 0}, -9999},
              {"luxurymall/1/background/elevatorfront1.png", {2102.9f, 219.1f}, {1, 0}, -8998},
              {"luxurymall/1/background/elevatorfront2.png", {2355.2f, 219.1f}, {0, 0}, -8998}});
      // Kept in a variable because the floor number is its child; 174.3, 75.4 are coordinates
      // within this picture, and the number moves along with it.
      auto top = add({"luxurymall/1/background/elevatortop.png", {2229.2f, 743.1f}, {0.5f, 1}, -8997});
      D.img("luxurymall/1/background/floornum.png")->p(174.3f, 75.4f)->to(top.get());
      addAll({{"luxurymall/1/background/elevatormask.png", {2222.1f, 181.0f}, {0.5f, 0.5f}, -9000},
              {"luxurymall/1/background/elevatorlight.png", {2230.6f, 481.6f}, {0.5f, 0}, -9999},
              {"luxurymall/1/background/floorboard.png", {2467.1f, 753.3f}, {0.5f, 1}, -9000},
              {"luxurymall/1/background/rubo.png", {2229.5f, 62.1f}, {0.5f, 0.5f}, -9000}});
      addDecorations(2, {{"christmas/luxurymall/1/7.png", -2099}, {"christmas/luxurymall/1/9.png", -2000}});
      break;
    }
    case 3:
      addDecorations(3, {{"christmas/luxurymall/1/2.png", -2000, 1, true}});
      break;
    case 4:
      addAll({{"luxurymall/1/background/wall2.png", {4064.0f, -8.4f}, {0, 0}, -3001},
              {"luxurymall/1/background/ceiling.png", {5075.3f, 632.7f}, {0, 0}, 1}});
      addDecorations(4, {{"christmas/luxurymall/1/8.png", 1}, {"christmas/luxurymall/1/10.png", 1}});
      break;
  }
}

// ---------------- Floor 2 ----------------

Polygon Floor2::getFloorEdgePos() {
  return {{85.74f, 20.00f},   {222.95f, 172.65f}, {482.47f, 181.68f}, {583.49f, 338.73f}, {973.94f, 334.84f},
          {918.23f, 196.15f}, {1397.60f, 193.94f}, {1378.07f, 136.98f}, {1802.72f, 139.69f}, {1915.79f, 191.74f},
          {2397.33f, 194.09f}, {2419.22f, 239.64f}, {2500.63f, 238.60f}, {2515.26f, 141.24f}, {3186.56f, 139.17f},
          {3252.91f, 223.00f}, {3777.21f, 222.09f}, {3804.03f, 203.47f}, {4074.80f, 162.22f}, {4169.65f, 117.53f},
          {4294.46f, 116.70f}, {4316.20f, 55.65f},  {4449.42f, 54.73f},  {4422.12f, 136.51f}, {4653.43f, 135.07f},
          {4687.13f, 59.68f},  {4837.39f, 58.52f},  {4800.46f, 137.54f}, {5115.32f, 138.28f}, {5045.61f, 288.12f},
          {5168.59f, 289.54f}, {5276.92f, 137.08f}, {5454.62f, 135.01f}, {5565.97f, 13.39f}};
}

void Floor2::loadScreen(int screen) {
  switch (screen) {
    case 1:
      addAll({{"luxurymall/2/background/wall1.png", {1218.8f, -16.7f}, {0, 0}, -2145},
              {"luxurymall/2/background/bglight.png", {1722.2f, 562.2f}, {0.5f, 0.5f}, -9999}});
      addDecorations(1, {{"christmas/luxurymall/2/1.png", -1},
                         {"christmas/luxurymall/2/2.png", -1},
                         {"christmas/luxurymall/1/4.png", -10},
                         {"christmas/luxurymall/1/5.png", -10},
                         {"christmas/luxurymall/1/6.png", -11},
                         {"christmas/luxurymall/2/9.png", -451}});
      break;
    case 2: {
      // The car's back, front halves and light come from the first floor's folder, so a change to
      // those pictures shows on both floors. The top, mask and floor board are this floor's own.
      addAll({{"luxurymall/1/background/elevatorback.png", {2229.2f, 219.1f}, {0.5f, 0}, -9999},
              {"luxurymall/1/background/elevatorfront1.png", {2102.9f, 219.1f}, {1, 0}, -8998},
              {"luxurymall/1/background/elevatorfront2.png", {2355.2f, 219.1f}, {0, 0}, -8998}});
      auto top = add({"luxurymall/2/background/elevatortop.png", {2229.2f, 743.1f}, {0.5f, 1}, -8997});
      // Centred by the top's actual width, so the number stays in the middle if that picture
      // changes size.
      D.img("luxurymall/2/background/floornum.png")->p(top->getContentSize().width / 2, 75.4f)->to(top.get());
      addAll({{"luxurymall/2/background/elevatormask.png", {2222.1f, 181.0f}, {0.5f, 0.5f}, -9000},
              {"luxurymall/1/background/elevatorlight.png", {2230.6f, 481.6f}, {0.5f, 0}, -9999},
              {"luxurymall/2/background/floorboard.png", {2467.1f, 753.3f}, {0.5f, 1}, -9000},
              {"luxurymall/2/background/rubo.png", {2043.6f, 66.7f}, {0.5f, 0.5f}, -9000, 1 / 0.845f}});
      addDecorations(2, {{"christmas/luxurymall/2/3.png", -2000, 1, true},
                         {"christmas/luxurymall/1/2.png", -2000, 1, true},
                         {"christmas/luxurymall/1/9.png", -2099},
                         {"christmas/luxurymall/2/4.png", -2099},
                         {"christmas/luxurymall/2/5.png", -2099},
                         {"christmas/luxurymall/2/10.png", -2099},
                         {"christmas/luxurymall/2/11.png", -2099}});
      break;
    }
    case 3:
      // Builds the glass case in layers: the case at -9900, the listing at -9000, the glass before
      // it at -8999 and the roof at -8998. The light picture is used twice, the second time
      // mirrored.
      addAll({{"luxurymall/2/background/glasscase.png", {2654.8f, -20.5f}, {0.5f, 0}, -9900},
              {"luxurymall/2/background/listing.png", {2646.1f, 523.8f}, {0.5f, 0}, -9000},
              {"luxurymall/2/background/glass.png", {2617.9f, 218.4f}, {0.5f, 0}, -8999},
              {"luxurymall/2/background/glassroof.png", {2625.6f, 618.8f}, {0.5f, 0}, -8998},
              {"luxurymall/2/background/bottom.png", {3479.5f, 280.2f}, {0.5f, 0.5f}, -9910},
              {"luxurymall/2/background/light.png", {3185.5f, 566.8f}, {0.5f, 0.5f}, 1},
              {"luxurymall/2/background/light.png", {3558.5f, 583.1f}, {0.5f, 0.5f}, 1, 1, 0, true},
              {"luxurymall/2/background/shadow.png", {3588.5f, 60.6f}, {0.5f, 0.5f}, -8990},
              {"luxurymall/2/background/wall2.png", {4125.6f, 138.4f}, {0, 0}, -2145}});
      addDecorations(3, {{"christmas/luxurymall/2/2.png", -1}});
      break;
    case 4:
      addAll({{"luxurymall/2/background/wall3.png", {4234.7f, 166.8f}, {0, 0}, -2146},
              {"luxurymall/2/background/wallback.png", {4238.6f, 153.8f}, {0, 0}, -8990},
              {"luxurymall/2/background/lightstrip.png", {5128.4f, 559.8f}, {0.5f, 0.5f}, -8990},
              {"luxurymall/2/background/window.png", {5577.8f, 432.6f}, {0.5f, 0.5f}, -8990},
              {"luxurymall/2/background/mirror.png", {5381.4f, 488.4f}, {0.5f, 0.5f}, -8990},
              {"luxurymall/2/background/light1.png", {5592.5f, 315.5f}, {0.5f, 0.5f}, -8990}});
      addDecorations(4, {{"christmas/luxurymall/2/6.png", -1},
                         {"christmas/luxurymall/2/7.png", -1},
                         {"christmas/luxurymall/2/8.png", -1}});
      break;
  }
}

// ---------------- Floor 3 ----------------

Polygon Floor3::getFloorEdgePos() {
  return {{38.54f, 20.04f},   {225.74f, 188.10f}, {760.60f, 184.81f}, {790.34f, 232.32f}, {1389.07f, 230.27f},
          {1420.25f, 117.35f}, {1843.45f, 114.38f}, {1853.04f, 180.25f}, {2942.36f, 169.92f}, {2964.77f, 88.80f},
          {3631.76f, 94.92f}, {3626.68f, 260.22f}, {3967.83f, 264.06f}, {3990.19f, 171.89f}, {4578.98f, 178.38f},
          {4599.35f, 139.41f}, {4831.58f, 142.11f}, {5078.49f, 49.58f}, {5541.30f, 54.07f}, {5600.00f, 20.00f}};
}

void Floor3::loadScreen(int screen) {
  switch (screen) {
    case 1:
      addDecorations(1, {{"christmas/luxurymall/2/2.png", -1},
                         {"christmas/luxurymall/1/4.png", -10},
                         {"christmas/luxurymall/1/5.png", -10},
                         {"christmas/luxurymall/1/6.png", -11},
                         {"christmas/luxurymall/2/9.png", -426},
                         {"christmas/luxurymall/2/6.png", -1}});
      break;
    case 2: {
      // A plain 400 by 400 colour field at z -10100, behind the clouds at -10010 and the tiles at
      // -10004. It and those clouds can show only where the tiles are see-through, around the
      // elevator at x 2280.
      auto sky = U.loadNodeMask(Size(400, 400), Color3(227, 250, 253), 255);
      sky->setPosition(2285.48f, 455);
      if (Node* st = strip()) sky->to(st, -10100);
      addAll({{"luxurymall/3/background/elevator/elevatorback.png", {2289, 194}, {0.5f, 0}, -9999},
              {"luxurymall/3/background/elevator/elevatorfront1.png", {2162, 197}, {1, 0}, -8998},
              {"luxurymall/3/background/elevator/elevatorfront2.png", {2415, 197}, {0, 0}, -8998}});
      auto top = add({"luxurymall/3/background/elevator/elevatortop.png", {2288, 720}, {0.5f, 1}, -8997});
      D.img("luxurymall/3/background/elevator/floornum.png")->p(175.36f, 76)->to(top.get());
      addAll({{"luxurymall/3/background/elevator/elevatormask.png", {2281.04f, 159}, {0.5f, 0.5f}, -9000},
              {"luxurymall/3/background/elevator/elevatorlight.png", {2230.6f + 50, 481.6f}, {0.5f, 0.5f}, -9999},
              {"luxurymall/3/background/elevator/floorboard.png", {2517.8f, 661}, {0.5f, 0.5f}, -9000},
              {"luxurymall/3/background/rubo.png", {2280, 43}, {0.5f, 0.5f}, -9000}});
      addDecorations(2, {{"christmas/luxurymall/2/3.png", -1500, 1, true},
                         {"christmas/luxurymall/1/9.png", -2099},
                         {"christmas/luxurymall/2/4.png", -2099},
                         {"christmas/luxurymall/2/5.png", -1976},
                         {"christmas/luxurymall/2/10.png", -1976},
                         {"christmas/luxurymall/2/11.png", -1976}});
      break;
    }
    case 3:
      addDecorations(3, {{"christmas/luxurymall/1/2.png", -2000, 1, true}, {"christmas/luxurymall/3/1.png", -2000}});
      break;
    case 4: {
      // The starting z has to match the place: clouds right of x 4000 begin at -9999, before the
      // tiles, and the two near the elevator at -10010, behind them. cloudStep keeps the same
      // pairing when it moves a cloud across.
      struct Cloud {
        int id;
        Point pos;
        int z;
      };
      static const Cloud clouds[] = {{1, {5464, 645}, -9999}, {2, {4711, 543}, -9999}, {3, {4959, 525}, -9999},
                                     {3, {5548, 452}, -9999}, {1, {2300, 420}, -10010}, {2, {2430, 520}, -10010}};
      // Emptied first, so loading the screen again doesn't leave handles to former clouds in the
      // list.
      _cloudTb.clear();
      for (auto& c : clouds) {
        auto cloud = D.img("luxurymall/3/background/cloud/" + std::to_string(c.id) + ".png");
        cloud->setPosition(c.pos);
        if (Node* st = strip()) cloud->to(st, c.z);
        _cloudTb.push_back(cloud);
        // Each cloud gets its own random height of 10 to 15 for this movement.
        actionFn.waggleAction(cloud.get(), Point(0, float(rng().random(10, 15))), 2);
      }
      add({"luxurymall/3/background/mask.png", {4439.46f, 332}, {0.5f, 0.5f}, -9000});
      if (Node* st = strip()) {
        // The action belongs to the strip and may outlive the floor, so it holds a weak pointer;
        // once the floor is gone the tick does nothing.
        std::weak_ptr<Floor3> self = std::static_pointer_cast<Floor3>(this->self());
        // Ticks about 30 times a second, which sets the drift speed together with the step size in
        // cloudStep.
        st->runAction(act::repeatForever(act::sequence({act::delay(1.0 / 30), act::fn([self] {
                                                          if (auto f = self.lock()) f->beFloat();
                                                        })})));
      }
      addDecorations(4, {{"christmas/luxurymall/3/1.png", -2000}, {"christmas/luxurymall/1/7.png", -1980, 1.2f}});
      break;
    }
  }
}

// Moves a cloud left by r * 0.04, so r of 10 to 30 gives 0.4 to 1.2 per tick, about 24 a second on
// average. Two jumps join the places where clouds appear: at x 4001 with r 30 the new x is 3999.8,
// so the cloud goes to 2530 behind the tiles; at 1980.5 with r 20 it reaches 1979.7 and starts
// again at 5700 in front. An empty z means the depth stays as it is.
Floor3::CloudStep Floor3::cloudStep(float x, int r) {
  float nx = x - float(r) * 0.04f;
  // The upper test is strict, so a cloud placed at exactly 2530 isn't caught again and drifts on
  // to the left.
  if (nx > 2530 && nx < 4000) return {2530, -10010};
  if (nx < 1980) return {5700, -9999};
  return {nx, std::nullopt};
}

// Draws a new random step for each cloud on each tick, so clouds slowly change their distance from
// one another. The z is set only on a jump.
void Floor3::beFloat() {
  for (auto& h : _cloudTb) {
    Sprite* c = h.get();
    // Covers both a handle that no longer resolves and a sprite that still exists but counts as
    // gone.
    if (!c || isNodeGone(c)) continue;
    CloudStep step = cloudStep(c->getPositionX(), rng().random(10, 30));
    if (step.z) c->setLocalZOrder(*step.z);
    float y = c->getPositionY();
    // Clouds below y 500 rise by 0.05 per tick and stop there: one starting at 420 needs 1600
    // ticks, some 53 s.
    if (y < 500) y += 0.05f;
    c->setPosition(step.x, y);
  }
}

}  // namespace town::luxurymall
