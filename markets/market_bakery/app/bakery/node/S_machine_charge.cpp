/*
 * Takes batter food dropped on the machine, lets it fall into the bowl on top and pours a stream
 * in the current colour into the belt bowl at the Charge station. A food whose tag has a colour
 * changes _colorIndex first, and that change starts the pour itself. The work button reaches the
 * same workEvent, with a callback that runs when the stream has ended. Colour and paste level are
 * saved as they change, and ctor reads them back under the same keys.
 */
#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Machines.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
constexpr int kWobbleTag = 7311;
constexpr int kShakeTag = 7312;
const Color4B kFlour(255, 230, 187, 255);
}  // namespace

void S_machine_charge::ctor(const Value& params) {
  LineMachine::ctor(params);
  _categoryName = "s_machine_charge";
  // Kept within 1 to 6 because the number names the folder of the stream pictures; a value of 9
  // becomes 6.
  _colorIndex = std::clamp(params.get("colorIndex").asInt(1), 1, 6);
  _bowlPasteScY = float(params.get("bowlPasteScY").asNumber(0));
}

void S_machine_charge::loadOther() {
  setContentSize(Size(120, 177));
  const Point bottom(0.5f, 0);
  _machine = addPicture(this, "bakery/static/make_machine/charge/1.png", {60, 0}, 1000, bottom);
  addPicture(this, "bakery/static/make_machine/charge/2_1.png", {60, 110}, -50, bottom);
  _bowlFront = addPicture(this, "bakery/static/make_machine/charge/2.png", {60, 110}, 1200, bottom);
  _bowlPaste = addPicture(this, "bakery/static/make_machine/charge/paste.png", {60, 112}, 1100,
                          {0.5f, 0.1f});
  if (_colorIndex != 1) _bowlPaste->setColor(batterColor3(_colorIndex));
  _bowlPaste->setScaleY(_bowlPasteScY);
  bowlPasteAct();
}

// Swells and settles the paste, then calls itself for the next turn. Stopping the tagged action
// first keeps a single loop running. At level 0 both heights are 0, so nothing shows; at level 1
// the height swings between 1.07 and 1.
void S_machine_charge::bowlPasteAct() {
  Sprite* paste = _bowlPaste.get();
  if (!paste) return;
  // The level is read again at every turn, so a rise shows from the next turn on.
  paste->stopActionByTag(kWobbleTag);
  float level = _bowlPasteScY;
  float w = std::min(1.f, level + 0.8f);
  paste->runAction(act::sequence({act::scaleTo(0.2, w, 1.07f * level), act::scaleTo(0.2, w, level),
                                  act::fn([this] { bowlPasteAct(); })}),
                   kWobbleTag);
}

bool S_machine_charge::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_canPlaceRole) {
    placeFloorFor(node, 0, true);
    return true;
  }
  if (!isBatterFood(node)) return false;
  // Comes before the moves, whose target points are in the machine's own space.
  takeIntoMachine(this, node);
  soundEffect.playEffect("sfx26127003");
  float half = node->_size / 2;
  Handle<LifeNode> food(std::static_pointer_cast<LifeNode>(node->self()));
  node->runAction(act::sequence(
      {act::moveTo(0.1, {60, 180}), act::fn([food] {
         // Order 1100 lies between the back picture at -50 and the bowl's front at 1200, so the
         // food drops behind the rim.
         if (LifeNode* f = food.get()) f->setLocalZOrder(1100);
       }),
       act::spawn({act::jumpTo(0.25, {60, 80}, 0, 1), act::scaleTo(0.25, half, half)}),
       act::fn([this, food] {
         LifeNode* f = food.get();
         if (!f) return;
         // The colour is set before the fruit particles and the paste are tinted with it. True
         // means the pour has already begun, so the branch below starts one only for other food
         // without a colour; fruit without a colour starts none.
         bool poured = setColorIndexWithTag(f->_tag);
         Point mouth(60, 132.5f);
         if (f->_typeName == "d_foodFruit") {
           addParticle(this, "particles/bakery_fruit.plist", mouth, 10000, batterColor(_colorIndex));
         } else {
           addParticle(this, "lajitonglz", mouth, 0, kFlour);
           if (!poured) workEvent({});
         }
         feedback();
         bowlPasteRaise();
         // Swallowed for good: the toolkit's removal records it as used up for the ledger.
         Tool.removeNode(f);
       })}));
  return true;
}

