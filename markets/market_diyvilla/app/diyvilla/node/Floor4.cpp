/*
 * Builds floor 4's backdrop, gives its floor and wall outlines and keeps a meteor shower running.
 * loadNodes places the fixed sprites and ends by starting the shower, whose timer sits on the main
 * layer and reaches the floor through a handle. Each launch creates one or two sprites, and
 * moveAction gives each a flight that ends by removing it.
 */
#include "app/diyvilla/layer/MainLayer.h"
#include "app/diyvilla/node/VillaFloor.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/services/globals.h"

namespace town::diyvilla {

void Floor4::loadNodes() {
  const int L = _limitZ;
  for (int i = 1; i <= 3; ++i)
    if (Sprite* s = pic("diyvilla/background/3/sky.png", {3396.2f - 300 + 100 * float(i - 1), 0}, L - 150, {0, 0})) s->setScaleX(2);
  // The upper sky starts at y 288 and x 3396.2; the lower one above begins 300 units further left.
  for (int i = 1; i <= 3; ++i)
    if (Sprite* s = pic("diyvilla/background/4/sky.png", {3396.2f + 100 * float(i - 1), 288}, L - 150, {0, 0})) s->setScaleX(2);
  pic("diyvilla/background/3/screen1/other1.png", {2848.4f, 172.2f}, L - 100);
  if (Sprite* s = pic("diyvilla/background/3/screen1/other2.png", {3308.3f, 361.7f}, L)) s->setScaleY(1.5f);
  elevatorShaft(3);
  for (int i = 1; i <= 8; ++i) {
    Sprite* s = pic("diyvilla/background/line.png", {i == 8 ? 4912.6f : 3841.2f + 161 * float(i - 1), 355.7f}, L - 30);
    if (s && i == 8) s->setScaleX(0.3f);
  }
  pic("diyvilla/background/4/floorline.png", {3780.7f, 415}, L - 30);
  pic("diyvilla/background/4/floorline.png", {4961.4f, 415.4f}, L - 30);
  pic("diyvilla/background/4/top1.png", {3889.5f, 662.9f}, L);
  pic("diyvilla/background/4/top2.png", {4992.1f, 639.2f}, L);
  pic("diyvilla/background/4/top3.png", {5516.5f, 639}, L);
  pic("diyvilla/background/4/enclosure1.png", {5457.5f, 215.9f}, L - 40);
  // A fixed depth, not tied to _limitZ as the rest of this backdrop is.
  pic("diyvilla/background/4/enclosure2.png", {5509.5f, 114.3f}, 999);
  pic("diyvilla/background/4/window.png", {5068.2f, 549.2f}, L - 39);
  pic("diyvilla/background/4/bg1.png", {5664.9f, 381}, L - 150);
  pic("diyvilla/background/4/bg2.png", {5190.9f, 381.2f}, L - 150);
  loadMeteorShower();
}

// The first launch is immediate, the next ones follow every 4 s. Each call adds a timer of its
// own, so call it once per floor.
void Floor4::loadMeteorShower() {
  MainLayer* ml = layer();
  if (!ml) return;
  Handle<Floor4> h(std::static_pointer_cast<Floor4>(self()));
  auto launch = [h](float) {
    Floor4* f = h.get();
    // The timer belongs to the layer, so it can fire after the floor is gone; it then does
    // nothing.
    if (!f) return;
    int n = rng().random(1, 2);
    float xo = float(globals.X_OFFSET());
    const Point starts[] = {{5745 + xo, 750}, {5845 + xo, 740}, {5945 + xo, 730}, {6045 + xo, 745}};
    for (int i = 0; i < n; ++i) {
      // The start is drawn anew for each meteor, so two of one launch can share a point; their
      // random waits and paths set them apart.
      Sprite* m = f->pic("diyvilla/background/meteor.png", starts[rng().random(0, 3)], f->_limitZ - 150, {0, 0});
      if (!m) continue;
      m->setScale(0.1f * float(rng().random(4, 7)));
      f->moveAction(m);
    }
  };
  launch(0);
  ml->schedule(launch, 4);
}

void Floor4::moveAction(Node* meteor) {
  float wait = float(rng().random(5, 15)) / 10;
  float move = float(rng().random(30, 40)) / 10;
  // The fade starts 1.5 to 2.5 s before the flight ends. A 3.5 s flight with a draw of 20 fades
  // from 1.5 s and is invisible at 2 s, still in motion. With the present ranges the result is at
  // least 0.5, so the lower bound matters only if they change.
  float fadeAfter = std::max(0.0f, move - float(rng().random(15, 25)) / 10);
  Point by(-float(rng().random(1000, 1800)), -float(rng().random(800, 900)));
  // Removal comes last so that spent sprites don't pile up. Wait and flight take up to 1.5 + 4 =
  // 5.5 s, longer than the launch interval, so meteors of two launches can overlap.
  meteor->runAction(act::sequence({act::delay(wait),
                                   act::spawn({act::ease(act::moveBy(move, by), "sineInOut"),
                                               act::sequence({act::delay(fadeAfter), act::fadeOut(0.5)})}),
                                   act::remove()}));
}

Polygon Floor4::getFloorEdgePos() {
  return {{3342.21f, 15.00f},  {3347.15f, 246.72f}, {3730.48f, 247.27f}, {3736.39f, 202.72f}, {3828.67f, 205.64f},
          {3809.22f, 323.40f}, {4895.84f, 323.06f}, {4915.54f, 197.30f}, {5005.74f, 197.57f}, {4988.43f, 316.86f},
          {5397.64f, 317.03f}, {5524.61f, 287.42f}, {5638.51f, 225.99f}, {5684.70f, 116.15f}, {5579.57f, 14.70f}};
}

// Two areas with a gap between x 4220 and 4523; each has its outer top corner cut off at a slant.
std::vector<Polygon> Floor4::getWallEdgePos() {
  return {{{3800.66f, 374.95f}, {3805.16f, 578.74f}, {4039.57f, 705.65f}, {4219.02f, 707.66f}, {4220.28f, 372.42f}},
          {{4522.77f, 375.78f}, {4521.24f, 711.30f}, {4737.21f, 711.75f}, {4906.49f, 620.91f}, {4908.07f, 374.32f}}};
}

}  // namespace town::diyvilla
