/*
 * Assembles the town map as a tree of sprites and starts its endless motions. `loadMap` lays the
 * two backgrounds, then calls one builder per place; a builder hangs its decorations on the
 * place's own sprite, so they move and scale with it. Depth among places follows from their
 * height, not from the order of the calls. The motions hold no state outside the actions
 * themselves, and they rely on each piece being created in the pose its loop expects.
 */
#include "app/seniorhighschool/node/ModelMap.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/action.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool::modelmap {

namespace {

// `path` is relative to `kPrefix`. Position and depth count within `parent`, so a negative `z`
// puts a piece behind the parent's own picture.
SpritePtr piece(Node* parent, const std::string& path, Point pos, int z = 0, Point anchor = Point(0.5f, 0.5f)) {
  auto s = Sprite::create(std::string(kPrefix) + path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  parent->addChild(s, z);
  return s;
}

// A place on the map: bottom centre at `pos`, lower places in front, breathing.
SpritePtr place(Node* map, const std::string& name, Point pos) {
  auto s = piece(map, "map/building/" + name + "/1.png", pos, placeZ(pos.y), Point(0.5f, 0));
  s->setName(name);
  // The shared tag tells places from other children of the map, and the name then says which place
  // it is.
  s->setTag(kPlaceTag);
  buildingBreath(s.get());
  return s;
}

ActionPtr sio(ActionPtr a) { return act::ease(std::move(a), "sineInOut"); }

// Seats of the planet's chairs and of the cups, in their ride's space.
const Point kPlanetSeats[] = {{57.3f, 80.0f}, {81.2f, 70.0f}, {105.5f, 80.0f}};
// Listed in riding order, left, front, right. Seat numbers in the code run from 1 to 3, so seat n
// is entry n - 1.
const Point kCupSeats[] = {{5.8f, 18.7f}, {18.3f, 11.8f}, {31.6f, 17.5f}};
const float kChairTurn[] = {13, 0, -13};
const float kChairScale[] = {0.75f, 1, 0.75f};

// One second of riding to `seat`, reaching its position, tilt and scale together. Seat 2, for
// instance, is entry 1: upright at full size, as the chair nearest the viewer.
ActionPtr chairLeg(int seat) {
  size_t i = size_t(seat - 1);
  return act::spawn({act::moveTo(1, kPlanetSeats[i]), act::rotateTo(1, kChairTurn[i]),
                     act::scaleTo(1, kChairScale[i], kChairScale[i])});
}

// One round takes three seconds and has to begin at seat 3. The leg to seat 1 passes behind the
// planet: depth drops to -10 and the scale dips to 0.5 halfway before growing to 0.75. Depth 10
// then brings the chair forward for seats 2 and 3, and the round ends where it began, so it
// repeats without a jump.
ActionPtr planetChairLoop(Node* chair) {
  auto z = [chair](int v) { return act::fn([chair, v] { chair->setLocalZOrder(v); }); };
  return act::repeatForever(act::sequence(
      {z(-10),
       act::spawn({act::moveTo(1, kPlanetSeats[0]), act::rotateTo(1, 13),
                   act::sequence({act::scaleTo(0.5, 0.5f, 0.5f), act::scaleTo(0.5, 0.75f, 0.75f)})}),
       z(10), chairLeg(2), chairLeg(3)}));
}

// Like the chairs, a cup starts its round at seat 3. It takes depth 10 for the way back to seat 1
// and 20 for the front legs, so a cup in front covers the one returning.
ActionPtr cupLoop(Node* cup) {
  auto z = [cup](int v) { return act::fn([cup, v] { cup->setLocalZOrder(v); }); };
  return act::repeatForever(act::sequence({z(10), act::moveTo(1, kCupSeats[0]), z(20), act::moveTo(1, kCupSeats[1]),
                                           act::moveTo(1, kCupSeats[2])}));
}

void rotatePlanetChairAct(const std::vector<SpritePtr>& chairs) {
  // Chair 3 starts its loop at once; chair 2 first rides to seat 3, chair 1 to seats 2 and 3.
  for (size_t i = 0; i < chairs.size(); ++i) {
    Node* c = chairs[i].get();
    std::vector<ActionPtr> lead;
    for (int seat = int(i) + 2; seat <= 3; ++seat) lead.push_back(chairLeg(seat));
    // The leads last 2, 1 and 0 seconds, which keeps the three chairs one leg apart: while one
    // goes behind, the others are on the two front legs.
    lead.push_back(planetChairLoop(c));
    c->runAction(act::sequence(lead));
  }
}

// Every cup first rides on to seat 3, where `cupLoop` expects it: cup 1 by way of seats 2 and 3,
// cup 2 straight to seat 3, and cup 3 is there already.
void rotateCupChairAct(const std::vector<SpritePtr>& cups) {
  for (size_t i = 0; i < cups.size(); ++i) {
    Node* c = cups[i].get();
    std::vector<ActionPtr> lead;
    for (int seat = int(i) + 2; seat <= 3; ++seat) lead.push_back(act::moveTo(1, kCupSeats[seat - 1]));
    lead.push_back(cupLoop(c));
    c->runAction(act::sequence(lead));
  }
}

}  // namespace

// The subtraction turns a lower y into a higher depth: the bakery at -2.9 gets 1002, the hospital
// at 146 gets 854.
int placeZ(float y) { return int(std::floor(1000 - y)); }

void buildingBreath(Node* node) {
  // The random pace keeps neighbouring places from breathing in step. A draw of 5 gives t = 0.5
  // and a breath of 0.5 + 1 + 0.5 = 2 seconds. The scales are absolute, so a node meant to keep a
  // size other than 1 would lose it here.
  double t = N.random(5, 10) / 10.0;
  node->runAction(act::repeatForever(
      act::sequence({act::scaleTo(t, 1, 0.98f), act::scaleTo(2 * t, 1, 1.02f), act::scaleTo(t, 1, 1)})));
}

// The node hops left by h and back by the same h, so it never drifts from its place, while it
// tilts between a and -a. With strength 0.5 and a draw of 10, h is 5 and the tilt 4 degrees. `T`
// and `h` are drawn once per call, so two balloons usually differ.
void balloonFloat(Node* node, float strength) {
  double T = 1 + N.random(12, 16) / 10.0;
  float h = float(N.random(8, 12)) * strength;
  float a = 8 * strength;
  node->runAction(act::repeatForever(
      act::sequence({act::spawn({sio(act::jumpBy(T, Point(-h, 0), h, 1)), sio(act::rotateTo(T, a))}),
                     act::spawn({sio(act::jumpBy(T, Point(h, 0), h, 1)), sio(act::rotateTo(T, -a))})})));
}

// The turns are relative and must add up to zero (-15 + 30 - 15), or the boat would lean further
// each round. The easing makes it slow at both ends and fastest through the middle, like a
// pendulum.
void shipAct(Node* node) {
  node->runAction(act::repeatForever(act::sequence({act::ease(act::rotateBy(0.4, -15), "sineOut"),
                                                    sio(act::rotateBy(0.8, 30)),
                                                    act::ease(act::rotateBy(0.4, -15), "sineIn")})));
}

// 120 degrees in 0.75 seconds makes a full turn every 2.25 seconds, at an even speed with no pause
// between rounds.
void tapeAct(Node* node) { node->runAction(act::repeatForever(act::rotateBy(0.75, 120))); }

void capsuleAct(Node* node) {
  node->runAction(act::repeatForever(
      act::sequence({sio(act::moveBy(1, Point(0, -8))), sio(act::moveBy(1, Point(0, 8)))})));
}

// Both legs last one second, as in `capsuleAct`, so with both started together the shadow widens
// and fades as the capsule sinks, then shrinks to 0.9 and full opacity as it rises.
void capsuleShadowAct(Node* node) {
  node->runAction(act::repeatForever(
      act::sequence({sio(act::spawn({act::scaleTo(1, 1.2f, 1.2f), act::fadeTo(1, 200)})),
                     sio(act::spawn({act::scaleTo(1, 0.9f, 0.9f), act::fadeTo(1, 255)}))})));
}

void loadAmusement(Node* map) {
  auto fence = place(map, "amusement", Point(671.8f, 70.75f));
  Node* f = fence.get();
  const std::string dec = "map/building/amusement/dec/";
  piece(f, "map/building/amusement/2.png", Point(163.1f, 83.8f), -200);
  piece(f, dec + "1.png", Point(125.6f, 26.8f), 10);
  auto planet = piece(f, dec + "2.png", Point(78.9f, 7.85f), -20, Point(0.5f, 0));
  piece(planet.get(), dec + "3.png", Point(81.5f, 112.8f), 100);
  std::vector<SpritePtr> chairs;
  // Starting depths for chairs and cups alike; the loops replace them as soon as each piece begins
  // its round.
  const int chairZ[] = {30, 20, 10};
  for (int i = 0; i < 3; ++i) {
    auto c = piece(planet.get(), dec + "4.png", kPlanetSeats[i], chairZ[i]);
    // Each chair starts with the tilt and size of its seat, so the first leg continues from there
    // without a jump.
    c->setRotation(kChairTurn[i]);
    c->setScale(kChairScale[i]);
    chairs.push_back(c);
  }
  auto cupRide = piece(f, dec + "9.png", Point(111.2f, 73.5f), -30, Point(0.5f, 0));
  std::vector<SpritePtr> cups;
  for (int i = 0; i < 3; ++i) cups.push_back(piece(cupRide.get(), dec + "10.png", kCupSeats[i], chairZ[i]));
  auto boat = piece(f, dec + "11.png", Point(166.0f, 20.0f), -40, Point(0.5f, 0));
  piece(boat.get(), dec + "12.png", Point(84.6f, 119.0f), 20);
  auto body = piece(boat.get(), dec + "13.png", Point(77.6f, 118.3f), 10, Point(0.5f, 1));
  piece(f, dec + "8.png", Point(248.8f, 29.1f), -30, Point(0.5f, 0));
  piece(f, dec + "5.png", Point(111.5f, 142.6f), -50);
  piece(f, dec + "6.png", Point(226.6f, 119.2f), -41);
  piece(f, dec + "7.png", Point(29.5f, 123.3f), -42);
  piece(f, dec + "14.png", Point(215.1f, 95.6f), -40);
  // Two balloons share one picture: this one in front at -20, the other mirrored and further back
  // at -43.
  auto b1 = piece(f, dec + "15.png", Point(133.7f, 33.4f), -20);
  auto b2 = piece(f, dec + "15.png", Point(211.3f, 106.4f), -43);
  b2->setFlippedX(true);
  rotatePlanetChairAct(chairs);
  rotateCupChairAct(cups);
  shipAct(body.get());
  balloonFloat(b1.get(), 0.5f);
  balloonFloat(b2.get(), 0.5f);
}

void loadCinema(Node* map) {
  auto cinema = place(map, "cinema", Point(1215.0f, 73.55f));
  auto reel = piece(cinema.get(), "map/building/cinema/dec/1.png", Point(102.1f, 81.4f));
  auto face = piece(reel.get(), "map/building/cinema/dec/2.png", Point(23.8f, 25.3f));
  face->setScaleY(0.97f);
  // These five pieces are children of the face, so they turn with it, while the reel behind stays
  // still.
  for (Point p : {Point(22.0f, 35.2f), Point(8.6f, 26.7f), Point(12.2f, 11.3f), Point(27.5f, 10.8f),
                  Point(32.7f, 25.0f)})
    piece(face.get(), "map/building/cinema/dec/3.png", p);
  tapeAct(face.get());
}

void loadDiyroom(Node* map) {
  place(map, "diyroom", Point(140.4f, 117.2f));
  // Added to the map instead of the place, so it doesn't breathe with the building. Depth 1000
  // lies above the building's own placeZ(117.2) = 882.
  piece(map, "map/building/diyroom/dec/1.png", Point(185, 133.3f), 1000);
}

void loadHospital(Node* map) {
  auto h = place(map, "hospital", Point(1344.0f, 146));
  auto capsule = piece(h.get(), "map/building/hospital/dec/1.png", Point(52.3f, 85.0f), 1000);
  capsule->setScale(0.8f);
  auto shadow = piece(h.get(), "map/building/hospital/dec/2.png", Point(52.3f, 39.7f), 1000);
  // 0.9 is also the scale at which the shadow's loop ends, so later rounds start from the same
  // size as the first.
  shadow->setScale(0.9f);
  capsuleAct(capsule.get());
  capsuleShadowAct(shadow.get());
}

void loadMall(Node* map) {
  auto mall = place(map, "mall", Point(1128.3f, 146.25f));
  auto head = piece(mall.get(), "map/building/mall/dec/1.png", Point(135.9f, 79.5f), -1);
  auto balloon = piece(mall.get(), "map/building/mall/dec/2.png", Point(34.1f, 73.6f), -1);
  actionFn.breathAction(head.get(), 1, 5);
  balloonFloat(balloon.get(), 0.7f);
}

void loadAquarium(Node* map) { place(map, "aquarium", Point(1051.6f, 62.75f)); }
void loadBakery(Node* map) { place(map, "bakery", Point(1288.9f, -2.9f)); }
void loadGarage(Node* map) { place(map, "garage", Point(1393.4f, 71.1f)); }
void loadSeaside(Node* map) { place(map, "seaside", Point(424.4f, 109.35f)); }

NodePtr loadMap(Node* parent, Point pos, int z) {
  auto map = Node::create();
  // Anchor 0, 0 puts both backgrounds' lower left corners on the map's origin line. At depth 0
  // they stay beneath the places, whose depths run from 853 to 1002.
  auto bg1 = piece(map.get(), "map/bg/1.png", Point(0, 0), 0, Point(0, 0));
  auto bg2 = piece(map.get(), "map/bg/2.png", Point(917.0f, 0), 0, Point(0, 0));
  map->setContentSize(Size(bg1->getContentSize().width + bg2->getContentSize().width, bg1->getContentSize().height));
  map->setAnchorPoint(Point(0, 0));
  map->setPosition(pos);
  // With a null parent the map is still built in full and returned, but the caller has to add it
  // to a node itself.
  if (parent) parent->addChild(map, z);
  loadAmusement(map.get());
  loadCinema(map.get());
  loadDiyroom(map.get());
  loadHospital(map.get());
  loadMall(map.get());
  loadAquarium(map.get());
  loadBakery(map.get());
  loadGarage(map.get());
  loadSeaside(map.get());
  return map;
}

}  // namespace town::seniorhighschool::modelmap
