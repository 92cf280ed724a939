/*
 * Runs a pop-up prize machine in which eggs tumble in a small physics world and one ticket buys
 * one draw. A pull of the switch starts a chain of timed actions (ticket flight, turning picks,
 * falling egg, opening egg, prize), whose main steps ask drawGoesOn() first. The kind of prize
 * comes from a fixed cycle, not from chance or the egg's colour. The ticket count lives in the
 * globals and in the store; the store is lowered when the prize is settled, so a draw cut short
 * can be refunded. Gifts wait in a queue until the pop-up has closed.
 */
#include "app/select/machine/PopupEgg.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/hub/egg_machine.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "host/tools/action_fn.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town::capsule {

namespace {

const char* kPopupDir = "select/3/static/eggmachine/popup/";
const char* kEggDir = "select/3/static/eggmachine/egg/";
const char* kPoint = "point.png";

// The world advances by this much per update whatever time the frame really took, so the eggs move
// more slowly when the frame rate falls below 60.
constexpr float kStep = 1 / 60.f;
constexpr Point kSwitchUp{309.3f, 155.8f}, kSwitchDown{306.9f, 104.1f};
constexpr Point kSlot{112.1f, 93.4f}, kSlotIn{123.3f, 126.8f};
constexpr Point kPivot{185.9f, 309.9f};

// The wall is a chain of points around the eggs. The first and last points lie about 36 apart,
// while an egg's circle is 56 across, so no egg fits between them.
const Point kDrum[23] = {{383.17f, 145.49f}, {360.43f, 177.68f}, {344.87f, 212.92f}, {341.68f, 253.77f},
                         {349.00f, 295.94f}, {364.93f, 329.00f}, {392.51f, 358.15f}, {423.29f, 379.21f},
                         {457.14f, 390.90f}, {494.00f, 389.86f}, {531.14f, 382.15f}, {562.88f, 360.97f},
                         {588.08f, 335.59f}, {609.59f, 303.07f}, {618.51f, 264.37f}, {616.75f, 224.81f},
                         {606.19f, 192.59f}, {586.51f, 159.60f}, {557.69f, 136.65f}, {527.74f, 118.59f},
                         {494.54f, 110.63f}, {455.f, 110.f},     {413.25f, 125.43f}};
// These points use the same coordinates as the drum wall and need the same offset. The colour list
// runs parallel to them: index 5 starts at (450, 199) with colour 3.
const Point kEggStart[8] = {{487, 190}, {519, 219}, {520, 158}, {478, 145},
                            {437, 156}, {450, 199}, {551, 187}, {403, 187}};
const int kEggColour[8] = {1, 2, 3, 4, 5, 3, 1, 2};
// Where an egg's top half sits on it, by colour 1 to 5.
const Point kTopHalf[5] = {{34.0f, 44.3f}, {34.3f, 43.f}, {33.7f, 44.3f}, {34.0f, 43.1f}, {34.3f, 43.7f}};

// The screen's shift of the design coordinates. The wall, the eggs and the frames have to use the
// same shift, or the eggs would collide with a wall that is not where the picture shows it.
Point offsets() { return Point(float(globals.X_OFFSET()), float(globals.number("Y_OFFSET", 0))); }
Point centreOf(Node* n) {
  Size s = n->getContentSize();
  return Point(s.width / 2, s.height / 2);
}
std::string path(const char* dir, const std::string& name) { return std::string(dir) + name; }
std::shared_ptr<Sprite> sprite(const std::string& picture, Node* parent, Point pos, int z) {
  auto s = Sprite::create(picture);
  s->p(pos)->to(parent, z);
  return s;
}
// A missing or negative count reads as 0, so callers can compare and subtract without checking.
int tickets() { return std::max(0, int(globals.number(lucky::kTickets, 0))); }
ActionPtr sineOut(ActionPtr a) { return act::ease(std::move(a), "sineout"); }
ActionPtr backOut(ActionPtr a) { return act::ease(std::move(a), "backout"); }

}  // namespace

// Kind 1 is a gift and kinds 2 to 6 are bead prizes 1 to 5 (see loadLuckyGift). Players' stored
// positions point into this list, so inserting or moving an entry changes what a player in
// mid-cycle wins next.
const int luckyconfig[kCycleLength] = {
    1, 2, 3, 1, 4, 5, 2, 1, 3, 4, 2, 1,  // 1 to 12
    1, 3, 4, 2, 1, 3, 4, 1, 6, 2, 1, 3,  // 13 to 24
    4, 1, 2, 3, 1, 4, 1, 2, 3, 4, 5, 1,  // 25 to 36
    2, 1, 5, 1, 3, 4, 2, 3, 1, 6, 1, 4,  // 37 to 48
    5, 6, 1, 1, 2, 3, 4, 2, 1, 1, 5, 3,  // 49 to 60
    4, 2, 1, 5, 1, 3, 4, 1, 2, 1, 3, 4,  // 61 to 72
    1, 2, 3, 1, 4, 2, 3, 4, 1, 5, 1, 2,  // 73 to 84
    3, 4, 1, 2, 1, 3, 1, 4, 2, 1, 3, 4,  // 85 to 96
    6, 2, 1, 1, 3, 4, 1, 5, 2, 3, 1, 5,  // 97 to 108
    4, 1, 5, 2, 1, 3, 4, 1, 2, 1, 3, 4,  // 109 to 120
    1, 2, 3, 4, 2, 1, 5, 3, 1, 1, 4, 2,  // 121 to 132
    1, 3, 5, 4, 1, 2, 3, 1, 4};          // 133 to 141

// Positions count from 1. After 141 comes 1 again, a new player's 0 gives 1, and a negative stored
// value also restarts the cycle.
int nextLuckyPosition(int position) {
  int next = position + 1;
  return next > kCycleLength || next < 1 ? 1 : next;
}

