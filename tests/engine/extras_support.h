// Helpers of the visual extras tests: a small screen, pictures made in memory, pixel reads.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_support.h"

namespace town::testing {

inline int alphaOf(uint32_t px) { return int(px >> 24); }
inline int redOf(uint32_t px) { return int((px >> 16) & 0xff); }
inline int greenOf(uint32_t px) { return int((px >> 8) & 0xff); }
inline int blueOf(uint32_t px) { return int(px & 0xff); }

// A picture drawn by `fill(x, y)` (pixel rows from the top, premultiplied 0xAARRGGBB),
// registered in the texture cache under `name`.
inline TexturePtr makePicture(const std::string& name, int w, int h,
                              const std::function<uint32_t(int, int)>& fill) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = fill(x, y);
  cairo_surface_mark_dirty(s);
  auto tex = std::make_shared<Texture>(s, name, false);
  TextureCache::instance().put(name, tex);
  return tex;
}

inline TexturePtr makeSolidPicture(const std::string& name, int w, int h, uint32_t argb) {
  return makePicture(name, w, h, [argb](int, int) { return argb; });
}

// A 200 x 150 design screen drawn one pixel a unit; reads take design points (y up).
class ExtrasTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    V.set(200, 150);
    dir = std::filesystem::path(TOWN_BINARY_DIR) / "extras-files" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void render(Color3 clear = Color3(0, 0, 0)) { fb.render(scene.get(), {200, 150}, clear); }
  uint32_t at(float x, float y) const { return fb.pixel(int(x), int(150 - y)); }
  std::string file(const std::string& name) const { return (dir / name).string(); }

  FrameBuffer fb{200, 150};
  std::filesystem::path dir;
};

}  // namespace town::testing
