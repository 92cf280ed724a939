/*
 * Runs an ice cream machine with two cone places under two nozzles and a stand beside them. A
 * dropped cone gets a place number, kept both on the cone and in its saved info, and a button
 * later finds its cone by that number. Which places are taken is counted afresh from the cones'
 * positions before a drop is judged, so lifting a cone needs no bookkeeping of seats. What finds
 * no place lands on the floor.
 */
#include "app/bakery/node/IceCream.h"

#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/icecream_cone.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

// Index 0 is the left place, while place numbers, button pictures and posIndex count from 1.
// Places, nozzles and buttons must stay lined up by index.
const Point kPlace[2] = {{31, 18}, {65, 18}};
const Point kStand(113, 18);
const Point kButton[2] = {{30, 90}, {65, 90}};
const Point kNozzle[2] = {{31, 56}, {65, 56}};
// A cone is drawn behind the nozzle, the nozzle behind the machine's front pictures, and the
// buttons over them all.
constexpr int kButtonZ = 4, kOverlayZ = 3, kNozzleZ = 2, kConeZ = 1;

std::string buttonPicture(int i, bool pressed) {
  return "bakery/static/icecream/btn" + std::to_string(i) + (pressed ? "_1.png" : ".png");
}
std::string nozzlePicture(int frame) { return "bakery/static/icecream/ice/" + std::to_string(frame) + ".png"; }

D_icecreamCone* asCone(Node* n) {
  auto* c = dynamic_cast<D_icecreamCone*>(n);
  // Cones already gone or removed count as no cone, so callers need no further check.
  return c && !isNodeGone(c) && !c->isRemoved() ? c : nullptr;
}

template <class F>
void eachCone(Node* holder, F f) {
  // Walks a copy of the child list, so a callback may move or remove cones without upsetting the
  // loop.
  std::vector<NodePtr> kids = holder->getChildren();
  for (auto& k : kids)
    if (D_icecreamCone* c = asCone(k.get())) f(c);
}

void savePosIndex(D_icecreamCone* cone, int index) {
  // The live field and the saved value must change together, as initData() restores the first from
  // the second. 0 stands for no place.
  cone->_posIndex = index;
  LifeTool.saveNodeInfo(cone, "posIndex", index);
}

}  // namespace

void S_ice_cream::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ice_cream";
}

void S_ice_cream::loadOther() {
  publish("_icecream", this);
  _seats = {0, 0};
  addPicture(this, "bakery/static/icecream/2.png", {66.8f, 15.5f}, kOverlayZ);
  addPicture(this, "bakery/static/icecream/3.png", {48.8f, 69}, kOverlayZ);
  addPicture(this, "bakery/static/icecream/shadow.png", {73, 11.5f}, -1);
  for (int i = 0; i < 2; ++i) {
    _btn[i] = addPicture(this, buttonPicture(i + 1, false), kButton[i], kButtonZ);
    auto n = addPicture(this, nozzlePicture(1), kNozzle[i], kNozzleZ);
    // Both nozzles use the same frames, so a tint tells the first from the second.
    if (i == 0) n->setColor(Color3(246, 150, 191));
    _ice[i] = n;
  }
}

void S_ice_cream::resetSeats(const LifeNode* skip) {
  _seats = {0, 0};
  eachCone(this, [&](D_icecreamCone* c) {
    Point p = c->getPosition();
    // The cone being dropped may still be a child at its old place; without the skip it would
    // block its own return there. Cones too high or on the stand take no place.
    if (c == skip || p.y >= kCatchY || p.x >= kStandX) return;
    _seats[p.x <= kPlaceSplitX ? 0 : 1] = 1;
    c->_putIceCream = true;
    c->_ignoreDetect = true;
  });
}

void S_ice_cream::initData() {
  resetSeats();
  eachCone(this, [](D_icecreamCone* c) {
    const Value& v = c->_myInfo.ref("params").ref("posIndex");
    // A cone with no saved number keeps the value it has.
    if (v.isNumber()) c->_posIndex = v.asInt();
  });
}

void S_ice_cream::landOnFloor(LifeNode* node) {
  Point fp = LifeTool.getFloorPoint(node);
  float half = node->getBoundingBoxWorld().size.width / 2;
  // Towards the back of the floor, a node reaching past the left limit is shifted until its left
  // edge meets it: a node 60 wide gets its centre 30 to the right of kFrontLeftX.
  if (fp.y >= kBackFloorY && fp.x - half < kFrontLeftX) fp.x = kFrontLeftX + half;
  node->placeFloor(fp);
}

