#include "engine/action_manager.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/node.h"

namespace town {

ActionManager& actionManager() {
  static ActionManager m;
  return m;
}

int ActionManager::add(Node* target, ActionPtr action, int tag) {
  if (!target || !action) return 0;
  auto e = std::make_shared<Entry>();
  e->id = nextId_++;
  e->target = target->weak_from_this();
  e->action = std::move(action);
  e->tag = tag >= 0 ? tag : e->action->tag;
  e->action->start(target);
  entries_.push_back(e);
  return e->id;
}

void ActionManager::stop(int id) {
  for (auto& e : entries_)
    if (e->id == id && !e->dead) {
      e->dead = true;
      e->action->stop();
    }
}

void ActionManager::stopByTag(const Node* target, int tag) {
  for (auto& e : entries_) {
    if (e->dead || e->tag != tag) continue;
    auto t = e->target.lock();
    if (t.get() == target) {
      e->dead = true;
      e->action->stop();
    }
  }
}

void ActionManager::stopAllFor(const Node* target) {
  for (auto& e : entries_) {
    if (e->dead) continue;
    auto t = e->target.lock();
    if (!t || t.get() == target) {
      e->dead = true;
      if (t) e->action->stop();
    }
  }
}

int ActionManager::countFor(const Node* target) const {
  int n = 0;
  for (auto& e : entries_) {
    if (e->dead) continue;
    auto t = e->target.lock();
    if (t.get() == target) ++n;
  }
  return n;
}

void ActionManager::update(float dt) {
  std::vector<std::shared_ptr<Entry>> snap = entries_;
  for (auto& e : snap) {
    if (e->dead) continue;
    auto t = e->target.lock();
    if (!t || t->isRemoved()) {
      e->dead = true;
      continue;
    }
    if (!t->isRunning()) continue;
    bool ok = guarded("action", [&] { e->action->step(dt); });
    if (!ok || e->action->isDone()) {
      if (!e->dead) {
        e->dead = true;
        if (ok) guarded("action", [&] { e->action->stop(); });
      }
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
}

void ActionManager::clear() { entries_.clear(); }

size_t ActionManager::count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->dead) ++n;
  return n;
}

}  // namespace town