// The clamp keeps the index inside the table: position 0 reads the first entry and 200 reads the
// last.
int luckyKind(int position) { return luckyconfig[std::clamp(position, 1, kCycleLength) - 1]; }

PopupEgg::PopupEgg() { TAG = "PopupEgg"; }

PopupEgg::~PopupEgg() = default;

void PopupEgg::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  _size = params.size.value_or(1.0f);
}

// ---------------- Building ----------------

void PopupEgg::loadDisplay() {
  setContentSize(Size(V.w, V.h));
  // With no frame name there is no back frame, and loadOther and loadPick leave out the parts that
  // would hang on it.
  if (_frameName.empty()) return;
  auto frame = Sprite::create(_frameName);
  frame->p(V.w_2, 210 + offsets().y)->to(this, 0);
  frame->setScale(0);
  frame->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); }, nullptr,
                    nullptr, nullptr});
  _frame = frame;
}

// The world is made before loadOther creates the eggs, because addEggBody does nothing without
// one. The switch stays deaf until afterEnter binds its touch.
void PopupEgg::onRender() {
  BasePopup::onRender();
  loadWorld();
  openTick();
  loadOther();
  loadButton();
}

void PopupEgg::loadWorld() {
  PhysicsWorldSettings settings;
  settings.gravity = Point(0, -20);
  _world = std::make_unique<PhysicsWorld>(settings);
  std::vector<Point> chain;
  Point off = offsets();
  for (auto& p : kDrum) chain.push_back(p + off);
  _edge = _world->createEdgeChain(chain);
}

void PopupEgg::openTick() {
  // Despite its name the flag means that the update is already scheduled; it keeps a second call
  // from scheduling another.
  if (_isFirst) return;
  _isFirst = true;
  scheduleUpdate([this](float) { tick(); });
}

void PopupEgg::tick() {
  if (!_world) return;
  // The step comes before the nodes are read back, so the eggs are drawn where this step left
  // them. The picks' new speed takes effect in the next step.
  _world->step(kStep, 8, 8);
  for (auto& link : bodies) {
    // An egg may lose its node, or a link its body, while the entry is still in the list; such
    // entries are passed over.
    Node* n = link.node.get();
    if (!n || !link.body.valid()) continue;
    if (link.pick) {
      // The pick body follows its tip marker by its speed, reaching the marker's point at the
      // end of the next step, so the solver pushes the eggs it meets with that speed; moved
      // there at once, it would squeeze eggs into one another against the drum's wall.
      Point to = n->convertToWorldSpace(Point(0, 0));
      // Distance divided by step time gives the speed: a marker 5 units away asks for 5 / (1/60) =
      // 300 units a second, which covers exactly those 5 units in one step.
      link.body.setLinearVelocity((to - link.body.position()) / kStep);
    } else {
      // The body's position goes straight into the egg's node, while the picks are placed from
      // world space. The two agree as long as the pop-up's own space matches world space, so
      // moving or scaling the pop-up would part eggs from picks.
      n->setPosition(link.body.position());
      // Body angle and node rotation count in opposite directions, hence the minus sign.
      n->setRotation(-link.body.angle());
    }
  }
}

void PopupEgg::removeWorld() {
  // The links go first because they hold bodies of the world that is about to be destroyed. Once
  // _world is empty, tick and the body methods return early.
  bodies.clear();
  if (_world) _world->destroy();
  _world.reset();
  _edge = PhysicsBody();
}

void PopupEgg::loadOther() {
  Point off = offsets();
  auto front = Sprite::create(path(kPopupDir, "frame2.png"));
  // Drawn at z 10, over the eggs at 5, while the back frame sits at 0: the eggs appear between the
  // two frames. Both frames share one position so that their pictures line up.
  front->p(V.w_2, 210 + off.y)->to(this, 10);
  front->setScale(0);
  front->runAction(backOut(act::scaleTo(0.4, 1, 1)));
  front->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); }, nullptr,
                    nullptr, nullptr});
  _otherFrame = front;
  sprite(path(kPopupDir, "frame1.png"), front.get(), Point(front->getContentSize().width / 2, 305), 15);
  if (_frame) sprite(path(kPopupDir, "2.png"), _frame.get(), Point(186.3f, 294.6f), 10);
  _switch = sprite(path(kPopupDir, "switch1.png"), front.get(), kSwitchUp, 50);
  sprite(path(kPopupDir, "light.png"), front.get(), Point(78.2f, 405), 50);
  sprite(path(kPopupDir, "light.png"), front.get(), Point(290.4f, 405), 50)->setFlippedX(true);
  // At z -1 the ticket lies behind the front picture, so it seems to slip into the machine when
  // startDraw moves it. It stays hidden until the flying ticket lands.
  auto slot = sprite("select/3/static/eggmachine/ticket.png", front.get(), kSlot, -1);
  slot->hide();
  _lotteryticket = slot;
  loadLuckyDraws();
  loadEgg();
  loadPick();
}

void PopupEgg::loadLuckyDraws() {
  Point off = offsets();
  auto icon = sprite("select/3/static/eggmachine/icon.png", this, Point(864 + off.x, V.h - 60), 1);
  icon->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); }, nullptr,
                   nullptr, nullptr});
  _icon = icon;
  _ticket = sprite("select/3/static/eggmachine/ticket1.png", icon.get(), Point(28.2f, 28.7f), 1);
  _multiple = sprite("select/3/static/cash/num/0_1.png", icon.get(), Point(56, 28.8f), 1);
  auto unit = sprite("select/3/static/cash/num/0.png", icon.get(), Point(96, 10), 1);
  unit->setAnchorPoint({0.5f, 0});
  _unit = unit;
  auto ten = sprite("select/3/static/cash/num/0.png", icon.get(), Point(77, 10), 1);
  ten->setAnchorPoint({0.5f, 0});
  ten->hide();
  _ten = ten;
  // The store holds the count; a missing key is no ticket.
  int stored = std::max(0, int(lucky::storedNumber(lucky::kTickets, 0)));
  // The stored count replaces the one in the globals whenever the pop-up is built, so both agree
  // before the first draw.
  globals.set(lucky::kTickets, stored);
  updateNum(stored);
}

