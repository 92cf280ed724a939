// Per-frame updates, one-shot delayed calls and repeating tickers, tied to nodes.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace town {

class Node;

// One schedule. The scheduler owns it; its owner node keeps a weak link to it.
struct ScheduleEntry {
  int id = 0;
  std::weak_ptr<Node> owner;
  bool hasOwner = false;
  enum Kind { Update, Ticker, Once } kind = Update;
  int priority = 0;
  float interval = 0;
  double elapsed = 0;  // double: float sums of 1/60 fall a frame behind after a few seconds
  float delay = 0;
  int repeat = -1;  // remaining repeats after the first call; < 0 for ever
  bool delayDone = false;
  bool dead = false;
  std::function<void(float)> fn;
  std::function<void()> once;
};

class Scheduler {
 public:
  // All schedules belong to a node: they wait while it is not in a running tree
  // and end when it leaves play. A null owner means "the game itself".
  int scheduleUpdate(Node* owner, std::function<void(float)> fn, int priority);
  int schedule(Node* owner, std::function<void(float)> fn, float interval, int repeat, float delay);
  int plan(Node* owner, std::function<void()> fn, float delay);
  void unschedule(int id);
  // Reaches only the owner's own schedules.
  void unscheduleAllFor(Node* owner);
  // Advances every schedule by dt; callbacks that raise go to the error hook.
  void update(float dt);
  void clear();
  size_t count() const;

 private:
  using Entry = ScheduleEntry;
  bool ownerActive(const Entry& e, bool* gone) const;
  int add(Node* owner, Entry e);
  std::vector<std::shared_ptr<Entry>> entries_;
  std::unordered_map<int, Entry*> byId_;
  int nextId_ = 1;
};

Scheduler& scheduler();

}  // namespace town
