/*
 * Three fixtures of the shop judge a prop let go over them: staticJudgeNode returns true once the
 * prop is dealt with and false when it is refused. The dustbin takes props only while its lid is
 * open, and `_opening` keeps a second lid move from starting before the first has played out. The
 * towel rack switches between status 2, free, and status 1, occupied, as its towel comes and goes.
 * The goods shelf sorts props onto two boards by the height of their foot. Lid and rack status are
 * written to the saved info as they change.
 */
#include "app/petshop/node/Storage.h"

#include <algorithm>

#include "app/petshop/layer/MainLayer.h"
#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::petshop {

// ---------------- Dustbin ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _imgName = params.get("imgName").asString();
  _tag = params.get("tag").asInt(1);
  _isOpen = params.get("isOpen").truthy();
  _categoryName = "s_dustbin";
  _widthShare = 0.3f;
}

void S_dustbin::loadOther() {
  // Other tags get no lid pictures, so `_lid1` and `_lid2` stay empty for them and must be tested
  // before use.
  if (_tag != 1) return;
  // The size is read before the texture goes and is set again after it, because dropTarget still
  // needs the bin's width.
  Size cs = getContentSize();
  setTexture(nullptr);
  setContentSize(cs);
  auto lid1 = snode::addPicture(this, "petshop/static/dustbin/1.png", Point(43.4f, 49.2f), 2);
  lid1->hide();
  _lid1 = Handle<Sprite>(lid1);
  _lid2 = Handle<Sprite>(snode::addPicture(this, "petshop/static/dustbin/2.png", Point(40.2f, 62.4f), 1));
}

void S_dustbin::initData() {
  // loadOther leaves the pictures in the open state, lid 1 hidden and lid 2 shown, so only a shut
  // bin has anything to change.
  if (!_isOpen) closeLid();
}

void S_dustbin::writeOpen() {
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isOpen", Value(_isOpen));
}

void S_dustbin::feedback(std::function<void()> done) {
  stopActionByTag(kFeedbackTag);
  // The scale comes from `_size`, not from the current scale, so a squash cut short by the next
  // one does not add up.
  float base = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.08, 1.1f * base, 0.9f * base), act::scaleTo(0.08, base, base),
                           act::fn([d = std::move(done)] {
                             if (d) d();
                           })}),
            kFeedbackTag);
}

void S_dustbin::openLid() {
  // The flag is shared with closeLid and holds until the last step of the motion, so taps in
  // between are ignored.
  if (_opening) return;
  _opening = true;
  _isOpen = true;
  writeOpen();
  soundEffect.playEffect("sfx26102009");
  Handle<S_dustbin> h = snode::handleOf(this);
  feedback([h] {
    // The callbacks run later and go through a handle, since the bin may be gone by then.
    S_dustbin* b = h.get();
    if (!b) return;
    // The lids swap after the first squash, about 0.16 s after the tap; closeLid swaps them at
    // once.
    if (Sprite* l = b->_lid1.get()) l->hide();
    if (Sprite* l = b->_lid2.get()) l->show();
    float s = relativeScale(b->getParent(), b->_size);
    b->runAction(act::sequence({act::scaleTo(0.08, 1.01f * s, 0.99f * s), act::scaleTo(0.08, 1.01f * s, 0.99f * s),
                                act::scaleTo(0.05, s, s), act::fn([h] {
                                  if (S_dustbin* c = h.get()) c->_opening = false;
                                })}));
  });
}

void S_dustbin::closeLid() {
  if (_opening) return;
  _opening = true;
  _isOpen = false;
  writeOpen();
  if (Sprite* l = _lid1.get()) l->show();
  if (Sprite* l = _lid2.get()) l->hide();
  soundEffect.playEffect("sfx26102010");
  Handle<S_dustbin> h = snode::handleOf(this);
  feedback([h] {
    if (S_dustbin* b = h.get()) b->_opening = false;
  });
}

void S_dustbin::onTouchBegan2(float x, float y, const Touches& t) {
  if (_dropping || _isTouch) return;
  if (_tag != 1) {
    S_baseDustbin::onTouchBegan2(x, y, t);
    return;
  }
  if (_isOpen)
    closeLid();
  else
    openLid();
}

bool S_dustbin::canSwallow(LifeNode* node, const Point& pos) {
  auto* prop = dynamic_cast<GenericProp*>(node);
  if (!prop || pos.x < 0 || pos.y <= 0 || node->_ignoreDustbin) return false;
  float w = node->getCascadeBoundingBoxWorld().size.width;
  // With a share of 0.3, a strip scale of 1 and a bin 100 wide on screen, a prop up to about 333
  // wide passes: 333 * 0.3 is 99.9.
  if (!(w * _widthShare * snode::stripScale() < getBoundingBoxWorld().size.width)) return false;
  return !prop->judgeIgnoreDustbin();
}

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node || !_isOpen) return false;
  // The book changes status before its foot and width are taken, so it is judged in that status.
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  Point pos = footOf(node, this, true);
  if (!canSwallow(node, pos)) return false;
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

