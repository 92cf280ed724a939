/*
 * Runs the upstairs storage furniture, the tissue box and the hinged doors shared by both pane
 * cabinets. Shelves and cupboards measure a released item in their own space, then limit its
 * bottom centre to a shelf or send it to the floor. Doors keep an open or closed state that
 * decides whether an item goes on to the cabinet behind them. The tooth cabinet reads the same
 * pane table as the medicine cabinet to learn which cells are covered. Animated pieces hold
 * handles to themselves, so a callback that outlives its node does nothing.
 */
#include "app/hospital/node/S_cabinets2.h"

#include "app/hospital/node/S_cabinets1.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::hospital {

namespace {
// Null counts as no prop.
bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }

// Bottom centre of the node's world box in `space`, and its size there.
snode::DropBox worldDrop(LifeNode* node, Node* space) {
  Rect b = node->getBoundingBoxWorld();
  snode::DropBox d;
  d.p = space->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  Size s = snode::sizeIn(b, space);
  d.w = s.width;
  d.h = s.height;
  return d;
}

// The target is where the item's bottom centre should be; the offset converts it to the item's own
// anchor, so items with different anchors stand on the same line.
void placeAt(LifeNode* node, Node* holder, Point p) {
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->placeNode(holder, pp);
}

// Creates the params table if it is missing. A node whose `_myInfo` is no table is left alone, so
// nothing is stored for it.
void writeParam(LifeNode* n, const char* key, const Value& v) {
  if (!n->_myInfo.isTable()) return;
  if (!n->_myInfo.get("params").isTable()) n->_myInfo["params"] = Value::table();
  n->_myInfo["params"][key] = v;
}
}  // namespace

// ---------------- Tissue box ----------------

void S_carton::ctor(const Value& params) {
  S_baseCarton::ctor(params);
  _categoryName = "s_carton";
  _imgName = "common/toilet/carton.png";
  _ignoreDetect = true;
}

// The sheet waiting in the box hangs out of its slot: nothing comes to rest on it there.
void S_carton::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get())) {
      // Behind the box, so that its picture covers the part of the sheet still inside.
      c->setLocalZOrder(-1);
      setNotStack(l, true);
    }
}

// Turns the waiting sheet into a loose one that can be stacked on again, then pulses the box; the
// next sheet is loaded when the 0.2 s pulse ends.
void S_carton::drawPaper(LifeNode* paper) {
  if (!paper) return;
  setNotStack(paper, false);
  if (auto* s = dynamic_cast<Sprite*>(paper)) s->display("common/paper/1_2.png");
  if (auto ps = Tool.createParticle("chouzhilz", this)) {
    ps->setPosition(getContentSize().width / 2, 0);
    ps->setLocalZOrder(500);
  }
  // Taken from `_size` and not from the current scale, so a sheet pulled during a running pulse
  // does not make the box grow step by step.
  float base = relativeScale(getParent(), _size);
  Handle<S_carton> h = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, base * 1.2f, base * 1.2f), act::scaleTo(0.1, base, base), act::fn([h] {
                             if (S_carton* c = h.get()) c->loadNewPaper();
                           })}));
}

void S_carton::loadNewPaper() {
  updatePaperNum();
  Value entry = Value::object({{"node", "D_paper"}, {"params", Value::object({{"position", Value(Point(28, -32))}})}});
  LifeNode* paper = LifeTool.loadUI(entry, this);
  if (!paper) return;
  // Must come before the shifts below: it is given the sheet's resting position, not the raised
  // starting point of the animation.
  LifeTool.saveData(paper, paper->getPosition(), this, true);
  addPaper(paper);
  paper->setLocalZOrder(-1);
  setNotStack(paper, true);
  // Read before the sheet is shrunk to 0.9, as the animation ends on this value.
  float s = paper->getScaleX();
  paper->setScale(s * 0.9f);
  paper->setPositionY(-3.7f);
  Handle<LifeNode> h = snode::handleOf(paper);
  // The sheet drops to y -36 while growing to 1.1, rises to -26 at its normal scale, and settles
  // at -32 after 0.4 s. Its data is refreshed once it hangs still.
  paper->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.2, s * 1.1f, s * 1.1f), act::ease(act::moveTo(0.2, Point(28, -36)), "in", 2)}),
       act::spawn({act::scaleTo(0.1, s, s), act::moveTo(0.1, Point(28, -26))}), act::moveTo(0.1, Point(28, -32)),
       act::fn([h] {
         if (auto* p = h.get()) p->updateNodeData();
       })}));
}

