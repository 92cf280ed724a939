/*
 * Renders a list of nodes into an off-screen Cairo image and saves it as a PNG. The size is
 * checked first, then background and nodes are painted in order through one RenderContext. Cached
 * entries for the path are dropped only after a successful write.
 */
#include "engine/shot.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/render.h"
#include "engine/texture.h"

namespace town {

namespace {

constexpr int kMaxShotSide = 8192;

void logShot(const std::string& line) {
  if (!std::getenv("TOWN_QUIET")) std::cerr << "shot: " << line << "\n";
}

}  // namespace

std::string shot(const ShotParams& p) {
  if (p.path.empty()) {
    logShot("no path given; nothing written");
    return "";
  }
  // Sides round to whole pixels, so a width of 0.4 becomes 0 and is refused.
  int w = int(std::lround(p.rect.size.width));
  int h = int(std::lround(p.rect.size.height));
  if (w <= 0 || h <= 0 || w > kMaxShotSide || h > kMaxShotSide) {
    logShot("rectangle " + std::to_string(p.rect.size.width) + " x " +
            std::to_string(p.rect.size.height) + " cannot be shot; \"" + p.path + "\" not written");
    return "";
  }
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo reports failure through an error surface, not null, so it still needs destroying.
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    logShot("no memory for a " + std::to_string(w) + " x " + std::to_string(h) + " shot");
    return "";
  }
  cairo_t* cr = cairo_create(surf);
  if (p.renderBackground) {
    const Color4B& c = p.backgroundColor;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  // World design units (y up) to picture pixels (y down) over the rectangle.
  float sx = w / p.rect.size.width, sy = h / p.rect.size.height;
  // The rectangle's top left lands on pixel (0, 0): with origin (100, 50) and size 200 x 80, point
  // (100, 130) gives 100 - 100 and 130 - 130.
  Affine base{sx, 0, 0, -sy, -p.rect.origin.x * sx, p.rect.getMaxY() * sy};
  RenderContext ctx(cr, base);
  for (auto& node : p.nodes) {
    if (!node) continue;
    Node* parent = node->getParent();
    // A node without a parent starts from identity, full opacity and white.
    Affine parentWorld = parent ? parent->nodeToWorldTransform() : Affine::identity();
    float opacity = parent ? parent->getDisplayedOpacity() : 1.0f;
    Color3 tint =
        parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3::white();
    auto saved = ctx.push(parentWorld, opacity, tint);
    node->visit(ctx);
    ctx.pop(saved);
  }
  cairo_destroy(cr);
  bool ok = writePng(surf, p.path);
  cairo_surface_destroy(surf);
  if (!ok) {
    logShot("could not write \"" + p.path + "\"");
    return "";
  }
  auto& cache = TextureCache::instance();
  // Sprite::display tries a frame before a texture, so both must go.
  cache.unload(p.path);
  cache.removeFrame(p.path);
  return p.path;
}

}  // namespace town
