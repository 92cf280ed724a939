/*
 * Runs the CT room's scanner bed, sliding door, film printer, light box and wall piece. A released
 * node reaches staticJudgeNode, which seats a character on the bed, hangs a film on the light box
 * or sends the node to the floor or beside the wall. Taps start timed action sequences, and flags
 * or an existing film keep a second tap from overlapping the first. The bed's seat is held as a
 * handle and checked again before use, because a character can leave without the bed being told.
 */
#include "app/hospital/node/S_ct.h"

#include <algorithm>

#include "app/hospital/node/S_normal.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/ct_film.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kCt = "hospital/2/static/ct/";
std::string ct(const std::string& rest) { return std::string(kCt) + rest; }
}  // namespace

// ---------------- Bed ----------------

void S_ct_bed::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ct_bed";
  _imgName = ct("bed.png");
  _canPlaceRole = true;
  // 0 is an empty bed and 1 an occupied one.
  _status = 0;
}

// The gantry parts are added to the parent, so they stand still while the bed slides. The back is
// one z below the bed and the front one above it, which makes the bed and its character pass
// between them. Their positions are fixed in the parent's space and do not follow the bed's own
// position.
void S_ct_bed::loadOther() {
  Node* parent = getParent();
  if (!parent) return;
  auto back = snode::addPicture(parent, ct("hole_back.png"), Point(5225.3f, 269), _z - 1);
  _back = Handle<Sprite>(back);
  Value fp = Value::object({{"position", Value(Point(5224.7f, 78.6f))}, {"imgName", ct("hole.png")}});
  auto front = S_normal::create(fp, nullptr, 0);
  parent->addChild(front, _z + 1);
  front->_ignoreDetect = true;
  Handle<S_ct_bed> me = snode::handleOf(this);
  front->onTap = [me](float x, float y, const Touches& t) {
    if (S_ct_bed* b = me.get()) b->onTouchBegan2(x, y, t);
  };
  // The character lying on the bed is seen through the gantry's opening: a touch on it lifts
  // it, while a touch on the rest of the gantry starts a scan.
  front->passTouch = [me](const Point& world) {
    // Touches pass through only while no scan runs, so the character cannot be lifted through the
    // opening in the middle of one.
    S_ct_bed* b = me.get();
    LifeNode* lying = b ? b->lyingRole() : nullptr;
    return lying && !b->_isWork && lying->getTouchBox().containsPoint(world);
  };
  front->updateNodeData();
  _front = Handle<S_normal>(front);
  snode::addPicture(parent, ct("base.png"), Point(5454.4f, 202), _z - 1);
  snode::addPicture(parent, ct("shadow.png"), Point(5366.6f, 151), _z - 2);
  // Must come last, since the light bands hang on the back and front pictures made above.
  loadlightBand();
}

void S_ct_bed::loadlightBand() {
  _light_band.clear();
  if (Sprite* back = _back.get()) {
    auto band2 = snode::addPicture(back, ct("light_band_2.png"), Point(64, 218), 1);
    band2->setOpacity(0);
    _light_band.push_back(Handle<Node>(band2));
  }
  if (S_normal* front = _front.get()) {
    auto band3 = snode::addPicture(front, ct("light_band_3.png"), Point(60.8f, 221), 1);
    band3->setOpacity(0);
    _light_band.push_back(Handle<Node>(band3));
    auto fill = U.loadProgressBar(ct("light_band_1.png"), FillBar::Type::Bar, Point(0, 0), Point(0, 1));
    fill->setPosition(181.4f, 249);
    // Empty until the first scan.
    fill->setPercentage(0);
    front->addChild(fill, 2);
    _progress = Handle<FillBar>(fill);
    // The fill is kept twice: in _light_band to pulse and fade with the others, and in _progress
    // to have its percentage driven.
    _light_band.push_back(Handle<Node>(fill));
  }
}

