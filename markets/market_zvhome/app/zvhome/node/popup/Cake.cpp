/*
 * Builds a cake from a saved design, lets its shape, colour, cream and decorations be changed, and
 * turns the result into a picture and a prop on the tray. The lists _creamInfoTb and _decInfoTb
 * describe the design beside the nodes on screen: build fills them from saved records and
 * designTable writes them out again. Animated steps reach the cake through handles, because it may
 * be gone when they run. cakeOver closes the cake to changes, settles it, photographs it, and
 * shortly afterwards has serveStand deliver it.
 */
#include "app/zvhome/node/popup/Cake.h"

#include <algorithm>
#include <cmath>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/D_foodCake.h"
#include "app/zvhome/node/S_cake_tray.h"
#include "app/zvhome/node/popup/CakeBar.h"
#include "app/zvhome/node/popup/CakePopup.h"
#include "app/zvhome/node/popup/EdgeFit.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/services/files.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

constexpr const char* kCakeIndexKey = "ZVHOME_CAKE_INDEX";
constexpr int kTopZ = 99999;

std::string pic(const std::string& rel) { return std::string(Cake::kFolder) + rel; }
std::string num(int n) { return std::to_string(n); }

bool inRange(const Value& v, int lo, int hi) {
  // Only whole numbers within the bounds pass: with 1 to 6, 3 is accepted, while 3.5, 7 and nil
  // are refused. The type test comes first, so asNumber is read only from numbers.
  return v.isNumber() && v.asNumber() == std::floor(v.asNumber()) && v.asNumber() >= lo &&
         v.asNumber() <= hi;
}

// Lower things get a higher z and so stand in front: y 200 gives 300, y 116 gives 384.
int depthOf(float y) { return int(std::lround(500 - y)); }

MainLayer* homeLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

template <class T>
void removeGone(Handle<T>& h) {
  // The node is removed only if it still exists, but the handle is emptied either way, so this can
  // be called on an empty handle.
  if (T* n = h.get(); n && !isNodeGone(n)) n->remove();
  h.reset();
}

}  // namespace

// ---------------- Tables ----------------

const std::vector<Point>& Cake::creamPoints(int shape) {
  // Cream points in the cake's own coordinates, one list per shape. A point's place in its list,
  // counted from 1, is the index kept in cream records, so reordering a list would move the cream
  // of saved cakes. The lists differ in length: shape 1 has 8 points, shape 2 has 10.
  static const std::vector<Point> t[kShapes] = {
      {{234, 200}, {151, 217}, {71, 200}, {295, 164}, {20, 158}, {80, 130}, {238, 126}, {158, 116}},
      {{156, 209},
       {81, 207},
       {24, 176},
       {293, 170},
       {23, 122},
       {82, 91},
       {294, 123},
       {244, 90},
       {233, 207},
       {162, 89}},
      {{156, 194}, {66, 208}, {21, 153}, {246, 208}, {74, 108}, {162, 78}, {295, 159}, {243, 105}},
      {{154, 213},
       {95, 177},
       {19, 155},
       {226, 180},
       {58, 65},
       {156, 85},
       {300, 156},
       {254, 116},
       {59, 117},
       {261, 68}},
      {{164, 203},
       {54, 176},
       {17, 137},
       {236, 202},
       {89, 104},
       {157, 74},
       {293, 118},
       {284, 166},
       {98, 210},
       {223, 100}},
      {{155, 202}, {29, 198}, {18, 126}, {284, 199}, {74, 75}, {165, 68}, {250, 77}, {294, 125}},
  };
  // Shapes count from 1 and the table from 0; a number outside the range takes the nearest shape,
  // so 0 reads the first list.
  return t[std::clamp(shape, 1, kShapes) - 1];
}

