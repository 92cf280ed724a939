/*
 * Runs the claw game on a small physics world whose bodies move the pictures. The claw is a sensor
 * line pulled by a mouse joint; a hub hangs from it and two motor-driven jaws hang from the hub.
 * Moves only shift the joint's target, and a grab runs down, close, up, left and open, each stage
 * starting the next. A doll that touches the `master` body in the chute becomes a real prize, and
 * when six have fallen a new set is loaded. The world steps only while the machine is on screen.
 */
#include "app/luxurymall/node/DollMachine.h"

#include <algorithm>
#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/physics/shape_cache.h"
#include "engine/texture.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

const std::string kDir = "luxurymall/1/static/dollmachine/";
const std::string kClampDir = "luxurymall/1/static/dollmachine/clamp/";
// Scale between metres and points: sizes and anchors written as a factor times `R` are in metres.
constexpr float R = S_doll_machine::kRatio;

// The shape files, read once from the package's resources.
void loadShapes() {
  ShapeCache& cache = ShapeCache::shared();
  for (const char* file : {"physics/clamp.plist", "physics/doll.plist"}) {
    // One known shape name per file tells whether the shared cache already holds it, so a second
    // machine does not load the file again. A missing file is only logged, since dolls and jaws
    // fall back to a plain circle or box.
    std::string probe = std::string(file) == "physics/clamp.plist" ? "clip1" : "doll1";
    if (cache.has(probe)) continue;
    if (auto path = TextureCache::instance().resolve(file))
      cache.addShapesWithFile(*path);
    else
      release_print("[LUXURYMALL] shape file missing:", file);
  }
}

// Edges have no area, so a body of edges alone (the claw) or of none (the hub) would weigh
// nothing and never move: a small sensor disc gives it about 5 kg and touches nothing.
void giveMass(PhysicsBody& b) {
  FixtureDef disc;
  disc.sensor = true;
  disc.density = 65;
  disc.filter.mask = 0;
  b.addCircle(5, {}, disc);
}

// Drops the handles whose node has gone and keeps the order of the rest, which matters for the
// jaws: the first is the left one. The pointers are for immediate use only.
template <class T>
std::vector<T*> liveList(const std::vector<Handle<T>>& list) {
  std::vector<T*> out;
  for (auto& h : list)
    if (T* n = h.get(); n && !isNodeGone(n)) out.push_back(n);
  return out;
}

}  // namespace

S_doll_machine* MainLayer::dollMachine() const {
  auto* m = dynamic_cast<S_doll_machine*>(_dollMachine.get());
  return m && !isNodeGone(m) ? m : nullptr;
}

Clamp* MainLayer::clamp() const {
  auto* c = dynamic_cast<Clamp*>(_clamp.get());
  return c && !isNodeGone(c) ? c : nullptr;
}

// ---------------- Machine ----------------

void S_doll_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_machine";
  _imgName = kDir + "master.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
  _name = Value("master");
}

// `loadOther` must have run before the world is built, because the border it creates is handed to
// one of the static bodies.
void S_doll_machine::onRender() {
  StaticNode::onRender();
  loadLight();
  loadDollMachineWorld();
}

void S_doll_machine::loadOther() {
  Size s = getContentSize();
  Sprite::create(kDir + "baffle.png")->p(121.9f, 177.9f)->to(this, 0);
  auto border = Sprite::create(kDir + "border.png");
  border->p(251.9f, 190.8f)->to(this, 999);
  _border = border;
  Sprite::create(kDir + "outborder.png")->p(116.7f, 96.6f)->to(this, 1000);
  Sprite::create(kDir + "mask.png")->p(s.width / 2, s.height / 2)->to(this, 998);
  Sprite::create(kDir + "shadow.png")->p(257.4f, -26.3f)->to(this, -9999);
  if (MainLayer* l = mallLayer()) l->_dollMachine = handleOf<LifeNode>(this);
}

void S_doll_machine::loadLight() {
  _lights.clear();
  for (float x : {78.9f, 124.4f, 385.9f, 431.4f}) {
    auto bulb = Sprite::create(kDir + "light2.png");
    bulb->p(x, 384.6f)->to(this, 9999);
    _lights.push_back(bulb);
  }
}

// Null once the physics node is gone or its world has ended. Delayed steps may run that late, so
// they test the result before use.
PhysicsWorld* S_doll_machine::world() const {
  PhysicsNode* n = _physics.get();
  return n && !isNodeGone(n) && n->world().alive() ? &n->world() : nullptr;
}

Clamp* S_doll_machine::clamp() const {
  Clamp* c = _clamp.get();
  return c && !isNodeGone(c) ? c : nullptr;
}

