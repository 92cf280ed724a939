/*
 * Drives the crafts as small state machines over `_step`. `start` builds the first picture and
 * brings in the bar, a valid choice or finished piece of work loads the finish button, and
 * `enterNextStep` moves `_step` on and either sets up the next tool or calls `completeCraft`.
 * Handlers check `_step` first, so a late tap or tool movement from another step changes nothing.
 * Tools report back through the craft's own methods, and points cross between the craft, pop-up
 * and layer by way of world space.
 */
#include "app/diyroom02/node/Crafts.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "app/diyroom02/node/popup/CutScissor.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "app/diyroom02/node/Scissors.h"
#include "app/diyroom02/node/popup/Hand.h"
#include "host/layers/base_main_layer.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::diyroom02 {

namespace {

Sprite* addPicture(Node* parent, const std::string& pic, Point at, int z = 1) {
  auto s = Sprite::create(pic);
  s->p(at)->to(parent, z);
  return s.get();
}

Point centreOf(const Node* n) { return Point(n->getContentSize().width / 2, n->getContentSize().height / 2); }

}  // namespace

// ---------------- Looks ----------------

void LookCraft::start() {
  // "0.png" stands for the state before a choice; `chooseItem` later swaps the picture on this
  // same sprite.
  _preview = Handle<Sprite>(addPicture(this, folder() + "0.png", centreOf(this))->selfAs<Sprite>());
  if (DiyPopup* p = popup()) p->barEnter();
}

std::optional<CraftItems> LookCraft::loadItem(int step) {
  if (step != 1) return std::nullopt;
  return choiceItems(folder() + "item", kLooks);
}

// Can be called again before finish is pressed: the last valid id replaces the picture and stays
// in `_index`.
void LookCraft::chooseItem(int id) {
  if (_step != 1 || id < 1 || id > kLooks) return;
  _index = id;
  if (Sprite* s = _preview.get()) s->display(folder() + std::to_string(id) + ".png");
  if (DiyPopup* p = popup()) p->loadFinishBtn();
}

void LookCraft::enterNextStep() {
  if (_step != 1) return;
  // Moving on first makes a second press of finish, or a late tap on the bar, do nothing.
  _step = 2;
  completeCraft();
}

// ---------------- Carpet ----------------

void Carpet::start() {
  // The paper: its space is the space of the cut outlines.
  auto paper = Node::create();
  // The outlines, the erasing and the centre point (300, 160) used below are all in this 600 by
  // 320 space, so the size cannot be changed alone.
  paper->setContentSize(Size(600, 320));
  paper->setAnchorPoint({0.5f, 0.5f});
  paper->p(centreOf(this))->to(this, 5);
  _carpet = Handle<Node>(paper);
  auto tex = TextureSprite::create({Size(600, 320), std::string(kFolder) + "eraser.png", {}, [] {}});
  tex->setAnchorPoint({0.5f, 0.5f});
  tex->p(300, 160)->to(paper.get(), 1);
  tex->render();
  auto sheet = Sprite::create(std::string(kFolder) + "paper.png");
  tex->addTextureAtPoint(*sheet, Point(300, 160));
  _paper = Handle<TextureSprite>(tex);
  if (DiyPopup* p = popup()) p->barEnter();
}

// Step 2 has no bar because the scissors are at work then.
std::optional<CraftItems> Carpet::loadItem(int step) {
  if (step == 1) return choiceItems(std::string(kFolder) + "shape/", kShapes);
  if (step == 3) return choiceItems(std::string(kFolder) + "pattern/", kPatterns);
  return std::nullopt;
}

void Carpet::chooseItem(int id) {
  Node* paper = _carpet.get();
  if (!paper) return;
  if (_step == 1 && id >= 1 && id <= kShapes) {
    // Kept apart from `_index` because the cut in step 2 and the pictures of step 3 still need the
    // shape.
    _shapeId = id;
    _index = id;
    // The old outline goes first, or trying several shapes would stack their lines on the paper.
    if (Sprite* s = _shape.get()) s->remove();
    _shape = Handle<Sprite>(
        addPicture(paper, std::string(kFolder) + "line/" + std::to_string(id) + ".png", Point(302, 159), 2)->selfAs<Sprite>());
    if (DiyPopup* p = popup()) p->loadFinishBtn();
  } else if (_step == 3 && id >= 1 && id <= kPatterns) {
    _index = id;
    // The sprite that held the outline and then the cut shape now shows shape and pattern
    // together: shape 2 with pattern 4 loads "diy/2_4.png".
    if (Sprite* s = _shape.get())
      s->display(std::string(kFolder) + "diy/" + std::to_string(_shapeId) + "_" + std::to_string(id) + ".png");
    if (DiyPopup* p = popup()) p->loadFinishBtn();
  }
}