void PopupEgg::updateNum(int count) {
  // The limit is for the display, which has two digits; the real count is not changed. A count of
  // 120 shows as 99.
  count = std::clamp(count, 0, 99);
  if (!_icon || !_unit || !_ten || !_multiple) return;
  _ten->hide();
  // A single digit hides the tens and moves the sign and the digit to keep the pair near the
  // icon's middle. With 37, 37 / 10 puts 3 in the tens and 37 % 10 puts 7 in the units.
  if (count < 10) {
    _multiple->setPositionX(_icon->getContentSize().width / 2 + 5);
    _unit->setPositionX(92);
    _unit->display("select/3/static/cash/num/" + std::to_string(count) + ".png");
  } else {
    _multiple->setPositionX(56);
    _unit->setPositionX(96);
    _ten->setPositionX(77);
    _ten->show();
    _unit->display("select/3/static/cash/num/" + std::to_string(count % 10) + ".png");
    _ten->display("select/3/static/cash/num/" + std::to_string(count / 10) + ".png");
  }
}

// Gives an egg a freely moving body at the node's present position; from the next tick on the body
// decides where the node is. The new link is marked as no pick, so removePickBody leaves it alone.
void PopupEgg::addEggBody(Sprite* egg) {
  if (!_world || !egg) return;
  BodyDef def;
  def.type = BodyType::Dynamic;
  def.position = egg->getPosition();
  def.linearDamping = 0;
  def.angularDamping = 1;
  def.userData = egg;
  PhysicsBody body = _world->createBody(def);
  FixtureDef fix;
  fix.restitution = 0.5f;
  fix.density = 50;
  // The circle has its full radius of 28 at once, even though the egg's picture is still growing
  // when the body is made.
  body.addCircle(28, Point(0, 10), fix);
  bodies.push_back({body, Handle<Node>(egg->selfAs<Node>()), false});
}

void PopupEgg::loadEgg() {
  Point off = offsets();
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  for (int i = 0; i < 8; ++i) {
    int c = kEggColour[i];
    auto egg = sprite(path(kEggDir, std::to_string(c) + "_1.png"), this, kEggStart[i] + off, 5);
    sprite(path(kEggDir, std::to_string(c) + "_2.png"), egg.get(), kTopHalf[c - 1], 1);
    egg->setScale(0);
    // The callback is kept by the egg's own action, so a strong pointer to the egg would make it
    // hold itself alive.
    std::weak_ptr<Sprite> we = egg;
    // The body arrives after 0.1 seconds, during the 0.4 seconds of growing, and is not made if
    // the pop-up has quit by then.
    egg->runAction(act::spawn({backOut(act::scaleTo(0.4, 0.9f, 0.9f)),
                               act::sequence({act::delay(0.1), act::fn([wp, we] {
                                                auto p = wp.lock();
                                                auto e = we.lock();
                                                if (p && e && !p->_isQuit) p->addEggBody(e.get());
                                              })})}));
    _eggs.push_back(egg);
  }
}

// Builds three chains of pivot, pick and tip. Turning a pivot swings its pick around the drum's
// middle, and the tip, a child of the pick, travels along; loadPickBody and tick read the tip's
// world position.
void PopupEgg::loadPick() {
  if (!_frame) return;
  for (int i = 0; i < 3; ++i) {
    auto pivot = sprite(kPoint, _frame.get(), kPivot, 5);
    // The picks are spread evenly at 0, 120 and 240 degrees.
    pivot->setRotation(120.f * float(i));
    auto pick = sprite(path(kPopupDir, "pick.png"), pivot.get(), Point(6.8f, 27.1f), 0);
    pick->setAnchorPoint({0.5f, 0});
    Size ps = pick->getContentSize();
    // An unseen marker at the pick's far end, since the pick is anchored at its lower edge.
    // Opacity 0 hides it while its position can still be read.
    auto tip = sprite(kPoint, pick.get(), Point(ps.width / 2, ps.height), 0);
    tip->setOpacity(0);
    _helpNode.push_back(pivot);
    _pick.push_back(pick);
    _tips.push_back(tip);
  }
}

// ---------------- The switch and the draw ----------------

void PopupEgg::afterEnter() { clickSwitch(); }

// Binds the switch. Pulls are ignored while the pop-up is closing; a pull during a running draw or
// without tickets goes to noLuckyEvent, which closes the pop-up; any other pull starts a draw.
void PopupEgg::clickSwitch() {
  Sprite* sw = _switch.get();
  if (!sw) return;
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  sw->bindTouch({[wp](float, float, const Touches&) {
                   auto p = wp.lock();
                   if (!p || p->_isQuit || p->closing_ || p->_isTouch) return int(SIGN_TOUCH_NONE);
                   if (p->_switchOpen || tickets() <= 0) {
                     p->noLuckyEvent();
                     return int(SIGN_TOUCH_NONE);
                   }
                   p->startDraw();
                   return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                 },
                 nullptr, nullptr, nullptr});
}

