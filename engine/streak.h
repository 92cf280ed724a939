// Motion streaks: a fading ribbon left behind by a moving node.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace town {

// The ribbon follows the streak's own position (move the streak node), or the world position
// of a target node when one is set. Points are kept in the streak's parent space, so the trail
// stays where it was drawn while the streak moves on; each point fades out over `fade` seconds.
class Streak : public Node {
 public:
  // fade: seconds a point lasts; minSeg: least distance between points; stroke: ribbon width;
  // texture: picture stretched along the ribbon ("" for a plain colour band).
  static std::shared_ptr<Streak> create(float fade, float minSeg, float stroke, Color3 color,
                                        const std::string& texture = "");
  std::string className() const override { return "Streak"; }

  void setTarget(Handle<Node> target) { target_ = std::move(target); }
  // Drops the trail.
  void reset() { points_.clear(); }
  size_t pointCount() const { return points_.size(); }
  void setStroke(float w) { stroke_ = w; }
  float getStroke() const { return stroke_; }
  void setFadeTime(float s) { fade_ = s; }
  void setTexture(TexturePtr t) { texture_ = std::move(t); }

  // Records the current position and ages the trail (the node's per-frame update calls it).
  void update(float dt);
  void draw(RenderContext& ctx) override;
  void onEnter() override;

 private:
  struct TrailPoint {
    Point pos;  // in the parent's space
    float age = 0;
  };
  Point currentPoint() const;
  float fade_ = 0.5f, minSeg_ = 1, stroke_ = 10;
  TexturePtr texture_;
  Handle<Node> target_;
  std::deque<TrailPoint> points_;
  bool scheduled_ = false;
};
using StreakPtr = std::shared_ptr<Streak>;

}  // namespace town
