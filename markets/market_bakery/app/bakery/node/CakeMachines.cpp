/*
 * Runs two bakery machines. A press on the pipe locks its button, plays a wobble and loads a bread
 * into the layer's background; the bread sinks, moves to the layer and is offered to the counter,
 * or else to the floor. A tap on the printer opens the painting pop-up, and startPlayWaterFrames
 * later prints a cake that is already a child of the printer. The print is a set of timers counted
 * from one start, so the delays, frame counts and header constants have to agree. Delayed
 * callbacks reach their nodes through handles, since a node may be gone by then.
 */
#include "app/bakery/node/CakeMachines.h"

#include "app/bakery/layer/MainLayer.h"
#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "engine/progress.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

MainLayer* bakeryLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

// Both ends are included: 6 to 9 gives four pictures, which at 0.1 s each play for 0.4 s.
std::vector<std::string> waterFrames(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i)
    v.push_back("bakery/static/cake_printer/water_frames/" + std::to_string(i) + ".png");
  return v;
}

// A pile that carries a food stays: its topping would go with it.
bool carriesFood(LifeNode* n) {
  // A prop that is not a pile gives false even with a food on it, so it can still be dropped from
  // the list.
  auto* prop = dynamic_cast<GenericProp*>(n);
  if (!prop || !prop->_isPile) return false;
  for (auto& c : n->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_food") return true;
  return false;
}

}  // namespace

// ---------------- Cake pipe ----------------

void S_cake_pipe::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cake_pipe";
  _ignoreDetect = true;
}

void S_cake_pipe::loadOther() {
  setContentSize(Size(100, 150));
  auto pipe = addPicture(this, "bakery/static/pipe/1.png", {-4.37f, 136.07f}, 50, {0, 0.8f});
  _pipe = Handle<Sprite>(pipe);
  addPicture(pipe.get(), "bakery/static/pipe/part1.png", {63, 140}, -100, {0.5f, 1});
  _btn = Handle<Sprite>(addPicture(pipe.get(), "bakery/static/pipe/btn1.png", {70.45f, 41}, 50));
}

void S_cake_pipe::onTouchBegan2(float, float, const Touches&) { clickBtnEvent(); }

void S_cake_pipe::clickBtnEvent() {
  // The flag stays set until the last step of pipeEffect, 4 x 0.07 + 0.1 = 0.38 s later, so quick
  // presses within one wobble make a single bread.
  if (_isBeClick) return;
  _isBeClick = true;
  soundEffect.playEffect("sfx26119003");
  if (Sprite* b = _btn.get()) b->display("bakery/static/pipe/btn2.png");
  pipeEffect();
  cakeAppear();
}

void S_cake_pipe::pipeEffect() {
  Sprite* pipe = _pipe.get();
  if (!pipe) return;
  Handle<S_cake_pipe> h(std::static_pointer_cast<S_cake_pipe>(self()));
  pipe->runAction(act::sequence(
      {act::scaleTo(0.07, 1.02f, 1.02f), act::scaleTo(0.07, 0.99f, 0.99f),
       act::scaleTo(0.07, 1.02f, 1.02f), act::scaleTo(0.07, 0.99f, 0.99f),
       act::scaleTo(0.1, 1, 1), act::fn([h] {
         S_cake_pipe* p = h.get();
         if (!p) return;
         if (Sprite* b = p->_btn.get()) b->display("bakery/static/pipe/btn1.png");
         p->_isBeClick = false;
       })}));
}

Value S_cake_pipe::getNewNodeInfo() {
  Point at = getPosition();
  Value params = Value::table();
  params["tag"] = N.random(43, 46);
  // The position is taken from the pipe's own, a little to the right and 50 up, and z is one below
  // the pipe's, so the bread comes out from behind it.
  params["position"] = Value(Point(at.x + float(N.random(6, 10)), at.y + 50));
  params["z"] = getLocalZOrder() - 1;
  params["fromPipe"] = true;
  return Value::object({{"node", Value("D_foodRaw")}, {"params", params}});
}