std::vector<DollPicture*> S_doll_machine::dolls() const { return liveList(_dolls); }
std::vector<ClampJaw*> S_doll_machine::clamps() const { return liveList(_clamps); }

// The order matters. Bodies need the world, and the claw's bodies need the nodes from `loadClamp`.
// `createCenterBody` comes after both other claw steps because its joints tie their bodies
// together.
void S_doll_machine::loadDollMachineWorld() {
  loadShapes();
  loadWorld();
  createNewStaticBody(this, "master", Point(116.3f, 48.6f), 0, 2.5f, 0.1f);
  createNewStaticBody(_border.get(), "", Point(336.3f, 148.6f), 0, 0.8f, 0.2f);
  loadClamp();
  loadDoll();
  createClampLineBody();
  createClampBody();
  createCenterBody();
  judgeScreen();
}

void S_doll_machine::loadWorld() {
  PhysicsWorldSettings settings;
  settings.gravity = Point(0, -10);
  settings.unitsPerMetre = R;
  // The world ends with this node, and with the machine (its parent).
  auto node = PhysicsNode::create(settings);
  node->to(this, -10000);
  _physics = node;
  _edge = node->world().groundBody();
  // Traces the left wall, the ceiling, the right wall, the doll floor at y 135 and the divider up
  // to y 200, then the chute's right side. The chute's bottom between x 35 and 185 stays open, and
  // the `master` body placed there detects falling dolls.
  _edge.addEdgeChain({{35, 40}, {35, 745}, {460, 745}, {460, 135}, {210, 135}, {210, 200}, {185, 200}, {185, 40}});
}

// `width` and `height` are in metres, while `pos` is in points. Without a world the result is an
// empty body.
PhysicsBody S_doll_machine::createNewStaticBody(Node* obj, const std::string& name, Point pos, float angle,
                                                float width, float height, BodyType type) {
  PhysicsWorld* w = world();
  if (!w) return {};
  BodyDef def;
  def.type = type;
  def.position = pos;
  def.angle = angle;
  def.fixedRotation = true;
  def.tag = name;
  def.userData = obj;
  PhysicsBody b = w->createBody(def);
  b.addBox(width * R, height * R);
  return b;
}

void S_doll_machine::loadClamp() {
  auto claw = Clamp::make(Point(116.3f, 344.7f));
  claw->setAnchorPoint({0.5f, 1});
  claw->p(116.3f, 344.7f)->to(this, 500);
  // The claw itself takes no touches; it is driven only by the joystick and the button.
  claw->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_NONE); }, nullptr, nullptr, nullptr});
  _clamp = claw;
  _clamps.clear();
  for (int i = 1; i <= 2; ++i) {
    auto jaw = std::make_shared<ClampJaw>();
    jaw->display(kClampDir + "clamp.png");
    // Both jaws use one picture. The second is mirrored and anchored on its left edge, the first
    // on its right, so they meet at the same point.
    if (i == 2) jaw->setFlippedX(true);
    jaw->setAnchorPoint(i == 1 ? Point(1, 0.9f) : Point(0, 0.9f));
    jaw->p(115.9f, 323.2f)->to(this, 499);
    _clamps.push_back(jaw);
  }
  auto hub = Node::create();
  hub->setContentSize(Size(10, 10));
  hub->p(115.9f, 333.2f)->to(this, 9999);
  _clampRotateNode = hub;
}

// With 5 excluded from the start and each pick added to the list, the six draws use up 1, 2, 3, 4,
// 6 and 7 in random order. A seventh draw would have nothing left to choose.
std::vector<int> S_doll_machine::getDollIds() const {
  std::vector<int> excluded{5}, ids;
  for (int i = 0; i < 6; ++i) {
    int id = N.randomExcept(1, 7, excluded);
    excluded.push_back(id);
    ids.push_back(id);
  }
  return ids;
}

// Serves both the first filling and each refill. `_dollNum` counts the dolls that have not yet
// fallen into the chute.
void S_doll_machine::loadDoll() {
  _dollNum = 6;
  Point at = convertToWorldSpace(Point(getAnchorPoint().x * getContentSize().width, getAnchorPoint().y * getContentSize().height));
  // The filling sound is played only when the machine's anchor point is within the width of the
  // screen.
  if (at.x > 0 && at.x < V.w) soundEffect.playEffect("sfx26104101");
  const float xs[6] = {316, 324, 354, 384, 320, 364};
  std::vector<int> ids = getDollIds();
  std::weak_ptr<S_doll_machine> wp = selfAs<S_doll_machine>();
  for (int i = 1; i <= 6; ++i) {
    auto doll = std::make_shared<DollPicture>();
    doll->_id = ids[size_t(i - 1)];
    doll->display("luxurymall/1/dynamic/doll/doll" + std::to_string(doll->_id) + ".png");
    doll->p(xs[i - 1], 400 + 40.0f * i)->to(this, 0);
    std::weak_ptr<DollPicture> wd = doll;
    // Bodies arrive 0.2 s apart, from 0.2 s for the first to 1.2 s for the sixth, so the dolls
    // drop one after another. Until then a doll hangs at its start height, between 440 and 640,
    // because `tick` moves only pictures that have a body.
    runAction(act::sequence({act::delay(0.2 * i), act::fn([wp, wd] {
                               auto m = wp.lock();
                               auto d = wd.lock();
                               if (m && d && !isNodeGone(d.get())) m->createDollBody(d.get());
                             })}));
    _dolls.push_back(doll);
  }
}