void Carpet::enterNextStep() {
  DiyPopup* p = popup();
  if (!p) return;
  if (_step == 1) {
    _step = 2;
    currentPointIndex = 1;
    if (TextureSprite* t = _paper.get()) {
      const auto& outlines = cutOutlines();
      // Shape ids start at 1 and the outlines at 0, so shape 3 takes entry 2; the clamp keeps the
      // id within the list.
      t->_clearpoints = outlines[size_t(std::clamp(_shapeId, 1, int(outlines.size())) - 1)];
      t->_finishFn = [this] { _paperCut = true; };
    }
    p->loadCutScissor();
    if (CutScissor* s = p->_scissor.get()) s->comeInAction();
  } else if (_step == 3) {
    _step = 4;
    completeCraft();
  }
}

// Erases at the end point of the movement only; the start point is not used. The world point is
// brought into the paper's space, where the check points lie.
void Carpet::draw(Point, Point toWorld) {
  TextureSprite* t = _paper.get();
  Node* paper = _carpet.get();
  if (!t || !paper || _step != 2) return;
  t->eraserAtPoint(paper->convertToNodeSpace(toWorld));
}

void Carpet::isFinish() {
  if (_cutDone || _step != 2) return;
  _cutDone = true;
  // Has to be 3 before the bar comes in, since `chooseItem` accepts patterns only in that step.
  _step = 3;
  soundEffect.playEffect("sfx26101003");
  // The waste falls away; the cut shape stays.
  if (TextureSprite* t = _paper.get()) t->runAction(act::sequence({act::fadeOut(0.4), act::remove()}));
  if (Sprite* s = _shape.get())
    s->display(std::string(kFolder) + "shape/" + std::to_string(_shapeId) + ".png");
  if (DiyPopup* p = popup()) p->barEnter();
}

// ---------------- House ----------------

void House::start() {
  // The back pointer must be set before nailing begins: `_nailing` reports shakes and the last
  // nail through it, and skips both when it is null.
  _nailing.house = this;
  maskPopup = &_nailing;
  addPicture(this, "diyroom/popup/house/house.png", Point(_size.width / 2, _size.height / 2 - 60), 1);
  auto roof = Erasure::create({Size(520, 180), "diyroom/popup/house/roof_mask.png", "diyroom/popup/house/paint.png"});
  roof->p(_size.width / 2, _size.height / 2 + 90)->to(this, 2);
  _roof = Handle<Erasure>(roof);
  if (DiyPopup* p = popup()) p->barEnter(std::nullopt, false);
}

std::optional<CraftItems> House::loadItem(int step) {
  if (step != 1) return std::nullopt;
  CraftItems items;
  for (int i = 1; i <= kPaints; ++i) {
    BurshParams bp;
    bp.main = this;
    bp.popup = popup();
    bp.id = i;
    // Can id and paint number are the same, which lets `beganEven` use the id directly to find the
    // colour.
    bp.paint = i;
    bp.image = "diyroom/popup/house/can" + std::to_string(i) + ".png";
    bp.manc = Point(0.5f, 0.2f);
    items.push_back(Bursh::create(bp));
  }
  return items;
}

// Picking up a can sets the colour for the strokes that follow; dots already on the canvas keep
// theirs. `_index` therefore ends as the can picked up last.
void House::beganEven(int id) {
  if (Erasure* r = _roof.get()) {
    Color4B c = Bursh::paintColor(id);
    r->setPaintColor(Color3(c.r, c.g, c.b));
  }
  _index = id;
}

void House::actionErase(Point from, Point to) {
  if (_step != 1) return;
  if (Erasure* r = _roof.get()) r->actionErase(from, to);
}

bool House::detecting(Node* can, int) {
  auto* b = dynamic_cast<Bursh*>(can);
  Erasure* r = _roof.get();
  // Judges the point the can stored when it was let go, not the node's present position. A node
  // that is not a `Bursh` is refused.
  return b && r && r->detecting(b->endedPoint);
}

// The paint number is ignored: coverage is counted over the whole roof, so a mix of colours
// completes it as well as one.
bool House::isPaintCompleted(int) {
  Erasure* r = _roof.get();
  return r && r->isPaintCompleted();
}

