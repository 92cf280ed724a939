/*
 * Builds floor 2's backdrop, keeps parts of it moving and switches the music as the view nears or
 * leaves the stage. loadNodes places the sprites, starts the arrow pulses and then the music
 * watch, a per-frame timer on the main layer that calls watchMusic. _musicStatus holds the side of
 * the threshold last acted on, so the layer is asked for a track only when that side changes.
 * Timers and actions run on the layer and reach the floor or its arrows through handles, which
 * they check on each use.
 */
#include <cmath>

#include "app/diyvilla/layer/MainLayer.h"
#include "app/diyvilla/node/VillaFloor.h"
#include "engine/action.h"
#include "host/tools/display.h"
#include "host/tools/tool.h"

namespace town::diyvilla {

// Status 1 stands for the villa's music and 2 for the stage's; starting at 1 means the first
// switch can only be towards the stage.
void Floor2::ctor(const Value& params) {
  VillaFloor::ctor(params);
  _musicStatus = 1;
}

void Floor2::loadNodes() {
  const int L = _limitZ;
  MainLayer* ml = layer();
  Node* s = strip();
  // Without a strip nothing is built and the music watch isn't started here;
  // onEnterTransitionFinish tries that again.
  if (!s) return;
  // Sky with its sparkles.
  auto sky = U.loadSpriteTile("diyvilla/background/2/sky.png", Size(3900, 256));
  sky->setAnchorPoint({0, 0});
  sky->p(0, 503.3f)->to(s, L - 150);
  // The sparkles are children of the sky, so their positions are relative to its bottom left
  // corner: x runs from 0 to 4000 in steps of 800.
  for (int i = 1; i <= 6; ++i)
    if (auto par = Tool.createParticle("th_prince", nullptr, false, false)) {
      par->setPosition(800 * float(i - 1), 278);
      sky->addChild(par, 500);
    }
  for (int i = 1; i <= 9; ++i) pic("diyvilla/background/2/screen1/sand.png", {416 * float(i - 1), 0}, L - 100, {0, 0});
  // The sprites are placed even without a main layer; they then just stay still, as the layer
  // supplies the wave and breathing effects.
  if (Sprite* sea = pic("diyvilla/background/2/screen1/sea.png", {-188.3f, 58.2f}, L - 100, {0, 0}); sea && ml)
    ml->shaderWave(sea, 0.005f, 3, 2, 0);
  for (int i = 1; i <= 7; ++i)
    if (Sprite* w = pic("diyvilla/background/2/screen1/sea1.png", {459.7f + 550 * float(i - 1), 504.8f}, L - 100, {0.5f, 1});
        w && ml)
      ml->shaderWave(w, 0.015f, 3, 2, 0);
  const Point rocks[] = {{292.1f, 35.9f}, {989.1f, 22.2f}, {1154.0f, 214.8f}, {1251.4f, 352.1f}};
  for (int i = 1; i <= 4; ++i) pic("diyvilla/background/2/screen1/" + std::to_string(i) + ".png", rocks[i - 1], L - 50);
  if (Sprite* tree = pic("diyvilla/background/2/screen2/tree.png", {2391.7f, 368.6f}, L - 100, {0.5f, 0}); tree && ml)
    ml->crownBreathAction1_1(tree, 1.01f, 1, 2, 2);
  // Subtracting i puts each tuft one step deeper than its left neighbour, from L - 61 to L - 65,
  // which settles the order where they overlap.
  for (int i = 1; i <= 5; ++i)
    pic("diyvilla/background/2/screen2/grass.png", {1540.5f + 460 * float(i - 1), 308.7f}, L - 60 - i, {0.5f, 0});
  pic("diyvilla/background/2/screen2/stairs.png", {1248.9f, 174.1f}, L - 50);
  for (int i = 1; i <= 17; ++i) pic("diyvilla/background/2/screen2/stairs1.png", {1344.2f + 65 * float(i - 1), 346.5f}, L - 50);
  pic("diyvilla/background/2/screen3/wall.png", {2891.6f, 558.5f}, L - 30);
  for (int i = 1; i <= 17; ++i) pic("diyvilla/background/line.png", {2485.3f + 161 * float(i - 1), 353}, L - 30);
  pic("diyvilla/background/2/column.png", {3792.2f, 414.2f}, L - 30);
  elevatorShaft(1);
  createArrow();
  pic("diyvilla/background/2/column.png", {4964.3f, 414.7f}, L - 10);
  pic("diyvilla/background/2/screen5/ground.png", {5333.6f, 536.8f}, L - 30);
  pic("diyvilla/background/2/screen5/ground1.png", {5820.1f, 454.1f}, L - 30);
  pic("diyvilla/background/2/screen5/grass1.png", {5246.5f, 345.2f}, L - 30);
  pic("diyvilla/background/2/screen5/grass2.png", {5718.5f, 207.1f}, L - 30);
  if (Sprite* g = pic("diyvilla/background/2/screen5/grass3.png", {5075.0f, 587.6f}, L - 30); g && ml) ml->lucusBreathAction(g);
  if (Sprite* g = pic("diyvilla/background/2/screen5/grass4.png", {5744.8f, 584.8f}, L - 30); g && ml) ml->lucusBreathAction(g);
  // The two arrays are read by the same index, so keep them equally long and in step: the first
  // entry puts cloud2.png at x 7.8. The mountains below work the same way.
  const int clouds[] = {2, 1, 4, 3, 1, 4, 1, 2};
  const Point cloudAt[] = {{7.8f, 554.2f},   {1472.8f, 540.6f}, {1776.5f, 597.5f}, {2244.8f, 556.4f},
                           {2628.0f, 542.8f}, {2902.8f, 566.4f}, {3412.7f, 524.6f}, {3810.4f, 556.2f}};
  for (int i = 0; i < 8; ++i)
    if (Sprite* c = pic("diyvilla/background/cloud" + std::to_string(clouds[i]) + ".png", cloudAt[i], L - 110); c && ml)
      ml->cloudBreathAction1(c);
  const int mountains[] = {2, 1, 2, 1, 2};
  const Point mountainAt[] = {{204.2f, 508.4f}, {1331.7f, 536.6f}, {2055.0f, 514.9f}, {2500.1f, 514.7f}, {3238.8f, 508.7f}};
  for (int i = 0; i < 5; ++i) pic("diyvilla/background/mountain" + std::to_string(mountains[i]) + ".png", mountainAt[i], L - 110);
  updateBgMusic();
}

// Each arrow is a pair at one spot: the plain picture stays visible, and the lit one above it
// starts transparent and is faded in and out. Only the lit ones go into _arrowList, from the
// highest to the lowest, so the light runs downwards.
void Floor2::createArrow() {
  const float ys[] = {133.2f, 99, 65};
  _arrowList.clear();
  for (float y : ys) {
    if (Sprite* a = pic("diyvilla/background/arrow1.png", {3500.0f, y}, _limitZ - 30)) a->setRotation(90);
    if (Sprite* lit = pic("diyvilla/background/arrow2.png", {3500.0f, y}, _limitZ - 30)) {
      lit->setRotation(90);
      lit->setOpacity(0);
      _arrowList.push_back(Handle<Node>(lit->self()));
    }
  }
  arrowsAction(0.2f);
}

// One round lasts as long as one arrow's pulse. With t = 0.2 a pulse takes 0.08 s in, 0.32 s held
// and 0.4 s out, 0.8 s together; three arrows plus the closing delay give 4 x 0.2 = 0.8 s. With
// fewer arrows a new pulse would start before the last one had faded.
void Floor2::arrowsAction(float t) {
  MainLayer* ml = layer();
  if (!ml || _arrowList.empty()) return;
  std::vector<ActionPtr> steps;
  for (size_t i = 0; i < _arrowList.size(); ++i) {
    Handle<Node> h = _arrowList[i];
    steps.push_back(act::fn([h, t] {
      if (Node* a = h.get())
        a->runAction(act::sequence({act::fadeTo(0.4 * t, 255), act::delay(1.6 * t), act::fadeTo(2 * t, 0)}));
    }));
    steps.push_back(act::delay(t));
  }
  steps.push_back(act::delay(t));
  ml->runAction(act::repeatForever(act::sequence(steps)));
}

void Floor2::watchMusic() {
  MainLayer* ml = layer();
  if (!ml || !ml->_bg) return;
  // The stage screen in its second mode keeps the villa's music.
  if (Node* screen = ml->publishedNode<Node>("_stageScreen")) {
    auto it = screen->userData().find("_bgmTag");
    // The pointer form of any_cast gives null for a value of another type, so such a tag is
    // ignored instead of throwing. Returning here leaves _musicStatus as it was, so a due switch
    // happens on the first frame after the mode ends.
    if (it != screen->userData().end())
      if (auto* tag = std::any_cast<int>(&it->second); tag && *tag == 2) return;
  }
  bool near = ml->nearStage();
  if (near && _musicStatus == 1) {
    _musicStatus = 2;
    ml->loadMultipleMusic(2);
  } else if (!near && _musicStatus == 2) {
    _musicStatus = 1;
    ml->loadMultipleMusic(1);
  }
}

// Called from loadNodes and again after the transition; _watching keeps it to one timer. The flag
// is set only once a layer is found, so a call that came too early doesn't block the later one.
void Floor2::updateBgMusic() {
  MainLayer* ml = layer();
  if (!ml || _watching) return;
  _watching = true;
  Handle<Floor2> h(std::static_pointer_cast<Floor2>(self()));
  ml->schedule(
      [h](float) {
        if (auto* f = h.get()) f->watchMusic();
      },
      1 / 60.f);
}

void Floor2::onEnterTransitionFinish() { updateBgMusic(); }

// The outline dips from y 337 to 117 between x 2267 and 2488, the span in which the tree at x
// 2391.7 stands.
Polygon Floor2::getFloorEdgePos() {
  return {{88.26f, 1.79f},     {136.18f, 331.50f},  {282.33f, 331.26f},  {380.07f, 326.41f},  {923.07f, 330.59f},
          {1018.90f, 333.39f}, {2267.41f, 337.27f}, {2267.41f, 116.64f}, {2488.43f, 116.64f}, {2488.43f, 338.44f},
          {3319.94f, 332.56f}, {3394.98f, 306.02f}, {3466.04f, 252.68f}, {3740.22f, 253.54f}, {3746.82f, 214.33f},
          {3816.85f, 217.84f}, {3813.41f, 332.34f}, {4896.50f, 331.13f}, {4916.37f, 219.19f}, {4985.84f, 217.95f},
          {4992.86f, 262.18f}, {5132.47f, 310.91f}, {5310.61f, 338.15f}, {5487.25f, 326.04f}, {5688.81f, 267.55f},
          {5799.32f, 186.03f}, {5823.79f, 99.36f},  {5754.55f, 1.39f}};
}

std::vector<Polygon> Floor2::getWallEdgePos() {
  return {{{3810.42f, 370.97f}, {3809.62f, 557.23f}, {3833.66f, 713.82f}, {4900.31f, 712.25f}, {4896.84f, 375.88f}}};
}

}  // namespace town::diyvilla
