// Fill bars: a picture shown in part, as a growing bar or a sweeping pie.
#pragma once

#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace town {

class FillBar : public Node {
 public:
  enum class Type { Radial, Bar };
  // The bar shows the picture in its content size, anchored at its centre; it starts empty.
  static std::shared_ptr<FillBar> create(const std::string& picture, Type type = Type::Bar);
  std::string className() const override { return "FillBar"; }

  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  // 0..100 (clamped).
  void setPercentage(float p);
  float getPercentage() const { return percentage_; }
  // Bar: the point (0..1 of the picture) the fill grows from; radial: the pie's centre.
  void setMidpoint(const Point& p) { midpoint_ = p; }
  const Point& getMidpoint() const { return midpoint_; }
  // Bar: how much each axis grows with the percentage ((1, 0) fills along x only, (0, 1)
  // along y only, (1, 1) both); the other axis stays whole.
  void setBarChangeRate(const Point& r) { rate_ = r; }
  const Point& getBarChangeRate() const { return rate_; }
  // Radial: counter-clockwise instead of clockwise from twelve o'clock.
  void setReverseDirection(bool on) { reverse_ = on; }
  bool isReverseDirection() const { return reverse_; }
  void setPicture(const std::string& picture);
  const TexturePtr& getTexture() const { return texture_; }

  // The shown part of the picture in node space (bar mode).
  Rect barRect() const;

  // An action that moves the percentage from where it is when it starts to `percent`.
  static ActionPtr progressTo(double duration, float percent);
  static ActionPtr progressFromTo(double duration, float from, float to);

  void draw(RenderContext& ctx) override;

 private:
  TexturePtr texture_;
  Rect rect_;
  Type type_ = Type::Bar;
  float percentage_ = 0;
  Point midpoint_{0.5f, 0.5f};
  Point rate_{1, 1};
  bool reverse_ = false;
};
using FillBarPtr = std::shared_ptr<FillBar>;

}  // namespace town
