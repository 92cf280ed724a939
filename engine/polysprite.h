// Grid-mesh sprites: a picture laid on a grid of vertices that can be moved one by one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace town {

// A picture on `columns` x `rows` vertices (at least 2 x 2) spread evenly over it. Vertices are
// numbered row by row from the top-left corner, 0-based: index = row * columns + column. Each
// cell is drawn as two triangles, so moving a vertex bends the picture around it.
class PolySprite : public Node {
 public:
  static std::shared_ptr<PolySprite> create(const std::string& picture, int columns, int rows);
  std::string className() const override { return "PolySprite"; }

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int vertexCount() const { return columns_ * rows_; }
  int vertexIndex(int column, int row) const { return row * columns_ + column; }
  // Where a vertex rests, in node space (origin bottom left of the picture).
  Point restPosition(int index) const;
  // The vertex's offset from its rest position (indices out of range are ignored).
  void setVertexOffset(int index, const Point& offset);
  Point vertexOffset(int index) const;
  void moveVertexBy(int index, const Point& delta);
  Point vertexPosition(int index) const { return restPosition(index) + vertexOffset(index); }
  void resetVertices();

  void draw(RenderContext& ctx) override;

 private:
  TexturePtr texture_;
  Rect rect_;
  int columns_ = 2, rows_ = 2;
  std::vector<Point> offsets_;
};
using PolySpritePtr = std::shared_ptr<PolySprite>;

}  // namespace town