// _switchOpen marks a draw in progress until its prize has faded, and decided_ turns true once the
// prize is fixed. afterQuit reads the pair to tell whether the ticket has to be given back.
void PopupEgg::startDraw() {
  _switchOpen = true;
  decided_ = false;
  ++draws;
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  // Yields the pop-up while it exists and the draw may go on, otherwise null. Steps that use it
  // simply do nothing after closing has begun.
  auto alive = [wp]() -> std::shared_ptr<PopupEgg> {
    auto p = wp.lock();
    return p && p->drawGoesOn() ? p : nullptr;
  };
  if (_switch) _switch->runAction(act::sequence({act::scaleTo(0.2, 1.1f, 1.1f), act::scaleTo(0.1, 1, 1)}));
  // A new draw cancels the countdown to closing that an earlier prize may have started; otherwise
  // the pop-up would close in the middle of this draw.
  closeListenQuit();
  // The ticket flies from the counter into the coin slot.
  if (_ticket && _lotteryticket) {
    Point from = _ticket->convertToWorldSpace(centreOf(_ticket.get()));
    _lotteryticket->stopAllActions();
    // The previous draw left this ticket pushed in at kSlotIn. It has to be back at kSlot before
    // the target of the flight is measured from it.
    _lotteryticket->setPosition(kSlot);
    _lotteryticket->hide();
    Point to = _lotteryticket->convertToWorldSpace(centreOf(_lotteryticket.get()));
    // The counter and the slot have different parents, so both ends go through world space into
    // the pop-up's space, where the flying ticket lives.
    auto flying = sprite("select/3/static/eggmachine/ticket1.png", this, convertToNodeSpace(from), 999);
    auto par = Tool.createParticle("mofabanglz", flying.get());
    if (par) par->p(centreOf(flying.get()))->z(-1);
    std::weak_ptr<Sprite> wf = flying;
    std::weak_ptr<Node> wpar = par;
    flying->runAction(act::sequence(
        {sineOut(act::jumpTo(0.75, convertToNodeSpace(to), 100, 1)), act::fn([alive, wf, wpar] {
           if (auto par = wpar.lock()) par->removeFromParent();
           if (auto p = alive(); p && p->_lotteryticket) {
             p->_lotteryticket->show();
             p->_lotteryticket->runAction(sineOut(act::moveTo(0.75, kSlotIn)));
           }
           if (auto f = wf.lock()) f->removeFromParent();
         })}));
  }
  statsOP.recordzvtwmk005();
  // Here the count falls in the globals alone. With 3 tickets the globals now say 2 and the store
  // still 3; jugedLuckyResult writes the 2 once the prize is settled.
  globals.set(lucky::kTickets, std::max(0, tickets() - 1));
  updateNum(tickets());
  // The delay of 1.5 seconds matches the ticket: 0.75 for the flight and 0.75 for sliding into the
  // slot. Change these times together, or the machine starts before the ticket is in.
  if (_otherFrame)
    _otherFrame->runAction(act::sequence({act::delay(1.5), act::fn([alive] {
                                            if (auto p = alive()) {
                                              soundEffect.playEffect("sfx26119054");
                                              p->openMachine();
                                            }
                                          })}));
}

// Starts the picks and hangs the next steps of the draw on the first pivot. The handle of the
// running sound is kept so that afterQuit can stop it.
void PopupEgg::openMachine() {
  if (_switch) {
    _switch->display(path(kPopupDir, "switch2.png"));
    _switch->setPosition(kSwitchDown);
  }
  _sound = soundEffect.playEffect("sfx26103103");
  loadPickBody();
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  auto alive = [wp]() -> std::shared_ptr<PopupEgg> {
    auto p = wp.lock();
    return p && p->drawGoesOn() ? p : nullptr;
  };
  // Takes 3.25 seconds and turns 1260 degrees. A fresh list is built per pivot because the caller
  // adds its own steps to it.
  auto turns = [] {
    return std::vector<ActionPtr>{act::rotateBy(0.2, -5), act::rotateBy(0.2, 35), act::rotateBy(0.3, 60),
                                  act::rotateBy(0.3, 90), act::rotateBy(0.75, 360), act::rotateBy(0.75, 360),
                                  act::rotateBy(0.75, 360)};
  };
  // Takes 1 second and turns 180 degrees. Together with the 1260 above that makes 1440, four full
  // turns, so the picks end where they began and the next draw starts from the same angles.
  auto ending = [] {
    return std::vector<ActionPtr>{act::rotateBy(0.3, 90), act::rotateBy(0.3, 60), act::rotateBy(0.2, 35),
                                  act::rotateBy(0.2, -5)};
  };
  // All pivots turn alike, but just the first carries the callbacks, so one draw drops one egg:
  // the pick bodies go and the egg appears after 3.25 seconds, and the switch goes back up after
  // 4.25.
  for (size_t i = 0; i < _helpNode.size(); ++i) {
    Node* pivot = _helpNode[i].get();
    if (!pivot) continue;
    auto steps = turns();
    if (i == 0)
      steps.push_back(act::fn([alive] {
        if (auto p = alive()) {
          p->removePickBody();
          p->loadGiftEgg();
        }
      }));
    for (auto& a : ending()) steps.push_back(a);
    if (i == 0)
      steps.push_back(act::fn([alive] {
        if (auto p = alive()) p->closeMachine();
      }));
    pivot->runAction(act::sequence(std::move(steps)));
  }
  // The tips sweep down the picks and back while they turn.
  for (size_t k = 0; k < _tips.size() && k < _pick.size(); ++k) {
    Node* tip = _tips[k].get();
    Sprite* pick = _pick[k].get();
    if (!tip || !pick) continue;
    float d = std::max(0.f, pick->getContentSize().height - 30);
    // Each sweep goes down by d and up by d, so a tip is back at its pick's end after four of
    // them. The starts are 0.1, 0.2 and 0.3 seconds late, which keeps the tips out of step.
    tip->runAction(act::sequence({act::delay(0.1 * double(k + 1)),
                                  act::repeat(act::sequence({act::moveBy(0.5, Point(0, -d)),
                                                             act::moveBy(0.5, Point(0, d))}),
                                              4)}));
  }
}

