/*
 * Counts a queue number up on each accepted tap, bounces its digit sprites, refills a bar and
 * drops a paper ticket beside the machine. A tap closes the _canTouch gate, and the callback at
 * the end of the units digit's animation opens it again and releases the ticket. Tickets become
 * children of the machine's parent and are listed in ticketTable(), which lives on the main layer,
 * so the list is shared beyond one machine. When the scene is left, the current number goes back
 * into the node's data.
 */
#include "app/hospital/node/S_numbermachine.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kDir = "hospital/1/static/numbermachine/";
}

// Returns the list by reference, so a push or erase by the caller changes the layer's own list.
// Without a main layer the caller gets a static list that is emptied on each such call.
std::vector<Handle<LifeNode>>& ticketTable() {
  static std::vector<Handle<LifeNode>> none;
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) {
    none.clear();
    return none;
  }
  auto& slot = layer->published["_ticketTbl"];
  // A slot that is empty or holds another type gets a fresh list, which keeps the pointer
  // dereferenced below from being null.
  if (!std::any_cast<std::vector<Handle<LifeNode>>>(&slot)) slot = std::vector<Handle<LifeNode>>();
  return *std::any_cast<std::vector<Handle<LifeNode>>>(&slot);
}

std::string S_numbermachine::digitPicture(int d) {
  // Picture files are numbered two above the digit: 0 is 2.png and 9 is 11.png. Passing -1 gives
  // 1.png, the fixed picture that loadBar() puts left of the digits.
  return std::string(kDir) + "number/" + std::to_string(d + 2) + ".png";
}

void S_numbermachine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_numbermachine";
  _ignoreDetect = true;
  _imgName = std::string(kDir) + "1.png";
  int n = params.get("number").asInt(1);
  // A stored number outside 1 to kMaxNumber falls back to 1, so the tens digit stays 0, 1 or 2.
  _number = n >= 1 && n <= kMaxNumber ? n : 1;
  _lastNumber = _number;
}

void S_numbermachine::onRender() {
  StaticNode::onRender();
  loadBar();
}

void S_numbermachine::loadBar() {
  auto base = snode::addPicture(this, std::string(kDir) + "2.png", Point(28.6f, 76.3f), 100, Point(0, 0.5f));
  (void)base;
  auto bar = U.loadProgressBar(std::string(kDir) + "2_1.png", FillBar::Type::Bar, Point(0, 0), Point(1, 0));
  bar->setAnchorPoint(Point(0, 0.5f));
  bar->setPosition(29.1f, 76.1f);
  bar->setScaleX(1.5f);
  bar->setPercentage(0);
  addChild(bar, 102);
  _bar = Handle<FillBar>(bar);
  snode::addPicture(this, digitPicture(-1), Point(27.3f, 59.5f), 100);
  _number1 = Handle<Sprite>(snode::addPicture(this, digitPicture(_number % 10), Point(57.3f, 58.9f), 100));
  _number2 = Handle<Sprite>(snode::addPicture(this, digitPicture(_number / 10), Point(42.8f, 58.5f), 100));
  limitPos();
}

void S_numbermachine::limitPos() {
  if (Sprite* u = _number1.get()) u->setPositionY(_number % 10 == 0 ? 58.7f : 59);
  if (Sprite* t = _number2.get()) t->setPositionY(_number / 10 == 0 ? 58.7f : 59);
}

void S_numbermachine::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  actionFn.feedback(this);
  getTicket();
}

void S_numbermachine::getTicket() {
  // Taps are ignored from here until the units digit's callback in changeNumber() runs.
  _canTouch = false;
  _number = _number >= kMaxNumber ? 1 : _number + 1;
  changeNumber();
  if (FillBar* b = _bar.get()) {
    // The digits can finish in 0.25 s, before the 0.3 s fill does, so an earlier fill may still be
    // running and must stop before the bar restarts from empty.
    b->stopAllActions();
    b->setPercentage(0);
    b->runAction(FillBar::progressTo(0.3, 100));
  }
}

