/*
 * Runs timed callbacks from update, in the order of a sorted snapshot. entries_ owns the
 * schedules, byId_ points into them for cancelling by id, and the owner node's registry links to
 * its own. Cancelling only sets a dead flag; update skips flagged entries and erases them from
 * both containers at its end, so a callback may cancel any schedule, its own included, while the
 * loop runs.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/node.h"

namespace town {

Scheduler& scheduler() {
  static Scheduler s;
  return s;
}

int Scheduler::add(Node* owner, Entry e) {
  e.id = nextId_++;
  auto p = std::make_shared<Entry>(std::move(e));
  entries_.push_back(p);
  byId_[p->id] = p.get();
  if (owner) owner->regs().schedules.add(p);
  return p->id;
}

static std::weak_ptr<Node> weakOf(Node* owner) {
  if (!owner) return {};
  return owner->weak_from_this();
}

int Scheduler::scheduleUpdate(Node* owner, std::function<void(float)> fn, int priority) {
  Entry e;
  e.owner = weakOf(owner);
  e.hasOwner = owner != nullptr;
  e.kind = Entry::Update;
  e.priority = priority;
  e.fn = std::move(fn);
  return add(owner, std::move(e));
}

int Scheduler::schedule(Node* owner, std::function<void(float)> fn, float interval, int repeat,
                        float delay) {
  Entry e;
  e.owner = weakOf(owner);
  e.hasOwner = owner != nullptr;
  e.kind = Entry::Ticker;
  e.interval = std::max(0.0f, interval);
  e.repeat = repeat;
  e.delay = delay;
  // With no delay the first call waits for a full interval; with one, the first call comes when
  // the delay ends.
  e.delayDone = delay <= 0;
  e.fn = std::move(fn);
  return add(owner, std::move(e));
}

int Scheduler::plan(Node* owner, std::function<void()> fn, float delay) {
  Entry e;
  e.owner = weakOf(owner);
  e.hasOwner = owner != nullptr;
  e.kind = Entry::Once;
  e.delay = std::max(0.0f, delay);
  e.once = std::move(fn);
  return add(owner, std::move(e));
}

void Scheduler::unschedule(int id) {
  auto it = byId_.find(id);
  if (it != byId_.end()) it->second->dead = true;
}

void Scheduler::unscheduleAllFor(Node* owner) {
  if (!owner || !owner->regs_) return;
  for (auto& w : owner->regs_->schedules.list)
    if (auto e = w.lock()) e->dead = true;
  owner->regs_->schedules.clear();
}

// A false result with gone unset means the owner is merely not running: update then skips the
// entry without adding to its elapsed time, so its timer pauses.
bool Scheduler::ownerActive(const Entry& e, bool* gone) const {
  *gone = false;
  if (!e.hasOwner) return true;
  auto o = e.owner.lock();
  if (!o || o->isRemoved()) {
    *gone = true;
    return false;
  }
  return o->isRunning();
}

void Scheduler::update(float dt) {
  // Snapshot: schedules added during this update start next frame.
  std::vector<std::shared_ptr<Entry>> snap = entries_;
  // The sort must be stable so that timers, and updates of equal priority, keep the order they
  // were added in. Lower priorities run first.
  std::stable_sort(snap.begin(), snap.end(), [](const auto& a, const auto& b) {
    bool au = a->kind == Entry::Update, bu = b->kind == Entry::Update;
    if (au != bu) return au;  // per-frame updates first, by priority
    if (au) return a->priority < b->priority;
    return false;
  });
  for (auto& e : snap) {
    if (e->dead) continue;
    bool gone = false;
    if (!ownerActive(*e, &gone)) {
      if (gone) e->dead = true;
      continue;
    }
    // Keep the owner alive while its callback runs.
    auto keep = e->owner.lock();
    switch (e->kind) {
      case Entry::Update:
        guarded("update", [&] { e->fn(dt); });
        break;
      case Entry::Once:
        e->elapsed += dt;
        // The small tolerance lets a sum of frame times that rounding left just short of the delay
        // fire now, not a frame later.
        if (e->elapsed + 1e-6 >= e->delay) {
          e->dead = true;
          guarded("timer", [&] { e->once(); });
        }
        break;
      case Entry::Ticker: {
        e->elapsed += dt;
        if (!e->delayDone) {
          if (e->elapsed + 1e-6 < e->delay) break;
          // Time past the delay counts towards the interval: a delay of 0.5 reached at 0.6 leaves
          // 0.1.
          e->elapsed -= e->delay;
          e->delayDone = true;
          guarded("timer", [&] { e->fn(e->delay); });
          if (e->repeat == 0) { e->dead = true; break; }
          // The delayed call counts as the first, so a repeat of 2 gives three calls in all.
          if (e->repeat > 0) --e->repeat;
        }
        if (e->interval <= 0) {
          // Every frame.
          float el = float(e->elapsed);
          e->elapsed = 0;
          guarded("timer", [&] { e->fn(el); });
          if (e->repeat == 0) e->dead = true;
          else if (e->repeat > 0) --e->repeat;
          break;
        }
        // Short intervals fire several times in one frame.
        while (!e->dead && e->elapsed + 1e-6 >= e->interval) {
          e->elapsed -= e->interval;
          guarded("timer", [&] { e->fn(e->interval); });
          if (e->repeat == 0) e->dead = true;
          else if (e->repeat > 0) --e->repeat;
        }
        break;
      }
    }
  }
  std::erase_if(entries_, [this](const std::shared_ptr<Entry>& e) {
    if (!e->dead) return false;
    // The id goes together with the entry, or byId_ would keep a pointer to a destroyed one.
    byId_.erase(e->id);
    return true;
  });
}

void Scheduler::clear() {
  entries_.clear();
  byId_.clear();
}

size_t Scheduler::count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->dead) ++n;
  return n;
}

}  // namespace town
