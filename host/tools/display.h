// Display helpers: pictures and the running scene (`D`), node makers (`U`), particle files
// (`P`), texture-cache drops (`R`) and screenshots (`SO`).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/clip.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/shot.h"
#include "engine/sprite.h"

namespace town {

struct DisplayFacade {
  // A picture node (a placeholder when the picture is missing).
  SpritePtr img(const std::string& path) const { return Sprite::create(path); }
  Scene* getRunningScene() const { return Director::instance().getRunningScene(); }
};
inline constexpr DisplayFacade D{};

struct NodeMaskParams {
  Size contentSize{};
  Color3 color = Color3(0, 0, 0);
  int opacity = 255;
};

// A curve drawn as a chain of straight pieces. With `node` set the curve is redrawn into that
// drawing node (cleared first); otherwise a new drawing node is made.
struct BezierLineParams {
  DrawNode* node = nullptr;
  Point start{}, control1{}, control2{}, end{};  // control2 is unused by the quadratic curve
  int segments = 20;
  float width = 4;
  Color4F color = Color4F(1, 1, 1, 1);
};

struct UiFacade {
  // An empty container node, optionally of a content size.
  NodePtr loadNode(std::optional<Size> size = std::nullopt) const;
  // A solid colour rectangle centred on its position (anchor (0.5, 0.5)).
  std::shared_ptr<LayerColor> loadNodeMask(const NodeMaskParams& params) const;
  std::shared_ptr<LayerColor> loadNodeMask(const Size& size, const Color3& color,
                                           int opacity) const {
    return loadNodeMask(NodeMaskParams{size, color, opacity});
  }
  // A node that shows its children only within `rect` (its own space).
  std::shared_ptr<ClipRectNode> loadClippingRegion(const Rect& rect) const;
  // A fill bar of the picture: type, the point the fill grows from and how each axis grows.
  FillBarPtr loadProgressBar(const std::string& picture, FillBar::Type type = FillBar::Type::Bar,
                             Point midpoint = Point(0, 0), Point rate = Point(1, 0)) const;
  // Numeric type as market code passes it: 0 radial, 1 bar.
  FillBarPtr loadProgressBar(const std::string& picture, int type, Point midpoint,
                             Point rate) const;
  // The picture repeated over an area, placed by its lower-left corner (anchor (0, 0)); the
  // rectangle form also sets the position to the rectangle's origin.
  SpritePtr loadSpriteTile(const std::string& picture, const Rect& rect) const;
  SpritePtr loadSpriteTile(const std::string& picture, const Size& size) const;
  std::shared_ptr<DrawNode> drawCubicBezierLineBySegment(const BezierLineParams& params) const;
  std::shared_ptr<DrawNode> drawCubicBezierLineBySegment(
      DrawNode* node, Point start, Point c1, Point c2, Point end, int segments = 20,
      float width = 4, Color4F color = Color4F(1, 1, 1, 1)) const {
    return drawCubicBezierLineBySegment(
        BezierLineParams{node, start, c1, c2, end, segments, width, color});
  }
  // Quadratic curve start -> control1 -> end.
  std::shared_ptr<DrawNode> drawBezierLineBySegment(const BezierLineParams& params) const;
  std::shared_ptr<DrawNode> drawBezierLineBySegment(DrawNode* node, Point start, Point control,
                                                    Point end, int segments = 20, float width = 4,
                                                    Color4F color = Color4F(1, 1, 1, 1)) const {
    return drawBezierLineBySegment(
        BezierLineParams{node, start, control, Point(), end, segments, width, color});
  }
};
inline constexpr UiFacade U{};

struct ParticleFacade {
  // An emitter from a ".plist" file, not yet added to any node (the built-in look, with a log
  // line, when the file is missing or broken).
  ParticleSystemPtr newParticle(const std::string& plist) const {
    return ParticleSystem::createWithFile(plist);
  }
  void setParticlePositionType(ParticleSystem* p, ParticleSystem::PositionType type) const {
    if (p) p->setPositionType(type);
  }
  static constexpr ParticleSystem::PositionType POSITION_TYPE_FREE =
      ParticleSystem::PositionType::Free;
  static constexpr ParticleSystem::PositionType POSITION_TYPE_RELATIVE =
      ParticleSystem::PositionType::Relative;
  static constexpr ParticleSystem::PositionType POSITION_TYPE_GROUPED =
      ParticleSystem::PositionType::Grouped;
};
inline constexpr ParticleFacade P{};

struct ResourceFacade {
  // Drops the cached picture so the next use reads the file again.
  void unloadTexture(const std::string& path) const;
  // Drops the picture and any frame registered under its name.
  void removeSpriteFrameByImageName(const std::string& path) const;
};
inline constexpr ResourceFacade R{};

struct ShotFacade {
  // A PNG of the nodes inside the world rectangle; its path, or "" when nothing was written.
  std::string shot(const ShotParams& params) const { return town::shot(params); }
};
inline constexpr ShotFacade SO{};

}  // namespace town
