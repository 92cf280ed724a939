/*
 * Wraps props at the wrapping table and hands out loose sheets of paper. The stack registers
 * itself with the S_table2 it lies on, which passes it each prop released over the sheets.
 * packing() spends a sheet, makes a bouquet from flowers or a box from other props, and half a
 * second later drops the result beside the table; once the last sheet is gone a fresh stack
 * spreads out. Apart from that, a tapped roll makes a paper prop under the finger, and the shelf
 * keeps props on its board.
 */
#include "app/christmashouse/node/Packing.h"

#include <functional>

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/packing_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"
#include "host/town_ledger.h"

namespace town::christmashouse {

// ---------------- Packing paper ----------------

void S_packingpaper::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_packingpaper";
  _ignoreTouch = true;
  _ignoreDetect = true;
  _paperNum = params.get("paperNum").asInt(3);
  // A count saved as 0, when the visit ended before the new stack had spread, comes back as a full
  // stack of 3.
  if (_paperNum <= 0 || _paperNum > 3) _paperNum = 3;
  _preType = N.random(3, 4);
  _imgName.clear();
}

void S_packingpaper::loadOther() {
  setContentSize(Size(160, 100));
  for (int i = 1; i <= 3; ++i) {
    // Sheet i lies at z i, so a higher number is nearer the top. With two sheets left, 1 and 2
    // show and 3 is hidden.
    auto sheet = snode::addPicture(this, "christmashouse/static/packingpaper/" + std::to_string(i) + ".png",
                                   _initPos[size_t(i - 1)], i);
    sheet->setVisible(i <= _paperNum);
    _papers[size_t(i - 1)] = Handle<Sprite>(sheet);
  }
  // Under any other parent the stack is only a picture, as it is the table that calls packing().
  if (auto* table = dynamic_cast<S_table2*>(getParent())) table->_packingPaper = snode::handleOf<LifeNode>(this);
}

void S_packingpaper::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["paperNum"] = _paperNum;
}

bool S_packingpaper::isOverSheets(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Size cs = getContentSize();
  // Up to 20 units below the stack still count: a prop whose bottom is at y -15 is over the
  // sheets, one at -25 is not.
  return p.x >= 0 && p.x <= cs.width && p.y >= -20 && p.y <= cs.height;
}

namespace {

Point bottomCentreIn(LifeNode* node, Node* space) {
  Rect b = node->getBoundingBoxWorld();
  return space->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
}

}  // namespace

void wrapEffect(LifeNode* result) {
  soundEffect.playEffect("sfx26106031");
  Size cs = result->getContentSize();
  for (const char* name : {"huanzhuang1", "shicaibianshen"}) {
    // The particles are attached to the result, so they go with it when it drops to the floor.
    auto ps = Tool.createParticle(name, result);
    ps->setPosition(cs.width / 2, cs.height / 2);
    ps->setLocalZOrder(500);
    ps->setScale(0.6f);
  }
}

D_packingbox* boxUp(LifeNode* item, Node* parent, int tag, const std::string& prePath) {
  if (!item || !parent) return nullptr;
  // Measured while the item is still in its old parent, so the box appears exactly where the item
  // stood. If the box cannot be made, the item is left where it is.
  Point at = bottomCentreIn(item, parent);
  Value params = Value::object({{"position", Value(at)}, {"tag", Value(tag)}});
  if (!prePath.empty()) params["prePath"] = prePath;
  Value entry = Value::object({{"node", Value("D_packingbox")}, {"params", params}});
  auto* made = dynamic_cast<D_packingbox*>(LifeTool.loadUI(entry, parent));
  if (!made) return nullptr;
  made->nodeHide(item);
  item->changeParent(made, 500);
  // Inside the box: its bottom centre on the box's, so that the box that hides it lies over it.
  item->setPosition(Point(made->getContentSize().width / 2, 0) + Tool.getChangeAnchorOffset(item, Point(0.5f, 0)));
  // Saved only once the item sits in the box; wrapInBox has taken out its earlier entry.
  LifeTool.saveData(item);
  return made;
}

