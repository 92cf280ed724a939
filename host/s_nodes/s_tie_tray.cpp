/*
 * Judges props dropped on three fixtures. Each staticJudgeNode returns false to leave a drop
 * alone, or sets the prop down through placeByRule and returns true. Tray and rack keep the prop's
 * x within a range that depends on its width, while the slot hangs a tie at one fixed point.
 */
#include "host/s_nodes/s_tie_tray.h"

#include "host/s_nodes/fixture_drop.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

namespace {

bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }

}  // namespace

// ---------------- Tray ----------------

void S_baseTray::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tray";
  _imgName = params.get("imgName").asString(folder_ + "tray/master.png");
  _ignoreTouch = true;
}

bool S_baseTray::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  snode::RuleDrop d = snode::ruleDrop(node, this, snode::RuleBox::Interactive);
  // The lower bound follows the prop's height: one 80 high is taken while its y is above -40.
  if (!(d.w < 300 && d.h < 300 && d.p.y > -d.h / 2)) return false;
  // Half the width comes off both ends so that the prop's sides stay within x 10 to 165: one 50
  // wide gets 35 to 140.
  snode::placeByRule(node, this, d.p, {10 + d.w / 2, 165 - d.w / 2, 15.f, 55.f});
  return true;
}

// ---------------- Tie rack ----------------

void S_baseTieRack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tie_rack";
  _imgName = params.get("imgName").asString(folder_ + "tierack/master.png");
  _ignoreTouch = true;
  _ignoreDetect = true;
}

bool S_baseTieRack::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  snode::RuleDrop d = snode::ruleDrop(node, this, snode::RuleBox::Interactive);
  if (!(d.w < 200 && d.h < 105 && d.p.x > 70 && d.p.x < 345 && d.p.y > 20)) return false;
  // Same rule for x 115 to 310: a prop 40 wide gets 135 to 290.
  snode::placeByRule(node, this, d.p, {115 + d.w / 2, 310 - d.w / 2, 100.f, 140.f});
  return true;
}

// ---------------- Tie slot ----------------

void S_baseTieEmpty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tie_empty";
  _imgName.clear();
  // The slot has no picture of its own to take a size from, so the size is given by hand.
  _contentSize = Size(kWidth, kHeight);
  _ignoreTouch = true;
}

void S_baseTieEmpty::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  snode::addPicture(this, folder_ + "tierack/nail.png", Point(kWidth / 2, kHeight - 7));
}

bool S_baseTieEmpty::detectChild() const {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // A tie that is already gone does not block the slot.
    if (isProp(l) && !isNodeGone(l) && l->_categoryName == "d_tie") return true;
  }
  return false;
}

bool S_baseTieEmpty::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || node->_categoryName != "d_tie" || detectChild()) return false;
  snode::RulePlace how;
  // The tie is held by its top centre at the middle of the slot's upper edge, so it hangs down
  // from there.
  how.anchor = Point(0.5f, 1);
  snode::placeByRule(node, this, Point(kWidth / 2, kHeight), {}, how);
  return true;
}

}  // namespace town
