/*
 * Assembles the hotel's first floor from fixed picture tables and gives its scrolling limit, walk
 * outline and wall outlines. `loadNodes` adds the layers in turn: walls, floor, outside, light,
 * trees, shadow and the left window. A picture that cannot be made is skipped without stopping the
 * rest. Trees and some outside pieces get a breathing motion, and the two sea pictures get a wave
 * from the main layer, staying still if there is none.
 */
#include "app/diyhotel/layer/MainLayer.h"
#include "app/diyhotel/node/HotelFloor.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/services/globals.h"
#include "engine/director.h"
#include "host/tools/node_breath.h"

namespace town::diyhotel {

namespace {
const std::string kBg = "diyhotel/background/";
}

void Floor1::loadNodes() {
  loadBgWall();
  loadFloor();
  loadOutside();
  loadLight();
  loadTree();
  loadShadow();
  loadLeftWindow();
}

// The `town::` prefix here and in `nodeBreath` is needed: without it the name would find the
// member itself and the call would never end.
float Floor1::breathTime() { return town::breathTime(); }

void Floor1::nodeBreath(Node* node, float ratio) { town::nodeBreath(node, ratio); }

void Floor1::loadBgWall() {
  struct Row {
    Point at;
    int dz;
    float scale;
  };
  // The row's place decides the file, row 1 being wall/1/1.png, so rows cannot be reordered
  // freely. The tenth has depth 10000 while the others lie between -16 and 0, which puts it in
  // front of them.
  const Row rows[] = {{{-15.9f, 54.5f}, -15, 1.2f},    {{969.7f, 133.5f}, -12, 1},  {{1549.5f, 275.7f}, -13, 1},
                      {{2058.3f, 235.0f}, -16, 1},     {{3336.9f, 191.5f}, -1, 1},  {{3248.0f, 267.5f}, 0, 1},
                      {{3111.8f, 293.4f}, -12, 1},     {{3867.1f, 293.6f}, -12, 1}, {{2528.7f, -10.3f}, -11, 1},
                      {{4044.0f, 583.8f}, 10000, 0.98f}, {{2537.2f, 601.7f}, -12, 1}};
  for (int i = 1; i <= 11; ++i) {
    const Row& r = rows[i - 1];
    if (Sprite* s = pic(kBg + "wall/1/" + std::to_string(i) + ".png", r.at, r.dz)) s->setScale(r.scale);
  }
}

void Floor1::loadFloor() {
  pic(kBg + "floor/1/1.png", {4040.1f, -3.6f}, -18);
  pic(kBg + "floor/1/2.png", {4044.5f, -12.1f}, -12);
  pic(kBg + "floor/1/3.png", {1557.1f, 277.7f}, -34);
}

void Floor1::loadOutside() {
  const Point at[] = {{103.4f, 276.9f}, {940.0f, 295.1f},  {1871.0f, 371.0f}, {4431.0f, 453.1f},
                      {-307.0f, -57.0f}, {963.3f, 138.2f}, {4234.7f, 318.6f}, {3283.1f, 320.0f}};
  // Runs parallel to `at`: both need one entry for each of the eight pictures the loop loads.
  const int dz[] = {-42, -41, -41, -42, -42, -42, -42, -42};
  for (int i = 1; i <= 8; ++i) {
    Sprite* s = pic(kBg + "out/1/" + std::to_string(i) + ".png", at[i - 1], dz[i - 1]);
    if (!s) continue;
    // 1 / 0.8 enlarges the sixth picture to 1.25 times its size.
    if (i == 6) s->setScale(1 / 0.8f);
    if (i <= 3) {
      // The first three start breathing one after the other; the calls lapse with the piece.
      Handle<Node> h(s->self());
      // Delays of 0.1, 0.2 and 0.3 s keep the three from moving in step. Handles to both floor and
      // picture are checked when the call fires, as either may have gone by then.
      Handle<Floor1> self(std::static_pointer_cast<Floor1>(this->self()));
      s->plan(
          [h, self] {
            Floor1* f = self.get();
            if (f && h) f->nodeBreath(h.get(), 1);
          },
          0.1f * float(i));
    }
  }
  if (Sprite* sea = pic(kBg + "out/1/9.png", {1045.4f, 568.5f}, -42))
    if (MainLayer* ml = layer()) ml->shaderWave(sea, 0.02f, 3, 2, 0);
}

void Floor1::loadLight() {
  if (Sprite* s = pic(kBg + "light/1/1.png", {-63.5f, -108.9f}, 0)) {
    // 150 of 255 is about 59 percent, so what lies behind shows through the light.
    s->setOpacity(150);
    s->setScale(1.15f);
  }
  if (Sprite* s = pic(kBg + "light/1/2.png", {1456.1f, -82.0f}, 0)) {
    s->setOpacity(150);
    s->setScaleX(1.04f);
    s->setScaleY(1.17f);
  }
  if (Sprite* s = pic(kBg + "light/1/3.png", {3110.1f, -12.5f}, -1)) {
    s->setOpacity(150);
    s->setScale(2);
  }
}

void Floor1::loadTree() {
  // The anchor is the fixed point of the motion: this tree moves about its centre, the next two
  // about the middle of their lower edge, so their feet stay put.
  if (Sprite* s = pic(kBg + "tree/1.png", {4679.8f, 768.2f}, -2, false, {0.5f, 0.5f})) nodeBreath(s, 1);
  if (Sprite* s = pic(kBg + "tree/2.png", {3961.6f, 372.9f}, -2, false, {0.5f, 0})) nodeBreath(s, 1);
  if (Sprite* s = pic(kBg + "tree/3.png", {3377.3f + 8, 358.6f + 8}, -2, false, {0.5f, 0})) nodeBreath(s, 1);
}

void Floor1::loadShadow() {
  // Enlarges the shadow about 1.67 times.
  if (Sprite* s = pic(kBg + "shadow/3.png", {2601.3f, 182.6f}, -18)) s->setScale(1 / 0.6f);
}

void Floor1::loadLeftWindow() {
  Sprite* frame = pic(kBg + "window/1.png", {-16.3f, 57.0f}, 0);
  // The remaining pieces are attached to the frame and placed in its coordinates, so without it
  // none of them is loaded.
  if (!frame) return;
  MainLayer* ml = layer();
  auto in = [&](const std::string& name, Point at, int z) { return pic(kBg + "window/" + name, at, z, true, {0, 0}, frame); };
  in("1_1.png", {-0.9f, 0.3f}, -6);
  if (Sprite* sea = in("3.png", {-9.3f, 17.7f}, -5); sea && ml) ml->shaderWave(sea, 0.01f, 3, 2, 0);
  in("2.png", {5.4f, 195.4f}, -3);
  if (Sprite* s = in("tree1.png", {47.2f, 172.9f}, 2)) nodeBreath(s, 1.03f);
  if (Sprite* s = in("tree2.png", {166.8f, 218.2f}, 2)) nodeBreath(s, 1.03f);
  if (Sprite* s = in("tree3_1.png", {79.7f, 235.8f}, 2)) nodeBreath(s, 1.03f);
  // At -4 this tree lies between the sea at -5 and picture 2 at -3, while the other three trees at
  // 2 are in front of both.
  if (Sprite* s = in("tree4.png", {99.4f, 235.1f}, -4)) nodeBreath(s, 1);
}

std::optional<FloorBackdrop::MoveRect> Floor1::getLimitMoveRect() {
  float s = float(globals.MARKET_BG_SCALE2());
  // The lower limit is the strip x at which the scaled point 3543 meets the right edge of the
  // view. For a view 1000 wide it is -2543 at scale 1 and -771.5 at scale 0.5; a missing or
  // negative scale counts as 1.
  return MoveRect{0, V.fullSize.width - 3543 * (s > 0 ? s : 1)};
}

// Goes from the lower left along the back edge and down to the lower right, the front edge closing
// it. The order matters, as each point joins the next. The dips are places that cannot be walked
// on: between x 2509 and 2620 the edge falls from about 223 to 118, then climbs to 313.
Polygon Floor1::getFloorEdgePos() {
  return {{11.44f, 10.99f},    {69.93f, 164.13f},   {236.14f, 199.10f},  {278.80f, 251.77f},  {960.89f, 253.89f},
          {992.83f, 196.57f},  {1092.34f, 195.26f}, {1106.78f, 294.47f}, {1195.84f, 346.54f}, {1398.21f, 362.50f},
          {1492.69f, 329.80f}, {1500.29f, 209.10f}, {1609.99f, 208.58f}, {1667.01f, 374.76f}, {2001.87f, 375.07f},
          {2030.37f, 224.24f}, {2509.17f, 222.91f}, {2509.17f, 117.74f}, {2619.86f, 121.22f}, {2619.86f, 313.22f},
          {3223.71f, 307.09f}, {3243.94f, 259.93f}, {3364.51f, 258.39f}, {3366.16f, 289.98f}, {3862.09f, 288.05f},
          {4024.90f, 187.55f}, {4117.16f, 193.45f}, {4113.19f, 473.75f}, {4391.95f, 465.30f}, {4480.0f, 244.69f},
          {4480.0f, 7.71f}};
}

// Three separate wall areas. The third is lower on its left: up to x 2984 it ends near y 615, and
// from x 3038 it reaches about 710, with a slanting edge between.
std::vector<Polygon> Floor1::getWallEdgePos() {
  return {{{267.19f, 260.62f}, {266.67f, 712.54f}, {973.37f, 712.85f}, {971.81f, 260.21f}},
          {{3343.11f, 424.53f}, {3888.22f, 428.26f}, {3987.31f, 395.22f}, {3977.14f, 717.07f}, {3343.81f, 719.88f}},
          {{2596.65f, 613.70f},
           {2599.10f, 316.63f},
           {3046.01f, 317.81f},
           {3236.45f, 315.75f},
           {3245.00f, 711.99f},
           {3038.34f, 708.25f},
           {2984.83f, 615.57f}}};
}

}  // namespace town::diyhotel
