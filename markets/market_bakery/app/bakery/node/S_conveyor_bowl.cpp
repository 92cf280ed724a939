/*
 * Holds one piece of dough on the moving belt, from filling to handover, and provides the table
 * that receives it. A bowl adds itself to its parent belt, which from then on moves it and calls
 * resetInfo() near the end of the route and deleteAllInfo() at the wrap. Dough comes in by
 * loadPaste(), by a drop or from a saved child; the recolouring and reshaping methods do nothing
 * without it. _dough and _paste together tell whether the bowl is empty, filling or full.
 */
#include "app/bakery/node/S_conveyor_bowl.h"

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/S_conveyor_belt.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/dough_prop.h"
#include "host/services/analytics.h"
#include "host/tools/tools.h"
#include "host/town_ledger.h"

namespace town::bakery {

namespace {
const Point kPastePos(50.88f, 9);
std::string pastePicture(int c) {
  return "bakery/static/make_machine/color/paste/" + std::to_string(c) + ".png";
}
bool hasFoodOn(LifeNode* node) {
  for (auto& c : node->getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->_categoryName == "d_food") return true;
  return false;
}
// Counts live children of whatever kind, where hasFoodOn() looks for the category d_food alone.
bool hasLifeChild(LifeNode* node) {
  for (auto& c : node->getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved()) return true;
  return false;
}
}  // namespace

// ---------------- Bowl ----------------

void S_conveyor_bowl::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_bowl";
  _imgName = "bakery/static/make_machine/orbital/bowl1.png";
  _anchor = Point(0.5f, 0.2f);
  _ignoreTouch = true;
  _nextPosId = params.get("nextPosId").asInt(2);
  _isFlagBowl = params.get("isFlagBowl").truthy();
  _hasPaste = params.get("hasPaste").truthy();
  _colorId = 1;
}

void S_conveyor_bowl::onRender() { StaticNode::onRender(); }

void S_conveyor_bowl::loadOther() {
  setContentSize(Size(100, 110));
  // Repeats the look the belt gives on arrival: a bowl heading for point 14 is out of sight, one
  // heading for point 2 is still small.
  if (_nextPosId == S_conveyor_belt::kPoints) hide();
  if (_nextPosId == 2) setScale(0.6f);
  _front = addPicture(this, "bakery/static/make_machine/orbital/bowl1_1.png", {50, 10}, 1000);
  if (auto* belt = dynamic_cast<S_conveyor_belt*>(getParent())) {
    _belt = Handle<S_conveyor_belt>(std::static_pointer_cast<S_conveyor_belt>(belt->self()));
    belt->addBowl(this);
  }
}

// Picks up a dough that was restored as a child, so that the bowl counts as full again.
void S_conveyor_bowl::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || l->_typeName != "d_dough") continue;
    setIgnoreDetct(l);
    _dough = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(l->self()));
  }
}

// The parent check matters: a dough that has moved elsewhere no longer fills the bowl, even while
// the handle still points to it.
DoughProp* S_conveyor_bowl::dough() const {
  LifeNode* d = _dough.get();
  if (!d || isNodeGone(d) || d->getParent() != this) return nullptr;
  return dynamic_cast<DoughProp*>(d);
}

// The pouring picture is there before the dough is, and this gap is what keeps a second pour or a
// dropped dough out.
bool S_conveyor_bowl::isFilling() const {
  Sprite* p = _paste.get();
  return p && !isNodeGone(p) && !dough();
}

// The mark lasts as long as the dough is in the bowl; nodeTouchBegan() and resetInfo() take it off
// again.
void S_conveyor_bowl::setIgnoreDetct(LifeNode* node) {
  if (auto* p = dynamic_cast<GenericProp*>(node)) p->_superposition = true;
}

void S_conveyor_bowl::saveColorAndPasteInfo(int colorIndex, bool hasPaste) {
  _colorId = colorIndex;
  LifeTool.saveNodeInfo(this, "colorId", colorIndex);
  _hasPaste = hasPaste;
  LifeTool.saveNodeInfo(this, "hasPaste", hasPaste);
}

Value S_conveyor_bowl::getNewNodeInfo(bool isCookie, int status) const {
  Value params = Value::object({{"tag", _colorId},
                                {"position", Value(Point(50, 1))},
                                {"z", 50},
                                {"isCookie", isCookie},
                                {"status", status}});
  return Value::object({{"node", "D_dough"}, {"params", params}});
}