void S_doll_machine::createDollBody(DollPicture* doll) {
  PhysicsWorld* w = world();
  if (!w || !doll) return;
  BodyDef def;
  def.type = BodyType::Dynamic;
  def.bullet = false;
  def.position = doll->getPosition();
  // `tick` and the contact callback recognise dolls by this tag, so it must match the text they
  // compare with.
  def.tag = "doll";
  def.userData = doll;
  PhysicsBody b = w->createBody(def);
  FixtureDef fix;
  fix.friction = 0.5f;
  fix.restitution = 0.1f;
  // Friction and bounce from `fix` apply only to the fallback circle; a cached shape is added
  // without them.
  if (!ShapeCache::shared().addFixturesTo(b, "doll" + std::to_string(doll->_id))) b.addCircle(18, {}, fix);
  doll->_name = "doll";
  doll->body = b;
}

void S_doll_machine::createClampLineBody() {
  PhysicsWorld* w = world();
  Clamp* c = clamp();
  if (!w || !c) return;
  BodyDef def;
  def.type = BodyType::Dynamic;
  def.fixedRotation = true;
  // The body sits 10 below the claw's point, and `tick` adds the 10 back when it places the
  // picture. Change both together.
  def.position = c->_point - Point(0, 10);
  def.tag = "line";
  def.userData = c;
  PhysicsBody b = w->createBody(def);
  FixtureDef fix;
  // As a sensor the line reports a doll under the claw without pushing it away.
  fix.sensor = true;
  b.addEdge(Point(-15, 0), Point(15, 0), fix);
  giveMass(b);
  c->body = b;
  c->_name = "line";
  // Comes last because the joint needs `body`, and a body without mass could not be pulled.
  c->addMouseJoint(*w);
}

void S_doll_machine::createClampBody() {
  PhysicsWorld* w = world();
  if (!w) return;
  const Point at[2] = {{106.7f, 307.0f}, {125.7f, 307.0f}};
  int i = 0;
  for (ClampJaw* jaw : clamps()) {
    ++i;
    BodyDef def;
    def.type = BodyType::Dynamic;
    // Continuous collision keeps the thin, quickly moving jaws from passing through a doll between
    // two steps.
    def.bullet = true;
    def.position = at[i - 1];
    def.tag = "clamp" + std::to_string(i);
    def.userData = jaw;
    PhysicsBody b = w->createBody(def);
    if (!ShapeCache::shared().addFixturesTo(b, "clip" + std::to_string(i))) b.addBox(6, 25);
    jaw->body = b;
    jaw->_name = def.tag;
  }
}

// Builds the hub and every joint of the claw. The hub gets no tag, so `tick` leaves its node where
// it is; the body only links the line to the jaws.
void S_doll_machine::createCenterBody() {
  PhysicsWorld* w = world();
  Node* hub = _clampRotateNode.get();
  if (!w || !hub) return;
  BodyDef def;
  def.type = BodyType::Dynamic;
  def.position = hub->getPosition();
  def.userData = hub;
  _hubBody = w->createBody(def);
  giveMass(_hubBody);
  int i = 0;
  for (ClampJaw* jaw : clamps()) addClampRevoluteJoint(jaw, ++i);
  addRevoluteJoint();
  addRopeJoint();
}

void S_doll_machine::addClampRevoluteJoint(ClampJaw* jaw, int) {
  PhysicsWorld* w = world();
  if (!w || !jaw) return;
  RevoluteJointDef def;
  def.bodyA = jaw->body;
  def.bodyB = _hubBody;
  def.localAnchorA = Point(0, 0.5f * R);
  def.localAnchorB = Point(0, -0.45f * R);
  def.enableLimit = true;
  // A jaw can turn 10 degrees either way, the same range to which `tick` limits the picture. The
  // motor starts at speed 0 and is set going by `driveJaws`.
  def.lowerAngle = -10;
  def.upperAngle = 10;
  def.enableMotor = true;
  def.maxMotorTorque = 1000;
  def.motorSpeed = 0;
  jaw->_revoluteJoint = w->createRevoluteJoint(def);
}

