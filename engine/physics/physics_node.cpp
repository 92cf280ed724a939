/*
 * Drives a physics world from the node's frame update and copies body poses onto bound nodes after
 * each step. Starting schedules one update whose id marks stepping as on; that update steps the
 * world, contact callbacks included, and then places the sprites.
 */
#include "engine/physics/physics_node.h"

#include <algorithm>

#include "engine/director.h"

namespace town {

PhysicsNode::PhysicsNode(const PhysicsWorldSettings& settings)
    : world_(std::make_unique<PhysicsWorld>(settings)) {}

std::shared_ptr<PhysicsNode> PhysicsNode::create(const PhysicsWorldSettings& settings) {
  return std::make_shared<PhysicsNode>(settings);
}

void PhysicsNode::startStepping(int velocityIterations, int positionIterations) {
  velIt_ = velocityIterations;
  posIt_ = positionIterations;
  wantStep_ = true;
  // When already scheduled, a repeated call only changes the iteration counts, which the lambda
  // reads from the members at each update.
  if (stepId_) return;
  stepId_ = scheduleUpdate(
      [this](float dt) {
        if (!world_->alive()) return;
        world_->step(dt, velIt_, posIt_);
        syncSprites();
      },
      0);
}

void PhysicsNode::stopStepping() {
  wantStep_ = false;
  if (stepId_) unschedule(stepId_);
  stepId_ = 0;
}

void PhysicsNode::bindSprite(const PhysicsBody& body, Node* sprite) {
  if (!sprite) return;
  // Removing any earlier binding first leaves a sprite following one body at most.
  unbindSprite(sprite);
  bindings_.push_back({body, Handle<Node>(sprite->self())});
}

void PhysicsNode::unbindSprite(Node* sprite) {
  bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                 [&](const Binding& b) { return b.sprite.get() == sprite || !b.sprite; }),
                  bindings_.end());
}

void PhysicsNode::syncSprites() {
  for (auto& b : bindings_) {
    Node* s = b.sprite.get();
    if (isNodeGone(s) || !b.body.valid()) continue;
    // Body positions are in this node's space, so they pass through world space to reach the
    // sprite's parent, which may be another node.
    Point world = convertToWorldSpace(b.body.position());
    Node* parent = s->getParent();
    s->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    s->setRotation(-b.body.angle());
  }
}

void PhysicsNode::onEnter() {
  if (wantStep_ && !stepId_) startStepping(velIt_, posIt_);
}

void PhysicsNode::onDestructor() {
  // The world and every callback end with the node.
  stepId_ = 0;
  bindings_.clear();
  world_->destroy();
}

}  // namespace town
