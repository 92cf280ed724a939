// How the window's frames reach the display: without a graphics chip, the window's own
// framebuffer takes the CPU-drawn frame, updated by the rectangles that changed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/redraw.h"
#include "engine/render.h"
#include "src/window.h"

extern char** environ;

namespace town {
namespace {

TEST(WindowPresentTest, SoftwareGlRenderersAreTold) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(isSoftwareGl(name), software) << name;
}

// The window SDL made for `open` (the only one).
SDL_Surface* windowSurface() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(w);
  return nullptr;
}

uint32_t surfacePixel(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4);
}

void paint(FrameBuffer& fb, PixelRect r, double red) {
  cairo_t* cr = cairo_create(fb.surface());
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_set_source_rgb(cr, red, 0.5, 0.25);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(fb.surface());
}

TEST(WindowPresentTest, TheDummyDisplayTakesFramesByRectangles) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string why;
  auto window = Window::open(320, 240, &why);
  ASSERT_NE(window, nullptr) << why;
  EXPECT_EQ(window->presentPath().rfind("surface", 0), 0u) << window->presentPath();
  FrameBuffer fb(320, 240);
  paint(fb, {0, 0, 320, 240}, 0.1);
  EXPECT_TRUE(window->present(fb));
  EXPECT_FALSE(window->present(fb)) << "the same pixels are not presented again";
  SDL_Surface* shown = windowSurface();
  ASSERT_NE(shown, nullptr);
  const uint32_t before = surfacePixel(shown, 5, 5);
  EXPECT_EQ(before & 0xffffff, fb.pixel(5, 5) & 0xffffff);

  // A change inside the rectangle named is sent; one outside it is not looked at.
  paint(fb, {100, 100, 20, 10}, 0.9);
  paint(fb, {5, 5, 1, 1}, 0.6);
  std::vector<PixelRect> part{{96, 96, 30, 20}};
  EXPECT_TRUE(window->present(fb, &part));
  EXPECT_EQ(surfacePixel(shown, 110, 105) & 0xffffff, fb.pixel(110, 105) & 0xffffff);
  EXPECT_EQ(surfacePixel(shown, 5, 5), before) << "a pixel outside the parts sent was sent";
  std::vector<PixelRect> same{{96, 96, 30, 20}, {300, 200, 50, 50}};
  EXPECT_FALSE(window->present(fb, &same)) << "parts showing what is shown are not presented";
  // The whole frame takes the rest.
  EXPECT_TRUE(window->present(fb));
  EXPECT_EQ(surfacePixel(shown, 5, 5) & 0xffffff, fb.pixel(5, 5) & 0xffffff);
}

// A virtual X display (its GL, where it has one, is a software one), where Xvfb is installed.
TEST(WindowPresentTest, AVirtualXDisplayTakesFramesWithoutGl) {
  const char* xvfb = "/usr/bin/Xvfb";
  if (!std::filesystem::exists(xvfb)) GTEST_SKIP() << "no Xvfb here";
  const int display = 90 + int(::getpid() % 400);
  std::string name = std::to_string(display), socket = "/tmp/.X11-unix/X";
  socket += name;
  name.insert(name.begin(), ':');
  if (std::filesystem::exists(socket)) GTEST_SKIP() << "display " << name << " is taken";
  std::string screen = "1024x768x24";
  const char* argv[] = {xvfb, name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, xvfb, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const char* wasDriver = std::getenv("SDL_VIDEODRIVER");
  std::string keptDriver = wasDriver ? wasDriver : "";
  const char* wasDisplay = std::getenv("DISPLAY");
  std::string keptDisplay = wasDisplay ? wasDisplay : "";
  unsetenv("SDL_VIDEODRIVER");
  setenv("DISPLAY", name.c_str(), 1);
  // The window lives in a child process that ends with _exit: the system's GL library, which
  // SDL loads to ask what its renderer is and unloads again, keeps allocations for the life of
  // the process that the leak checker of a sanitizer build would report at exit.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    std::string why;
    auto window = Window::open(320, 240, &why);
    if (!window) {
      std::fprintf(stderr, "Xvfb gave no window: %s\n", why.c_str());
      code = 3;
    } else if (window->presentPath().rfind("surface", 0) != 0) {
      std::fprintf(stderr, "present path: %s\n", window->presentPath().c_str());
      code = 1;
    } else {
      FrameBuffer fb(320, 240);
      paint(fb, {0, 0, 320, 240}, 0.3);
      if (!window->present(fb)) code = 2;
      paint(fb, {10, 10, 8, 8}, 0.8);
      std::vector<PixelRect> part{{10, 10, 8, 8}};
      if (code == 0 && !window->present(fb, &part)) code = 2;
      if (code == 0 && !window->pump()) code = 4;
    }
    std::fflush(stderr);
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the window's process ended by signal " << WTERMSIG(status);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not the surface path, 2: a present failed, 3: no window, 4: pump";
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (wasDriver) setenv("SDL_VIDEODRIVER", keptDriver.c_str(), 1);
  if (wasDisplay) setenv("DISPLAY", keptDisplay.c_str(), 1);
  else unsetenv("DISPLAY");
}

}  // namespace
}  // namespace town
