// Runs the game: headless for tests and tours, or in a window for people.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/node.h"
#include "engine/redraw.h"
#include "src/options.h"
#include "src/script.h"

namespace town {

class FrameBuffer;

class GameDriver {
 public:
  explicit GameDriver(Options opts);
  ~GameDriver();
  // Runs to the end; returns the process exit code.
  int run();

  // Building blocks (used by tests).
  void stepFrame();
  void stepFrames(int n);
  bool runCommand(const ScriptCommand& c, std::string* error);
  bool writeScreenshot(const std::string& path);
  bool writeDump(const std::string& path);
  nlohmann::json dumpJson();
  // Nodes matching a selector, in draw order.
  Node* findNode(const Selector& sel, std::string* error);
  void tap(Point p);
  // `eachFrame` runs after every frame while the finger is down (the first one after it
  // touched).
  void drag(Point a, Point b, float seconds, const std::function<void()>& eachFrame = {});
  int framesRun() const { return frames_; }
  // Steps frames until no scene change is under way.
  void waitForTransition();

 private:
  void settleStrip();
  // Runs a scroll; when it moved the strip, waits for the strip to settle, else steps a frame.
  void scrollThenSettle(const std::function<void()>& scroll);
  // A monkey event of --monkey-stay that would leave the place is not sent.
  bool monkeyWouldLeave(Point a) const;
  void keepToPlace(const std::pair<std::string, int>& home);
  bool runScript(const std::string& file, std::string* error);
  void runMonkey(int n);
  int finish(int code);
  Options opts_;
  std::unique_ptr<FrameBuffer> fb_;
  std::vector<PixelRect> changedRects_;  // the parts of the frame drawn this step
  class Window* window_ = nullptr;
  int frames_ = 0;
  // The window was closed: no more frames are stepped.
  bool windowClosed_ = false;
  // When the window's next frame is due (60 a second).
  std::chrono::steady_clock::time_point nextFrame_{};
  int nextTouchId_ = 1;
  nlohmann::json lastTree_;
  bool haveTree_ = false;
  std::mt19937 monkeyRng_;
};

}  // namespace town
