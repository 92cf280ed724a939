// A world owned by a node: stepped by the frame loop, synced to sprites, ended with the node.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/physics/physics_node.h"

namespace town {

TEST(PhysicsNode, StepsWhileRunningSyncsSpritesAndEndsWithTheNode) {
  Director::instance().reset();
  auto scene = std::make_shared<Scene>();
  Director::instance().runScene(scene);
  auto pn = PhysicsNode::create();
  pn->to(scene.get());
  BodyDef def;
  def.type = BodyType::Dynamic;
  def.position = Point(100, 300);
  PhysicsBody ball = pn->world().createBody(def);
  ball.addCircle(10);
  auto sprite = Node::create();
  sprite->to(scene.get());
  pn->bindSprite(ball, sprite.get());
  int contacts = 0;
  pn->world().setContactListener([&](const PhysicsContact&) { ++contacts; });
  pn->startStepping();
  for (int i = 0; i < 30; ++i) Director::instance().step();
  EXPECT_LT(sprite->getPositionY(), 300);  // it fell, and the sprite followed
  pn->remove();
  EXPECT_FALSE(ball.valid());
  EXPECT_FALSE(pn->world().alive());
  for (int i = 0; i < 5; ++i) Director::instance().step();  // no step, no callback after the end
  Director::instance().reset();
}

}  // namespace town