void S_doll_machine::addRevoluteJoint() {
  PhysicsWorld* w = world();
  Clamp* c = clamp();
  if (!w || !c) return;
  RevoluteJointDef def;
  def.bodyA = c->body;
  def.bodyB = _hubBody;
  def.enableLimit = true;
  // The hub, and the jaws with it, can swing up to 60 degrees to either side of the line.
  def.lowerAngle = -60;
  def.upperAngle = 60;
  def.enableMotor = true;
  def.maxMotorTorque = 1000;
  _hubJoint = w->createRevoluteJoint(def);
}

// Caps the distance between the lower ends of the jaws at 2.8 metres, so they cannot spread
// further when they open or are pushed apart. It needs both jaws.
void S_doll_machine::addRopeJoint() {
  PhysicsWorld* w = world();
  std::vector<ClampJaw*> j = clamps();
  if (!w || j.size() < 2) return;
  RopeJointDef def;
  def.bodyA = j[0]->body;
  def.bodyB = j[1]->body;
  def.localAnchorA = Point(-0.5f * R, -1.5f * R);
  def.localAnchorB = Point(0.5f * R, -1.5f * R);
  def.maxLength = 2.8f * R;
  _rope = w->createRopeJoint(def);
}

// The strip position less the screen width must lie strictly between the two bounds. With scale 1
// and width 1000, a strip at -2000 gives -3000 and counts as on screen, while -1000 gives -2000
// and does not.
bool S_doll_machine::onScreen(float p, float w, float s) { return -4050 * s < p - w && p - w < -2450 * s; }

// Checks 30 times a second whether to run or pause the physics. Repeated calls are harmless, as
// `openTick` and `closeTick` return at once when `_status` already matches (2 running, 1 paused).
void S_doll_machine::judgeScreen() {
  std::weak_ptr<S_doll_machine> wp = selfAs<S_doll_machine>();
  auto check = [wp](float) {
    auto m = wp.lock();
    Strip* strip = LifeTool.strip();
    if (!m || !strip) return;
    if (onScreen(strip->getPositionX(), V.w, bgScale()))
      m->openTick();
    else
      m->closeTick();
  };
  schedule(check, 1.0f / 30.0f);
}

void S_doll_machine::openTick() {
  if (_status == 2) return;
  _status = 2;
  std::weak_ptr<S_doll_machine> wp = selfAs<S_doll_machine>();
  tickId_ = scheduleUpdate([wp](float) {
    if (auto m = wp.lock()) m->tick();
  });
  if (!contactListener) openContactListener();
}

void S_doll_machine::closeTick() {
  if (_status == 1) return;
  _status = 1;
  if (tickId_) unschedule(tickId_);
  tickId_ = 0;
  closeContactListener();
}

void S_doll_machine::openContactListener() {
  PhysicsWorld* w = world();
  if (!w) return;
  std::weak_ptr<S_doll_machine> wp = selfAs<S_doll_machine>();
  w->setContactListener([wp](const PhysicsContact& c) {
    if (auto m = wp.lock()) m->contactListenerCallBack(c);
  });
  // Set only once a world has taken the listener, so without a world the flag stays false.
  contactListener = true;
}

void S_doll_machine::closeContactListener() {
  if (PhysicsWorld* w = world()) w->clearContactListener();
  contactListener = false;
}

// Advances the world by one fixed step and then copies positions one way, from bodies to pictures.
// A `userData` pointer is compared with the live nodes and never followed, so a body that outlives
// its node does no harm. Angles change sign because bodies and nodes count rotation in opposite
// directions.
void S_doll_machine::tick() {
  PhysicsWorld* w = world();
  if (!w) return;
  w->step(kStep, 8, 8);
  Clamp* claw = clamp();
  for (const PhysicsBody& b : w->bodies()) {
    if (!b.userData()) continue;
    const std::string& tag = b.tag();
    Point at = b.position();
    if (tag == "line") {
      if (claw && claw == b.userData()) {
        claw->setPosition(at.x, at.y + 10);
        claw->setRotation(-b.angle());
      }
    } else if (tag == "clamp1" || tag == "clamp2") {
      for (ClampJaw* jaw : clamps())
        if (jaw == b.userData()) {
          // Only x comes from the jaw's body. The height is pinned 35 below the claw's picture, so
          // the drawn jaws do not come away from it when the joints give.
          jaw->setPosition(at.x, claw ? claw->getPositionY() - 35 : jaw->getPositionY());
          jaw->setRotation(std::clamp(-b.angle(), -10.0f, 10.0f));
        }
    } else if (tag == "doll") {
      for (DollPicture* d : dolls())
        if (d == b.userData()) {
          d->setPosition(at);
          d->setRotation(-b.angle());
        }
    }
  }
}

