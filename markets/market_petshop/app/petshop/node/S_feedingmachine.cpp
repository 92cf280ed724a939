/*
 * Serves food and water from one machine, the place of the tap deciding which. A tap inside _rect1
 * tumbles the pellet pictures and, while the tray has room, loads a bait and animates it into the
 * tray. Any other tap flips _status, where 2 means flowing, and starts or stops a repeating action
 * on the water picture that makes the drops. initData starts the drip again from the status given
 * to the constructor.
 */
#include "app/petshop/node/S_feedingmachine.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/action_fn.h"
#include "host/tools/tools.h"

namespace town::petshop {

namespace {
// Names the drip action, so waterFlow can stop it without touching other actions on the water
// picture.
constexpr int kDripTag = 0x5e11;
const Point kPellets[20] = {{64, 97}, {29, 90}, {75, 84}, {50, 82}, {30, 71}, {83, 85}, {30, 82},
                            {72, 72}, {50, 60}, {71, 66}, {84, 63}, {28, 60}, {43, 92}, {72, 75},
                            {31, 83}, {59, 101}, {63, 90}, {82, 76}, {64, 70}, {47, 77}};
}  // namespace

void S_feedingmachine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_feedingmachine";
  _tag = params.get("tag").asInt(0);
  _imgName = "petshop/static/feedingmachine/2.png";
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

void S_feedingmachine::loadOther() {
  // The own picture gives the size only (opacity would hide the children).
  Size pic = getContentSize();
  setTexture(nullptr);
  // Built from the picture size read before the texture was taken away: a picture 100 wide gives a
  // box 180 wide, which leaves room for the tank beside the hopper.
  setContentSize(Size(1.8f * pic.width, 145));
  const std::string dir = "petshop/static/feedingmachine/";
  const Point bottom(0.5f, 0);
  snode::addPicture(this, dir + "5.png", Point(56.7f, 68.7f), 0, bottom);
  snode::addPicture(this, dir + "3.png", Point(56.2f, 38.4f), 1000, bottom);
  snode::addPicture(this, dir + "9.png", Point(57.1f, 3.5f), 1, bottom);
  auto water = snode::addPicture(this, dir + "6.png", Point(122.8f, 23.0f), -1, bottom);
  snode::addPicture(water.get(), dir + "10.png", Point(48.5f, 73.1f), 1, bottom);
  snode::addPicture(water.get(), dir + "8.png", Point(48.7f, 72.6f), 1, bottom);
  // Kept because the drip runs as an action on this picture and the drops are added under it.
  _water = Handle<Sprite>(water);
  for (const Point& p : kPellets)
    _feedTbl.push_back(Handle<Sprite>(snode::addPicture(this, dir + "7.png", p, 2)));
}

// Baits already marked as removed are left out, so they do not use up room in the tray.
int S_feedingmachine::baitCount() const {
  int n = 0;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->className() == "D_bait") ++n;
  return n;
}

void S_feedingmachine::onTouchBegan2(float x, float y, const Touches&) {
  // One tap per half second: the planned callback below releases the lock whichever side was
  // tapped.
  if (_isTouch) return;
  _isTouch = true;
  actionFn.feedback(this);
  Point p = convertToNodeSpace(Point(x, y));
  if (_rect1.containsPoint(p)) {
    feedEffect();
    loadDownFeed();
  } else {
    soundEffect.playEffect("sfx26102052");
    waterFlow();
  }
  Handle<S_feedingmachine> h = snode::handleOf(this);
  plan(
      [h] {
        if (S_feedingmachine* m = h.get()) m->_isTouch = false;
      },
      0.5f);
}

void S_feedingmachine::feedEffect() {
  soundEffect.playEffect("sfx26129001");
  // Each pellet makes four hops of 0.14 seconds, 0.56 in all, with its own random height and turn.
  // The hops have no sideways or upward shift, so a pellet ends where it began. The turn adds up:
  // 100 per hop makes 400 degrees.
  for (auto& f : _feedTbl) {
    Sprite* s = f.get();
    if (!s) continue;
    float h = float(N.random(15, 25)), r = float(N.random(-300, 300));
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 4; ++i)
      steps.push_back(act::spawn({act::jumpBy(0.14, Point(0, 0), h, 1), act::rotateBy(0.14, r)}));
    s->runAction(act::sequence(steps));
  }
}

