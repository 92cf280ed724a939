#include "src/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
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
  // The renderer path: a hardware renderer's texture. Null on the surface path, where the frame
  // is copied into the window's framebuffer surface and only its changed rectangles are sent.
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::string path;
  int width = 0, height = 0;
  // Where the frame lies in the window on the surface path (letterboxed when resized).
  SDL_Rect view{};
  // The window's size in pixels (the frame's on the renderer path, whose touches it scales).
  int windowW = 0, windowH = 0;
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

// The renderer SDL picks for the window, kept when it draws with a graphics chip: a GL whose
// renderer is a software one would only copy the CPU-drawn frame once more, into a texture it
// then draws on the CPU too. The description of what it is goes to `what`.
SDL_Renderer* hardwareRenderer(SDL_Window* window, std::string* what) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    *what = std::string("no hardware renderer (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string name = info.name ? info.name : "";
  *what = name;
  bool software = !(info.flags & SDL_RENDERER_ACCELERATED) || name == "software";
  if (!software && name.rfind("opengl", 0) == 0) {
    // The renderer's GL context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* gl = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (gl) *what += std::string(" on ") + reinterpret_cast<const char*>(gl);
    software = gl && isSoftwareGl(reinterpret_cast<const char*>(gl));
  }
  if (!software) return renderer;
  SDL_DestroyRenderer(renderer);
  return nullptr;
}

}  // namespace

bool isSoftwareGl(const std::string& glRenderer) {
  std::string r;
  for (char c : glRenderer) r += char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver", "swiftshader"})
    if (r.find(soft) != std::string::npos) return true;
  return false;
}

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
  auto create = [&] {
    return SDL_CreateWindow("Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  };
  im.window = create();
  if (!im.window) return failed("no window could be opened");
  // The frame is drawn on the CPU: a hardware renderer shows it as a texture; without one the
  // window's own framebuffer takes it, updated by rectangles, and no GL is asked to copy it.
  std::string what;
  im.renderer = hardwareRenderer(im.window, &what);
  if (im.renderer) {
    SDL_RenderSetLogicalSize(im.renderer, width, height);
    im.texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!im.texture) return failed("no texture for the frame");
    im.path = "renderer " + what;
  } else {
    if (SDL_GetWindowFlags(im.window) & SDL_WINDOW_OPENGL) {
      // The probe made it a GL window: a plain one takes the framebuffer.
      SDL_DestroyWindow(im.window);
      im.window = create();
      if (!im.window) return failed("no window could be opened");
    }
    // The framebuffer is the window system's own, not a texture of another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(im.window)) return failed("no framebuffer for the window");
    im.path = "surface (" + what + ")";
  }
  im.view = SDL_Rect{0, 0, width, height};
  im.windowW = width;
  im.windowH = height;
  SDL_ShowWindow(im.window);
  return w;
}

Window::~Window() {
  if (!impl_) return;
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::presentToSurface(const FrameBuffer& fb, const std::vector<PixelRect>& sent) {
  auto& im = *impl_;
  SDL_Surface* surface = SDL_GetWindowSurface(im.window);
  if (!surface) return;
  const unsigned char* pixels = cairo_image_surface_get_data(fb.surface());
  const int stride = cairo_image_surface_get_stride(fb.surface());
  const bool same = surface->w == fb.width() && surface->h == fb.height() && surface->format->BytesPerPixel == 4 &&
                    (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                     surface->format->format == SDL_PIXELFORMAT_ARGB8888);
  im.windowW = surface->w;
  im.windowH = surface->h;
  if (same) {
    // The frame's bytes are the window's (an opaque frame: premultiplied equals straight).
    im.view = SDL_Rect{0, 0, fb.width(), fb.height()};
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* out = static_cast<unsigned char*>(surface->pixels);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& c : sent) {
      for (int y = c.y; y < c.y + c.h; ++y)
        std::memcpy(out + size_t(y) * size_t(surface->pitch) + size_t(c.x) * 4,
                    pixels + size_t(y) * size_t(stride) + size_t(c.x) * 4, size_t(c.w) * 4);
      rects.push_back(SDL_Rect{c.x, c.y, c.w, c.h});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(im.window, rects.data(), int(rects.size()));
    return;
  }
  // Resized (or another pixel format): the whole frame, scaled to fit and letterboxed.
  const double scale = std::min(double(surface->w) / fb.width(), double(surface->h) / fb.height());
  const int w = std::max(1, int(fb.width() * scale)), h = std::max(1, int(fb.height() * scale));
  im.view = SDL_Rect{(surface->w - w) / 2, (surface->h - h) / 2, w, h};
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels), fb.width(), fb.height(),
                                                          32, stride, SDL_PIXELFORMAT_ARGB8888);
  if (!frame) return;
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_BlitScaled(frame, nullptr, surface, &im.view);
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(im.window);
}