// Takes over a character that is already a child of the bed when the room loads, so that the bed
// counts as occupied from the start.
void S_ct_bed::initData() {
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); r && r->_myType == "RoleNode") {
      if (auto* role = dynamic_cast<GenericRole*>(r)) role->lieLeftAction(true);
      _status = 1;
      _seat = snode::handleOf(r);
    }
}

// Refuses nodes during a scan. Otherwise a character takes the bed if it is empty; a second
// character, or another kind of node, goes to the floor.
bool S_ct_bed::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (_isWork) return false;
  // Frees the bed when the seated character is gone or now hangs on another parent; otherwise
  // _status would stay 1 and block the next one.
  if (_seat && (isNodeGone(_seat.get()) || _seat->getParent() != this)) {
    _seat.reset();
    _status = 0;
  }
  if (node->_myType == "RoleNode" && _status == 0) {
    PlaceParams pp;
    pp.pos = Point(cw() - 90, 80);
    pp.noSnd = true;
    node->placeNode(this, pp);
    _status = 1;
    _seat = snode::handleOf(node);
    if (auto* role = dynamic_cast<GenericRole*>(node)) {
      role->lieLeftAction(false);
      role->roleNodeFall();
    }
    return true;
  }
  Point p = LifeTool.getFloorPoint(node);
  // Keeps the landing point from lying more than 150 left of the bed's position: with the bed at x
  // 5400, a floor point at 5100 becomes 5250.
  p.x = std::max(p.x, _position.x - 150);
  node->placeFloor(p);
  return true;
}

// A scan lasts 3 seconds: 80 left, a pause, 80 back. The moves are relative and cancel out, so the
// bed ends where it began. _isWork blocks further taps, which would stack a second slide on the
// first and let the earlier scan's end switch off the later one's lights.
void S_ct_bed::onTouchBegan2(float, float, const Touches&) {
  if (_isWork) return;
  _isWork = true;
  soundEffect.playEffect("sfx26115015");
  soundEffect.playEffect("sfx26115043");
  Handle<S_ct_bed> me = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(1, Point(-80, 0)), act::delay(1),
                           act::fn([] { soundEffect.playEffect("sfx26115016"); }), act::moveBy(1, Point(80, 0)),
                           act::fn([me] {
                             S_ct_bed* b = me.get();
                             if (!b) return;
                             b->lightBandClose();
                             b->_isWork = false;
                           })}));
  lightBandOpen();
}

// Checks the status, the handle and the parent anew on each call, so a character that was lifted
// or moved elsewhere is not reported.
LifeNode* S_ct_bed::lyingRole() {
  LifeNode* r = _seat.get();
  if (_status != 1 || !r || isNodeGone(r) || r->getParent() != this) return nullptr;
  return r;
}

// One pulse takes 1.5 seconds, so a scan shows two. Stopping old actions first also ends a
// fade-out left from the previous scan, which would pull the light back to 0.
void S_ct_bed::lightBandOpen() {
  for (auto& h : _light_band) {
    Node* l = h.get();
    if (!l) continue;
    l->stopAllActions();
    l->runAction(act::repeatForever(act::sequence({act::fadeTo(0.5, 255), act::delay(0.5), act::fadeTo(0.5, 50)})));
  }
  // Must follow the loop, whose stopAllActions would cancel the filling. The percentage is reset
  // because the last scan left it at 100, and the opacity because lightBandClose faded it to 0.
  if (FillBar* f = _progress.get()) {
    f->setPercentage(0);
    f->setOpacity(255);
    f->runAction(FillBar::progressTo(0.5, 100));
  }
}

void S_ct_bed::lightBandClose() {
  for (auto& h : _light_band) {
    Node* l = h.get();
    if (!l) continue;
    // The pulse repeats forever, so it has to be stopped or it would bring the light back after
    // the fade.
    l->stopAllActions();
    l->runAction(act::fadeTo(0.5, 0));
  }
}

