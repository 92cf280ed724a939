// Drawing the scene with Cairo into a frame buffer.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace town {

class Node;

// State carried down the tree while drawing.
class RenderContext {
 public:
  RenderContext(cairo_t* cr, const Affine& designToPixels);
  cairo_t* cr() const { return cr_; }
  // Transform of the node being drawn (node space to world design units).
  const Affine& world() const { return world_; }
  float opacity() const { return opacity_; }
  const Color3& color() const { return color_; }
  // Sets Cairo's matrix so that drawing happens in the node's own space.
  void applyNodeSpace() const;
  // Same, with y pointing down from the top of a box of height h (picture space).
  void applyPictureSpace(float height) const;
  const Affine& base() const { return base_; }
  // Device pixels drawn into; a box entirely outside them is skipped. Unset: nothing is skipped.
  void setDeviceBounds(int width, int height) {
    deviceW_ = width;
    deviceH_ = height;
  }
  // True when the node-space box (0, 0, w, h) lies wholly outside the device bounds.
  bool offScreen(float w, float h) const;

  struct Saved {
    Affine world;
    float opacity;
    Color3 color;
  };
  Saved push(const Affine& world, float opacity, const Color3& color);
  void pop(const Saved& s);
  int drawnNodes = 0;

 private:
  cairo_t* cr_;
  Affine base_;
  Affine world_;
  float opacity_ = 1;
  Color3 color_;
  int deviceW_ = 0, deviceH_ = 0;
};

// An RGBA frame buffer the size of the window in pixels.
class FrameBuffer {
 public:
  FrameBuffer(int width, int height);
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;
  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* surface() const { return surface_; }
  // Draws the tree rooted at `root` with design size `design`, clearing to `clear` first.
  void render(Node* root, Size design, Color3 clear = Color3(0, 0, 0));
  bool writePng(const std::string& path) const;
  // Colour of a pixel (origin top left) as 0xAARRGGBB.
  uint32_t pixel(int x, int y) const;
  int lastDrawnNodes() const { return lastDrawn_; }

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  int lastDrawn_ = 0;
};

// Cairo matrix for an affine transform.
cairo_matrix_t toCairo(const Affine& a);

}  // namespace town