void S_doll_machine::contactListenerCallBack(const PhysicsContact& contact) {
  const std::string& a = contact.bodyA.tag();
  const std::string& b = contact.bodyB.tag();
  auto dollOf = [this](const PhysicsBody& body) -> DollPicture* {
    for (DollPicture* d : dolls())
      if (d->body == body) return d;
    return nullptr;
  };
  // Either body may come first in a contact, so both orders are tested. A doll goes on touching
  // the chute's bottom, and `_hasDown` lets only the first touch count.
  if ((a == "master" && b == "doll") || (a == "doll" && b == "master")) {
    DollPicture* d = dollOf(a == "doll" ? contact.bodyA : contact.bodyB);
    if (d && !d->_hasDown) dollDown(d);
    return;
  }
  // The claw's own body meeting a doll on its way down closes it there.
  if ((a == "line" && b == "doll") || (a == "doll" && b == "line"))
    if (Clamp* c = clamp(); c && c->descending()) c->onContact();
}

// Swaps the physics doll for a prize item. The prize is created before the doll is hidden and
// takes its place and rotation. This runs from a contact callback, so the body is not destroyed
// here but 0.3 s later.
void S_doll_machine::dollDown(DollPicture* doll) {
  if (!doll || doll->_hasDown) return;
  doll->_hasDown = true;
  if (auto par = Tool.createParticle("chukoulz", this)) {
    par->setLocalZOrder(9999);
    par->setPosition(doll->getPosition());
  }
  _dollNum -= 1;
  soundEffect.playEffect("sfx26122049");
  createDoll(doll);
  doll->hide();
  PhysicsBody body = doll->body;
  std::weak_ptr<S_doll_machine> wp = selfAs<S_doll_machine>();
  runAction(act::sequence({act::delay(0.3), act::fn([wp, body] {
                             auto m = wp.lock();
                             PhysicsWorld* w = m ? m->world() : nullptr;
                             if (w && body.valid()) w->destroyBody(body);
                           })}));
  // Looks at 0.5 s whether the machine is empty. If the last two dolls fall 0.2 s apart, the first
  // check already finds 0 and refills, setting the count to 6; the second check then finds 6 and
  // does nothing.
  runAction(act::sequence({act::delay(0.5), act::fn([wp] {
                             auto m = wp.lock();
                             if (!m || m->_dollNum != 0) return;
                             for (DollPicture* d : m->dolls()) {
                               if (PhysicsWorld* w = m->world(); w && d->body.valid()) w->destroyBody(d->body);
                               d->remove();
                             }
                             m->_dolls.clear();
                             if (Clamp* c = m->clamp()) c->stopSndClampMove();
                             m->loadDoll();
                           })}));
}

void S_doll_machine::createDoll(DollPicture* doll) {
  Value params = Value::table();
  params["position"] = Value(doll->getPosition());
  params["anchor"] = Value(Point(0.5f, 0.5f));
  params["tag"] = doll->_id;
  params["prePath"] = "luxurymall/1/dynamic/doll/doll";
  params["size"] = 1;
  Value entry = Value::object({{"node", Value("D_doll")}, {"params", params}});
  LifeNode* prize = LifeTool.loadUI(entry, this);
  if (!prize) return;
  prize->setRotation(doll->getRotation());
  // The prize cannot be touched while it jumps. Its landing x of 60 to 160 lies inside the chute,
  // and its data is saved only after landing, so the stored position is the final one.
  prize->_ignoreTouch = true;
  Point land(float(N.random(60, 160)), doll->getPositionY());
  Handle<LifeNode> h = handleOf(prize);
  prize->runAction(act::sequence({act::jumpTo(0.3, land, 30, 1), act::fn([h, land] {
                                    LifeNode* p = h.get();
                                    if (!p) return;
                                    p->_ignoreTouch = false;
                                    p->_position = land;
                                    p->updateNodeData();
                                    LifeTool.saveData(p);
                                  })}));
}

// As sensors the jaws no longer hold anything, and a gripped doll falls through them.
void S_doll_machine::clampSetSensor(bool isSensor) {
  for (ClampJaw* jaw : clamps()) jaw->body.setSensor(isSensor);
}

void S_doll_machine::dollPickedup() {
  if (Clamp* c = clamp()) c->playSndClampOpen(false);
}