// Resets the look of the switch alone. The draw is still running, and _switchOpen stays true until
// removeGiftLight clears it.
void PopupEgg::closeMachine() {
  if (!_switch) return;
  _switch->display(path(kPopupDir, "switch1.png"));
  _switch->setPosition(kSwitchUp);
}

void PopupEgg::loadPickBody() {
  if (!_world) return;
  for (auto& h : _tips) {
    Node* tip = h.get();
    if (!tip) continue;
    BodyDef def;
    // Unmoved by the eggs, like a static body, but moved by its speed (see tick).
    def.type = BodyType::Kinematic;
    // Starting at the tip's present place keeps the first speed worked out in tick small; a body
    // made elsewhere would shoot across the drum to catch up.
    def.position = tip->convertToWorldSpace(Point(0, 0));
    def.userData = tip;
    PhysicsBody body = _world->createBody(def);
    FixtureDef fix;
    fix.restitution = 0.5f;
    body.addBox(10, 15, fix);
    // The true marks the link as a pick: tick then moves the body after the node instead of the
    // node after the body.
    bodies.push_back({body, h, true});
  }
}

// Takes the picks out of the world and leaves the eggs to settle. The body is destroyed while its
// link still exists, and erase hands back the next valid iterator, so the loop does not step
// forward after it.
void PopupEgg::removePickBody() {
  for (auto it = bodies.begin(); it != bodies.end();) {
    if (it->pick) {
      if (_world) _world->destroyBody(it->body);
      it = bodies.erase(it);
    } else {
      ++it;
    }
  }
}

void PopupEgg::loadGiftEgg() {
  Sprite* front = _otherFrame.get();
  if (!front) return;
  // The colour is for show and says nothing about the prize, which is picked later in
  // jugedLuckyResult.
  int c = N.random(1, 5);
  // The egg starts at z -1, behind the front frame, and is lifted to 102 once it has dropped into
  // view. Its two halves are separate pictures so that it can open.
  auto egg = sprite(path(kEggDir, std::to_string(c) + "_1.png"), front, Point(190.0f, 114.1f), -1);
  auto top = sprite(path(kEggDir, std::to_string(c) + "_2.png"), egg.get(), kTopHalf[c - 1], 1);
  egg->setScale(0.8f);
  egg->setAnchorPoint({0.5f, 0});
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  std::weak_ptr<Sprite> we = egg, wt = top;
  egg->runAction(act::sequence(
      {sineOut(act::moveTo(0.2, Point(186.7f, 40))), act::fn([we] {
         if (auto e = we.lock()) {
           e->setLocalZOrder(102);
           actionFn.feedback(e.get());
         }
       }),
       sineOut(act::jumpBy(0.4, Point(0, 0), 10, 1)), act::delay(0.3), act::fn([wp, we, wt] {
         auto p = wp.lock();
         auto e = we.lock();
         if (!p || !e || !p->drawGoesOn()) return;
         soundEffect.playEffect("sfx26103104");
         p->giftBoxFlyOutprop(e.get(), wt.lock().get());
       }),
       act::spawn({backOut(act::scaleTo(0.5, 1.3f, 1.3f)), act::jumpTo(0.5, Point(185.5f, 260.8f), 100, 1)})}));
}

// Lets the egg rise, lights it up and opens it. egg is the lower half and the parent of egg1, the
// upper half; egg1 may be null, and then just the lower half moves away.
void PopupEgg::giftBoxFlyOutprop(Sprite* egg, Sprite* egg1) {
  Sprite* front = _otherFrame.get();
  if (!front || !egg) return;
  auto par = Tool.createParticle("mofabanglz", egg);
  if (par) par->p(centreOf(egg))->z(500);
  // The holder is an empty picture of the light's size: only its children show.
  Size lightSize = Sprite::create("common/light2/1.png")->getContentSize();
  auto holder = Sprite::create();
  holder->setContentSize(lightSize);
  holder->p(186.7f, 40)->to(front, 101);
  holder->setScale(0);
  // removeGiftLight uses this handle to take away the holder with everything in it, and does
  // nothing while the handle is empty.
  _empty = holder;
  std::weak_ptr<Node> wpar = par;
  holder->runAction(act::sequence({act::spawn({act::jumpTo(0.3, Point(185.5f, 300), 50, 1), act::scaleTo(0.3, 1.2f, 1.2f)}),
                                   act::fn([wpar] {
                                     if (auto p = wpar.lock()) p->removeFromParent();
                                   })}));
  Point mid = centreOf(holder.get());
  auto glow = sprite("common/light2/3.png", holder.get(), mid, 10000);
  glow->setScale(0.2f);
  auto flash = sprite("common/light2/1.png", holder.get(), mid, 10000);
  flash->setScale(0);
  std::weak_ptr<Sprite> wh = holder, wf = flash, we = egg->selfAs<Sprite>(),
                        wt = egg1 ? egg1->selfAs<Sprite>() : nullptr;
  auto sparkle = [wh] {
    auto h = wh.lock();
    if (!h) return;
    auto s = sprite("common/light2/2.png", h.get(), centreOf(h.get()), 10000);
    s->setRotation(float(N.random(0, 360)));
    s->setScale(1.5f);
    s->setOpacity(0);
    s->runAction(act::sequence({act::spawn({act::fadeTo(0.1, 255), act::scaleTo(0.3, 0, 0)}), act::remove()}));
  };
  // Sparkles appear at 0.3, 0.6 and 0.9 seconds, and each removes itself after its 0.3 seconds.
  holder->runAction(act::sequence({act::delay(0.3), act::fn(sparkle), act::delay(0.3), act::fn(sparkle),
                                   act::delay(0.3), act::fn(sparkle)}));
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  // The glow's chain is the draw's clock: after 0.3 + 0.8 = 1.1 seconds it opens the egg and calls
  // loadLuckyGift.
  glow->runAction(act::sequence(
      {act::delay(0.3), act::scaleTo(0.8, 1, 1), act::fn([wp, wh, wf, we, wt] {
         auto p = wp.lock();
         auto h = wh.lock();
         if (!p || !h || !p->drawGoesOn()) return;
         h->setLocalZOrder(99);
         soundEffect.playEffect("sfx26103105");
         if (auto f = wf.lock()) f->runAction(act::spawn({act::scaleTo(0.5, 3, 3), act::fadeTo(0.5, 0)}));
         auto part = [](Node* n, float dy) {
           n->runAction(act::sequence({sineOut(act::moveBy(0.3, Point(0, dy))), act::delay(0.2), act::fadeOut(0.3),
                                       act::remove()}));
         };
         // The upper half is a child of the egg and shares its motion. With the egg at scale 1.3,
         // its 150 becomes 195 upwards, less the egg's own 100 down, so it rises by about 95.
         if (auto t = wt.lock()) part(t.get(), 150);
         if (auto e = we.lock()) part(e.get(), -100);
         p->loadLuckyGift(h.get());
       })}));
}