const Polygon& Cake::decorationArea(int shape) {
  // Outlines in the cake's own coordinates, inside which judgeEdgeInside fits the bottom edge of a
  // decoration. The corners run in order around the shape, so a new corner must go between its
  // neighbours.
  static const Polygon t[kShapes] = {
      {{315, 174}, {284, 142}, {158, 114}, {29, 138}, {-2, 176}, {29, 205}, {149, 231}, {284, 209}},
      {{306, 119}, {287, 95}, {35, 95}, {5, 120}, {9, 201}, {37, 221}, {277, 224}, {305, 202}},
      {{267, 117}, {161, 82}, {39, 121}, {-1, 174}, {67, 227}, {156, 210}, {250, 230}, {314, 175}},
      {{45, 68},
       {56, 125},
       {0, 168},
       {89, 188},
       {154, 226},
       {223, 187},
       {310, 167},
       {263, 124},
       {269, 71},
       {157, 91}},
      {{303, 160}, {304, 123}, {156, 80}, {11, 132}, {6, 167}, {100, 224}, {164, 213}, {238, 221}},
      {{300, 211},
       {296, 101},
       {154, 69},
       {18, 109},
       {6, 196},
       {40, 226},
       {91, 212},
       {153, 220},
       {222, 215},
       {264, 225}},
  };
  return t[std::clamp(shape, 1, kShapes) - 1];
}

std::string Cake::plainPicture(int shape) { return pic("1/" + num(shape) + "/1.png"); }
std::string Cake::colorPicture(int color, int shape) {
  return pic("color/" + num(color) + "/" + num(shape) + ".png");
}
std::string Cake::bodyPicture() const {
  // Colour 0 is the uncoloured cake: shape 3 shows 1/3/1.png, and with colour 2 it shows
  // color/2/3.png.
  return _colorId == 0 ? plainPicture(_id) : colorPicture(_colorId, _id);
}

// ---------------- Building ----------------

std::shared_ptr<Cake> Cake::create(const CakeParams& params) {
  auto c = std::make_shared<Cake>();
  c->build(params);
  return c;
}

void Cake::build(const CakeParams& p) {
  if (p.popup) _popup = Handle<CakePopup>(p.popup->selfAs<CakePopup>());
  if (p.layer) _layer = Handle<Node>(p.layer->self());
  // A size of zero or less falls back to 1; every later scale animation returns to _size.
  _size = p.size > 0 ? p.size : 1;
  if (inRange(p.id, 1, kShapes)) {
    _id = p.id.asInt();
  } else {
    // A nil shape is the ordinary request for a new cake and is not logged; any other unusable
    // value is logged before a random shape is taken.
    if (!p.id.isNil()) release_print("[ZVHOME][Cake] unknown shape, a new one is drawn:", p.id);
    _id = N.random(1, kShapes);
  }
  _colorId = inRange(p.colorId, 0, kColors) ? p.colorId.asInt() : 0;
  setAnchorPoint({0.5f, 0});
  display(bodyPicture());
  setScale(_size);

  auto base = Sprite::create(pic("base.png"));
  base->setScale(1.2f);
  base->p(cw() / 2, 60)->to(this, -2);
  _base = base;

  // The slots must exist before the cream records are read, because their number is the upper
  // limit for a valid index.
  makeSlots();
  const Value& creams = p.creamInfoTb;
  for (size_t i = 0; i < creams.size(); ++i) {
    Value r = creams.at(i);
    Value index = r.get("index"), id = r.get("id");
    // A bad record is logged and skipped, and the rest of the design still loads. Shape 1 with its
    // 8 slots refuses an index of 9, which shape 2 would accept.
    if (!inRange(index, 1, int(_creamTb.size())) || !inRange(id, 1, kColors)) {
      release_print("[ZVHOME][Cake] cream record skipped:", r.dump());
      continue;
    }
    // Record index 3 is _creamTb[2]. The slot is put straight into its final state, without the
    // growing animation of pipe.
    CreamSlot* slot = _creamTb[size_t(index.asInt() - 1)].get();
    slot->_id = id.asInt();
    slot->_isShow = true;
    slot->display(pic("cream/" + num(slot->_id) + ".png"));
    slot->setScale(1);
    slot->show();
    _creamInfoTb.push_back({index.asInt(), id.asInt()});
  }
  const Value& decs = p.decInfoTb;
  for (size_t i = 0; i < decs.size(); ++i) {
    Value r = decs.at(i);
    Value id = r.get("id");
    if (!inRange(id, 1, 6) || !r.get("pos").isPoint()) {
      release_print("[ZVHOME][Cake] decoration record skipped:", r.dump());
      continue;
    }
    Point pos = r.get("pos").asPoint();
    // A record without a z gets the depth its height implies: y 150 gives 350.
    int z = r.get("z").isNumber() ? r.get("z").asInt() : depthOf(pos.y);
    auto dec = CakeMove::create({4, id.asInt(), p.popup, p.layer});
    dec->setAnchorPoint({0.5f, 0});
    dec->p(pos)->to(this, z);
    dec->_canTouch = true;
    dec->_cake = Handle<Cake>(selfAs<Cake>());
    dec->enableLift();
    // The record holds the same position and z as the node, so an untouched decoration is written
    // out as it was read.
    _decInfoTb.push_back({Handle<CakeMove>(dec), id.asInt(), pos, z});
  }
  _edgePoly = decorationArea(_id);
}