bool S_ice_cream::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  D_icecreamCone* cone = isProp(node) ? asCone(node) : nullptr;
  DropBox b = dropBox(node, this, false);
  std::optional<Point> target;
  if (cone && b.p.y < kCatchY) {
    if (b.p.x >= kStandX) {
      D_icecreamCone* standing = nullptr;
      eachCone(this, [&](D_icecreamCone* c) {
        // Leaves out the dropped cone, so that putting the stand's own cone back does not stack it
        // on itself.
        if (!standing && c != cone && c->getPositionX() >= kStandX) standing = c;
      });
      // With the stand taken, the cone already there receives the new one and its answer becomes
      // the result.
      if (standing) return standing->returnIceCream()->d_icecreamCone(cone);
      // A cone set down on the stand is in no cup place.
      savePosIndex(cone, 0);
      cone->_putIceCream = false;
      cone->_ignoreDetect = false;
      target = kStand;
    } else {
      resetSeats(cone);
      int place = b.p.x <= kPlaceSplitX ? 1 : 2;
      // Only a single cone fits under a nozzle. A stack, or a cone over a taken place, leaves the
      // target unset and goes to the floor.
      if (!cone->stackedCone() && _seats[place - 1] == 0) {
        savePosIndex(cone, place);
        _seats[place - 1] = 1;
        cone->_putIceCream = true;
        cone->_ignoreDetect = true;
        target = kPlace[place - 1];
      }
    }
  }
  if (!target) {
    landOnFloor(node);
    return true;
  }
  PlaceParams pp;
  pp.high = 5;
  pp.z = kConeZ;
  placeBottomAt(node, this, *target, pp);
  return true;
}

void S_ice_cream::nodeTouchBegan(LifeNode* node) {
  D_icecreamCone* cone = asCone(node);
  if (!cone) return;
  if (!cone->_posIndex) savePosIndex(cone, 0);
  // Undoes what seating set on the cone. _seats is left alone, since the next drop over the places
  // recounts it.
  cone->_putIceCream = false;
  cone->_ignoreDetect = false;
}

void S_ice_cream::onTouchBegan2(float x, float y, const Touches&) {
  for (int i = 0; i < 2; ++i) {
    Sprite* btn = _btn[i].get();
    if (!inBox(btn, {x, y})) continue;
    soundEffect.playEffect("sfx26111010");
    btn->display(buttonPicture(i + 1, true));
    makeIceCream(i + 1);
    return;
  }
}

void S_ice_cream::onTouchEnded2(float, float, const Touches&) { restoreButtons(); }

// Resets both buttons, because the release may come anywhere and does not tell which one was
// pressed.
void S_ice_cream::restoreButtons() {
  for (int i = 0; i < 2; ++i)
    if (Sprite* b = _btn[i].get()) b->display(buttonPicture(i + 1, false));
}

void S_ice_cream::makeIceCream(int index) {
  if (index < 1 || index > 2) return;
  Sprite* nozzle = _ice[index - 1].get();
  D_icecreamCone* cone = nullptr;
  eachCone(this, [&](D_icecreamCone* c) {
    // A cone that already has ice cream is passed over, so a second press gives the loose dollop
    // below.
    if (!cone && c->getPositionY() < kCatchY && c->_posIndex == index && !c->_showIceCream) cone = c;
  });
  if (cone) {
    // Holds the cone still while the nozzle runs; the last step of the nozzle's sequence lets it
    // go.
    cone->_ignoreTouch = true;
    if (cone->_myInfo.isTable()) {
      // Saved before the animation, so the filling is kept even if the scene is left while it
      // runs.
      cone->_myInfo["params"]["showIceCream"] = true;
      cone->_myInfo["params"]["iceIndex"] = index;
    }
    cone->showIceCream(index);
    soundEffect.playEffect("sfx26127014");
    std::vector<std::string> frames;
    for (int f = 1; f <= 11; ++f) frames.push_back(nozzlePicture(f));
    Handle<D_icecreamCone> h(std::static_pointer_cast<D_icecreamCone>(cone->self()));
    auto done = act::fn([h] {
      if (D_icecreamCone* c = h.get()) c->_ignoreTouch = false;
    });
    if (nozzle) {
      nozzle->stopAllActions();
      nozzle->runAction(act::sequence({act::frames(frames, 0.05), act::fn([nozzle] { nozzle->display(nozzlePicture(1)); }),
                                       done}));
    } else {
      // Without a nozzle no sequence will run, so the cone has to be released here.
      cone->_ignoreTouch = false;
    }
    return;
  }
  // With no cone to fill, a dollop grows as it falls 50, for nozzle 1 from (31, 76) to (31, 26),
  // then fades and removes itself, so repeated presses leave nothing behind.
  Point at = kNozzle[index - 1] + Point(0, 20);
  auto dollop = addPicture(this, "bakery/dynamic/icecream/" + std::to_string(index) + "_1.png", at, kNozzleZ);
  dollop->setScale(0);
  dollop->runAction(act::sequence({act::ease(act::spawn({act::scaleTo(0.3, 1, 1), act::moveBy(0.3, {0, -50})}), "sineout"),
                                   act::fadeOut(0.2), act::remove()}));
}

TOWN_PACKAGE_CLASS("bakery", S_ice_cream::kModule, S_ice_cream);

}  // namespace town::bakery