void S_cake_pipe::updateCakeNum() {
  // The limit is one short because this runs before the new bread is recorded: 14 kept and 1 about
  // to drop make 15.
  if (MainLayer* ml = bakeryLayer())
    MainLayer::capMade(ml->_pipeCakeTb, kMaxBread - 1, [](LifeNode* n) { return !carriesFood(n); });
}

void S_cake_pipe::cakeAppear() {
  MainLayer* ml = bakeryLayer();
  if (!ml || !ml->_bg) return;
  updateCakeNum();
  LifeNode* bread = LifeTool.loadUI(getNewNodeInfo(), ml->_bg.get());
  if (!bread) return;
  // Touch is off during the fall, so the bread can't be grabbed before it has been given a place.
  bread->_ignoreTouch = true;
  MainLayer::recordMade(ml->_pipeCakeTb, bread);
  int z = getLocalZOrder() - 1;
  Handle<LifeNode> bh(std::static_pointer_cast<LifeNode>(bread->self()));
  bread->runAction(act::sequence(
      {act::moveBy(0.3, Point(0, -float(90 + N.random(0, 40)))), act::fn([bh, z] {
         LifeNode* b = bh.get();
         BaseMainLayer* layer = LifeTool.layer();
         if (!b || !layer) return;
         // The bread leaves the background for the layer before the counter judges it. The floor
         // test below relies on this: a bread whose parent is still the layer has not been put on
         // anything.
         Tool.resetParent(b, layer, z);
         bool taken = false;
         // The counter is asked directly instead of through detection. With no counter published,
         // taken stays false and the bread goes to the floor.
         if (auto* counter = published("worktopCabinet2")) taken = counter->staticJudgeNode(b);
         // Refused: it falls to the floor below, where it is saved and can be taken.
         if (!taken && !isNodeGone(b) && b->getParent() == layer) b->placeFloor();
       })}));
}

// ---------------- 3D cake printer ----------------

void S_cake_printer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cake_printer";
  if (_imgName.empty()) _imgName = "bakery/static/cake_printer/base/1.png";
}

void S_cake_printer::loadOther() {
  setContentSize(Size(193, 355));
  addPicture(this, "bakery/static/cake_printer/1.png", {93, 184}, -30);
  addPicture(this, "bakery/static/cake_printer/2.png", {108, 143}, -50);
  _pipe = Handle<Sprite>(addPicture(this, "bakery/static/cake_printer/pipe.png", {92, 181.4f}, 500));
  // A clone stays unpublished, so the name keeps leading to the real printer.
  if (!_isClone) publish("_cakePrinterMachine", this);
}

void S_cake_printer::initData() {
  Size cs = getContentSize();
  auto light = addPicture(this, "bakery/static/cake_printer/light.png",
                          {cs.width / 2 + 0.5f, cs.height / 2 - 12}, -1);
  if (BaseMainLayer* l = LifeTool.layer()) l->lightAction(light.get());
  Handle<S_cake_printer> h(std::static_pointer_cast<S_cake_printer>(self()));
  auto show = [h](int n) {
    return act::fn([h, n] {
      if (S_cake_printer* p = h.get()) {
        // Changing the picture can also change the content size. The size set in loadOther is put
        // back each time, because the light, the drop areas and the touch box are measured against
        // it.
        Size keep = p->getContentSize();
        p->display("bakery/static/cake_printer/base/" + std::to_string(n) + ".png");
        p->setContentSize(keep);
      }
    });
  };
  runAction(act::repeatForever(
      act::sequence({show(2), act::delay(0.17), show(1), act::delay(0.17)})));
}

bool S_cake_printer::canBeTouch(const Point& world) {
  // No touch reaches the printer during a print; otherwise just the visible part of its picture
  // counts, not the whole box.
  if (_isWaterWork) return false;
  return isTouchNotAlpha(world.x, world.y, true);
}

