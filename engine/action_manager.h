// Runs the actions of every node once a frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/action.h"

namespace town {

class Node;

class ActionManager {
 public:
  int add(Node* target, ActionPtr action, int tag);
  void stop(int id);
  void stopByTag(const Node* target, int tag);
  void stopAllFor(const Node* target);
  int countFor(const Node* target) const;
  // Steps every action of a running node; actions of removed nodes end.
  void update(float dt);
  void clear();
  size_t count() const;

 private:
  struct Entry {
    int id;
    std::weak_ptr<Node> target;
    ActionPtr action;
    int tag;
    bool dead = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

ActionManager& actionManager();

}  // namespace town