void S_dustbin::drop(LifeNode* node) {
  if (MainLayer* layer = mainLayer()) {
    auto& list = layer->_tennis;
    // Handles whose node no longer exists are cleared from the list in the same pass as the
    // swallowed ball.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [node](const Handle<LifeNode>& h) { return !h.get() || h.get() == node; }),
               list.end());
  }
  S_baseDustbin::drop(node);
}

Point S_dustbin::dropTarget() const { return Point(getContentSize().width / 2, _tag == 1 ? 20.f : 50.f); }

void S_dustbin::onExitTransitionStart() {
  S_baseDustbin::onExitTransitionStart();
  // The lid state goes under the same key that ctor reads.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
}

TOWN_PACKAGE_CLASS("petshop", S_dustbin::kModule, S_dustbin);

// ---------------- Towel rack ----------------

void S_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_rack";
  _tag = params.get("tag").asInt(1);
  // Whatever is not 2 counts as 1, a missing status included.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName.clear();
}

void S_rack::loadOther() { setContentSize(Size(140, 70)); }

void S_rack::setStatus(int status) {
  _status = status;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
  updateNodeData();
}

bool S_rack::staticJudgeNode(LifeNode* node) {
  auto* towel = dynamic_cast<GenericProp*>(node);
  // The cast also turns away a null node. An occupied rack, status 1, refuses even the right
  // towel.
  if (!towel || towel->_categoryName != "d_towel" || towel->_tag != 4 || _status != 2) return false;
  towel->changeToHang();
  PlaceParams pp;
  pp.pos = Point(68.8f, 5.3f);
  pp.z = 99;
  towel->placeNode(this, pp);
  shakeShelf();
  towel->_status = 1;
  // The rack turns occupied only after the towel is placed; nodeTouchBegan frees it again.
  setStatus(1);
  return true;
}

void S_rack::nodeTouchBegan(LifeNode*) { setStatus(2); }

void S_rack::shakeShelf() {
  if (_shakeing) return;
  _shakeing = true;
  // Only the height swings, between 1.05 and 0.95 of the normal scale, while the width stays at
  // `s`.
  float s = relativeScale(getParent(), _size);
  Handle<S_rack> h = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.15, s, 1.05f * s), act::scaleTo(0.1, s, 0.95f * s),
                           act::scaleTo(0.08, s, 1.03f * s), act::scaleTo(0.05, s, s), act::fn([h] {
                             if (S_rack* r = h.get()) r->_shakeing = false;
                           })}));
}

TOWN_PACKAGE_CLASS("petshop", S_rack::kModule, S_rack);

// ---------------- Goods shelf ----------------

void S_storage::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_storage";
  _imgName.clear();
}

void S_storage::loadOther() { setContentSize(Size(460, 300)); }

void S_storage::initData() {
  // Cushions loaded as children have not passed through staticJudgeNode, so they get the same 1.2
  // times reduction here.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_cushion") l->setScale(relativeScale(this, l->_size / 1.2f));
}

bool S_storage::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = interactiveFoot(node, this);
  float w = node->getInteractiveBox().size.width;
  bool taken = false;
  if (node->_myType == "DynamicNode" && p.x > 20 && p.x < 430) {
    if (p.y > 140 && p.y < 250) {
      // Half the width is kept off both ends so that the prop's edges, not just its foot, stay on
      // the board: for a prop 40 wide the bounds are x 80 to 340.
      Tool.limitNodePos(p, 60 + w / 2, 360 - w / 2, 158, 165);
      taken = true;
    } else if (p.y > 15 && p.y < 120) {
      Tool.limitNodePos(p, 60 + w / 2, 400 - w / 2, 30, 50);
      taken = true;
    }
  }
  if (taken) {
    PlaceParams pp;
    // `p` is where the foot goes; the offset turns it into the position of the node's anchor.
    pp.pos = p + anchorOffset(node);
    pp.high = 5;
    if (node->_categoryName == "d_cushion") pp.size = node->_size / 1.2f;
    node->placeNode(this, pp);
    return true;
  }
  // A foot at (100, 130) lies between the two boards, so the prop goes to the floor and counts as
  // handled; one at x 440 is refused.
  if (p.x >= 360) return false;
  placeFloorFor(node, 0, false);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_storage::kModule, S_storage);

}  // namespace town::petshop