// ---------------- Wall cupboard ----------------

void S_closet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_closet";
  _imgName = "hospital/2/static/closet.png";
}

// Props are taken whatever their size. One 45 wide is kept at x 27.5 to 107.5, so that its sides
// stay between 5 and 130.
bool S_closet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (!isProp(node)) {
    placeFloorFor(node);
    return true;
  }
  snode::DropBox d = worldDrop(node, this);
  Point p = d.p;
  Tool.limitNodePos(p, 5 + d.w / 2, 130 - d.w / 2, 2, 10);
  placeAt(node, this, p);
  return true;
}

// `_status` is also the direction of the next move: 1 is closed and moves up, -1 is open and moves
// down.
void S_closet_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_closet_door";
  _imgName = "hospital/2/static/closet_door.png";
  _status = 1;  // closed at every visit
}

void S_closet_door::onTouchBegan2(float, float, const Touches&) {
  // The moves are relative, so a second tap during one would start from a halfway point and leave
  // the door displaced.
  if (_touchLock) return;
  _touchLock = true;
  if (_status == 1) {
    soundEffect.playEffect("sfx26115041");
    // Set as the move begins, so the rising door already stops counting for detection; closing
    // restores it equally early.
    _ignoreDetect = true;
  } else {
    soundEffect.playEffect("sfx26115042");
    _ignoreDetect = false;
  }
  Handle<S_closet_door> h = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(0.3, Point(0, 80.f * _status)), act::fn([h] {
                             if (S_closet_door* d = h.get()) {
                               d->_touchLock = false;
                               d->updateNodeData();
                             }
                           })}));
  // Flipped while the door is still moving. The distance was computed when the action was built,
  // so this affects the next tap and not the current move.
  _status = -_status;
}

// The door itself holds nothing: an item judged by it goes to the floor.
bool S_closet_door::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  node->placeFloor();
  return true;
}

// ---------------- CT shelf ----------------

void S_cabinet_ct::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_ct";
  _imgName = "hospital/2/static/ct/cabinet.png";
}

void S_cabinet_ct::loadOther() {
  snode::addPicture(this, "hospital/2/static/ct/cabinet_1.png", Point(80, 71));
  snode::addPicture(this, "hospital/2/static/ct/cabinet_1.png", Point(78, -8));
  snode::addPicture(this, "hospital/2/static/ct/cabinet_shadow.png", Point(76.0f, -11.3f), -1);
}

// Takes props narrower than 130. A bottom above y 20 means the upper shelf, at any height of the
// item; lower down, the item must be under 66 high to go below the upper board. One 60 wide is
// kept at x 40 to 120.
bool S_cabinet_ct::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = worldDrop(node, this);
  if (isProp(node) && d.w < 130) {
    Point p = d.p;
    if (d.p.y > 20) {
      Tool.limitNodePos(p, 10 + d.w / 2, 150 - d.w / 2, 70, 80);
      placeAt(node, this, p);
      return true;
    }
    if (d.h < 66) {
      Tool.limitNodePos(p, 10 + d.w / 2, 150 - d.w / 2, -10, 0);
      placeAt(node, this, p);
      return true;
    }
  }
  node->placeFloor();
  return true;
}

// ---------------- Lower-compartment doors ----------------

void S_cabinet3door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet3door";
  // Values other than 2 count as closed, so `_status` is 1 or 2 and also names the picture file.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgPre = params.get("imgNamePre").asString("home/static/cabinet/door/");
  _imgName = _imgPre + std::to_string(_status) + ".png";
  _isFlip = params.get("isFilpX").truthy();
  _anchor = _isFlip ? Point(1, 0.5f) : Point(0, 0.5f);
  _hasAnchor = true;
  _tag = params.get("tag").asInt(1);
  // The configured position is the closed one, even for a door that starts open; without an
  // `openPos` both places are the same.
  _closedPos = _position;
  _openPos = params.get("openPos").asPoint(_position);
}

void S_cabinet3door::onRender() {
  StaticNode::onRender();
  // Using the absolute value keeps the door mirrored when it renders again; a plain sign change
  // would turn it back.
  if (_isFlip) setScaleX(-std::fabs(getScaleX()));
  // A door stored as open gets its open picture in ctor and its open place here.
  if (_status == 2) setPosition(_openPos);
}