void S_numbermachine::changeNumber() {
  limitPos();
  int number = _number;
  // The tens digit moves only when it differs: 9 to 10, 19 to 20 and the wrap from 20 to 1 change
  // it, 10 to 11 does not.
  bool tensChange = _lastNumber / 10 != number / 10;
  Handle<S_numbermachine> me = snode::handleOf(this);
  if (tensChange) {
    if (Sprite* t = _number2.get()) {
      t->runAction(act::sequence({act::scaleTo(0.15, 1.4f, 1.4f), act::scaleTo(0.1, 1, 1), act::fn([me, number] {
                                    if (auto* m = me.get(); m && m->_number2) m->_number2->display(digitPicture(number / 10));
                                  })}));
    }
  }
  if (Sprite* u = _number1.get()) {
    u->runAction(act::sequence({act::delay(tensChange ? 0.07 : 0), act::scaleTo(0.15, 1.4f, 1.4f),
                                act::scaleTo(0.1, 1, 1), act::fn([me, number] {
                                  S_numbermachine* m = me.get();
                                  if (!m) return;
                                  m->_canTouch = true;
                                  if (m->_number1) m->_number1->display(digitPicture(number % 10));
                                  m->appearTicket();
                                })}));
  }
  _lastNumber = number;
}

void S_numbermachine::appearTicket() {
  Node* parent = getParent();
  if (!parent) return;
  Value entry = Value::object(
      {{"node", "D_normal"},
       {"params", Value::object({{"name", "paper"}, {"position", Value(Point(61.2f, 155.4f))},
                                 {"imgName", "hospital/dynamic/ticket.png"}, {"z", 1},
                                 {"anchor", Value(Point(0.5f, 1))}})}});
  LifeNode* ticket = LifeTool.loadUI(entry, parent);
  if (!ticket) return;
  // Subtracting half the width turns an offset from the picture's left edge into one from its
  // centre, and the scale factors keep the slot in place on a resized machine.
  Point at = getPosition() + Point((43.6f - getContentSize().width / 2) * getScaleX(), 12.8f * getScaleY());
  ticket->setPosition(at);
  ticket->setScaleY(0);
  soundEffect.playEffect("sfx26115030");
  LifeTool.saveData(ticket, at, parent, true);
  auto& tickets = ticketTable();
  tickets.push_back(snode::handleOf<LifeNode>(ticket));
  // Tested after the push, so the twentieth ticket already retires the oldest and 19 stay listed.
  if (tickets.size() >= kTicketCap) {
    Handle<LifeNode> first = tickets.front();
    tickets.erase(tickets.begin());
    if (LifeNode* f = first.get(); f && !isNodeGone(f)) {
      LifeTool.removeData(f);
      f->runAction(act::sequence({act::fadeTo(0.3, 0), act::fn([first] {
                                    if (LifeNode* n = first.get()) n->remove();
                                  })}));
    }
  }
  Handle<LifeNode> th = snode::handleOf<LifeNode>(ticket);
  float size = relativeScale(parent, ticket->_size);
  int dx = rng().random(-20, 20), dy = rng().random(-30, -20);
  int angle = rng().random(20, 45) * (rng().random(0, 1) ? 1 : -1);
  // Runs after the two 0.4 s turns, at 0.8 s, when the 0.7 s slide has ended, so the position
  // stored is the resting one.
  auto settle = [th] {
    LifeNode* t = th.get();
    if (!t) return;
    t->_name = Value("paper");
    if (t->_myInfo.isTable()) t->_myInfo["params"]["position"] = Value(t->getPosition());
    t->updateNodeData();
  };
  ticket->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.07, size, size), act::moveBy(0.07, Point(0, -10))}), act::fn([th] {
         if (LifeNode* t = th.get()) t->updateNodeData();
       }),
       act::spawn({act::sequence({act::ease(act::moveBy(0.7, Point(float(dx), float(dy))), "sineout"),
                                  act::fn([] { soundEffect.playEffect("sfx26104015"); })}),
                   act::sequence({act::rotateTo(0.4, float(angle)), act::rotateTo(0.4, 0), act::fn(settle)})})}));
}

void S_numbermachine::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Written under the same key that ctor() reads.
  if (_myInfo.isTable()) _myInfo["params"]["number"] = _number;
}

}  // namespace town::hospital
