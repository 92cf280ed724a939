/*
 * Animates a register that hops, shows a random amount on three digit sprites and throws out a
 * paper slip. Taps, placed nodes and nodes that touch it in goodClose() all lead to jumpAction(),
 * which ignores calls while a hop is running. Nodes dropped on it are passed to its parent or to
 * the floor.
 */
#include "app/hospital/node/S_register.h"

#include <cmath>

#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
std::string digit(int d) { return "common/number/1/" + std::to_string(d) + ".png"; }
}  // namespace

void S_register::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_register";
  _imgName = "hospital/1/static/register/register.png";
  _size = 1;
}

void S_register::loadOther() {
  if (auto* layer = LifeTool.layer()) layer->publish("_register", this);
  for (float x : {19.2f, 33.8f, 52.f}) _nums.push_back(Handle<Sprite>(snode::addPicture(this, digit(0), Point(x, 75.5f), 5)));
  snode::addPicture(this, "common/number/1/dot.png", Point(43, 70), 5);
}

void S_register::changeNum(double num) {
  _shown = num;
  // Rounded to whole tenths before the digits are split, so floating-point error can't shift one:
  // 37.4 becomes 374 and shows 3, 7 and 4.
  int tenths = int(std::lround(num * 10));
  int t = tenths / 100 % 10, u = tenths / 10 % 10, f = tenths % 10;
  int digits[3] = {t, u, f};
  for (size_t i = 0; i < _nums.size() && i < 3; ++i)
    if (Sprite* s = _nums[i].get()) {
      s->display(digit(digits[i]));
      s->setVisible(true);
    }
  // Hides a leading zero, so 7.5 does not read 07.5, while a plain 0 keeps all three digits. The
  // loop above makes the sprite visible again for the next number.
  if (!_nums.empty() && _nums[0] && t == 0 && tenths != 0) _nums[0]->setVisible(false);
}

void S_register::onTouchBegan2(float, float, const Touches&) { jumpAction(); }

void S_register::jumpAction() {
  if (_isTouch) return;
  _isTouch = true;
  // The lock ends after 0.35 s but the display is cleared at 0.95 s, so a second hop may find that
  // reset pending. Stopping it keeps the new amount from being wiped early, and scale and rotation
  // are restored because a stopped action can leave them halfway.
  stopAllActions();
  setScale(relativeScale(getParent(), _size));
  setRotation(0);
  soundEffect.playEffect("sfx26102004");
  actionFn.slowAction(this, 0.12f, 0.6f);
  Handle<S_register> me = snode::handleOf(this);
  runAction(act::sequence({act::jumpBy(0.35, Point(0, 0), 20, 1), act::fn([me] {
                             if (S_register* r = me.get()) r->_isTouch = false;
                           })}));
  runAction(act::sequence({act::delay(0.35 + 0.6), act::fn([me] {
                             if (S_register* r = me.get()) r->changeNum(0);
                           })}),
            kResetTag);
  if (Node* parent = getParent()) {
    if (auto ps = Tool.createParticle("jinbilz", parent)) {
      ps->setLocalZOrder(416);
      ps->setPosition(getPositionX(), getPositionY() + 70);
    }
  }
  loadPaper();
  runAction(act::sequence({act::rotateBy(0.1, -10), act::rotateTo(0.15, 15), act::rotateTo(0.1, 0)}));
}

void S_register::loadPaper() {
  auto paper = snode::addPicture(this, "hospital/1/static/register/paper.png", Point(80, 50), 10);
  paper->setRotation(10);
  paper->setScale(1.5f);
  // Gives 5.0 to 50.0 in steps of a tenth.
  changeNum(double(rng().random(50, 500)) / 10.0);
  Handle<S_register> me = snode::handleOf(this);
  Handle<Sprite> ph(paper);
  int x1 = rng().random(85, 175);
  paper->runAction(act::sequence({act::delay(0.2), act::fn([me, ph, x1] {
    S_register* r = me.get();
    Sprite* p = ph.get();
    if (!r || !p || !r->getParent()) return;
    // Moved to the register's parent so that the flying slip no longer follows the register's hop
    // and tilt.
    Tool.resetParent(p, r->getParent(), 500);
    r->paperRotate(p);
    p->runAction(act::sequence({act::jumpTo(0.7, Point(float(x1), 220), 100, 1), act::fn([ph] {
                                  if (Sprite* s = ph.get()) s->remove();
                                })}));
  })}));
}

void S_register::paperRotate(Node* paper) {
  if (!paper) return;
  bool first = rng().random(0, 1) == 0;
  float a = first ? -80.f : -100.f, b = first ? 40.f : 50.f;
  // Each 0.6 s cycle turns the paper by a net -40 or -50 degrees. It repeats until loadPaper()
  // removes the slip at the end of its flight.
  paper->runAction(act::repeatForever(act::sequence(
      {act::ease(act::rotateBy(0.3, a), "inout", 0.3f), act::ease(act::rotateBy(0.3, b), "inout", 0.3f)})));
}

bool S_register::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Only characters are offered to the parent's judge; other nodes go straight to the floor.
  if (node->_myType == "RoleNode") {
    if (auto* holder = asLife(getParent()))
      holder->staticJudgeNode(node);
    else
      node->placeFloor();
    return true;
  }
  node->placeFloor();
  return true;
}

void S_register::placeNodeToRegister(LifeNode* node) {
  jumpAction();
  if (!node || isNodeGone(node)) return;
  if (auto* holder = asLife(getParent()))
    holder->staticJudgeNode(node);
  else
    node->placeFloor();
}

void S_register::goodClose(LifeNode* node) {
  if (!node || isNodeGone(node) || node->fields.count("_registerRang")) return;
  if (!node->getInteractiveBox().intersectsRect(getBoundingBoxWorld())) return;
  // Marks the node for 0.8 s, so one that stays over the register does not set off a new hop on
  // each call.
  node->fields["_registerRang"] = true;
  Handle<LifeNode> h = snode::handleOf<LifeNode>(node);
  node->runAction(act::sequence({act::delay(0.8), act::fn([h] {
    if (LifeNode* n = h.get()) n->fields.erase("_registerRang");
  })}));
  jumpAction();
}

}  // namespace town::hospital