void S_cabinet3door::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_cabinet3door::doorEvent() {
  if (_isDoorMove) return;
  if (_status == 1) openDoor();
  else closeDoor();
}

// Opens at once, without animation, so no lock is needed and a tap can close it straight away.
void S_cabinet3door::openDoor() {
  _status = 2;
  soundEffect.playEffect("sfx26103033");
  setPosition(_openPos);
  display(_imgPre + "2.png");
  updateNodeData();
  _isDoorMove = false;
}

void S_cabinet3door::closeDoor() {
  // Items are refused from this moment, although the closed picture appears 0.06 s later. Taps
  // stay locked for the full 0.21 s.
  _status = 1;
  _isDoorMove = true;
  soundEffect.playEffect("sfx26103034");
  Handle<S_cabinet3door> h = snode::handleOf(this);
  // Both scales are kept with their sign, so a mirrored door stays mirrored through the small
  // squeeze.
  float sx = getScaleX(), sy = getScaleY();
  runAction(act::sequence({act::delay(0.06), act::fn([h] {
                             S_cabinet3door* d = h.get();
                             if (!d) return;
                             d->display(d->_imgPre + "1.png");
                             d->setPosition(d->_closedPos);
                             d->updateNodeData();
                           }),
                           act::scaleTo(0.1, sx * 0.97f, sy * 0.97f), act::scaleTo(0.05, sx, sy), act::fn([h] {
                             if (S_cabinet3door* d = h.get()) d->_isDoorMove = false;
                           })}));
}

// Passes an item to the cabinet behind the door. The tooth cabinet is looked up first, the
// medicine cabinet if that name is not published; with no live cabinet the item is declined.
bool S_cabinet3door::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  BaseMainLayer* layer = LifeTool.layer();
  LifeNode* cabinet = nullptr;
  if (layer) {
    cabinet = layer->publishedNode<LifeNode>("_toothcabinet");
    if (!cabinet) cabinet = layer->publishedNode<LifeNode>("_floor1cabinet3");
  }
  if (!cabinet || isNodeGone(cabinet)) return false;
  // A closed door blocks its compartment, so the item goes to the floor.
  if (_status != 2) {
    node->placeFloor();
    return true;
  }
  // The door's tag is the compartment number: 1 is left, 2 is right, and another value matches
  // neither and ends on the floor. The tooth cabinet takes no number and judges by position alone.
  if (auto* c3 = dynamic_cast<S_floor1cabinet3*>(cabinet)) return c3->staticJudgeNode(node, _tag);
  return cabinet->staticJudgeNode(node);
}

void S_cabinet3door::onExitTransitionStart() {
  // Stored under the key ctor reads, and before the base class handles the exit.
  writeParam(this, "status", Value(_status));
  StaticNode::onExitTransitionStart();
}

// ---------------- Tooth cabinet ----------------

void S_toothcabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toothcabinet";
  _imgName = "hospital/2/static/toothcabinet/1.png";
}

void S_toothcabinet::onRender() {
  StaticNode::onRender();
  // Panes and doors find the cabinet by this name; it is published again once the scene has
  // entered.
  if (auto* layer = LifeTool.layer()) layer->publish("_toothcabinet", this);
}

void S_toothcabinet::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (auto* layer = LifeTool.layer()) layer->publish("_toothcabinet", this);
}

void S_toothcabinet::loadOther() {
  // At 9999 the two frames lie in front of the items placed on the shelves, while the third
  // picture at -1 lies behind them.
  snode::addPicture(this, "hospital/2/static/toothcabinet/frame.png", Point(177.0f, 296.7f), 9999);
  snode::addPicture(this, "hospital/2/static/toothcabinet/frame.png", Point(178.0f, 208.0f), 9999);
  snode::addPicture(this, "hospital/2/static/toothcabinet/2.png", Point(160.8f, 184.4f), -1);
}

// The panes have registered by game start: the cells match what is shown from the first drop.
void S_toothcabinet::initData() { updateStutus(); }