// Makes one light run along the bulbs. They start at 0, 0.15, 0.3 and 0.45 s, and each is lit for
// 0.15 s of a 0.6 s cycle, so one bulb goes out as the next lights up. Earlier actions are stopped
// first, or a second call would run two cycles on one bulb.
void S_doll_machine::lightTwinkle() {
  int n = 0;
  for (auto& h : _lights) {
    Sprite* bulb = h.get();
    // Counted before the null test, so a missing bulb keeps its time slot.
    ++n;
    if (!bulb) continue;
    bulb->stopAllActions();
    std::weak_ptr<Sprite> wb = bulb->selfAs<Sprite>();
    bulb->runAction(act::sequence({act::delay(0.15 * (n - 1)), act::fn([wb] {
                                     auto b = wb.lock();
                                     if (!b) return;
                                     std::weak_ptr<Sprite> w2 = b;
                                     auto show = [w2](const char* pic) {
                                       return act::fn([w2, pic] {
                                         if (auto s = w2.lock()) s->display(kDir + pic);
                                       });
                                     };
                                     b->runAction(act::repeatForever(act::sequence(
                                         {show("light1.png"), act::delay(0.15), show("light2.png"), act::delay(0.45)})));
                                   })}));
  }
}

void S_doll_machine::stopLightTwinkle() {
  for (auto& h : _lights)
    if (Sprite* bulb = h.get()) {
      bulb->stopAllActions();
      bulb->display(kDir + "light2.png");
    }
}

void S_doll_machine::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  closeTick();
}

// ---------------- Claw ----------------

std::shared_ptr<Clamp> Clamp::make(Point point) {
  auto c = std::make_shared<Clamp>();
  // The claw's own picture never shows: it only gives the claw its size.
  c->setContentSize(TextureCache::instance().get(kClampDir + "master.png")->size());
  c->_point = point;
  c->_isCloseClamp = false;
  return c;
}

void Clamp::onEnter() {
  Sprite::onEnter();
  // A node can enter the scene more than once; the parts and the timer must be created only the
  // first time.
  if (rendered_) return;
  rendered_ = true;
  loadOther();
  updateMasterPos();
}

// Needs the parent, so it runs on entering and not in `make`. The head is attached to the machine,
// which keeps it at its height while the claw and its poles go down; `updateMasterPos` makes it
// follow sideways.
void Clamp::loadOther() {
  Node* machineNode = getParent();
  auto head = Sprite::create(kClampDir + "master.png");
  head->p(116.3f, 341.7f)->to(machineNode ? machineNode : this, 500);
  _master = head;
  auto rod1 = Sprite::create(kClampDir + "pole.png");
  rod1->setAnchorPoint({0.5f, 1});
  rod1->p(18.5f, 66.9f)->to(this, -1);
  auto rod2 = Sprite::create(kClampDir + "pole.png");
  rod2->setAnchorPoint({0.5f, 0});
  rod2->p(18.5f, 63.9f)->to(this, -1);
  auto rod3 = Sprite::create(kClampDir + "pole.png");
  rod3->setAnchorPoint({0.5f, 0});
  rod3->p(18.5f, 63.9f + rod2->getContentSize().height / 2)->to(this, -1);
  Sprite::create(kClampDir + "star.png")->p(3.5f, -17.3f)->to(rod1.get(), -1);
  if (MainLayer* l = mallLayer()) l->_clamp = handleOf<Node>(this);
}

void Clamp::updateMasterPos() {
  std::weak_ptr<Clamp> wp = selfAs<Clamp>();
  schedule(
      [wp](float) {
        auto c = wp.lock();
        if (!c) return;
        if (Sprite* head = c->_master.get()) head->setPositionX(c->getPositionX());
      },
      1.0f / 60.0f);
}

// The joint works as a damped spring of limited force, so the claw trails its target and can be
// held back by an obstacle. `moveToTop` allows for that.
void Clamp::addMouseJoint(PhysicsWorld& world) {
  MouseJointDef def;
  def.bodyA = world.groundBody();
  def.bodyB = body;
  def.target = _point;
  def.maxForce = 3000;
  def.frequencyHz = 10;
  def.dampingRatio = 0.7f;
  _mouseJoint = world.createMouseJoint(def);
}

S_doll_machine* Clamp::machine() const {
  MainLayer* l = mallLayer();
  return l ? l->dollMachine() : nullptr;
}

std::vector<ClampJaw*> Clamp::jaws() const {
  S_doll_machine* m = machine();
  return m ? m->clamps() : std::vector<ClampJaw*>{};
}

Point Clamp::target() const { return _mouseJoint.valid() ? _mouseJoint.target() : getPosition(); }

void Clamp::setTargetPoint(Point p) {
  if (_mouseJoint.valid()) _mouseJoint.setTarget(p);
}