void S_feedingmachine::loadDownFeed() {
  // A sane cap on the saved baits: the tray keeps kMaxBaits.
  if (baitCount() >= kMaxBaits) return;
  Value entry = Value::object(
      {{"node", "D_bait"},
       {"params", Value::object({{"tag", 5},
                                 {"position", Value(Point(75.1f, 25.6f))},
                                 {"isNew", true},
                                 {"z", 10000},
                                 {"size", 1.15}})}});
  // Loading under the machine makes the bait one of its children, which is where baitCount looks.
  LifeNode* bait = LifeTool.loadUI(entry, this);
  if (bait) feedDown(bait);
}

void S_feedingmachine::feedDown(LifeNode* bait) {
  bait->setScale(0);
  bait->setLocalZOrder(1000);
  // The bait cannot be picked up while it falls and wobbles; the last step of the sequence allows
  // it again.
  bait->_ignoreTouch = true;
  Handle<LifeNode> hb = snode::handleOf(bait);
  Handle<S_feedingmachine> hm = snode::handleOf(this);
  float size = relativeScale(this, bait->_size);
  // The bait waits 0.4 seconds, drops for 0.3 and then rocks for 0.49, so it can be touched after
  // about 1.19 seconds. The turns -10, 20, -10, -5, 10 and -5 add up to zero, leaving it upright
  // as it was.
  bait->runAction(act::sequence(
      {act::delay(0.4),
       act::spawn({act::ease(act::jumpTo(0.3, Point(78, 11.6f), 0, 1), "sineInOut"),
                   act::scaleTo(0.2, size, size)}),
       act::fn([hb, hm] {
         LifeNode* b = hb.get();
         S_feedingmachine* m = hm.get();
         if (!b || !m) return;
         // From here the bait turns about the middle of its bottom edge, so it rocks on its foot.
         Tool.changeAnchorP(b, Point(0.5f, 0));
         Tool.loadCommonFloorPar(b);
         b->updateNodeData();
         // Saved only after the fall, so the stored position is the one in the tray and not one in
         // mid-air.
         LifeTool.saveData(b, b->getPosition());
         b->playClickSound(3);
         b->runAction(act::rotateBy(0.07, -10));
       }),
       act::rotateBy(0.14, 20), act::rotateBy(0.07, -10), act::rotateBy(0.07, -5),
       act::rotateBy(0.14, 10), act::rotateBy(0.07, -5), act::fn([hb] {
         if (LifeNode* b = hb.get()) b->_ignoreTouch = false;
       })}));
}

void S_feedingmachine::waterFlow(bool force) {
  // A forced call keeps the status and only brings the drip into line with it; a plain call flips
  // it first.
  if (!force) _status = _status == 2 ? 1 : 2;
  Sprite* water = _water.get();
  if (!water) return;
  // Stopped in both cases, so turning the water on again never leaves two drips running.
  water->stopActionByTag(kDripTag);
  if (_status != 2) return;
  Handle<S_feedingmachine> h = snode::handleOf(this);
  // The first drop comes after 0.28 seconds and the next ones every 0.56.
  water->runAction(act::repeatForever(act::sequence({act::delay(0.28), act::fn([h] {
                                                       if (S_feedingmachine* m = h.get()) m->createDrop();
                                                     }),
                                                     act::delay(0.28)})),
                   kDripTag);
}

void S_feedingmachine::createDrop() {
  Sprite* water = _water.get();
  if (!water) return;
  auto drop = snode::addPicture(water, "petshop/static/feedingmachine/11.png", Point(77, 0), 10000);
  drop->setScale(0);
  SoundHandle snd = soundEffect.playEffect("sfx26129012");
  Strip* strip = LifeTool.strip();
  snode::areaSound(snd, strip ? strip->convertToNodeSpace(worldpoint()) : getPosition(), V.w_2, V.w_2 + 100);
  float s = snode::stripScale();
  // The fade begins 0.45 seconds into the fall and lasts 0.3, outliving the 0.6 second movement.
  // With the 0.1 second growth a drop lives about 0.85 seconds, so two can be on screen at once.
  // Its sound is stopped just before it removes itself.
  drop->runAction(act::sequence(
      {act::scaleTo(0.1, 0.9f, 0.9f),
       act::spawn({act::moveBy(0.6, Point(0, -120 * s)), act::sequence({act::delay(0.45), act::fadeOut(0.3)})}),
       act::fn([snd] {
         sound.stopSoundArea(snd);
         sound.stopSound(snd);
       }),
       act::remove()}));
}

TOWN_PACKAGE_CLASS("petshop", S_feedingmachine::kModule, S_feedingmachine);

}  // namespace town::petshop
