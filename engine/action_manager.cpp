/*
 * Owns the running actions and steps them from update(). An entry is reachable by three routes:
 * the owning list, the id map of raw pointers, and the weak link in its node's registry. Stopping
 * only marks an entry dead, and update() later sweeps dead ones out of the list and the map
 * together, so no raw pointer is left behind.
 */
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
  auto e = std::make_shared<ActionEntry>();
  e->id = nextId_++;
  e->target = target->weak_from_this();
  e->action = std::move(action);
  // A negative tag means the caller gave none, so the action's own tag applies.
  e->tag = tag >= 0 ? tag : e->action->tag;
  e->action->start(target);
  entries_.push_back(e);
  byId_[e->id] = e.get();
  target->regs().actions.add(e);
  return e->id;
}

void ActionManager::stop(int id) {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->dead) return;
  it->second->dead = true;
  it->second->action->stop();
}

void ActionManager::stopByTag(Node* target, int tag) {
  if (!target || !target->regs_) return;
  // A copy: stopping an action can start or stop others on the same node.
  auto regs = target->regs_->actions.list;
  for (auto& w : regs) {
    auto e = w.lock();
    if (!e || e->dead || e->tag != tag) continue;
    e->dead = true;
    e->action->stop();
  }
}

void ActionManager::stopAllFor(Node* target) {
  if (!target || !target->regs_) return;
  // The list is moved out before any stop() runs, so an action that a stop() call starts on this
  // node lands in the emptied list and survives.
  auto regs = std::move(target->regs_->actions.list);
  target->regs_->actions.clear();
  for (auto& w : regs) {
    auto e = w.lock();
    if (!e || e->dead) continue;
    e->dead = true;
    e->action->stop();
  }
}

int ActionManager::countFor(const Node* target) const {
  if (!target || !target->regs_) return 0;
  int n = 0;
  for (auto& w : target->regs_->actions.list) {
    auto e = w.lock();
    if (e && !e->dead) ++n;
  }
  return n;
}

void ActionManager::update(float dt) {
  // Steps may add or stop actions. The copy keeps the iteration valid and the entries alive; an
  // action added now gets its first step in the next update.
  std::vector<std::shared_ptr<ActionEntry>> snap = entries_;
  for (auto& e : snap) {
    if (e->dead) continue;
    // The locked pointer holds the node for the whole step.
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
  std::erase_if(entries_, [this](const std::shared_ptr<ActionEntry>& e) {
    if (!e->dead) return false;
    byId_.erase(e->id);
    return true;
  });
}

void ActionManager::clear() {
  entries_.clear();
  byId_.clear();
}

size_t ActionManager::count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->dead) ++n;
  return n;
}

}  // namespace town