void Cake::makeSlots() {
  const auto& points = creamPoints(_id);
  for (const Point& pt : points) {
    // Each point gets two nodes at the same depth: the cream itself, at scale 0 and hidden until
    // piped, and a transparent hint that blinks and serves as the target for the bag.
    int z = depthOf(pt.y);
    auto slot = std::make_shared<CreamSlot>();
    slot->display(pic("cream/1.png"));
    slot->setAnchorPoint({0.5f, 0});
    slot->setScale(0);
    slot->hide();
    slot->p(pt)->to(this, z);
    auto hint = Sprite::create(pic("cream/1.png"));
    hint->setAnchorPoint({0.5f, 0});
    hint->setOpacity(0);
    hint->p(pt)->to(this, z);
    slot->_creamFrame = hint;
    _creamTb.push_back(Handle<CreamSlot>(slot));
  }
}

void Cake::removeSlots() {
  for (auto& h : _creamTb) {
    if (CreamSlot* s = h.get()) {
      // The hint is a child of the cake, not of its slot, so it has to be removed separately.
      if (Sprite* f = s->_creamFrame.get()) f->remove();
      s->remove();
    }
  }
  _creamTb.clear();
  // The records go with the slots, since their indexes refer to the points of the old shape.
  _creamInfoTb.clear();
}

// ---------------- Shape ----------------

void Cake::changeCake(int id) {
  if (_isOver) return;
  soundEffect.playEffect("sfx26116032");
  // The new shape has to be set first: makeSlots, the body picture and the decoration outline are
  // all chosen by _id.
  _id = std::clamp(id, 1, kShapes);
  removeSlots();
  makeSlots();
  dropDecorations();
  // A new shape starts uncoloured, so the recorded colour matches the plain picture shown below; a
  // pour still under way is dropped too.
  _colorId = 0;
  removePour();
  display(plainPicture(_id));
  setScale(0);
  if (CakePopup* popup = _popup.get())
    for (int b = 1; b <= 4; ++b) popup->updateTouchItem(b);
  _edgePoly = decorationArea(_id);
  // An earlier pop or growth still running would compete with the new one for the scale.
  stopAllActions();
  runAction(act::ease(act::scaleTo(0.5, _size, _size), "backout"));
  removeGone(_cakeParticle);
  if (auto ps = Tool.createParticle("dangaopeilz", this)) {
    ps->setLocalZOrder(kTopZ);
    ps->setPosition(cw() / 2, 50);
    _cakeParticle = ps;
  }
}

void Cake::dropDecorations() {
  Node* layer = _layer.get();
  for (auto& rec : _decInfoTb) {
    CakeMove* dec = rec.node.get();
    if (!dec || isNodeGone(dec)) continue;
    // A falling decoration can no longer be picked up.
    dec->_canTouch = false;
    dec->stopAllActions();
    // The decorations move to the layer because changeCake sets the cake's scale to 0 next, and
    // children of the cake would vanish with it instead of falling.
    if (layer) Tool.resetParent(dec, layer, 88);
    float d = float(N.random(200, 300));
    // Each fall covers 200 to 300 units in 0.3 to about 0.63 seconds, so the pieces do not drop in
    // step.
    float t = 0.3f + float(N.random(0, 5)) / 15.0f;
    dec->runAction(act::sequence({act::jumpBy(t, Point(0, -d), 100, 1), act::remove()}));
  }
  // The records are cleared at once, though the nodes are still falling; each node removes itself
  // at the end of its jump.
  _decInfoTb.clear();
}

// ---------------- Colour ----------------

