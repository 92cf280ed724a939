// Runs the actions of every node once a frame.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action.h"

namespace town {

class Node;

// One running action. The manager owns it; its node keeps a weak link to it.
struct ActionEntry {
  int id = 0;
  std::weak_ptr<Node> target;
  ActionPtr action;
  int tag = -1;
  bool dead = false;
};

class ActionManager {
 public:
  int add(Node* target, ActionPtr action, int tag);
  void stop(int id);
  // These reach only the target's own entries, so ending a node costs what it runs.
  void stopByTag(Node* target, int tag);
  void stopAllFor(Node* target);
  int countFor(const Node* target) const;
  // Steps every action of a running node; actions of removed nodes end.
  void update(float dt);
  void clear();
  size_t count() const;

 private:
  std::vector<std::shared_ptr<ActionEntry>> entries_;
  std::unordered_map<int, ActionEntry*> byId_;
  int nextId_ = 1;
};

ActionManager& actionManager();

}  // namespace town
