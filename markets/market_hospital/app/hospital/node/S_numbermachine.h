// The ground floor's number machine: each tap counts the queue number up (1 to 20, then 1)
// with its two digits and a fill bar, and prints a paper ticket that drops out of the slot.
#pragma once

#include "engine/progress.h"
#include "host/node/life_node.h"

namespace town::hospital {

class S_numbermachine : public StaticNode {
 public:
  static constexpr int kMaxNumber = 20;
  static constexpr size_t kTicketCap = 20;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadBar();
  // Each digit sits at y 58.7 when it is 0, else at 59.
  void limitPos();
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void getTicket();
  void changeNumber();
  void appearTicket();
  void onExitTransitionStart() override;

  static std::string digitPicture(int d);

  int _number = 1;
  int _lastNumber = 1;
  bool _canTouch = true;
  Handle<FillBar> _bar;
  Handle<Sprite> _number1, _number2;  // units, tens
};

// The tickets printed during this visit, oldest first (`_ticketTbl` of the main layer).
std::vector<Handle<LifeNode>>& ticketTable();

}  // namespace town::hospital