void Cake::removePour() {
  removeGone(_moveItem);
  removeGone(_colorChangeCake);
  removeGone(_colorChangeCream);
  removeGone(_colorParticle);
}

void Cake::changeCakeColor(int colorId, CakeMove* moveItem) {
  if (_isOver) return;
  colorId = std::clamp(colorId, 1, kColors);
  if (Sprite* running = _moveItem.get(); running && !isNodeGone(running)) {
    // The same colour is already being poured: that pour goes on and a newly dragged bowl is
    // discarded. Another colour removes the running bowl and starts over.
    if (colorId == _colorId) {
      if (moveItem && moveItem != running && !isNodeGone(moveItem)) moveItem->remove();
      return;
    }
    running->remove();
  }
  _moveItem.reset();
  Node* layer = _layer.get();
  if (!layer) return;
  // The offset is added in world units to the bottom centre of the cake, so it does not shrink or
  // grow with the cake's scale. The bowl is placed in the layer, hence the second conversion.
  Point pourWorld = convertToWorldSpace(Point(cw() / 2, 0)) + Point(20, 255);
  Point pour = layer->convertToNodeSpace(pourWorld);
  SpritePtr bowl;
  ActionPtr arrive;
  // A dragged bowl glides from where it was released to the pouring point; without one, a new bowl
  // fades in there.
  if (moveItem && !isNodeGone(moveItem)) {
    bowl = std::static_pointer_cast<Sprite>(moveItem->self());
    bowl->stopAllActions();
    arrive = act::spawn({act::moveTo(0.2, pour), act::scaleTo(0.2, 1, 1)});
  } else {
    bowl = Sprite::create(pic("2/" + num(colorId) + "/1.png"));
    bowl->setOpacity(0);
    bowl->p(pour)->to(layer, 999);
    arrive = act::fadeIn(0.2);
  }
  _moveItem = bowl;
  // The colour is recorded when the pour begins, so a cake finished in the middle of it still gets
  // the chosen colour from bodyPicture.
  _colorId = colorId;
  Handle<Cake> self(selfAs<Cake>());
  Handle<Sprite> hb(bowl);
  std::vector<std::string> frames;
  for (int f = 1; f <= 5; ++f) frames.push_back(pic("2/" + num(colorId) + "/" + num(f) + ".png"));
  // After arriving, the bowl plays five frames of 0.1 seconds, then pourShown starts the colouring
  // while the bowl drifts off and fades. Both calls are skipped once the cake is over.
  bowl->runAction(act::sequence({arrive, act::fn([self, hb, colorId] {
                                   if (Cake* c = self.get(); c && !c->_isOver)
                                     c->pourArrived(colorId, hb.get());
                                 }),
                                 act::frames(frames, 0.1), act::fn([self, hb, colorId] {
                                   if (Cake* c = self.get(); c && !c->_isOver)
                                     c->pourShown(colorId, hb.get());
                                 }),
                                 act::spawn({act::moveBy(0.2, Point(10, 20)), act::fadeOut(0.2)}),
                                 act::fn([self, hb] {
                                   Cake* c = self.get();
                                   // A newer pour may have taken the handle meanwhile, so it is
                                   // cleared only if it still names this bowl.
                                   if (c && c->_moveItem.get() == hb.get()) c->_moveItem.reset();
                                 }),
                                 act::remove()}));
}

void Cake::pourArrived(int, Sprite*) { soundEffect.playEffect("sfx26116033"); }