bool S_machine_charge::setColorIndexWithTag(int tag) {
  auto c = foodTagColor(tag);
  if (!c) return false;
  _colorIndex = *c;
  LifeTool.saveNodeInfo(this, "colorIndex", _colorIndex);
  workEvent({});
  return true;
}

// Adds a full unit but stops at 1.1: an empty bowl goes to 1 with the first food and to 1.1 with
// the second.
void S_machine_charge::bowlPasteRaise() {
  if (Sprite* p = _bowlPaste.get(); p && _colorIndex != 1) p->setColor(batterColor3(_colorIndex));
  _bowlPasteScY = std::min(1.1f, _bowlPasteScY + 1);
  LifeTool.saveNodeInfo(this, "bowlPasteScY", _bowlPasteScY);
}

void S_machine_charge::feedback() { machineFeedback(this); }

void S_machine_charge::machineEffect() {
  stopActionByTag(kShakeTag);
  auto up = act::ease(act::moveBy(0.05, {0, 2}), "sinein");
  auto down = act::ease(act::moveBy(0.05, {0, -2}), "sinein");
  runAction(act::repeat(act::sequence({up, down}), 10), kShakeTag);
}

void S_machine_charge::workEvent(std::function<void()> cb) {
  soundEffect.playEffect("sfx26127007");
  // Copied so that the stream's frames and the bowl's batter share one colour for the whole pour.
  int c = _colorIndex;
  std::string folder = "bakery/static/make_machine/charge/outflow/" + std::to_string(c) + "/";
  auto stream = addPicture(this, folder + "1.png", {60.5f, -10}, -50, {0.5f, 1});
  stream->setScaleY(1.4f);
  _stream = Handle<Sprite>(stream);
  Handle<S_conveyor_bowl> bowl;
  if (S_conveyor_bowl* b = stationBowl(Station::Charge)) {
    // Finished dough is recoloured in place; without dough the bowl gets paste. With no bowl at
    // the station the stream still runs and the callback still comes.
    if (b->dough())
      b->changePasteColor(c);
    else
      b->loadPaste(c);
    b->_ignoreDetect = true;
    bowl = Handle<S_conveyor_bowl>(std::static_pointer_cast<S_conveyor_bowl>(b->self()));
  }
  std::vector<std::string> frames;
  for (int i = 1; i <= 16; ++i) frames.push_back(folder + std::to_string(i) + ".png");
  stream->runAction(act::sequence(
      {act::frames(frames, 0.07), act::spawn({act::scaleTo(0.1, 0, 0), act::moveBy(0.1, {0, -19})}),
       act::fn([bowl, cb] {
         // The bowl is held by a handle because it may be gone before the stream ends. A pour
         // started by dropped food passes an empty callback, hence the test.
         if (S_conveyor_bowl* b = bowl.get()) b->_ignoreDetect = false;
         if (cb) cb();
       }),
       act::remove()}));
  machineEffect();
  plan([this] { addParticle(this, "bakery_mianhu", {60, -43}, 500, kFlour); }, 0.3f);
}

// The stream hangs below the machine's own box, so the box grows to cover it while it is visible.
Rect S_machine_charge::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  if (Sprite* s = _stream.get(); s && !isNodeGone(s) && s->isVisible()) box = box.unionWith(s->getBoundingBoxWorld());
  return box;
}

void S_machine_charge::onTouchBegan2(float x, float y, const Touches& t) {
  Point w(x, y);
  if (inBox(_machine.get(), w) || inBox(_bowlFront.get(), w)) pressWorkButton();
  passBegin(this, x, y, t);
}
void S_machine_charge::onTouchMoved2(float x, float y, const Touches& t) { passMove(this, x, y, t); }
void S_machine_charge::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

TOWN_PACKAGE_CLASS("bakery", S_machine_charge::kModule, S_machine_charge);

}  // namespace town::bakery