LifeNode* S_packingpaper::wrapInBox(LifeNode* node, int sheet) {
  LifeTool.removeData(node);
  auto* box = dynamic_cast<D_packingbox*>(node);
  // A box of this kind is not boxed again but only changes to the new sheet's paper. Everything
  // else, a box with `_isPackingBox2` set included, goes into a new box.
  if (box && !box->_isPackingBox2) {
    box->change(sheet);
    return box;
  }
  return boxUp(node, getParent(), sheet, kBoxPrefix);
}

LifeNode* S_packingpaper::wrapBouquet(LifeNode* node, int sheet) {
  Node* table = getParent();
  // The flower (or the bouquet wrapped again) lives on only as a tag of the new bouquet.
  ledger::usedUp(node->_myInfo, "wrapped into a bouquet in " + ledger::hereName());
  LifeTool.removeData(node);
  Value flowers = Value::table();
  auto* bouquet = dynamic_cast<D_packingbox*>(node);
  // A bouquet wrapped again passes on its whole list of flowers, copied so that old and new do not
  // share one table. A single flower of tag 7 starts a list holding just 7.
  if (node->_categoryName == "d_packingbox3" && bouquet && bouquet->_flowerTag.isTable())
    flowers = bouquet->_flowerTag.deepCopy();
  else
    flowers.push(Value(node->_tag));
  Point at = bottomCentreIn(node, table);
  // `_preType` picks the kind of bouquet, D_packingbox3 or D_packingbox4, and the sheet's number
  // becomes its tag.
  Value entry = Value::object(
      {{"node", Value("D_packingbox" + std::to_string(_preType))},
       {"params", Value::object({{"position", Value(at)}, {"tag", Value(sheet)}, {"flowerTag", flowers}})}});
  LifeNode* made = LifeTool.loadUI(entry, table);
  // Hidden at once but removed 0.1 s later, because the calls that led here are still working with
  // this node. The handle covers the case that it goes sooner.
  node->setVisible(false);
  Handle<LifeNode> gone = snode::handleOf(node);
  node->runAction(act::sequence({act::delay(0.1), act::fn([gone] {
                                   if (LifeNode* n = gone.get()) Tool.removeNode(n);
                                 })}));
  // The two kinds of bouquet take turns, starting from the one drawn in the constructor.
  _preType = _preType == 3 ? 4 : 3;
  return made;
}

bool S_packingpaper::packing(LifeNode* node) {
  // False leaves the prop to S_table2, which then tries its own top. This also holds while the
  // stack is empty and a new one is on its way.
  if (!node || isNodeGone(node) || node->_categoryName == "d_pet" || _paperNum < 1) return false;
  // Takes the top sheet and then counts down: with 3 left, sheet 3 is used, `_papers[2]` is hidden
  // and 2 remain.
  int sheet = _paperNum--;
  if (Sprite* s = _papers[size_t(sheet - 1)].get()) s->setVisible(false);
  if (_paperNum == 0) {
    Handle<S_packingpaper> self = snode::handleOf(this);
    runAction(act::sequence({act::delay(0.5), act::fn([self] {
                               if (auto* p = self.get()) p->paperSpreadOut();
                             })}));
  }
  bool flower = node->_categoryName == "d_flower" || node->_categoryName == "d_packingbox3";
  LifeNode* result = flower ? wrapBouquet(node, sheet) : wrapInBox(node, sheet);
  // True tells the table that the release has been dealt with, so it does not go on to set the
  // node on its top.
  if (!result) return true;
  wrapEffect(result);
  // Half a second later the result drops beside the table.
  Node* table = getParent();
  auto* tableNode = asLife(table);
  Point base = tableNode ? tableNode->_position : Point();
  // For a table at (1000, 200) the result lands between x 970 and 1170 and between y 120 and 200.
  Point target(base.x + 70 + float(N.random(-100, 100)), base.y + float(N.random(-80, 0)));
  Handle<LifeNode> h = snode::handleOf(result);
  result->runAction(act::sequence({act::delay(0.5), act::fn([h, target] {
                                     LifeNode* r = h.get();
                                     if (!r) return;
                                     LifeTool.removeData(r);
                                     r->placeFloor(target);
                                   })}));
  return true;
}