// Covers the first cell holding the pane's centre and returns its number from 1. It can only
// cover; opening cells is left to updateStutus.
std::optional<int> S_toothcabinet::setStatus(LifeNode* pane) {
  if (!pane) return std::nullopt;
  Rect b = pane->getInteractiveBox();
  Point c = convertToNodeSpace(Point(b.getMidX(), b.getMidY()));
  for (size_t i = 0; i < _rectTbl.size(); ++i)
    if (_rectTbl[i].containsPoint(c)) {
      _status[i] = 0;
      return int(i) + 1;
    }
  return std::nullopt;
}

void S_toothcabinet::updateStutus() {
  // Every cell is reset to open before the panes cover theirs, otherwise a cell would stay covered
  // after its pane had moved away.
  _status = {1, 1, 1, 1};
  for (auto& h : glassDoorTable())
    if (LifeNode* pane = h.get(); pane && !isNodeGone(pane)) setStatus(pane);
}

namespace {
// The item's measure: the origin of its interactive box with the size of its box with children.
Rect measureIn(LifeNode* node, Node* space) {
  snode::DropBox d = snode::dropBox(node, space);
  // The presence of the field is enough, whatever its value: such an item is measured without its
  // children.
  Size s = node->fields.count("_ignoreCascade") ? Size(d.w, d.h) : snode::cascadeSizeIn(node, space);
  // The drop point is the bottom centre, so half the width is taken off to get the left edge: x
  // 100 with width 40 starts at 80.
  return Rect(d.p.x - s.width / 2, d.p.y, s.width, s.height);
}
}  // namespace

// Called for an item released over a pane. The middle of the item picks the cell; a covered one
// sends it to the floor, an open one or none leaves it to the general judgement.
void S_toothcabinet::dealwithNode(S_glassdoor*, LifeNode* node) {
  if (!node) return;
  Rect m = measureIn(node, this);
  Point middle(m.getMidX(), m.origin.y + m.size.height / 2);
  for (size_t i = 0; i < _rectTbl.size(); ++i) {
    if (!_rectTbl[i].containsPoint(middle)) continue;
    if (_status[i] == 0) fallToOwnFloorPoint(node);
    else staticJudgeNode(node);
    return;
  }
  staticJudgeNode(node);
}

// Tests the upper cells by the item's middle, then the lower compartments by its overlap, then
// gives it to the floor. Unlike the medicine cabinet it does not resize the item.
bool S_toothcabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (!isProp(node)) {
    node->placeFloor();
    return true;
  }
  Rect m = measureIn(node, this);
  float w = m.size.width, h = m.size.height;
  Point ref(m.getMidX(), m.origin.y);
  Point middle(ref.x, ref.y + h / 2);
  for (size_t i = 0; i < _rectTbl.size(); ++i) {
    if (!_rectTbl[i].containsPoint(middle)) continue;
    if (_status[i] == 0) {
      fallToOwnFloorPoint(node);
      return true;
    }
    // Cells 0 and 1 share the first shelf, the others the second. With a width of 100 the item may
    // stand 50 to 175 from the shelf's left end. A larger item is not refused here but tried
    // below.
    if (w <= 135 && h <= 70) {
      const Rect& shelf = _rectTbl2[i < 2 ? 0 : 1];
      Point p = ref;
      Tool.limitNodePos(p, shelf.origin.x + w / 2, shelf.origin.x + 225 - w / 2, shelf.origin.y + 2, shelf.origin.y + 7);
      placeAt(node, this, p);
      return true;
    }
  }
  Rect foot(ref.x - w / 2, ref.y, w, h);
  bool left = foot.intersectsRect(_rectTbl3[0]), right = foot.intersectsRect(_rectTbl3[1]);
  if (left || right) {
    // An item touching both compartments is judged against the joint area, so one too wide for a
    // single compartment can still stand across the two.
    Rect area = left && right ? _jointArea : left ? _rectTbl3[0] : _rectTbl3[1];
    // The width may fill the area, but 10 units of height must stay free: an area 120 high takes
    // items up to 110.
    if (ref.y >= -10 && ref.x > 10 && ref.x <= area.getMaxX() + 20 && w <= area.size.width &&
        h <= area.size.height - 10) {
      Point p = ref;
      Tool.limitNodePos(p, area.origin.x + w / 2 + 8, area.getMaxX() - w / 2, area.origin.y, area.origin.y + 15);
      placeAt(node, this, p);
      return true;
    }
  }
  fallToOwnFloorPoint(node);
  return true;
}

}  // namespace town::hospital
