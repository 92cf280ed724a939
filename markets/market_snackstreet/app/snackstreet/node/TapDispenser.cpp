/*
 * Turns a touch on a street fixture into a new prop. In a dispenser, the touch handler has
 * makeProp load the prop, forwards the same touch to it and then starts the press animation, whose
 * id in _clickAct blocks further touches until it ends. The concrete dispensers differ by the
 * fields their ctor fills in after the base ctor has run. S_carton stands apart: a touch reported
 * from a D_paper shakes the box and then feeds a fresh sheet, with _papers holding the sheets
 * oldest first.
 */
#include "app/snackstreet/node/TapDispenser.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

void TapDispenser::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreDetect = true;
}

void TapDispenser::onTouchBegan2(float x, float y, const Touches& t) {
  if (isPressing()) return;
  // A prop made on the main layer takes the touch point as it is; otherwise the prop becomes a
  // child of this node, so the point must first be brought into its space.
  Point pos = _onMainLayer ? Point(x, y) : convertToNodeSpace(Point(x, y));
  LifeNode* prop = makeProp(pos);
  // Leaving before the animation starts keeps _clickAct at -1, so after a failed load the next
  // touch can try again at once.
  if (!prop || isNodeGone(prop)) return;
  _touchProp = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(prop->self()));
  // The prop takes over the finger: the toolkit drags it from here and judges its release.
  prop->onTouchBegan2(x, y, t);
  // The closing step is what reopens the dispenser. If this action were stopped early, _clickAct
  // would keep its id and isPressing() would go on refusing touches.
  _clickAct = runAction(act::sequence({act::scaleTo(0.1, 1, 1.02f), act::scaleTo(0.2, 1, 0.98f),
                                       act::scaleTo(0.1, 1, 1), act::fn([this] { _clickAct = -1; })}));
}

LifeNode* TapDispenser::makeProp(Point pos) {
  Value entry = Value::object(
      {{"node", Value(_propClass)}, {"params", Value::object({{"tag", Value(_propTag)}, {"position", Value(pos)}})}});
  Node* parent = this;
  if (_onMainLayer) parent = LifeTool.layer();
  LifeNode* prop = LifeTool.loadUIAndChild(entry, parent);
  if (!prop) return nullptr;
  // The new prop enters the list before the oldest is retired, so it counts towards the cap
  // itself.
  if (MainLayer* l = snackLayer(); l && !_listName.empty()) {
    l->enterList(_listName, prop);
    l->retireOldest(_listName);
  }
  return prop;
}

void S_Cheese::ctor(const Value& params) {
  TapDispenser::ctor(params);
  _categoryName = "s_cheese";
  _imgName = "snackstreet/static/cheese.png";
  _propClass = "D_food";
  _propTag = 154;
  _listName = "_cheeses";
}

void S_caviar::ctor(const Value& params) {
  TapDispenser::ctor(params);
  _categoryName = "s_caviar";
  _imgName = "snackstreet/static/caviar/" + std::to_string(_tag) + ".png";
  _propClass = "D_food";
  // The pot's own tag picks both picture and prop: tag 2 shows caviar/2.png and makes a D_food
  // with tag 152. Tag 4 would give 154, the number the cheese dispenser uses.
  _propTag = 150 + _tag;
  _listName = "_caviars";
}

void S_caviar::deletcaviar() {
  if (MainLayer* l = snackLayer()) l->retireOldest("_caviars");
}

void S_cup_rack::ctor(const Value& params) {
  TapDispenser::ctor(params);
  _categoryName = "s_cup_rack";
  _imgName = "snackstreet/static/hamburger/cup_rock.png";
  _propClass = "D_cup";
  _propTag = 18;
  _listName = "_cups";
}

void S_rice_paste::ctor(const Value& params) {
  TapDispenser::ctor(params);
  _categoryName = "s_rice_paste";
  _imgName = "snackstreet/static/crepes/rice_paste.png";
  _propClass = "D_foodRaw";
  _propTag = 42;
  _listName = "_doughts";
}