void House::endedEvenAll(int) {
  // `_painted` lets the finish button load once, although the child may go on spraying a roof that
  // is already complete.
  if (_painted || _step != 1 || !isPaintCompleted(_index)) return;
  _painted = true;
  if (DiyPopup* p = popup()) p->loadFinishBtn();
}

// Uses the hammer itself as a gauge: it is put at the first position of each row, its check point
// is read in world space, and the nail is placed there. The hammer then goes to its resting place.
void House::startNailing() {
  DiyPopup* p = popup();
  BaseMainLayer* l = p ? p->mainLayer() : nullptr;
  if (!p || !l) return;
  auto hammer = Hammer::create(this, p);
  hammer->to(l, DiyPopup::kPieceZ);
  _hammer = Handle<Hammer>(hammer);
  // Each nail stands where the hammer's head strikes from its first position.
  Point offset(float(globals.X_OFFSET()), -80 + float(globals.Y_OFFSET()));
  for (int row = 1; row <= 4; ++row) {
    hammer->setPosition(l->convertToNodeSpace(p->convertToWorldSpace(Hammer::locatePoint()[size_t(row - 1)][0] + offset)));
    // The flip and the check point must be set before `checkWorld` is read. Rows 1 and 2 use the
    // flipped hammer with the check at x 110, rows 3 and 4 the plain one at -10.
    if (Sprite* pic = hammer->hammer.get()) pic->setFlippedX(row <= 2);
    if (Node* c = hammer->_check.get()) c->setPositionX(row <= 2 ? 110 : -10);
    Point world = hammer->checkWorld();
    auto nail = std::make_shared<Nail>();
    nail->display("diyroom/popup/house/nail.png");
    nail->_index = row;
    nail->nailIndex = row;
    nail->p(convertToNodeSpace(world))->to(this, 20);
    nails.push_back({Handle<Nail>(nail)});
  }
  // Put the hammer back into its unflipped state, whatever row was measured last.
  if (Node* c = hammer->_check.get()) c->setPositionX(-10);
  if (Sprite* pic = hammer->hammer.get()) pic->setFlippedX(false);
  Point rest(V.w - 160, 120);
  hammer->setPosition(l->convertToNodeSpace(rest));
  hammer->openGuide(hammer.get());
  p->loadHand(Point(rest.x, rest.y - 60));
  if (Hand* h = p->_hand.get()) h->_things.push_back(Handle<Node>(hammer));
}

void House::enterNextStep() {
  if (_step == 1) {
    _step = 2;
    startNailing();
  } else if (_step == 2 && nailsLeft() == 0) {
    _step = 3;
    completeCraft();
  }
}

// `nailIndex` is the number of the nail now due: 1 leaves 4 nails, 3 leaves 2, and above 4 none
// are left.
int House::nailsLeft() const { return _nailing.nailIndex > 4 ? 0 : 5 - _nailing.nailIndex; }

void House::nailsDone() {
  if (Hammer* h = _hammer.get(); h && !isNodeGone(h)) h->actionDisappear();
  if (DiyPopup* p = popup()) p->loadFinishBtn(true);
}

void House::Nailing::actionShake(int) {
  if (house && house->popup()) house->popup()->actionShake();
}

void House::Nailing::updateBeatCount(Nail* node) {
  if (!node) return;
  ++node->beatCount;
  // A blow drives the nail 4 down and 4 sideways, to the right for nails 1 and 2 and to the left
  // for 3 and 4. Three blows on nail 1 move it by (12, -12).
  node->setPosition(node->getPosition() + Point(node->nailIndex <= 2 ? 4.f : -4.f, -4));
}

// Answers true from the third blow on and advances `nailIndex` at every such call, so it may be
// called only once for a nail that is in. The fourth nail raises the index to 5, which ends the
// nailing.
bool House::Nailing::updateNailIndex(Nail* node) {
  if (!node || node->beatCount < 3) return false;
  ++nailIndex;
  if (nailIndex > 4 && house) house->nailsDone();
  return true;
}

// ---------------- Photo ----------------

void Photo::start() {
  _frameLook = Handle<Sprite>(addPicture(this, "diyroom/popup/photo1/frame/0.png", centreOf(this))->selfAs<Sprite>());
  if (DiyPopup* p = popup()) p->barEnter();
}

std::optional<CraftItems> Photo::loadItem(int step) {
  if (step != 1) return std::nullopt;
  return choiceItems("diyroom/popup/photo1/frame/item", kFrames);
}