// ---------------- Prizes ----------------

int PopupEgg::jugedLuckyResult() {
  // Moves one place on in the cycle: from 20 to 21, where the table holds kind 6. The globals
  // supply the old position, and 0 stands for a missing one.
  int position = nextLuckyPosition(int(globals.number(lucky::kPosition, 0)));
  globals.set(lucky::kPosition, position);
  {
    // The position and the lowered ticket count are written together while this object lives.
    // Written apart, a stop in between could charge a ticket without advancing the cycle, or the
    // reverse.
    lucky::CommonStore common;
    ST.setNumber(lucky::kPosition, position);
    ST.setNumber(lucky::kTickets, tickets());
  }
  return luckyKind(position);
}

void PopupEgg::loadLuckyGift(Node* holder) {
  // Set before the prize is worked out: from here on the ticket counts as spent, and closing early
  // no longer brings it back.
  decided_ = true;
  int kind = jugedLuckyResult();
  lastPrize = kind;
  if (kind == 1)
    loadGift(holder);
  else
    loadRedemptionBeads(holder, kind - 1);
}

// Uses the machine's queue when there is a current machine, otherwise the pop-up's own. afterQuit
// makes the same choice when it hands the gifts out, so the two have to stay alike.
Value& PopupEgg::giftQueue() {
  if (EggMachine* m = EggMachine::current()) return m->_gift;
  return _gift;
}

// Picks a gift that the current series has not given yet, queues it and then shows it. Queuing
// comes first, so a show cut short does not lose the gift.
void PopupEgg::loadGift(Node* holder) {
  // The series: numbers outside 1..20 and repeats are dropped; a full series starts again.
  Value given = globals.get(lucky::kSeries);
  std::vector<int> seen;
  if (given.isTable())
    for (auto& v : given.items()) {
      // Entries that are not numbers, or not whole ones such as 2.5, are skipped.
      auto n = v.number();
      if (!n || *n != std::floor(*n)) continue;
      int k = int(*n);
      if (k >= 1 && k <= lucky::kGiftCount && std::find(seen.begin(), seen.end(), k) == seen.end())
        seen.push_back(k);
    }
  if (int(seen.size()) >= lucky::kGiftCount) seen.clear();
  int n = RD.numberExcept(1, lucky::kGiftCount, seen);
  seen.push_back(n);
  // With the last missing gift drawn, the table stays empty and the next draw chooses among all
  // gifts again. After 19 gifts the twentieth is certain.
  Value series = Value::table();
  if (int(seen.size()) < lucky::kGiftCount)
    for (int k : seen) series.push(k);
  globals.set(lucky::kSeries, series);
  lastGift = n;
  // The queue gets a copy because loadGiftNode later writes a position into the entry, which must
  // not end up in the shared configuration.
  giftQueue().push(T.copyTable(lucky::eggConfig().at(size_t(n))));
  // Without a holder the gift is still queued; there is just nothing to show it on.
  if (!holder) return;
  prizeShade(holder);
  auto gift = sprite("select/3/static/eggmachine/gift/" + std::to_string(n) + ".png", holder, centreOf(holder),
                     10000);
  gift->setScale(0);
  loadGiftLight(gift.get(), 0.7f);
  if (auto par = Tool.createParticle("starsboom", gift.get())) {
    par->p(centreOf(gift.get()))->z(-1);
    par->setScale(1.2f);
  }
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  std::weak_ptr<Sprite> wg = gift;
  // After 3 seconds on show the prize fades, and removeGiftLight ends the draw.
  gift->runAction(act::sequence({act::delay(3), act::fn([wp, wg] {
                                   auto p = wp.lock();
                                   auto g = wg.lock();
                                   if (p && g && p->drawGoesOn()) p->removeGiftLight(g.get());
                                 })}));
}

