/*
 * Builds a small scene from two colour layers and two sprites, enough to show drawing, touch and
 * actions at work, and registers it under two names with one shared factory.
 */
#include "src/test_scene.h"

#include "engine/action.h"
#include "engine/sprite.h"
#include "host/game.h"

namespace town {

namespace {
class EngineTestScene : public Scene {
 public:
  std::string className() const override { return "EngineTestScene"; }
  void onEnter() override {
    // Draw order runs -10, -5, 1, 5, so the dragged box passes in front of the sun.
    auto bg = LayerColor::create(Color4B(70, 140, 200, 255), Size(V.w, V.h));
    bg->to(this, -10);
    auto floor = LayerColor::create(Color4B(120, 180, 90, 255), Size(V.w, 200));
    floor->to(this, -5);
    // A prop that can be dragged about.
    auto box = Sprite::create("common/test/box.png");
    box->setName("box");
    box->p(300, 260)->to(this, 5);
    // Weak, since a handler the box holds must not keep the box itself alive.
    std::weak_ptr<Node> wb = box;
    box->bindTouch({[wb](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); },
                    [wb](float x, float y, const Touches&) {
                      if (auto b = wb.lock()) b->setPosition(x, y);
                      return int(SIGN_TOUCH_NONE);
                    },
                    nullptr, nullptr});
    // Something that moves, so a screenshot shows the frame loop runs.
    auto sun = Sprite::create("common/test/sun.png");
    sun->p(850, 650)->to(this, 1);
    sun->runAction(A::cycle({{"scaleTo", 1.0, 1.15}, {"scaleTo", 1.0, 1.0}}));
  }
};
}  // namespace

void registerTestScenes() {
  // Entered as "select", the scene still carries the sceneName "enginetest".
  auto factory = [](const Value&) {
    auto s = std::make_shared<EngineTestScene>();
    s->sceneName = "enginetest";
    return s;
  };
  sceneRegistry().add("enginetest", "", factory);
  // A "select" registered before this call is kept.
  if (!sceneRegistry().has("select")) sceneRegistry().add("select", "", factory);
}

}  // namespace town