DoughProp* S_conveyor_bowl::doughAppear(bool isCookie, int status) {
  LifeNode* made = LifeTool.loadUI(getNewNodeInfo(isCookie, status), this);
  auto* d = dynamic_cast<DoughProp*>(made);
  if (!d) return nullptr;
  setIgnoreDetct(d);
  d->updateNodeData();
  LifeTool.saveData(d, std::nullopt, nullptr, true);
  _dough = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(d->self()));
  return d;
}

// A full bowl is not filled again, its dough just plays a short action. Otherwise the picture
// waits hidden for kFillDelay, runs through nine frames and gives way to a real dough.
void S_conveyor_bowl::loadPaste(int c) {
  if (isFilling()) return;
  if (DoughProp* d = dough()) {
    actionFn.slowAction2(d, 0.1f);
    return;
  }
  std::string folder = "bakery/static/make_machine/charge/bowlimgs/" + std::to_string(c) + "/";
  auto pour = addPicture(this, folder + "5.png", kPastePos, 500, {0.5f, 0.3f});
  pour->setScale(1.2f);
  pour->hide();
  _paste = pour;
  std::vector<std::string> frames;
  for (int i = 1; i <= 9; ++i) frames.push_back(folder + std::to_string(i) + ".png");
  Handle<Sprite> hp(pour);
  pour->runAction(act::sequence(
      {act::delay(kFillDelay), act::show(), act::frames(frames, kFrame), act::fn([this, hp, c] {
         if (Sprite* p = hp.get()) {
           p->display(pastePicture(c));
           p->setScale(1);
           p->setPosition(50.88f, 11);
         }
         // Must come before doughAppear(), which takes the new dough's tag from _colorId.
         saveColorAndPasteInfo(c, true);
         if (DoughProp* d = doughAppear(true)) d->setColorWithTag(c);
         if (Sprite* p = hp.get()) p->removeFromParent();
       })}));
}

void S_conveyor_bowl::changePasteColor(int c) {
  DoughProp* d = dough();
  if (!d) return;
  _colorId = c;
  LifeTool.saveNodeInfo(this, "colorId", c);
  // Touch stays off for the dough and what it carries until the colour has changed; both callbacks
  // below turn it on again.
  Tool.cascadeSetIgnoreTouch(d, true);
  Handle<LifeNode> hd(std::static_pointer_cast<LifeNode>(d->self()));
  Handle<Sprite> hp = _paste;
  // Dough that carries something, or is not cookie dough, changes colour after 0.4 s without the
  // growing puddle used below.
  if (hasLifeChild(d) || !d->_isCookie) {
    d->plan(
        [hd, hp, c] {
          if (Sprite* p = hp.get()) p->display(pastePicture(c));
          if (auto* dd = dynamic_cast<DoughProp*>(hd.get())) {
            dd->setColorWithTag(c, true);
            Tool.cascadeSetIgnoreTouch(dd, false);
          }
        },
        0.4f);
    return;
  }
  auto juice = addPicture(this, pastePicture(c), {50.88f, 14}, 500, {0.5f, 0.4f});
  juice->setScale(0);
  Handle<Sprite> hj(juice);
  juice->runAction(act::sequence({act::scaleTo(0.8, 1, 1), act::fn([hd, hp, hj, c] {
                                    if (Sprite* p = hp.get()) p->display(pastePicture(c));
                                    if (auto* dd = dynamic_cast<DoughProp*>(hd.get())) {
                                      dd->setColorWithTag(c);
                                      Tool.cascadeSetIgnoreTouch(dd, false);
                                    }
                                    if (Sprite* j = hj.get()) j->removeFromParent();
                                  })}));
}

void S_conveyor_bowl::changeToDough(bool isCookie) {
  DoughProp* d = dough();
  if (!d) return;
  // Colour and status are read before the old dough is removed, because the new one is built from
  // them.
  _colorId = d->_tag;
  int status = d->_status;
  // The dough in the bowl becomes the new dough: the old one is used up.
  ledger::usedUp(d->_myInfo, "turned into new dough in the bakery's bowl in " + ledger::hereName());
  LifeTool.removeData(d);
  d->removeFromParent();
  _dough.reset();
  if (Sprite* p = _paste.get()) p->removeFromParent();
  _hasPaste = false;
  LifeTool.saveNodeInfo(this, "hasPaste", false);
  doughAppear(isCookie, status);
}

void S_conveyor_bowl::changeShapeStatus(int shape) {
  if (DoughProp* d = dough()) d->changeShapeStatus(shape);
}