// Shows the bead prize for 4 seconds and adds its amount to the money. k counts from 1 and is
// clamped to the five entries of kBeads.
void PopupEgg::loadRedemptionBeads(Node* holder, int k) {
  int amount = kBeads[std::clamp(k, 1, 5) - 1];
  if (holder) {
    prizeShade(holder);
    Point mid = centreOf(holder);
    auto node = sprite(kPoint, holder, mid, 10000);
    node->setScale(0);
    Point c = centreOf(node.get());
    auto bead = sprite("select/3/static/eggmachine/jinzhu.png", node.get(), c, 10000);
    bead->setScale(1.5f);
    auto digit = [&](const std::string& name, float dx) {
      sprite("select/3/static/eggmachine/num/" + name + ".png", node.get(), Point(c.x + dx, -30), 10000)
          ->setScale(1.5f);
    };
    // Ten needs a sign and two digits, spaced 22.5 apart around the middle. An amount of 1 shows
    // the bead without a number, and the last branch has room for one digit, so a new amount above
    // 9 other than 10 needs its own case.
    if (amount == 10) {
      digit("0_1", -22.5f);
      digit("1", 0);
      digit("0", 22.5f);
    } else if (amount != 1) {
      digit("0_1", -10);
      digit(std::to_string(amount), 15);
    }
    if (auto par = Tool.createParticle("starsboom", bead.get())) par->p(centreOf(bead.get()))->z(-1);
    loadGiftLight(node.get(), 0.7f);
    std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
    std::weak_ptr<Sprite> wn = node;
    node->runAction(act::sequence({act::delay(4), act::fn([wp, wn] {
                                     auto p = wp.lock();
                                     auto n = wn.lock();
                                     if (p && n && p->drawGoesOn()) p->removeGiftLight(n.get());
                                   })}));
  }
  // The money is credited at once, with or without a holder, and not when the show ends, so
  // closing during the show keeps it. The globals and the store get the same sum.
  double money = globals.number(lucky::kMoney, 0) + amount;
  globals.set(lucky::kMoney, money);
  lucky::storeNumber(lucky::kMoney, money);
}

// The shade is a child of the holder at z -1: it darkens what lies behind the prize, not the prize
// itself, and goes away with the holder.
void PopupEgg::prizeShade(Node* holder) {
  auto shade = LayerColor::create(Color4B(0, 0, 0, 255), Size(V.w, V.h));
  shade->setOpacity(150);
  shade->setAnchorPoint({0.5f, 0.5f});
  shade->p(centreOf(holder))->to(holder, -1);
}

void PopupEgg::loadGiftLight(Node* node, float size) {
  if (!node) return;
  // The rings are children of the node and shrink with it; at size 0.7 their own scale is 1.26.
  const float R = 1.2f * size * 1.5f;
  std::weak_ptr<Node> wn = node->selfAs<Node>();
  // Growing and fading run side by side, and the ring is removed when both are done. wait + fade
  // equals grow in both uses (0.3 + 0.2 = 0.5 and 0.7 + 0.3 = 1), so a ring vanishes just as it is
  // full-grown.
  auto rings = [wn, R](double grow, double wait, double fade) {
    auto n = wn.lock();
    if (!n) return;
    Point mid = centreOf(n.get());
    for (auto [pic, z] : {std::pair{"select/3/static/eggmachine/light/1.png", -2},
                          std::pair{"select/3/static/eggmachine/light/2.png", -5}}) {
      auto r = sprite(pic, n.get(), mid, z);
      r->setScale(0);
      r->runAction(act::sequence(
          {act::spawn({sineOut(act::scaleTo(grow, R, R)), act::sequence({act::delay(wait), act::fadeOut(fade)})}),
           act::remove()}));
    }
  };
  // Three quick bursts at 0, 0.2 and 0.4 seconds open the show.
  for (int i = 0; i < 3; ++i)
    node->runAction(act::sequence({act::delay(0.2 * i), act::fn([rings] { rings(0.5, 0.3, 0.2); })}));
  // From 0.75 seconds on a slow ring starts every 0.75 seconds. It lasts 1 second, so the next
  // begins before it is gone. The repetition ends when the node is removed.
  node->runAction(act::repeatForever(act::sequence({act::delay(0.75), act::fn([rings] { rings(1, 0.7, 0.3); })})));
  node->setScale(0);
  node->runAction(act::sequence({backOut(act::scaleTo(0.4, size, size)),
                                 act::repeatForever(act::sequence({act::scaleTo(0.5, size + 0.05f, size + 0.05f),
                                                                   act::scaleTo(0.6, size, size)}))}));
  auto rays = sprite(kPoint, node, centreOf(node), -1);
  rays->setScale(0.5f);
  Point rc = centreOf(rays.get());
  // Five rays at steps of 72 degrees fill the circle; they turn together because their parent
  // does.
  for (int k = 1; k <= 5; ++k) {
    auto ray = sprite("select/3/static/eggmachine/light/3.png", rays.get(), rc, -2);
    ray->setAnchorPoint({1, 0});
    ray->setRotation(72.f * float(k));
    ray->setScale(0);
    ray->runAction(act::sequence({act::delay(0.5), sineOut(act::scaleTo(0.5, 1.5f, 1.5f))}));
  }
  rays->runAction(act::repeatForever(act::rotateBy(2, 360)));
}

// Fades the prize for 0.3 seconds, then ends the draw: the holder goes and the switch may be
// pulled again.
void PopupEgg::removeGiftLight(Node* node) {
  if (!_empty || !node) return;
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  std::weak_ptr<Node> wn = node->selfAs<Node>();
  node->runAction(act::sequence({act::fadeOut(0.3), act::fn([wp, wn] {
                                   auto p = wp.lock();
                                   if (!p || !p->drawGoesOn()) return;
                                   // After the last ticket the pop-up begins to close by itself.
                                   if (tickets() == 0) p->listenQuit();
                                   if (Node* h = p->_empty.get()) h->removeFromParent();
                                   p->_empty.reset();
                                   p->_switchOpen = false;
                                   if (auto n = wn.lock()) n->removeFromParent();
                                 })}));
}

