// Multi-touch dispatch to touch-bound nodes, front to back.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace town {

class Node;

struct Touch;
using Touches = std::vector<Touch>;

struct Touch {
  int id = 0;
  Point location;  // world (screen) point in design units, origin bottom left
  Point previous;
  Point start;
  Point getLocation() const { return location; }
  Point getPreviousLocation() const { return previous; }
  Point getStartLocation() const { return start; }
  Point getDelta() const { return location - previous; }
};

class TouchDispatcher {
 public:
  // A node records the dispatcher generation it is bound in, so binding and unbinding cost
  // nothing however many nodes are bound.
  void bind(Node* node);
  void unbind(Node* node);
  bool isBound(const Node* node) const;
  // Root of the tree that receives touches (the running scene).
  void setRoot(Node* root) { root_ = root; }
  void began(int id, Point p);
  void moved(int id, Point p);
  void ended(int id, Point p);
  void cancelled(int id, Point p);
  // Ends every touch in flight as cancelled (used when a scene is replaced).
  void cancelAll();
  // Fingers currently down.
  int activeCount() const { return int(active_.size()); }
  const std::map<int, Touch>& active() const { return active_; }
  // Bound nodes under the root, front to back (the order touches visit them).
  std::vector<std::shared_ptr<Node>> frontToBack() const;
  // The bound node a touch beginning at `p` would reach first and that would take it (the
  // same walk as `began`, asking each handler's `takes` instead of calling it); null when
  // none would. `order` is a `frontToBack()` list made beforehand (made here when null).
  std::shared_ptr<Node> probe(Point p, const std::vector<std::shared_ptr<Node>>* order = nullptr) const;
  void clear();

 private:
  struct Claim {
    std::weak_ptr<Node> node;
    bool stopped = false;
  };
  Touches touchesFor(int id) const;
  unsigned generation_ = 1;
  std::map<int, Touch> active_;
  std::map<int, std::vector<Claim>> claims_;
  Node* root_ = nullptr;
};

TouchDispatcher& touchDispatcher();

}  // namespace town