// Runs one move at a time, replacing the one before. The step runs once at once and then 30 times
// a second. The timer ignores its result, so a step that ends the move must call `stopMoveClamp`
// before returning false.
void Clamp::startMove(std::function<bool(Clamp*)> step) {
  if (_actionMoveClamp) unschedule(_actionMoveClamp);
  _actionMoveClamp = 0;
  // A step that ends at once may have started another move, whose id is now in `_actionMoveClamp`.
  // Returning here keeps it.
  if (!step(this)) return;
  std::weak_ptr<Clamp> wp = selfAs<Clamp>();
  auto id = std::make_shared<int>(0);
  *id = schedule(
      [wp, step, id](float) {
        auto c = wp.lock();
        // The id is shared because it is known only after the callback has been made. A mismatch
        // means that this move was stopped or replaced.
        if (!c || c->_actionMoveClamp != *id) return;
        step(c.get());
      },
      1.0f / 30.0f);
  _actionMoveClamp = *id;
}

// Serves the joystick and also the way home after a grab, when the closed claw takes steps of 8
// and not 6. At the left limit a closed claw opens over the chute, which ends the grab.
void Clamp::moveToLeft() {
  playSndClampMoveLR(1);
  for (ClampJaw* j : jaws()) clampShake(j, 1);
  startMove([](Clamp* c) {
    Point p = c->current();
    p.x -= c->_isCloseClamp ? 8 : 6;
    p.y = kRestY;
    bool limit = p.x <= kLeftLimit;
    if (limit) p.x = kLeftLimit;
    c->setTargetPoint(p);
    if (!limit) return true;
    c->stopMoveClamp();
    soundEffect.playEffect("sfx26104115");
    if (c->_isCloseClamp) {
      c->openClamp(true);
      if (S_doll_machine* m = c->machine()) m->dollPickedup();
    }
    return false;
  });
}

void Clamp::moveToRight() {
  // A closed claw is on its way home and must not be turned back.
  if (_isCloseClamp) return;
  playSndClampMoveLR(2);
  for (ClampJaw* j : jaws()) clampShake(j, -1);
  startMove([](Clamp* c) {
    Point p = c->current();
    p.x += 6;
    p.y = kRestY;
    bool limit = p.x >= kRightLimit;
    if (limit) p.x = kRightLimit;
    c->setTargetPoint(p);
    if (!limit) return true;
    soundEffect.playEffect("sfx26104115");
    c->stopMoveClamp();
    return false;
  });
}

// Starts a grab and locks the controls. The descent ends at the bottom limit, on touching a doll
// or after 1 s, whichever comes first; each way stops the move and calls `closeClamp`.
void Clamp::moveToBottom() {
  if (_isCloseClamp) return;
  _isClampping = true;
  for (ClampJaw* j : jaws()) stopClampShake(j);
  playSndClampMoveUD(2);
  if (_actionCloseClamp) stopAction(_actionCloseClamp);
  std::weak_ptr<Clamp> wp = selfAs<Clamp>();
  // Set before `startMove`, whose first step may already reach the limit. `closeClamp` can then
  // cancel this timer, which would otherwise interrupt the rise.
  _actionCloseClamp = runAction(act::sequence({act::delay(1), act::fn([wp] {
                                                 auto c = wp.lock();
                                                 if (!c) return;
                                                 // Cleared first, so that `closeClamp` does not try
                                                 // to stop the action it is being called from.
                                                 c->_actionCloseClamp = 0;
                                                 c->stopMoveClamp();
                                                 c->closeClamp();
                                               })}));
  startMove([](Clamp* c) {
    Point p = c->current();
    p.y -= 6;
    bool limit = p.y <= kBottomLimit;
    if (limit) p.y = kBottomLimit;
    c->setTargetPoint(p);
    if (!limit) return true;
    c->stopMoveClamp();
    c->closeClamp();
    return false;
  });
}

void Clamp::moveToTop() {
  for (ClampJaw* j : jaws()) stopClampShake(j);
  playSndClampMoveUD(1);
  riseTicks_ = 0;
  startMove([](Clamp* c) {
    Point p = c->current();
    p.y += 10;
    // At 30 steps a second, 60 steps make the 2 s.
    if (++c->riseTicks_ >= 60) {
      // Held back for 2 s: let go of what the jaws hold and go on rising.
      c->riseTicks_ = 0;
      if (S_doll_machine* m = c->machine()) m->clampSetSensor(true);
      c->driveJaws(1);
    }
    bool limit = p.y >= kTopLimit;
    if (limit) p.y = kTopLimit;
    c->setTargetPoint(p);
    if (!limit) return true;
    soundEffect.playEffect("sfx26104097");
    if (c->_sndClampMove2) sound.setCurrentTime(c->_sndClampMove2, 0.64);
    // The stop must come before `moveToLeft`, or it would cancel the new move.
    c->stopMoveClamp();
    c->moveToLeft();
    return false;
  });
}

