/*
 * Pours juice of the current colour over the belt bowl at the Color station, either on a tap or
 * when food is dropped in. Dropped food first sets the colour if its tag has one, then starts the
 * pour and is removed. A single pour runs at a time: workEvent sets _beClickWork and the juice's
 * own action clears it at the end. Unlike the machines with a work button, it starts from
 * StaticNode and workEvent reports no end to a caller.
 */
#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Machines.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/analytics.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
constexpr int kShakeTag = 7321;
const Color4B kWhite(255, 230, 187, 255);
}  // namespace

void S_machine_color::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_machine_color";
  _colorIndex = std::clamp(params.get("colorIndex").asInt(2), 1, 6);
}

void S_machine_color::loadOther() {
  setContentSize(Size(120, 200));
  const Point bottom(0.5f, 0);
  _front = addPicture(this, "bakery/static/make_machine/color/1.png", {60, 0}, 1000, bottom);
  _pot = addPicture(this, "bakery/static/make_machine/color/2.png", {60, 150}, -50, bottom);
  _outPot = addPicture(this, "bakery/static/make_machine/color/pot.png", {60, -10}, -50, bottom);
}

// Nodes with _canPlaceRole are set on the floor. Otherwise the node must be a prop and either of
// category d_food or batter food; the rest are refused with false and left untouched.
bool S_machine_color::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_canPlaceRole) {
    placeFloorFor(node, 0, true);
    return true;
  }
  if (!isProp(node) || !(node->_categoryName == "d_food" || isBatterFood(node))) return false;
  takeIntoMachine(this, node);
  soundEffect.playEffect("sfx26127003");
  float half = node->_size / 2;
  // The lower the food starts, the higher it jumps: from y 100 the height is 130, from y 200 it is
  // 30.
  float high = 230 - node->getPositionY();
  Handle<LifeNode> food(std::static_pointer_cast<LifeNode>(node->self()));
  node->runAction(act::sequence(
      {act::spawn({act::jumpTo(0.3, {60, 130}, high, 1), act::scaleTo(0.3, half, half)}),
       act::fn([this, food] {
         LifeNode* f = food.get();
         if (!f) return;
         // Setting the colour does not pour here, so workEvent follows in both cases; food without
         // a colour pours the one already set. If a pour is running, the new colour is kept for
         // the next one and the food is still used up.
         bool inTable = setColorIndexWithTag(f->_tag);
         Point mouth(60, 140);
         if (!inTable) addParticle(this, "lajitonglz", mouth, 0, kWhite);
         workEvent();
         if (f->_typeName == "d_foodFruit") {
           addParticle(this, "particles/bakery_fruit.plist", mouth, 10000, batterColor(_colorIndex));
         } else {
           addParticle(this, "lajitonglz", mouth, 0, kWhite);
           workEvent();  // comes to nothing while the pour above runs
         }
         machineFeedback(this);
         // Swallowed for good: the toolkit's removal records it as used up for the ledger.
         Tool.removeNode(f);
       })}));
  return true;
}

// False leaves the colour and its saved value as they were.
bool S_machine_color::setColorIndexWithTag(int tag) {
  auto c = foodTagColor(tag);
  if (!c) return false;
  _colorIndex = *c;
  LifeTool.saveNodeInfo(this, "colorIndex", _colorIndex);
  return true;
}

// Returns false, changing nothing, while a pour runs, and true when it has started one.
bool S_machine_color::workEvent() {
  if (_beClickWork) return false;
  statsOP.recordzvmkfst147();
  _beClickWork = true;
  soundEffect.playEffect("sfx26127008");
  // A drop during the pour may change _colorIndex, so the juice and the later particles work from
  // this copy.
  int c = _colorIndex;
  std::string folder = "bakery/static/make_machine/color/juices/" + std::to_string(c) + "/";
  auto juice = addPicture(this, folder + "1.png", {59, 20}, -100, {0.5f, 1});
  // The bowl is recoloured as the pour starts, not when the juice ends.
  if (S_conveyor_bowl* b = stationBowl(Station::Color)) b->changePasteColor(c);
  std::vector<std::string> frames;
  for (int i = 1; i <= 10; ++i) frames.push_back(folder + std::to_string(i) + ".png");
  juice->runAction(act::sequence(
      {act::frames(frames, 0.07), act::spawn({act::scaleTo(0.05, 1, 0), act::moveBy(0.05, {0, -34})}),
       act::fn([this] { _beClickWork = false; }), act::remove()}));
  actionFn.slowAction2(this, 0.1f, 0.5f);
  if (Sprite* out = _outPot.get()) {
    out->runAction(act::sequence({act::scaleTo(0.08, 1.2f, 0.8f), act::fn([this, c] {
                                    addParticle(this, "particles/bakery_mianhu.plist", {60, -20},
                                                10000, batterColor(c));
                                  }),
                                  act::scaleTo(0.08, 0.8f, 1.2f), act::scaleTo(0.08, 1, 1)}));
  }
  stopActionByTag(kShakeTag);
  // The shake is measured from the node's present scale, so a resized machine keeps its size: at
  // scale 1 it swings between 1.02 and 0.98 and ends at 1. The moves of -2 and 2 cancel out in
  // each round.
  float s = getScaleX();
  runAction(act::repeat(act::sequence({act::spawn({act::scaleTo(0.05, 1.02f * s, 0.98f * s),
                                                   act::moveBy(0.05, {0, -2})}),
                                       act::spawn({act::scaleTo(0.05, 0.98f * s, 1.02f * s),
                                                   act::moveBy(0.05, {0, 2})}),
                                       act::scaleTo(0.02, s, s)}),
                        7),
            kShakeTag);
  return true;
}

void S_machine_color::onTouchBegan2(float x, float y, const Touches& t) {
  if (_beClickWork) return;
  Sprite* front = _front.get();
  // Tests the picture's opacity at the point, so a touch on a clear corner of the front does not
  // pour. During a pour the method has already returned, and the touch is not handed to passBegin
  // either.
  if (front && front->alphaAtWorld(Point(x, y)) > 0) workEvent();
  passBegin(this, x, y, t);
}
void S_machine_color::onTouchMoved2(float x, float y, const Touches& t) { passMove(this, x, y, t); }
void S_machine_color::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

TOWN_PACKAGE_CLASS("bakery", S_machine_color::kModule, S_machine_color);

}  // namespace town::bakery
