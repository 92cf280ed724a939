// Render canvases: RGBA pictures that nodes are drawn into and that show like a sprite.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace town {

// A canvas of w x h pixels, one pixel a design unit. Drawing into it keeps what is there.
// A node drawn into it stands at its own position in canvas pixels (origin bottom left), as
// if its parent were the canvas's corner. Shown on screen, the picture is centred on the
// canvas node's origin (so a canvas pixel is the node-space point plus half the size).
class RenderCanvas : public Node {
 public:
  // Null (with a log line) when the size is not positive or too large.
  static std::shared_ptr<RenderCanvas> create(float width, float height);
  std::string className() const override { return "RenderCanvas"; }
  ~RenderCanvas() override;

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  Size canvasSize() const { return {float(width_), float(height_)}; }

  // Starts drawing without clearing; draws between begin and end land in the canvas.
  void begin();
  void beginWithClear(const Color4F& c);
  void end();
  bool isDrawing() const { return cr_ != nullptr; }
  // Draws a node and its subtree into the canvas (opening and closing a drawing when none is
  // open). The node's own blend operator applies: an erasing sprite clears where it is opaque.
  void drawNode(Node& node);
  void drawNode(const NodePtr& node) {
    if (node) drawNode(*node);
  }
  // Fills the whole canvas with a colour (alpha 0 for transparent).
  void clear(const Color4F& c = Color4F(0, 0, 0, 0));

  // The canvas pixel under a node-space point of the canvas node, and under a world point.
  Point canvasPointFromNode(const Point& local) const {
    return {local.x + width_ / 2.0f, local.y + height_ / 2.0f};
  }
  Point canvasPointFromWorld(const Point& world) const {
    return canvasPointFromNode(convertToNodeSpace(world));
  }
  // Alpha 0..255 at a canvas point (origin bottom left); 0 outside.
  int alphaAt(float x, float y) const;
  int alphaAtWorld(const Point& world) const;
  // Colour of a pixel (origin top left) as 0xAARRGGBB, premultiplied.
  uint32_t pixel(int x, int y) const;

  bool saveToFile(const std::string& path) const;
  // The canvas picture as a texture (shared, live: later drawing shows through it).
  const TexturePtr& getTexture() const { return texture_; }
  // Registers the live picture in the texture cache under a name.
  void registerTexture(const std::string& name) const;

  // How the picture is painted on screen (default: over).
  void setBlendOperator(cairo_operator_t op) { op_ = op; }
  cairo_operator_t blendOperator() const { return op_; }

  void draw(RenderContext& ctx) override;

 private:
  int width_ = 0, height_ = 0;
  TexturePtr texture_;
  cairo_t* cr_ = nullptr;
  bool drawingInto_ = false;
  cairo_operator_t op_ = CAIRO_OPERATOR_OVER;
};
using RenderCanvasPtr = std::shared_ptr<RenderCanvas>;

}  // namespace town