void Cake::pourShown(int colorId, Sprite* bowl) {
  // The pour runs down the cake.
  removeGone(_colorParticle);
  // The particles travel from 10 above the cake's top to 10 below its bottom in half a second; the
  // source then stops, and one more second lets those already out finish.
  if (auto ps = Tool.createParticle("naiyoulz", this, false, false)) {
    ps->setLocalZOrder(kTopZ);
    ps->setPosition(cw() / 2, ch() + 10);
    Handle<ParticleSystem> hp(ps);
    ps->runAction(act::sequence({act::moveTo(0.5, Point(cw() / 2, -10)), act::fn([hp] {
                                   if (ParticleSystem* p = hp.get()) p->stopSystem();
                                 }),
                                 act::delay(1), act::remove()}));
    _colorParticle = ps;
  }
  if (bowl && !isNodeGone(bowl)) bowl->display(pic("2/bowl.png"));
  // The coloured body fades in over the plain one.
  removeGone(_colorChangeCake);
  removeGone(_colorChangeCream);
  // The picture is chosen now and captured, so the overlay and the body that replaces it are the
  // same image.
  std::string body = colorPicture(colorId, _id);
  auto overlay = Sprite::create(body);
  overlay->setOpacity(0);
  overlay->p(cw() / 2, ch() / 2)->to(this, 0);
  _colorChangeCake = overlay;
  Handle<Cake> self(selfAs<Cake>());
  Handle<Sprite> ho(overlay);
  overlay->runAction(act::sequence({act::fadeIn(1), act::fn([self, ho, body] {
                                      Cake* c = self.get();
                                      if (!c) return;
                                      // The body is swapped only when the overlay is fully opaque,
                                      // so removing the overlay causes no visible jump.
                                      if (Sprite* o = ho.get()) o->remove();
                                      c->display(body);
                                      c->stopAllActions();
                                    })}));
  // The poured cream slides off where the bowl was.
  if (bowl && !isNodeGone(bowl) && bowl->getParent()) {
    auto cream = Sprite::create(pic("2/" + num(colorId) + "/6.png"));
    // Position and scale are copied while the cream shares the bowl's parent, where those values
    // are valid; only then is it moved under the cake.
    cream->p(bowl->getPosition())->to(bowl->getParent(), bowl->getLocalZOrder());
    cream->setScale(bowl->getScaleX(), bowl->getScaleY());
    Tool.changeAnchorP(cream.get(), Point(0.4f, 0.1f));
    Tool.resetParent(cream.get(), this);
    cream->runAction(act::sequence({act::fadeOut(0.7), act::remove()}));
    _colorChangeCream = cream;
  }
  // The bump is relative to _size, so a cake of size 0.8 swells to 0.84 and returns to 0.8.
  runAction(act::sequence(
      {act::scaleTo(0.1, _size * 1.05f, _size * 1.05f), act::scaleTo(0.1, _size, _size)}));
}

// ---------------- Cream ----------------

bool Cake::judgeCream(CakeMove* bag, std::function<void()> callback) {
  // False means the bag was not taken and the callback will not run. On a hit the answer is true
  // at once, and the callback follows when the bag's animation ends.
  if (_isOver || !bag || isNodeGone(bag)) return false;
  Node* nozzle = bag->_detectNode.get();
  if (!nozzle) return false;
  for (size_t i = 0; i < _creamTb.size(); ++i) {
    CreamSlot* slot = _creamTb[i].get();
    Sprite* hint = slot ? slot->_creamFrame.get() : nullptr;
    // The first touched hint in slot order wins when the nozzle covers several. Filled slots are
    // tested as well, so cream can be piped over.
    if (!hint || !ND.detectCollision(hint, nozzle)) continue;
    creamStopShow();
    Node* parent = bag->getParent();
    // The nozzle's centre is to meet the hint's bottom centre. Both points are converted to the
    // bag's parent, because moveBy works there: under a parent at scale 2, a gap of 40 world units
    // is a move of 20.
    Point target = hint->convertToWorldSpace(Point(hint->cw() / 2, 0));
    Point from = nozzle->convertToWorldSpace(Point(nozzle->cw() / 2, nozzle->ch() / 2));
    Point offset = parent ? parent->convertToNodeSpace(target) - parent->convertToNodeSpace(from)
                          : target - from;
    int index = int(i) + 1, id = bag->_id;
    Handle<Cake> self(selfAs<Cake>());
    Handle<CreamSlot> hs(_creamTb[i]);
    Handle<CakeMove> hb(bag->selfAs<CakeMove>());
    std::vector<std::string> squeeze;
    for (int f = 1; f <= 3; ++f) squeeze.push_back(pic("3/" + num(id) + "/" + num(f) + ".png"));
    bag->runAction(
        act::sequence({act::moveBy(0.2, offset), act::fn([self, hs, index, id] {
                         Cake* c = self.get();
                         // A change of shape during the 0.2 second move removes the slot; the bag
                         // then finishes its motion without leaving cream or a record.
                         if (c && hs.get() && !c->_isOver) c->pipe(hs.get(), index, id);
                       }),
                       act::spawn({act::frames(squeeze, 1.0 / 6), act::moveBy(0.5, Point(0, 30))}),
                       act::fn([hb, id, callback] {
                         if (CakeMove* b = hb.get()) b->display(pic("3/" + num(id) + "/1.png"));
                         if (callback) callback();
                       })}));
    return true;
  }
  return false;
}

