// An SDL2 window that shows the frame buffer and turns mouse and touch into touches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/redraw.h"

namespace town {

class FrameBuffer;

class Window {
 public:
  // Opens a window of the frame buffer's size; nothing when no display can be used, with the
  // reason in `why`. SDL's offscreen and dummy drivers count as a display only when
  // SDL_VIDEODRIVER asks for them.
  static std::unique_ptr<Window> open(int width, int height, std::string* why = nullptr);
  // Whether a window could be opened here (as `open` judges), without opening one.
  static bool displayAvailable(std::string* why = nullptr);
  ~Window();
  // Writes one line a presented frame to `path` (see the README); false when it cannot be opened.
  bool openFrameLog(const std::string& path);
  // The work of a frame starts (its step): the frame log's work time counts from here.
  void beginFrame();
  // Shows the frame; false (nothing presented) when its pixels are those shown already. With
  // `changed`, only those rectangles of it can differ from the frame presented last, and only
  // they are compared and sent (the window shown again, uncovered or resized takes it whole).
  bool present(const FrameBuffer& fb, const std::vector<PixelRect>* changed = nullptr);
  // How frames reach the display: "renderer NAME..." (a hardware renderer's texture) or
  // "surface (WHY)" (the window's framebuffer, updated by the rectangles that changed).
  const std::string& presentPath() const;
  // Handles pending input; false once the window was closed.
  bool pump();

 private:
  Window() = default;
  void presentToSurface(const FrameBuffer& fb, const std::vector<PixelRect>& sent);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether a GL renderer string (GL_RENDERER) names one that draws on the CPU.
bool isSoftwareGl(const std::string& glRenderer);

}  // namespace town