// Frees the bed as soon as its character is picked up. _seat may still name the character, but
// with _status 0 lyingRole returns null and staticJudgeNode can seat it again.
void S_ct_bed::roleTouchBegan(LifeNode* node) {
  _status = 0;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
}

// ---------------- Door ----------------

void S_ct_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ct_door";
  _imgName = "hospital/2/static/ct_door.png";
  _ignoreDetect = true;
  // Reduced to 1 or -1 because controlDoor multiplies the slide by it; a missing or zero status
  // becomes 1.
  _status = params.get("status").asInt(1) < 0 ? -1 : 1;
}

// A door loaded with -1 slides from its loaded place, while status 1 needs no move. No tap took
// the lock here, so it is left alone.
void S_ct_door::initData() {
  if (_status < 0) controlDoor(_status, false);
}

void S_ct_door::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (auto* layer = LifeTool.layer()) layer->publish("_wall", this);
}

void S_ct_door::changeStatus(int status) {
  _status = status;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(status));
}

// Status 1 moves the door by (80, -100) and -1 by (-80, 100), so two opposite calls bring it back.
// The node data is updated after the slide, when the position is final.
void S_ct_door::controlDoor(int status, bool unlock) {
  Handle<S_ct_door> me = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveBy(0.5, Point(80.f * float(status), -100.f * float(status))), "backout"),
                           act::fn([me, unlock] {
                             S_ct_door* d = me.get();
                             if (!d) return;
                             d->updateNodeData();
                             if (unlock) d->_touchLock = false;
                           })}));
}

void S_ct_door::onTouchBegan2(float, float, const Touches&) {
  if (_touchLock) return;
  _touchLock = true;
  // The sign is flipped before the sound and the slide, as both depend on the new status.
  changeStatus(-_status);
  soundEffect.playEffect(_status > 0 ? "sfx26104059" : "sfx26104058");
  controlDoor(_status, true);
}

// ---------------- Printer ----------------

void S_ct_printer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ct_printer";
  _imgName = "hospital/2/static/ct_printer/base.png";
}

void S_ct_printer::loadOther() {
  snode::addPicture(this, "hospital/2/static/ct_printer/1.png", Point(93.6f, 190), 10);
  snode::addPicture(this, "hospital/2/static/ct_printer/3.png", Point(107.3f, 198), 50);
  auto window = snode::addPicture(this, "hospital/2/static/ct_printer/window.png", Point(79.5f, 183), 20);
  // Scaled to 0, the window stays unseen until windowAction opens it.
  window->setScale(0);
  _window = Handle<Sprite>(window);
}

bool S_ct_printer::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  node->placeFloor();
  return true;
}

void S_ct_printer::onTouchBegan2(float, float, const Touches&) {
  if (Sprite* w = _window.get()) w->setScale(0);
  // One film at a time: while a printed film still hangs on the printer, a tap prints nothing.
  // This also covers taps during printing, since the film is loaded at once and then slides out.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_ct_film") return;
  soundEffect.playEffect("sfx26115031");
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, s, 0.98f * s), act::scaleTo(0.1, s, 1.01f * s), act::scaleTo(0.1, s, s)}));
  loadOneFilm();
  windowAction();
}

// Prints a film with tag 1 or 2 and slides it out in 1.2 seconds: 50 down, then 5 up and 5 down as
// a small bounce. Returns null if the film cannot be loaded.
LifeNode* S_ct_printer::loadOneFilm() {
  Value params = Value::object({{"position", Value(Point(110, 116))}, {"z", 1}, {"status", 0}, {"tag", rng().random(1, 2)}});
  LifeNode* film = LifeTool.loadUI(Value::object({{"node", "D_ct_film"}, {"params", params}}), this);
  if (!film) return nullptr;
  film->setPosition(Point(110, 116) + Tool.getChangeAnchorOffset(film, Point(0.5f, 0)));
  // The film can't be touched until it has come out, so it is not dragged away while its slide is
  // still moving it.
  film->_ignoreTouch = true;
  film->_ignoreDetect = true;
  Handle<LifeNode> fh = snode::handleOf(film);
  Handle<S_ct_printer> me = snode::handleOf(this);
  film->runAction(act::sequence({act::moveBy(1, Point(0, -50)), act::moveBy(0.1, Point(0, 5)), act::moveBy(0.1, Point(0, -5)),
                                 act::fn([fh, me] {
                                   LifeNode* f = fh.get();
                                   S_ct_printer* p = me.get();
                                   if (!f || !p) return;
                                   // Saved after the slide so that the stored position is the
                                   // resting one, and before touches are allowed again.
                                   LifeTool.saveData(f, f->getPosition(), p, true);
                                   f->updateNodeData();
                                   f->_ignoreTouch = false;
                                   f->_ignoreDetect = false;
                                 })}));
  return film;
}