void Cake::pipe(CreamSlot* slot, int index, int id) {
  // Cream already in the slot shrinks to nothing, so the new cream grows in like the first.
  if (slot->_isShow) slot->setScale(0);
  ++_creamEffect;
  soundEffect.playEffect(_creamEffect % 2 == 0 ? "sfx26116034" : "sfx26116035");
  slot->_id = id;
  slot->_isShow = true;
  slot->display(pic("cream/" + num(id) + ".png"));
  // Piping a slot again adds a record and leaves the earlier one. The order therefore matters:
  // after {3, 1} and {3, 5}, build applies both and slot 3 ends with cream 5.
  _creamInfoTb.push_back({index, id});
  slot->stopAllActions();
  slot->show();
  auto squash = act::sequence({act::scaleTo(0.2, 0.9f, 1.2f), act::scaleTo(0.2, 1.05f, 0.95f),
                               act::scaleTo(0.1, 0.9f, 1.0f), act::scaleTo(0.1, 1, 1)});
  // Growth takes 0.3 seconds, the hop and squash together 0.6, and the last bump 0.2. The hop
  // moves the slot, so stopping it halfway leaves the cream off its point until settle puts it
  // back.
  slot->runAction(act::sequence({act::scaleTo(0.3, 1, 1),
                                 act::spawn({act::jumpBy(0.3, Point(0, 0), 5, 1), squash}),
                                 act::scaleTo(0.1, 1.05f, 1.05f), act::scaleTo(0.1, 1, 1)}));
}

void Cake::creamStartShow() {
  for (auto& h : _creamTb) {
    CreamSlot* slot = h.get();
    Sprite* hint = slot ? slot->_creamFrame.get() : nullptr;
    // Slots that already hold cream do not blink.
    if (!hint || slot->_isShow) continue;
    hint->stopAllActions();
    hint->show();
    hint->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 255), act::fadeTo(1, 50)})));
  }
}

void Cake::creamStopShow() {
  for (auto& h : _creamTb) {
    CreamSlot* slot = h.get();
    if (Sprite* hint = slot ? slot->_creamFrame.get() : nullptr) {
      hint->stopAllActions();
      // The hints turn transparent but stay in place, since judgeCream still needs them as
      // targets.
      hint->setOpacity(0);
    }
  }
}

// ---------------- Decorations ----------------

std::pair<bool, Point> Cake::judgeEdgeInside(Node* node, Point pos) {
  // A node that is gone is refused and the point comes back unchanged. Otherwise the pair tells
  // whether the fit was accepted and which point it yielded, which can differ from the one asked
  // for.
  if (!node || isNodeGone(node)) return {false, pos};
  float w = node->getBoundingBoxWorld().size.width;
  EdgeFit fit = fitBottomEdge(_edgePoly, w, pos);
  return {fit.accepted, fit.pos};
}

void Cake::removeDecFormeTb(Node* node) {
  // The match is by node, not by id, because the same decoration may be on the cake several times.
  // Only the record goes; the node is left to the caller.
  auto it = std::find_if(_decInfoTb.begin(), _decInfoTb.end(),
                         [&](const DecorationRecord& r) { return r.node.get() == node; });
  if (it != _decInfoTb.end()) _decInfoTb.erase(it);
}

// ---------------- Finish ----------------

Value Cake::designTable() const {
  // The keys inside the records are the ones build reads, and the list order is kept, so any
  // renaming has to be done on both sides.
  Value creams = Value::table();
  for (const auto& r : _creamInfoTb) creams.push(Value::object({{"index", r.index}, {"id", r.id}}));
  Value decs = Value::table();
  for (const auto& r : _decInfoTb)
    decs.push(Value::object({{"id", r.id}, {"pos", Value(r.pos)}, {"z", r.z}}));
  return Value::object({{"cakeType", _id},
                        {"cakeColorId", _colorId},
                        {"cakeCreamInfoTb", creams},
                        {"cakeDecInfoTb", decs}});
}

