// A node that owns a physics world: stepped once a frame while it runs, ended with the node.
#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/physics/physics_world.h"

namespace town {

class PhysicsNode : public Node {
 public:
  explicit PhysicsNode(const PhysicsWorldSettings& settings = {});
  static std::shared_ptr<PhysicsNode> create(const PhysicsWorldSettings& settings = {});
  std::string className() const override { return "PhysicsNode"; }
  PhysicsWorld& world() { return *world_; }
  // Stepping starts and stops (the claw machine steps only while it is in view).
  void startStepping(int velocityIterations = 8, int positionIterations = 8);
  void stopStepping();
  bool isStepping() const { return stepId_ != 0; }
  // A node that follows a body each frame (position in this node's space; angle negated
  // into the node's clockwise rotation).
  void bindSprite(const PhysicsBody& body, Node* sprite);
  void unbindSprite(Node* sprite);
  void syncSprites();

  void onEnter() override;
  void onDestructor() override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
  int stepId_ = 0;
  int velIt_ = 8, posIt_ = 8;
  bool wantStep_ = false;
  struct Binding {
    PhysicsBody body;
    Handle<Node> sprite;
  };
  std::vector<Binding> bindings_;
};

}  // namespace town