const std::string& Window::presentPath() const { return impl_->path; }

bool Window::openFrameLog(const std::string& path) {
  auto& im = *impl_;
  im.frameLog.open(path, std::ios::out | std::ios::trunc);
  if (!im.frameLog) return false;
  im.frameLog << "# frame time_ms interval_ms work_ms drawn\n";
  return true;
}

void Window::beginFrame() { impl_->frameStart = Impl::Clock::now(); }

bool Window::present(const FrameBuffer& fb, const std::vector<PixelRect>* changed) {
  auto& im = *impl_;
  cairo_surface_flush(fb.surface());
  const unsigned char* pixels = cairo_image_surface_get_data(fb.surface());
  const int stride = cairo_image_surface_get_stride(fb.surface());
  const size_t bytes = size_t(stride) * size_t(fb.height());
  const bool whole = !changed || im.mustPresent || im.shown.size() != bytes;
  std::vector<PixelRect> all{PixelRect{0, 0, fb.width(), fb.height()}};
  // A frame drawn because something changed below a pixel's worth (a picture scaled by a
  // hundredth of a pixel) shows what the window already shows: such rectangles are not sent.
  std::vector<PixelRect> sent;
  for (const PixelRect& r : whole ? all : *changed) {
    PixelRect c = r.clippedTo(fb.width(), fb.height());
    if (c.empty()) continue;
    bool differs = im.mustPresent || im.shown.size() != bytes;
    for (int y = c.y; y < c.y + c.h && !differs; ++y) {
      size_t at = size_t(y) * size_t(stride) + size_t(c.x) * 4;
      differs = std::memcmp(im.shown.data() + at, pixels + at, size_t(c.w) * 4) != 0;
    }
    if (differs) sent.push_back(c);
  }
  if (sent.empty()) return false;
  if (im.shown.size() != bytes) {
    im.shown.assign(pixels, pixels + bytes);
  } else {
    for (const PixelRect& c : sent)
      for (int y = c.y; y < c.y + c.h; ++y) {
        size_t at = size_t(y) * size_t(stride) + size_t(c.x) * 4;
        std::memcpy(im.shown.data() + at, pixels + at, size_t(c.w) * 4);
      }
  }
  im.mustPresent = false;
  if (im.renderer) {
    for (const PixelRect& c : sent) {
      SDL_Rect r{c.x, c.y, c.w, c.h};
      SDL_UpdateTexture(im.texture, &r, pixels + size_t(c.y) * size_t(stride) + size_t(c.x) * 4, stride);
    }
    SDL_RenderClear(im.renderer);
    SDL_RenderCopy(im.renderer, im.texture, nullptr, nullptr);
    SDL_RenderPresent(im.renderer);
  } else {
    presentToSurface(fb, sent);
  }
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
  // Window pixels to design units: the renderer maps its window to the frame's size itself; on
  // the surface path the frame lies in `view`.
  auto toDesign = [&](float px, float py) {
    const SDL_Rect& v = im.view;
    return Point((px - float(v.x)) * V.w / float(v.w), V.h - (py - float(v.y)) * V.h / float(v.h));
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
        td.began(int(e.tfinger.fingerId % 100000), toDesign(e.tfinger.x * float(im.windowW), e.tfinger.y * float(im.windowH)));
        break;
      case SDL_FINGERMOTION:
        td.moved(int(e.tfinger.fingerId % 100000), toDesign(e.tfinger.x * float(im.windowW), e.tfinger.y * float(im.windowH)));
        break;
      case SDL_FINGERUP:
        td.ended(int(e.tfinger.fingerId % 100000), toDesign(e.tfinger.x * float(im.windowW), e.tfinger.y * float(im.windowH)));
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace town