void S_cake_printer::onTouchBegan2(float, float, const Touches&) {
  // The finger of this touch is already counted.
  if (_isTouch || LifeTool._fingerNum > 1 || _isWaterWork) return;
  // The pop-up opens after the 0.2 s bounce and the flag clears 0.1 s after that, so a second tap
  // in between can't open it twice.
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  Handle<S_cake_printer> h(std::static_pointer_cast<S_cake_printer>(self()));
  runAction(act::sequence({act::scaleTo(0.1, _size * 1.1f, _size * 1.1f),
                           act::scaleTo(0.1, _size, _size), act::fn([] {
                             if (MainLayer* ml = bakeryLayer()) ml->loadCakePopup();
                           }),
                           act::delay(0.1), act::fn([h] {
                             if (S_cake_printer* p = h.get()) p->_isTouch = false;
                           })}));
}

void S_cake_printer::startPlayWaterFrames(LifeNode* cake) {
  // One print at a time: a second call would share _water and the flag with the first, whose end
  // would cut it short.
  if (_isWaterWork || !cake || isNodeGone(cake)) return;
  _isWaterWork = true;
  Sprite* pipe = _pipe.get();
  SpritePtr water;
  if (pipe) {
    water = addPicture(pipe, "bakery/static/cake_printer/water_frames/1.png", {27, 1}, 500, {0.5f, 1});
    water->hide();
    _water = Handle<Sprite>(water);
    float sx = water->getScaleX(), sy = water->getScaleY();
    // The water's steps fill the print exactly: 0.35 s wait, 5 frames to 0.85 s (kRevealStarts),
    // then 4 x 4 + 4 = 20 frames, 2 s more, to 2.85 s (kPrintEnds). Change a frame count and the
    // constants must follow.
    water->runAction(act::sequence(
        {act::delay(kWaterShows), act::show(), act::frames(waterFrames(1, 5), 0.1),
         act::spawn({act::scaleTo(1, sx, sy * 0.4f),
                     act::sequence({act::repeat(act::frames(waterFrames(6, 9), 0.1), 4),
                                    act::frames(waterFrames(10, 13), 0.1)})})}));
  }
  Handle<S_cake_printer> h(std::static_pointer_cast<S_cake_printer>(self()));
  Handle<LifeNode> ch(std::static_pointer_cast<LifeNode>(cake->self()));
  plan(
      [h, ch] {
        S_cake_printer* p = h.get();
        LifeNode* c = ch.get();
        if (!p) return;
        // The pipe moves even if the cake has gone meanwhile; only the steps that need the cake
        // are skipped.
        p->pipeAutoMove();
        if (!c) return;
        p->loadFreshPar(c, 1);
        p->changeItem(c, c->_imgPath);
      },
      kRevealStarts);
  // The end runs with or without the cake, so the water is removed and the printer accepts touches
  // again in both cases. The cake can be touched from here on, not from the moment it is revealed.
  plan(
      [h, ch] {
        S_cake_printer* p = h.get();
        if (!p) return;
        if (LifeNode* c = ch.get()) {
          c->_ignoreTouch = false;
          c->show();
        }
        p->_isWaterWork = false;
        if (Sprite* w = p->_water.get()) w->removeFromParent();
        p->_water.reset();
      },
      kPrintEnds);
}

void S_cake_printer::changeItem(LifeNode* cake, const std::string& imgName) {
  Node* parent = cake->getParent();
  if (!parent) return;
  // A bar with its midpoint at the bottom and change on y alone uncovers the picture upwards. It
  // copies the cake's place, anchor and scale so that the swap to the real cake can't be seen.
  auto bar = U.loadProgressBar(imgName.empty() ? cake->_imgName : imgName, FillBar::Type::Bar,
                               Point(0, 0), Point(0, 1));
  bar->setPosition(cake->getPosition());
  bar->setAnchorPoint(cake->getAnchorPoint());
  bar->setScaleX(cake->getScaleX());
  bar->setScaleY(cake->getScaleY());
  bar->setPercentage(0);
  parent->addChild(bar, cake->getLocalZOrder());
  Handle<LifeNode> ch(std::static_pointer_cast<LifeNode>(cake->self()));
  // The cake is shown before the bar is removed, so there is no empty moment. This happens at 0.85
  // + 0.9 = 1.75 s, well before the print ends.
  bar->runAction(act::sequence({FillBar::progressTo(kRevealTime, 100), act::fn([ch] {
                                  if (LifeNode* c = ch.get()) c->show();
                                }),
                                act::remove()}));
}