void Photo::chooseItem(int id) {
  if (_step != 1 || id < 1 || id > kFrames) return;
  _index = id;
  if (Sprite* s = _frameLook.get()) s->display("diyroom/popup/photo1/frame/" + std::to_string(id) + ".png");
  if (DiyPopup* p = popup()) p->loadFinishBtn();
}

void Photo::enterNextStep() {
  DiyPopup* p = popup();
  if (!p) return;
  if (_step == 1) {
    _step = 2;
    BaseMainLayer* l = p->mainLayer();
    if (!l) return;
    // The nail stands where the hammer's head meets it.
    auto nail = Sprite::create("diyroom/popup/photo1/nail.png");
    // The nail belongs to the craft and the hammer to the layer, so the strike point goes from the
    // pop-up's space through world space into the craft's.
    nail->p(convertToNodeSpace(p->convertToWorldSpace(Hammer2::nailPoint() + Point(-60, 40))))->to(this, 20);
    _nail = Handle<Sprite>(nail);
    auto hammer = Hammer2::create(this, p);
    Point rest(V.w - 160, 120);
    hammer->p(l->convertToNodeSpace(rest))->to(l, DiyPopup::kPieceZ);
    _hammer = Handle<Hammer2>(hammer);
    p->loadHand(Point(rest.x, rest.y - 60));
    if (Hand* h = p->_hand.get()) h->_things.push_back(Handle<Node>(hammer));
  } else if (_step == 2) {
    _step = 3;
    completeCraft();
  }
}

void Photo::actionNailMove() {
  // The move is relative, so successive calls drive the nail deeper, 8 units at a time.
  if (Sprite* n = _nail.get()) n->runAction(act::moveBy(0.1, Point(0, -8)));
}

// ---------------- Potting ----------------

void Potting::start() {
  _plant = Handle<Sprite>(addPicture(this, "diyroom/popup/potting/0.png", centreOf(this))->selfAs<Sprite>());
  if (DiyPopup* p = popup()) p->barEnter();
}

std::optional<CraftItems> Potting::loadItem(int step) {
  if (step != 1) return std::nullopt;
  return choiceItems("diyroom/popup/potting/item", kPlants);
}

void Potting::chooseItem(int id) {
  if (_step != 1 || id < 1 || id > kPlants) return;
  _index = id;
  if (Sprite* s = _plant.get()) s->display("diyroom/popup/potting/" + std::to_string(id) + ".png");
  if (DiyPopup* p = popup()) p->loadFinishBtn();
}

void Potting::enterNextStep() {
  DiyPopup* p = popup();
  if (!p) return;
  if (_step == 1) {
    _step = 2;
    Point c = centreOf(this);
    for (int i = 0; i < kLeaves; ++i) {
      // Sets the four leaves in a zigzag about the centre: x offsets -90, -30, 30, 90 and y
      // offsets 90, 120, 90, 120.
      Point at = c + Point(-90.f + 60.f * float(i), 90.f + float(i % 2) * 30);
      _leaves.push_back(Handle<Sprite>(addPicture(this, "diyroom/popup/potting/leaf.png", at, 10)->selfAs<Sprite>()));
    }
    p->loadScissors();
  } else if (_step == 2 && _cut >= kLeaves) {
    _step = 3;
    if (Scissors* s = p->_scissors.get(); s && !isNodeGone(s)) s->quit();
    p->_scissors.reset();
    completeCraft();
  }
}

void Potting::toolMoved(Node*, Point world) {
  if (_step != 2) return;
  for (auto& h : _leaves) {
    Sprite* leaf = h.get();
    // A leaf that is already falling still exists for half a second; skipping it while its action
    // runs keeps it from being counted twice.
    if (!leaf || isNodeGone(leaf) || leaf->getNumberOfRunningActions() > 0) continue;
    if (!leaf->getBoundingBoxWorld().containsPoint(world)) continue;
    soundEffect.playEffect("sfx26120006");
    leaf->runAction(act::sequence({act::spawn({act::moveBy(0.5, Point(0, -120)), act::fadeOut(0.5)}), act::remove()}));
    // The equality holds just once, at the fourth leaf, so the button is loaded a single time.
    if (++_cut == kLeaves)
      if (DiyPopup* p = popup()) p->loadFinishBtn(true);
    // One movement cuts at most one leaf, even where the boxes of two overlap.
    break;
  }
}

}  // namespace town::diyroom02
