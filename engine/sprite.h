// Sprites, colour layers, drawing primitives and text labels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace town {

// A picture that many sprites show (the limbs of every character of one kind): the texture
// cache is asked for it once, and again only after the cache changed (`generation()`), so
// showing it costs no search of the cache's tables.
class SharedPicture {
 public:
  explicit SharedPicture(std::string path) : path_(std::make_shared<const std::string>(std::move(path))) {}
  const std::string& path() const { return *path_; }
  // Whether a manifest sizes it, as of the last look-up (showing it looks up when due).
  bool manifestSized() const { return manifestSized_; }
  // Whether its stand-in was reported sized by code since the cache last changed.
  bool codeSizedNoted() const { return codeSizedGen_ != 0 && codeSizedGen_ == gen_; }
  void noteCodeSized() { codeSizedGen_ = gen_; }

 private:
  friend class Sprite;
  // Shared with the sprites that show it, so showing it copies no text.
  std::shared_ptr<const std::string> path_;
  unsigned gen_ = 0;                 // the cache's generation the answer is of (0: none)
  const TexturePtr* entry_ = nullptr;  // the cache's entry, valid while gen_ holds
  std::optional<SpriteFrame> frame_;   // a frame of that name, when one is registered
  bool manifestSized_ = false;
  unsigned codeSizedGen_ = 0;
};

// The picture kept under `key` in `pictures` (a map to SharedPicture), made from `path()` the
// first time it is asked for: the pictures many sprites show, one record each.
template <class Map, class Key, class MakePath>
SharedPicture& sharedPictureFor(Map& pictures, const Key& key, MakePath&& path) {
  auto it = pictures.find(key);
  if (it == pictures.end()) it = pictures.emplace(key, SharedPicture(path())).first;
  return it->second;
}

class Sprite : public Node {
 public:
  Sprite() = default;
  static std::shared_ptr<Sprite> create(const std::string& picture = "");
  std::string className() const override { return "Sprite"; }

  // Shows a picture (path or registered frame name); the content size follows it.
  Sprite* display(const std::string& picture);
  // The same for a picture kept by its caller; the same result as display(picture.path()).
  Sprite* display(SharedPicture& picture);
  const std::string& getPicture() const { return sharedPicture_ ? *sharedPicture_ : picture_; }
  void setTexture(TexturePtr tex);
  const TexturePtr& getTexture() const { return texture_; }
  // Shown part of the texture, in texture pixels with the origin top left.
  void setTextureRect(const Rect& r);
  const Rect& getTextureRect() const { return rect_; }
  // Repeats the picture over an area instead of stretching it.
  void setTiled(const Size& area);
  bool isTiled() const { return tiled_; }
  // Blend mode as a Cairo operator (default: over).
  void setBlendOperator(cairo_operator_t op) { op_ = op; }
  cairo_operator_t blendOperator() const { return op_; }
  // Alpha 0..255 under a world point (0 outside the picture).
  int alphaAtWorld(const Point& world) const;

  void draw(RenderContext& ctx) override;

 protected:
  std::string picture_;
  TexturePtr texture_;
  Rect rect_;
  bool tiled_ = false;
  cairo_operator_t op_ = CAIRO_OPERATOR_OVER;
  // The path of the SharedPicture shown last, in place of picture_ (null otherwise); after the
  // fields drawing reads.
  std::shared_ptr<const std::string> sharedPicture_;
};
using SpritePtr = std::shared_ptr<Sprite>;

// A filled rectangle of its content size.
class LayerColor : public Node {
 public:
  static std::shared_ptr<LayerColor> create(Color4B c, Size s);
  std::string className() const override { return "LayerColor"; }
  void draw(RenderContext& ctx) override;
};

// Lines, polygons, circles and dots drawn in node space, kept until cleared.
class DrawNode : public Node {
 public:
  static std::shared_ptr<DrawNode> create();
  std::string className() const override { return "DrawNode"; }
  void drawLine(Point a, Point b, float width, Color4F c);
  void drawPolyline(const std::vector<Point>& pts, float width, Color4F c, bool closed = false);
  void drawPolygon(const std::vector<Point>& pts, Color4F fill, float borderWidth, Color4F border);
  void drawCircle(Point centre, float radius, Color4F c, bool filled, float width = 1);
  void drawDot(Point p, float radius, Color4F c);
  void drawRect(Point origin, Point dest, Color4F c, bool filled = false);
  void drawCubicBezier(Point from, Point c1, Point c2, Point to, int segments, float width, Color4F c);
  void clear();
  size_t primitiveCount() const { return prims_.size(); }
  // A sum of what is drawn (the same drawings in the same order give the same sum: a clear and
  // the same lines again change nothing on screen), and the node-space box they cover with
  // their strokes' width.
  uint64_t contentSum() const { return sum_; }
  const Rect& contentBounds() const { return bounds_; }
  void draw(RenderContext& ctx) override;

 private:
  struct Prim {
    enum Kind { Polyline, Polygon, Circle } kind;
    std::vector<Point> pts;
    float width = 1;
    Color4F stroke;
    Color4F fill;
    bool filled = false;
    bool closed = false;
    float radius = 0;
  };
  void add(Prim p);
  std::vector<Prim> prims_;
  uint64_t sum_ = 0;
  Rect bounds_;
};

// Plain text, used for placeholders and debug overlays.
class Label : public Node {
 public:
  static std::shared_ptr<Label> create(const std::string& text, float fontSize = 16);
  std::string className() const override { return "Label"; }
  void setText(const std::string& t);
  const std::string& text() const { return text_; }
  void draw(RenderContext& ctx) override;

 private:
  std::string text_;
  float fontSize_ = 16;
};

// Paints a texture region into the current node space at (0,0)-(w,h) with opacity and tint.
void paintTexture(RenderContext& ctx, cairo_surface_t* surface, const Rect& src, Size dst, bool flipX,
                  bool flipY, cairo_operator_t op = CAIRO_OPERATOR_OVER, bool tiled = false);

}  // namespace town