// Called by the belt as the bowl reaches point 13. The dough moves to the layer first, then to the
// output table, or to the floor when there is no table.
void S_conveyor_bowl::resetInfo() {
  if (Sprite* p = _paste.get()) p->removeFromParent();
  DoughProp* d = dough();
  if (!d) return;
  auto* table = published<LifeNode>("_conveyorTable");
  LifeTool.removeData(d);
  _dough.reset();
  auto* layer = LifeTool.layer();
  if (layer) d->changeParent(layer, getLocalZOrder() - 1, true);
  if (!table || isNodeGone(table)) {
    d->_superposition = false;
    d->placeFloor();
  } else {
    Point target(float(N.random(40, 80)), float(N.random(20, 30)));
    PlaceParams pp;
    pp.pos = target;
    pp.high = 0;
    d->placeNode(table, pp);
    d->_superposition = false;
    d->_ignoreTouch = true;
    // placeNode() has already put the dough at its resting place; it is set back to the right of
    // the 140 wide table and jumps in, untouchable until it lands.
    d->setPosition(193, 53);
    Handle<LifeNode> hd(std::static_pointer_cast<LifeNode>(d->self()));
    d->runAction(act::sequence({act::jumpTo(0.35, target, 50, 1), act::fn([hd] {
                                  if (LifeNode* n = hd.get()) {
                                    n->_ignoreTouch = false;
                                    n->updateNodeData();
                                  }
                                })}));
  }
  statsOP.recordzvmkfst149();
}

void S_conveyor_bowl::deleteAllInfo() {
  // A copy, because removing children changes the list being walked.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    if (c.get() == _front.get()) continue;
    if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") {
      ledger::usedUp(l->_myInfo, "cleared from the bakery's bowl in " + ledger::hereName());
      LifeTool.removeData(l);
    }
    c->removeFromParent();
  }
  _dough.reset();
  _paste.reset();
}

bool S_conveyor_bowl::staticJudgeNode(LifeNode* node) {
  // A bowl grows from 0.6 to 1 in 1.2 s, so it takes dough from about 0.3 s into that growth.
  if (!isVisible() || getScale() < 0.7f) return false;
  if (!isProp(node) || node->_typeName != "d_dough" || dough()) return false;
  if (isFilling()) return false;
  if (hasFoodOn(node)) return false;
  auto* d = dynamic_cast<DoughProp*>(node);
  if (d && d->_isCookie && d->_status == 1) d->changeToPaste();
  _dough = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()));
  setIgnoreDetct(node);
  PlaceParams pp;
  pp.high = 5;
  pp.z = 50;
  placeBottomAt(node, this, {54, 1}, pp);
  return true;
}

// Lifting cookie dough takes the paste with it, so the saved hasPaste is cleared as well.
void S_conveyor_bowl::nodeTouchBegan(LifeNode* node) {
  if (!node || node != _dough.get()) return;
  auto* d = dynamic_cast<DoughProp*>(node);
  if (d && d->_isCookie) {
    _hasPaste = false;
    LifeTool.saveNodeInfo(this, "hasPaste", false);
    if (Sprite* p = _paste.get()) p->removeFromParent();
  }
  _dough.reset();
  if (auto* p = dynamic_cast<GenericProp*>(node)) p->_superposition = false;
}

// ---------------- Output table ----------------

void S_conveyor_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_table";
}

void S_conveyor_table::onRender() {
  StaticNode::onRender();
  publish("_conveyorTable", this);
}

void S_conveyor_table::loadOther() { setContentSize(Size(140, 50)); }

// A live node is always dealt with here: what the table does not hold goes to the floor.
bool S_conveyor_table::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_canPlaceRole || !isProp(node)) {
    node->placeFloor(LifeTool.getFloorPoint(node));
    return true;
  }
  DropBox b = dropBox(node, this, false);
  if (b.w >= 170) {
    node->placeFloor(LifeTool.getFloorPoint(node));
    return true;
  }
  Point p = b.p;
  Tool.limitNodePos(p, std::nullopt, std::nullopt, 4.f, 50.f);
  // The usable area slants: the lower the item, the further right its 70 wide band lies. At y 30,
  // m is 20, so an item 40 wide keeps its x between 40 and 70. The first clamp keeps m between 0
  // and 46.
  float m = 50 - p.y;
  Tool.limitNodePos(p, m + b.w / 2, m + 70 - b.w / 2, 4.f, 50 - b.h / 3);
  placeBottomAt(node, this, p);
  return true;
}

TOWN_PACKAGE_CLASS("bakery", S_conveyor_bowl::kModule, S_conveyor_bowl);
TOWN_PACKAGE_CLASS("bakery", S_conveyor_table::kModule, S_conveyor_table);

}  // namespace town::bakery