void Cake::settle() {
  for (auto& h : _creamTb) {
    CreamSlot* s = h.get();
    if (!s) continue;
    // Stopping an animation can leave cream half grown, so filled slots are set to full scale;
    // empty ones stay at 0.
    s->stopAllActions();
    if (s->_isShow) s->setScale(1);
  }
  // A slot's hop moves it; every slot goes back to its own point.
  const auto& points = creamPoints(_id);
  for (size_t i = 0; i < _creamTb.size() && i < points.size(); ++i)
    if (CreamSlot* s = _creamTb[i].get()) s->setPosition(points[i]);
  for (auto& r : _decInfoTb) {
    CakeMove* d = r.node.get();
    if (!d || isNodeGone(d)) continue;
    d->stopAllActions();
    d->_canTouch = false;
    // A decoration that is being carried may hang under another parent. It returns to the cake
    // first, because the recorded position is in the cake's coordinates.
    if (d->getParent() != this) Tool.resetParent(d, this, r.z);
    d->setScale(1);
    d->setPosition(r.pos);
    d->setLocalZOrder(r.z);
  }
}

void Cake::cakeOver() {
  if (_isOver) return;
  // Set before anything else, so a second call returns early and pour or cream steps still pending
  // leave the finished cake alone.
  _isOver = true;
  removePour();
  removeGone(_cakeParticle);
  creamStopShow();
  // With the half-faded overlay removed, the body takes its final colour directly; the picture
  // would otherwise show the old one.
  display(bodyPicture());
  stopAllActions();
  settle();
  // The number decides the file path, so it comes before the photograph, which in turn needs the
  // cake settled.
  _photoNumber = pictureNumber();
  _photoPath = photograph(_photoNumber);
  delivered_ = false;
  Handle<Cake> self(selfAs<Cake>());
  // Delivery waits 0.1 seconds. If the cake is gone by then, this call does nothing.
  plan(
      [self] {
        if (Cake* c = self.get()) c->deliverIfPending();
      },
      0.1f);
}

void Cake::deliverIfPending() {
  // The flag lets one delivery through for each finished cake, whichever caller comes first.
  if (delivered_) return;
  delivered_ = true;
  serveStand();
}

int Cake::pictureNumber() {
  if (auto* ml = LifeTool.layer()) {
    auto* tray = ml->publishedNode<S_cake_tray>("_cakeTray");
    if (tray && !isNodeGone(tray))
      if (D_foodCake* c = tray->cake(); c && c->_cakeIndex) return *c->_cakeIndex;
  }
  // The store holds the last number given out: 4 stored returns 5 and stores 5. With nothing
  // stored, the count starts from 1 and the first cake gets 2.
  int n = int(ST.getNumber(kCakeIndexKey).value_or(1));
  if (n < 1) n = 1;
  ++n;
  ST.setNumber(kCakeIndexKey, n);
  return n;
}

void deleteCakePicture(int n) {
  auto path = D_foodCake::picturePathOf(n);
  if (!path || !IO.exists(*path)) return;
  // The loaded texture is dropped along with the file, so a later picture under the same path is
  // not answered with the old image.
  R.unloadTexture(*path);
  IO.remove(*path);
}