// Ends a move in any direction along with the jaw shake and the travel sound. It does not cancel
// the timer in `_actionCloseClamp`; callers that end a descent early do that themselves or through
// `closeClamp`.
void Clamp::stopMoveClamp() {
  if (_actionMoveClamp) unschedule(_actionMoveClamp);
  _actionMoveClamp = 0;
  for (ClampJaw* j : jaws()) stopClampShake(j);
  stopSndClampMove();
}

// `dir` 1 opens and -1 closes. The jaws mirror each other, so for `dir` 1 the first gets plus
// `kMotorSpeed` and the second minus.
void Clamp::driveJaws(int dir) {
  std::vector<ClampJaw*> j = jaws();
  for (size_t i = 0; i < j.size(); ++i) {
    float speed = (i == 0 ? 1 : -1) * dir * kMotorSpeed;
    if (j[i]->_revoluteJoint.valid()) j[i]->_revoluteJoint.setMotorSpeed(speed);
  }
}

// Without `over` it only spreads the jaws before a descent. With `over` it ends the grab: both
// flags are cleared, which frees the controls, and the jaws are sensors for 0.8 s so that the doll
// drops without catching on them.
void Clamp::openClamp(bool over) {
  S_doll_machine* m = machine();
  if (!m) return;
  if (over) {
    _isClampping = false;
    _isCloseClamp = false;
    m->clampSetSensor(true);
    std::weak_ptr<Clamp> wp = selfAs<Clamp>();
    runAction(act::sequence({act::delay(0.8), act::fn([wp] {
                               auto c = wp.lock();
                               if (!c) return;
                               if (S_doll_machine* mm = c->machine()) mm->clampSetSensor(false);
                             })}));
  }
  driveJaws(1);
}

void Clamp::closeClamp() {
  // Limit, contact and timer can all lead here; only the first call in a grab has an effect.
  if (_isCloseClamp) return;
  _isCloseClamp = true;
  soundEffect.playEffect("sfx26104095");
  driveJaws(-1);
  if (_actionCloseClamp) stopAction(_actionCloseClamp);
  _actionCloseClamp = 0;
  std::weak_ptr<Clamp> wp = selfAs<Clamp>();
  // Gives the jaws 0.5 s to grip before the claw rises.
  runAction(act::sequence({act::delay(0.5), act::fn([wp] {
                             auto c = wp.lock();
                             if (!c) return;
                             c->stopMoveClamp();
                             c->moveToTop();
                           })}));
}

// Called from the contact callback during a world step. It changes only flags, timers and motor
// speeds and creates or destroys no body.
void Clamp::onContact() {
  if (!descending()) return;
  stopMoveClamp();
  if (_actionCloseClamp) stopAction(_actionCloseClamp);
  _actionCloseClamp = 0;
  closeClamp();
}

void Clamp::clampShake(ClampJaw* jaw, int dir) {
  if (!jaw) return;
  // Only one action id is kept per jaw, so an earlier shake must be stopped before its id is
  // overwritten.
  stopClampShake(jaw);
  float a = dir == 1 ? 20.0f : -20.0f;
  jaw->_shakeAct = jaw->runAction(act::repeatForever(act::sequence({act::rotateTo(0.2, a), act::rotateTo(0.2, a)})));
}

void Clamp::stopClampShake(ClampJaw* jaw) {
  if (!jaw) return;
  if (jaw->_shakeAct) jaw->stopAction(jaw->_shakeAct);
  jaw->_shakeAct = 0;
  jaw->setRotation(0);
}

void Clamp::playSndClampMoveLR(int direct) {
  if (_sndClampMove) sound.voiceFadeOut(_sndClampMove, 1, sound.fadeLinear);
  _sndClampMove = soundEffect.playEffect(direct == 1 ? "sfx26104112" : "sfx26104113");
}

// The rising sound has its own handle, so `stopMoveClamp` does not cut it off and `moveToTop` can
// jump to its ending on arrival. The descent shares the handle of the sideways moves and stops
// with them.
void Clamp::playSndClampMoveUD(int direct) {
  if (direct == 1)
    _sndClampMove2 = soundEffect.playEffect("sfx26104096");
  else
    _sndClampMove = soundEffect.playEffect("sfx26104093");
}

void Clamp::playSndClampOpen(bool hasDoll) {
  if (hasDoll) {
    soundEffect.playEffect("sfx26104116");
    soundEffect.playEffect("sfx26104099");
  } else {
    soundEffect.playEffect("sfx26104098");
  }
}

void Clamp::stopSndClampMove() {
  if (_sndClampMove) sound.stopSound(_sndClampMove);
  // Emptying the handle makes a second stop do nothing.
  _sndClampMove = SoundHandle();
}

}  // namespace town::luxurymall
