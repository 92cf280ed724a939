#include "src/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/director.h"
#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/touch.h"
#include "host/hub/hub_scenes.h"
#include "host/layers/base_main_layer.h"
#include "host/scene_base.h"

namespace town {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool mouseDown = false;
  using Clock = std::chrono::steady_clock;
  Clock::time_point opened = Clock::now(), frameStart = opened, lastPresent{};
  std::ofstream frameLog;
  // The pixels last presented, and whether the window needs them again (shown, uncovered,
  // resized) even when a new frame brings the same.
  std::vector<unsigned char> shown;
  bool mustPresent = true;
};

static constexpr int kMouseTouchId = 1000000;

namespace {

// Whether SDL_VIDEODRIVER (a driver name or a comma-separated list of them) names `driver`.
bool videoDriverAsked(const char* driver) {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  if (!env) return false;
  std::string list = env;
  size_t from = 0;
  while (from <= list.size()) {
    size_t comma = list.find(',', from);
    std::string name = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (SDL_strcasecmp(name.c_str(), driver) == 0) return true;
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return false;
}

// Starts SDL's video on a driver that shows a screen. SDL falls back to its `offscreen` or
// `dummy` driver when no display answers; those show nobody anything, so they count only when
// SDL_VIDEODRIVER asks for them (the tests' dummy window). False, with the reason, otherwise.
bool startVideo(std::string* why) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  auto place = [&] {
    std::string named;
    if (display && *display) named = "DISPLAY '" + std::string(display) + "'";
    bool both = !named.empty() && wayland && *wayland;
    if (wayland && *wayland) named += (both ? " and " : "") + ("WAYLAND_DISPLAY '" + std::string(wayland) + "'");
    return named.empty() ? std::string("neither DISPLAY nor WAYLAND_DISPLAY is set")
                         : named + (both ? " name" : " names") + " no display that could be opened";
  };
  if (!std::getenv("SDL_VIDEODRIVER")) {
    // Only the display systems the environment names are tried: a probe of one that is not
    // there prints its own complaints on stderr.
    std::string drivers = std::string(display && *display ? "x11" : "") +
                          (display && *display && wayland && *wayland ? "," : "") +
                          (wayland && *wayland ? "wayland" : "");
    if (drivers.empty()) {
      *why = place();
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = place() + " (" + SDL_GetError() + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0) &&
      !videoDriverAsked(driver)) {
    *why = place();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

}  // namespace

bool Window::displayAvailable(std::string* why) {
  std::string reason;
  bool ok = startVideo(&reason);
  if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (why) *why = reason;
  return ok;
}

std::unique_ptr<Window> Window::open(int width, int height, std::string* why) {
  std::string reason;
  if (!startVideo(&reason)) {
    if (why) *why = "no display: " + reason;
    return nullptr;
  }
  auto failed = [&](const char* what) {
    if (why) *why = std::string(what) + " (" + SDL_GetError() + ")";
    return nullptr;
  };
  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  auto& im = *w->impl_;
  im.width = width;
  im.height = height;
  im.window = SDL_CreateWindow("Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!im.window) return failed("no window could be opened");
  im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
  if (!im.renderer) return failed("no renderer for the window");
  SDL_RenderSetLogicalSize(im.renderer, width, height);
  im.texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  return w;
}

Window::~Window() {
  if (!impl_) return;
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::openFrameLog(const std::string& path) {
  auto& im = *impl_;
  im.frameLog.open(path, std::ios::out | std::ios::trunc);
  if (!im.frameLog) return false;
  im.frameLog << "# frame time_ms interval_ms work_ms drawn\n";
  return true;
}

void Window::beginFrame() { impl_->frameStart = Impl::Clock::now(); }

bool Window::present(const FrameBuffer& fb) {
  auto& im = *impl_;
  cairo_surface_flush(fb.surface());
  // A frame drawn because something changed below a pixel's worth (a picture scaled by a
  // hundredth of a pixel) shows what the window already shows: it is not presented.
  const unsigned char* pixels = cairo_image_surface_get_data(fb.surface());
  const size_t bytes = size_t(cairo_image_surface_get_stride(fb.surface())) * size_t(fb.height());
  if (!im.mustPresent && im.shown.size() == bytes && std::memcmp(im.shown.data(), pixels, bytes) == 0) return false;
  im.shown.assign(pixels, pixels + bytes);
  im.mustPresent = false;
  SDL_UpdateTexture(im.texture, nullptr, cairo_image_surface_get_data(fb.surface()),
                    cairo_image_surface_get_stride(fb.surface()));
  SDL_RenderClear(im.renderer);
  SDL_RenderCopy(im.renderer, im.texture, nullptr, nullptr);
  SDL_RenderPresent(im.renderer);
  if (!im.frameLog.is_open()) return true;
  auto now = Impl::Clock::now();
  auto ms = [](Impl::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  double interval = im.lastPresent == Impl::Clock::time_point{} ? 0 : ms(now - im.lastPresent);
  im.lastPresent = now;
  char line[128];
  std::snprintf(line, sizeof line, "%lu %.3f %.3f %.3f %d\n", Director::instance().frame(), ms(now - im.opened),
                interval, ms(now - im.frameStart), fb.lastDrawnNodes());
  im.frameLog << line;
  im.frameLog.flush();
  return true;
}

bool Window::pump() {
  auto& im = *impl_;
  auto toDesign = [&](float px, float py) {
    return Point(px * V.w / float(im.width), V.h - py * V.h / float(im.height));
  };
  SDL_Event e;
  auto& td = touchDispatcher();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_APP_DIDENTERFOREGROUND:
      case SDL_WINDOWEVENT:
        // A window shown again, uncovered or resized shows the frame again.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
          markFrameDirty();
          im.mustPresent = true;
        }
        // Play resumes after the game was in the background (restored or brought back).
        if (e.type == SDL_APP_DIDENTERFOREGROUND || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene()))
            if (auto* ml = dynamic_cast<MultistoreyMainLayer*>(sc->getMainLayer())) ml->extraDoResume();
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
            e.key.keysym.sym == SDLK_BACKSPACE)
          Director::instance().keyBack();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        im.mouseDown = true;
        td.began(kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !im.mouseDown) break;
        td.moved(kMouseTouchId, toDesign(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || !im.mouseDown) break;
        im.mouseDown = false;
        td.ended(kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEWHEEL: {
        // As the system reports it (its natural-scrolling choice included): positive scrolls up.
        float notches = float(e.wheel.y);
#if SDL_VERSION_ATLEAST(2, 0, 18)
        if (e.wheel.preciseY != 0) notches = e.wheel.preciseY;
#endif
        if (auto* hub = dynamic_cast<SelectScene*>(Director::instance().getRunningScene())) hub->onScrollWheel(notches);
        break;
      }
      case SDL_FINGERDOWN:
        td.began(int(e.tfinger.fingerId % 100000), toDesign(e.tfinger.x * im.width, e.tfinger.y * im.height));
        break;
      case SDL_FINGERMOTION:
        td.moved(int(e.tfinger.fingerId % 100000), toDesign(e.tfinger.x * im.width, e.tfinger.y * im.height));
        break;
      case SDL_FINGERUP:
        td.ended(int(e.tfinger.fingerId % 100000), toDesign(e.tfinger.x * im.width, e.tfinger.y * im.height));
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace town