// Closes the pop-up after 3 seconds. The timer runs on the pop-up itself, where closeListenQuit
// can stop it, and _listen keeps a second timer from starting.
void PopupEgg::listenQuit() {
  if (_listen) return;
  _listen = true;
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  runAction(act::sequence({act::delay(3), act::fn([wp] {
                             if (auto p = wp.lock()) {
                               p->_listen = false;
                               p->onCloseButton();
                             }
                           })}));
}

// Stops the pop-up's own actions, and does so just while the countdown runs, so other actions on
// the pop-up are not cut off without need.
void PopupEgg::closeListenQuit() {
  if (!_listen) return;
  _listen = false;
  stopAllActions();
}

// Answers a pull that cannot start a draw: the ticket icon shakes, a sound plays, and the pop-up
// closes after 0.4 seconds. _isTouch is set first, so further pulls in that time are ignored.
void PopupEgg::noLuckyEvent() {
  _isTouch = true;
  _canTouch = false;
  _canTouchUi = false;
  _listen = false;
  stopAllActions();
  if (_icon) actionFn.shakeAction(_icon.get());
  soundEffect.playEffect("sfx26103106");
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  runAction(act::sequence({act::delay(0.4), act::fn([wp] {
                             if (auto p = wp.lock()) p->onCloseButton();
                           })}));
}

// ---------------- Closing ----------------

void PopupEgg::onCloseButton() {
  // The timers and a direct call can both arrive here; the first one wins and later ones change
  // nothing.
  if (_isQuit || closing_) return;
  closing_ = true;
  _isTouch = true;
  _canTouch = false;
  _canTouchUi = false;
  _listen = false;
  // Has to come before the quit timer below is started on the same node, or it would stop that
  // timer too.
  stopAllActions();
  // Closing has begun: no later step of a running draw runs (each one asks drawGoesOn()),
  // and the pieces stop where they are.
  stopDraw();
  std::weak_ptr<PopupEgg> wp = selfAs<PopupEgg>();
  runAction(act::sequence({act::delay(0.2), act::fn([wp] {
                             if (auto p = wp.lock()) p->quit();
                           })}));
}

// The pivots hang on the back frame, so the walk through the front frame misses them, and the tips
// need their own loop because the pivots are not walked downwards. Stopping the front frame also
// cancels the wait before openMachine.
void PopupEgg::stopDraw() {
  // The draw's steps run on the front frame's children, the pivots and the tips.
  std::function<void(Node*)> stop = [&](Node* n) {
    n->stopAllActions();
    for (auto& c : n->getChildren()) stop(c.get());
  };
  if (Sprite* front = _otherFrame.get()) stop(front);
  for (auto& h : _helpNode)
    if (Node* pivot = h.get()) pivot->stopAllActions();
  for (auto& h : _tips)
    if (Node* tip = h.get()) tip->stopAllActions();
}

// The draw is stopped first because stopDraw would also end the closing animation that is put on
// the front frame here. The eggs' bodies keep moving until afterQuit removes the world.
void PopupEgg::startQuit() {
  stopDraw();
  if (Sprite* front = _otherFrame.get()) {
    front->runAction(act::sequence({act::scaleBy(0.1, 1.2f, 1.2f), act::scaleBy(0.1, 0.7f, 0.7f), act::remove()}));
  }
  for (auto& h : _eggs)
    if (Sprite* egg = h.get())
      egg->runAction(act::sequence({act::scaleBy(0.1, 1.1f, 1.1f), act::scaleBy(0.1, 0.8f, 0.8f), act::hide()}));
}

// Tidies up once the pop-up has quit: sound, world, an unfinished draw's ticket and then the
// gifts.
void PopupEgg::afterQuit() {
  if (_sound.id()) {
    sound.stopSound(_sound);
    _sound = SoundHandle();
  }
  removeWorld();
  // A draw cut short before its prize gives its ticket back: the store still holds it.
  if (_switchOpen && !decided_) globals.set(lucky::kTickets, std::max(0, int(lucky::storedNumber(lucky::kTickets, 0))));
  // Cleared after the refund test above, which still needs to know whether a draw was running.
  _switchOpen = false;
  // The gifts won during this visit come out now, through the machine if there is one, otherwise
  // through loadGiftNode.
  if (EggMachine* m = EggMachine::current())
    m->appearGift();
  else
    loadGiftNode();
}

void PopupEgg::loadGiftNode() {
  Value queue = _gift;
  // The queue is emptied before the gifts are placed, so a second call finds nothing and cannot
  // place them twice.
  _gift = Value::table();
  if (!queue.isTable() || queue.size() == 0) return;
  Strip* root = LifeTool.strip();
  Value recorded = Value::table();
  for (auto& entry : queue.items()) {
    if (!entry.isTable()) continue;
    // Without a strip no node is made, but the gift is still recorded below, so it is not lost.
    if (root) {
      // Gifts land around the middle of the screen, up to 100 to either side and 50 to 100 below
      // it, converted to the strip's own coordinates. The spread keeps several gifts from lying
      // exactly on one another.
      Point target = root->convertToNodeSpace(Point(V.cw, V.ch)) +
                     Point(float(N.random(-100, 100)), float(N.random(-100, -50)));
      entry["params"]["position"] = Value(target);
      if (LifeNode* node = LifeTool.loadUI(entry, root)) {
        node->setLocalZOrder(3000);
        node->_ignoreTouch = false;
        node->_ignoreDetect = false;
        node->placeStaticNode(root->convertToWorldSpace(node->getPosition()));
      }
    }
    // Recorded after the position was written, so that the record includes where the gift was put.
    recorded.push(entry);
  }
  lucky::recordGifts(recorded);
}

}  // namespace town::capsule