void S_cake_printer::loadFreshPar(LifeNode* cake, float freshTime) {
  Point from(cake->getPositionX(), 88);
  float rise = cake->getBoundingBox().size.height;
  ParticleSystem* ps = nullptr;
  // The particles are kept in the cake's own fields, so another print of the same cake restarts
  // them instead of adding a second system. The pointer form of any_cast gives null for another
  // type rather than throwing.
  if (auto it = cake->fields.find("_particle"); it != cake->fields.end())
    if (auto* hp = std::any_cast<Handle<Node>>(&it->second)) ps = dynamic_cast<ParticleSystem*>(hp->get());
  if (ps) {
    // An earlier run's delayed stop must be cancelled first, or it would end the restarted
    // particles too early.
    ps->stopAllActions();
    ps->resetSystem();
  } else {
    auto made = P.newParticle("particles/bakery_print.plist");
    P.setParticlePositionType(made.get(), P.POSITION_TYPE_RELATIVE);
    addChild(made, 5000);
    cake->fields["_particle"] = Handle<Node>(made);
    ps = made.get();
  }
  ps->setPosition(from);
  Handle<Node> ph(ps->self());
  ps->runAction(act::sequence({act::moveBy(freshTime, Point(0, rise)), act::delay(0.8), act::fn([ph] {
                                 if (auto* p = dynamic_cast<ParticleSystem*>(ph.get())) p->stopSystem();
                               })}));
}

void S_cake_printer::pipeAutoMove() {
  Sprite* pipe = _pipe.get();
  if (!pipe) return;
  // The steps add up to zero (-10 + 20 - 20 + 20 - 10), so the pipe ends where it began, after 1.6
  // s and before the print is over.
  pipe->runAction(act::sequence({act::moveBy(0.2, {-10, 0}), act::moveBy(0.4, {20, 0}),
                                 act::moveBy(0.4, {-20, 0}), act::moveBy(0.4, {20, 0}),
                                 act::moveBy(0.2, {-10, 0})}));
}

bool S_cake_printer::staticJudgeNode(LifeNode* node) {
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  if (p.x <= 0) return false;
  // Low things let go over the printing bed are put on it. A width of 40 is held to x 70 to 130,
  // and y to 90 to 95.
  if (p.y > 80 && p.y < 180 && b.h < 56) {
    Tool.limitNodePos(p, 50 + b.w / 2, 150 - b.w / 2, 90.f, 95.f);
    // Something lying on the bed is left out of detection, so nothing is stacked on it;
    // nodeTouchBegan turns detection on again when it is picked up.
    node->_ignoreDetect = true;
    placeBottomAt(node, this, p);
    return true;
  }
  // With p.x at 200 and a width of 60, the right edge is at 230, so past is 20.
  float past = p.x + b.w / 2 - 210;
  if (past > 0) {
    // Pushed left by what reaches past the printer's right edge (printer units).
    Node* parent = node->getParent();
    // The shift is the difference of two converted points, which turns printer units into world
    // units whatever the printer's scale or place.
    Point world = convertToWorldSpace(Point(0, 0));
    Point shifted = convertToWorldSpace(Point(-past, 0));
    if (parent) {
      Point here = parent->convertToWorldSpace(node->getPosition());
      node->setPosition(parent->convertToNodeSpace(here + (shifted - world)));
    }
  }
  placeFloorFor(node);
  return true;
}

void S_cake_printer::nodeTouchBegan(LifeNode* node) { node->_ignoreDetect = false; }

TOWN_PACKAGE_CLASS("bakery", S_cake_pipe::kModule, S_cake_pipe);
TOWN_PACKAGE_CLASS("bakery", S_cake_printer::kModule, S_cake_printer);

}  // namespace town::bakery