std::string Cake::photograph(int number) {
  auto path = D_foodCake::picturePathOf(number);
  if (!path) {
    release_print("[ZVHOME][Cake] no picture path for cake number", number);
    return "";
  }
  if (IO.exists(*path)) {
    R.unloadTexture(*path);
    IO.remove(*path);
  }
  // A frame still growing in (a close on leaving) is shot at its full size.
  Node* frame = getParent();
  float frameScaleX = frame ? frame->getScaleX() : 1, frameScaleY = frame ? frame->getScaleY() : 1;
  CakePopup* popup = _popup.get();
  if (frame && popup) frame->setScale(popup->_size);
  // The cake is shrunk and its base hidden before the box is measured, so the box fits exactly
  // what is shot. At a frame scale of 1, a cake 300 wide is taken at 99.
  setScale(0.33f);
  if (Sprite* b = _base.get()) b->hide();
  // The whole decorated cake: origin and size from the same box, cream and decorations included.
  Rect rect = getCascadeBoundingBoxWorld();
  rect.size.height += 1;
  ShotParams sp;
  sp.renderBackground = true;
  sp.nodes = {self()};
  sp.rect = rect;
  sp.path = *path;
  sp.backgroundColor = Color4B(255, 230, 201, 0);
  std::string written = SO.shot(sp);
  // Base, cake scale and frame scale are put back right after the shot, whether or not it was
  // written.
  if (Sprite* b = _base.get()) b->show();
  setScale(_size);
  if (frame) frame->setScale(frameScaleX, frameScaleY);
  // A failed shot is logged and the intended path is returned, so delivery goes on with it; the
  // empty string is returned only when the number has no path.
  if (written.empty()) {
    release_print("[ZVHOME][Cake] cake picture not written:", *path);
    return *path;
  }
  return written;
}

void Cake::removeOldestCake() {
  MainLayer* ml = homeLayer();
  // Nothing is removed until the list is longer than kKeptCakes, and one call drops at most one
  // cake.
  if (!ml || ml->_cakeTb.size() <= kKeptCakes) return;
  Handle<LifeNode> oldest = ml->_cakeTb.front();
  ml->_cakeTb.erase(ml->_cakeTb.begin());
  std::optional<int> listed;
  if (!ml->_cakeIndexTb.empty()) {
    listed = ml->_cakeIndexTb.front();
    // Both lists lose their front entry together, which keeps cakes and numbers paired.
    ml->_cakeIndexTb.erase(ml->_cakeIndexTb.begin());
  }
  LifeNode* prop = oldest.get();
  if (!prop || isNodeGone(prop)) {
    // With the prop gone, the listed number is the only way left to find its picture.
    if (listed) deleteCakePicture(*listed);
    return;
  }
  std::optional<int> own;
  // The number is read before the prop is removed; its picture is deleted last.
  if (auto* c = dynamic_cast<D_foodCake*>(prop)) own = c->_cakeIndex;
  LifeTool.removeData(prop);
  Tool.removeNode(prop);
  if (own) deleteCakePicture(*own);
}

void Cake::serveStand() {
  BaseMainLayer* layer = LifeTool.layer();
  auto* tray = layer ? layer->publishedNode<S_cake_tray>("_cakeTray") : nullptr;
  // Without a tray the cake is not served, though its picture has already been written.
  if (!tray || isNodeGone(tray)) return;
  soundEffect.playEffect("sfx26116090");
  Value design = designTable();
  // The cake on the tray is updated in place. pictureNumber reused its number in that case, so no
  // older cake has to make room.
  if (D_foodCake* c = tray->cake()) {
    c->resetCake(_photoPath, design);
    return;
  }
  removeOldestCake();
  // A new prop gets the picture, the design and the number together; a later cakeOver reads that
  // number back from the tray's cake.
  Value params = Value::object({{"anchor", Value(Point(0.5f, 0))},
                                {"position", Value(Point(67.3f, 42.7f))},
                                {"typeId", 1},
                                {"tag", 40},
                                {"z", 100},
                                {"imgName", _photoPath},
                                {"cakeType", design.get("cakeType")},
                                {"cakeColorId", design.get("cakeColorId")},
                                {"cakeCreamInfoTb", design.get("cakeCreamInfoTb")},
                                {"cakeDecInfoTb", design.get("cakeDecInfoTb")},
                                {"cakeIndex", _photoNumber}});
  Value entry = Value::object({{"node", "D_foodCake"}, {"params", params}});
  LifeNode* made = LifeTool.loadUI(entry, tray);
  auto* prop = dynamic_cast<D_foodCake*>(made);
  // On failure the tray stays without a cake and nothing is saved.
  if (!prop) {
    release_print("[ZVHOME][Cake] the cake prop could not be built");
    return;
  }
  prop->updateNodeData();
  prop->loadChangeParticle();
  tray->setCake(prop);
  LifeTool.saveData(prop);
  // The new cake goes into _newCakes, not into _cakeTb, the list that removeOldestCake trims.
  if (MainLayer* ml = homeLayer())
    ml->_newCakes.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(prop->self())));
}

}  // namespace town::zvhome