// ---------------- Tissue box ----------------

void S_carton::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_carton";
  _imgName = "snackstreet/static/ice_cream/dessert_cabinet/carton/1.png";
  _ignoreDetect = true;
}

void S_carton::loadOther() {
  addPicture(this, "snackstreet/static/ice_cream/dessert_cabinet/carton/2.png", {47.5f, 33.0f}, 999);
  if (MainLayer* l = snackLayer()) l->publish("_carton", this);
}

void S_carton::onTouchBegan2(float, float, const Touches&) {
  if (!_isCanTouch) return;
  // Stays off until the swing's callback, so a tap during the swing neither restarts it nor
  // repeats the sound.
  _isCanTouch = false;
  soundEffect.playEffect("sfx26109061");
  actionFn.swingAction2(this, {}, [this] { _isCanTouch = true; });
}

void S_carton::nodeTouchBegan(LifeNode* node) {
  // Goes by class name alone and does not check whether the sheet is in _papers.
  if (node && node->className() == "D_paper") drawPaper(node);
}

void S_carton::drawPaper(LifeNode* paper) {
  if (paper && !isNodeGone(paper)) paper->display("common/paper/1_2.png");
  if (auto p = Tool.createParticle("chouzhilz", this)) {
    p->setPosition(getContentSize().width / 2, 0);
    p->setLocalZOrder(500);
  }
  // A second pull within the 0.4 s shake cancels the first one's pending loadNewPaper along with
  // its motion, so quick pulls feed one sheet, not two.
  stopActionByTag(7401);
  runAction(act::sequence({act::rotateTo(0.1, -1), act::rotateTo(0.2, 2), act::rotateTo(0.1, 1),
                           act::fn([this] { loadNewPaper(); })}),
            7401);
}

void S_carton::updatePaperNum() {
  // Trims to 19 because loadNewPaper appends right afterwards: with 20 sheets listed, one goes and
  // the new one makes 20 again.
  while (_papers.size() > 19) {
    // Copied, not referenced, since the erase on the next line destroys the front element.
    Handle<LifeNode> first = _papers.front();
    _papers.erase(_papers.begin());
    LifeNode* n = first.get();
    if (!n || isNodeGone(n)) continue;
    LifeTool.removeData(n);
    n->clearNodeData();
    n->removeFromParent();
  }
}

LifeNode* S_carton::loadNewPaper() {
  updatePaperNum();
  Value entry = Value::object(
      {{"node", Value("D_paper")}, {"params", Value::object({{"tag", Value(6)}, {"position", Value(Point(43, -3))}})}});
  LifeNode* paper = LifeTool.loadUIAndChild(entry, this);
  if (!paper) return nullptr;
  LifeTool.saveData(paper);
  _papers.emplace_back(std::static_pointer_cast<LifeNode>(paper->self()));
  paper->setScale(0.9f);
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(paper->self()));
  paper->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.2, 1.1f, 1.1f), act::ease(act::moveTo(0.2, {43, -14}), "in", 2)}),
       act::spawn({act::scaleTo(0.1, 1, 1), act::moveTo(0.1, {43, -4})}), act::moveTo(0.1, {43, -10}),
       act::fn([h] {
         if (LifeNode* n = h.get(); n && !isNodeGone(n)) {
           // Saved a second time because the sheet was first saved at its starting place, before
           // the 0.4 s slide from y -3 to -10 and the change of scale.
           LifeTool.saveData(n);
           n->updateNodeData();
         }
       })}));
  return paper;
}

TOWN_PACKAGE_CLASS("snackstreet", S_Cheese::kModule, S_Cheese);
TOWN_PACKAGE_CLASS("snackstreet", S_caviar::kModule, S_caviar);
TOWN_PACKAGE_CLASS("snackstreet", S_cup_rack::kModule, S_cup_rack);
TOWN_PACKAGE_CLASS("snackstreet", S_rice_paste::kModule, S_rice_paste);
TOWN_PACKAGE_CLASS("snackstreet", S_carton::kModule, S_carton);

}  // namespace town::snackstreet