// Opens the window from its lower left corner, holds it for half a second, then shrinks it towards
// its centre. Anchor and position are set anew each time because an earlier run leaves the anchor
// at the centre.
void S_ct_printer::windowAction() {
  Sprite* w = _window.get();
  if (!w) return;
  w->stopAllActions();
  w->setOpacity(50);
  w->setScale(0);
  w->setAnchorPoint(Point(0, 0));
  w->setPosition(79.5f, 183);
  Handle<Sprite> wh(std::static_pointer_cast<Sprite>(w->self()));
  w->runAction(act::sequence({act::spawn({act::ease(act::scaleTo(0.3, 1, 1), "backout"), act::fadeTo(0.1, 255)}),
                              act::delay(0.5), act::fn([wh] {
                                if (Sprite* s = wh.get()) Tool.changeAnchorP(s, Point(0.5f, 0.5f));
                              }),
                              act::spawn({act::ease(act::scaleTo(0.3, 0, 0), "backin"), act::fadeTo(0.3, 0)})}));
}

// ---------------- Light box ----------------

void S_ct_view::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ct_view";
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = picture(_status);
}

void S_ct_view::onRender() {
  StaticNode::onRender();
  display(picture(_status));
}

// A film hangs where it was dropped, with its bottom middle kept inside the box; other nodes go to
// the floor.
bool S_ct_view::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "DynamicNode" && node->_categoryName == "d_ct_film") {
    Rect b = node->getBoundingBoxWorld();
    Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    float w = snode::sizeIn(b, this).width;
    // Half the film's width is taken off both sides so its edges stay between 16 and 222: a film
    // 60 wide may have its middle from 46 to 192. At a width of 206 the two limits meet at 119.
    Tool.limitNodePos(p, 16 + w / 2, 222 - w / 2, 17.f, 30.f);
    snode::placeInside(node, this, p);
    return true;
  }
  node->placeFloor();
  return true;
}

void S_ct_view::onTouchBegan2(float, float, const Touches&) {
  _status = _status == 1 ? 2 : 1;
  display(picture(_status));
  // The films are told after the box has its new status and picture.
  for (auto& c : getChildren())
    if (auto* film = dynamic_cast<D_ct_film*>(c.get())) film->cheackCtImage();
}

// Taps change _status alone; it is written to the node's info here, on leaving, under the name the
// constructor reads.
void S_ct_view::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Wall ----------------

void S_ct_wall::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ct_wall";
  _imgName = "hospital/2/background/2/3.png";
  _size = 2;
}

void S_ct_wall::onRender() {
  StaticNode::onRender();
  // Transparent instead of removed, so the piece keeps its picture's size and place as an
  // obstacle.
  setOpacity(0);
}

void S_ct_wall::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (auto* layer = LifeTool.layer()) layer->publish("_wall", this);
}

bool S_ct_wall::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFloorFor(node);
  return true;
}

// Drops on the wall and direct calls both end here, so they share one rule; the distance and
// behind arguments have no effect.
void S_ct_wall::placeFloorFor(LifeNode* node, float, bool) {
  if (node) LifeTool.placeNodeSide(this, node);
}

}  // namespace town::hospital
