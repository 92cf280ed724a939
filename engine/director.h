// The running scene, scene changes with their lifecycle, the frame loop and the screen size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace town {

class FrameBuffer;

class Scene : public Node {
 public:
  std::string className() const override { return "Scene"; }
  // The device back key.
  virtual void onKeyBack() {}
  // Builds the scene's content once the previous scene has been left, just before it enters.
  virtual void prepare() {}
  // The scene's name as the host knows it (empty: no name).
  std::string sceneName;
  bool hasName = true;
};
using ScenePtr = std::shared_ptr<Scene>;

struct Transition {
  enum Kind { None, Fade, WhiteFade } kind = None;
  float duration = 0;
  Color3 color = Color3(0, 0, 0);
  static Transition fade(float d, Color3 c = Color3(0, 0, 0)) { return {Fade, d, c}; }
  static Transition whiteFade(float d) { return {WhiteFade, d, Color3(255, 255, 255)}; }
};

// Screen metrics in design points.
struct ScreenMetrics {
  float w = 1024, h = 768;
  float w_2 = 512, h_2 = 384;
  float cw = 512, ch = 384;  // centre
  Size fullSize{1024, 768};
  float right = 1024, top = 768;
  void set(float width, float height);
};
extern ScreenMetrics V;

class Director {
 public:
  static Director& instance();
  static constexpr float kFrameTime = 1.0f / 60.0f;

  void setDesignSize(Size s);
  Size designSize() const { return {V.w, V.h}; }

  Scene* getRunningScene() const { return running_.get(); }
  ScenePtr runningScenePtr() const { return running_; }
  // Starts the first scene, or replaces the running one (at the start of the next frame).
  void runScene(ScenePtr scene);
  void replaceScene(ScenePtr scene, Transition t = {});
  bool inTransition() const { return phase_ != Phase::Idle || next_ != nullptr; }
  // Ends the running scene as leaving it would (exit lifecycle, teardown).
  void endRunningScene();

  // One fixed step: pending scene change, schedules, actions, transitions, frame hooks.
  void step(float dt = kFrameTime);
  // Draws the running scene and any transition overlay into the frame buffer.
  void render(FrameBuffer& fb);
  void keyBack();

  // Called every step after schedules and actions (sound, physics owners...).
  int addFrameHook(std::function<void(float)> fn);
  void removeFrameHook(int id);
  // Called when a scene is left, after its exit lifecycle.
  void setSceneExitHook(std::function<void(Scene*)> fn) { sceneExit_ = std::move(fn); }
  // Called when a scene starts to be taken down, before its nodes' onExit (the exit hook runs
  // after them): together they bracket everything the scene does on leaving.
  void setSceneLeaveHook(std::function<void(Scene*)> fn) { sceneLeave_ = std::move(fn); }
  // Called right after a scene becomes the running one, before it is built and enters.
  void setSceneEnterHook(std::function<void(Scene*)> fn) { sceneEnter_ = std::move(fn); }

  unsigned long frame() const { return frame_; }
  double time() const { return time_; }
  // Clears everything (tests).
  void reset();

 private:
  enum class Phase { Idle, Out, In };
  void swapToNext();
  void tearDown(ScenePtr scene);
  ScenePtr running_;
  ScenePtr next_;
  ScenePtr pendingNext_;
  Transition pendingTransition_;
  Transition transition_;
  Phase phase_ = Phase::Idle;
  float phaseTime_ = 0;
  unsigned long frame_ = 0;
  double time_ = 0;
  struct Hook {
    int id;
    std::function<void(float)> fn;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  std::function<void(Scene*)> sceneExit_;
  std::function<void(Scene*)> sceneLeave_;
  std::function<void(Scene*)> sceneEnter_;
};

// The strip scale for a screen: 1 at the default 768-point height.
float stripScaleForScreen(const ScreenMetrics& m);

}  // namespace town