void S_packingpaper::paperSpreadOut() {
  for (int i = 1; i <= 3; ++i) {
    Sprite* s = _papers[size_t(i - 1)].get();
    if (!s) continue;
    s->stopAllActions();
    // The sheets start almost on one another, at x 50.3, 55.3 and 60.3, and slide from there to
    // their own places.
    s->setPosition(50.3f + float(i - 1) * 5, 51.0f);
    s->setScale(1);
    s->setVisible(true);
    std::vector<ActionPtr> steps{act::ease(act::moveTo(0.4, _initPos[size_t(i - 1)]), "out", 3)};
    // The count returns to 3 only when the last sheet's slide has ended, so nothing can be wrapped
    // while the stack is still spreading.
    if (i == 3) {
      Handle<S_packingpaper> self = snode::handleOf(this);
      steps.push_back(act::fn([self] {
        if (auto* p = self.get()) p->_paperNum = 3;
      }));
    }
    s->runAction(act::sequence(steps));
  }
}

// ---------------- Paper roll ----------------

void S_paper::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_paperShelf";
  _imgName = "christmashouse/static/paper/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

int S_paper::paperCount() {
  int n = 0;
  // Goes through the whole tree below the layer, because a sheet may lie inside a holder and not
  // directly on the floor. Sheets marked as removed are left out but their children are still
  // visited.
  std::function<void(Node*)> walk = [&](Node* x) {
    for (auto& c : x->getChildren()) {
      if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->className() == "D_packingpaper") ++n;
      walk(c.get());
    }
  };
  if (Node* layer = LifeTool.layer()) walk(layer);
  return n;
}

void S_paper::onTouchBegan2(float x, float y, const Touches& t) {
  if (_clicking) return;
  _clicking = true;
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, s, 1.02f * s), act::scaleTo(0.2, s, 0.98f * s), act::scaleTo(0.1, s, s),
                           act::fn([this] { _clicking = false; })}));
  // Checked after the squash has started, so the roll still answers the tap when no further sheet
  // is given.
  if (paperCount() >= kMaxPapers) return;
  // The sheet is placed 50 units below the finger, in the roll's own space, since the roll is its
  // first parent.
  Point at = convertToNodeSpace(Point(x, y)) - Point(0, 50);
  Value entry = Value::object(
      {{"node", Value("D_packingpaper")},
       {"params", Value::object({{"tag", Value(_tag)}, {"position", Value(at)},
                                 {"imgPre", Value("christmashouse/dynamic/packingpaper/")}})}});
  LifeNode* prop = LifeTool.loadUI(entry, this);
  if (!prop) return;
  prop->updateNodeData();
  LifeTool.handOverTouch(prop, x, y, t);
}

// ---------------- Paper shelf ----------------

void S_paperShelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_paperShelf";
  _imgName = "christmashouse/static/papershelf/1.png";
}

bool S_paperShelf::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  float width = getContentSize().width;
  // A prop released anywhere from just under the shelf upwards is lifted onto the board at y 110
  // to 120. On a shelf 200 wide, a prop 40 wide is kept between x 20 and 180.
  if (isProp(node) && p.x >= 0 && p.x < width && p.y > -10) {
    Tool.limitNodePos(p, d.w / 2, width - d.w / 2, 110.f, 120.f);
    placeBottom(node, this, p);
  } else {
    node->placeFloor();
  }
  return true;
}

// ---------------- Pile of presents ----------------

void S_presents::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_presents";
  _imgName = "christmashouse/static/presents/1.png";
}

TOWN_PACKAGE_CLASS("christmashouse", S_packingpaper::kModule, S_packingpaper);
TOWN_PACKAGE_CLASS("christmashouse", S_paperShelf::kModule, S_paperShelf);
TOWN_PACKAGE_CLASS("christmashouse", S_presents::kModule, S_presents);

}  // namespace town::christmashouse
