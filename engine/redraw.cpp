#include "engine/redraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"
#include "engine/clip.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/shader.h"
#include "engine/sprite.h"

namespace town {

namespace {

bool g_marked = true;
bool g_haveSignature = false;
uint64_t g_signature = 0;
const Node* g_signedRoot = nullptr;

// What of a node's class the signature reads besides the node's own fields.
enum class Kind { Plain, Sprite, LayerColor, DrawNode, Label, ClipRect, Clip, Canvas, FillBar, Particles };

Kind kindOf(Node* n) {
  static std::unordered_map<std::type_index, Kind> known;
  std::type_index t(typeid(*n));
  auto it = known.find(t);
  if (it != known.end()) return it->second;
  Kind k = Kind::Plain;
  if (dynamic_cast<Sprite*>(n)) k = Kind::Sprite;
  else if (dynamic_cast<LayerColor*>(n)) k = Kind::LayerColor;
  else if (dynamic_cast<DrawNode*>(n)) k = Kind::DrawNode;
  else if (dynamic_cast<Label*>(n)) k = Kind::Label;
  else if (dynamic_cast<ClipRectNode*>(n)) k = Kind::ClipRect;
  else if (dynamic_cast<ClipNode*>(n)) k = Kind::Clip;
  else if (dynamic_cast<RenderCanvas*>(n)) k = Kind::Canvas;
  else if (dynamic_cast<FillBar*>(n)) k = Kind::FillBar;
  else if (dynamic_cast<ParticleSystem*>(n)) k = Kind::Particles;
  known.emplace(t, k);
  return k;
}

struct Sum {
  uint64_t h = 1469598103934665603ull;
  void add(uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  void add(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    add(uint64_t(bits));
  }
  void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
  void add(const Point& p) {
    add(p.x);
    add(p.y);
  }
  void add(const Size& s) {
    add(s.width);
    add(s.height);
  }
  void add(const Rect& r) {
    add(r.origin);
    add(r.size);
  }
  void add(const Affine& a) {
    add(a.a);
    add(a.b);
    add(a.c);
    add(a.d);
    add(a.tx);
    add(a.ty);
  }
};

// The uniforms the engine's programs read.
const char* const kUniforms[] = {"u_time", "u_opa", "u_high", "u_speed", "u_waveNum", "u_offY", "opc",
                                 "offset", "amount", "r", "g", "b"};

// Beyond the screen by this much (design units) a picture leaves no pixel on it, whatever the
// frame buffer's scale (the renderer keeps one pixel for antialiased edges).
constexpr float kScreenMargin = 16;

// What the renderer carries down the tree while it visits (engine/node.cpp `Node::visit`),
// and the part of the screen that drawing can still reach there.
struct Carried {
  Affine world;
  float opacity = 1;
  Color3 color = Color3::white();
  Rect reach;
  // False under a render filter or inside a stencil: a shader pass may move pixels, so
  // nothing there is left out for lying beyond the screen.
  bool cull = true;
};

// Signs the nodes the renderer draws, in the order it draws them: each drawn node by its
// transform on screen, opacity, colour and look. A picture the renderer skips because it lies
// wholly off the screen (or outside the clip rectangles it is drawn in), shows nothing (fully
// transparent, no picture) is left out, so what changes there changes no signature; its
// children are still signed on their own.
void sign(Node* n, const Carried& up, Sum& s) {
  if (!n->isVisible()) return;
  Carried here = up;
  here.world = up.world * n->nodeToParentTransform();
  const Affine& w = here.world;
  float det = w.a * w.d - w.b * w.c;
  // What Node::visit draws nothing of.
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(w.tx) || !std::isfinite(w.ty) || !std::isfinite(det)) return;
  here.opacity = up.opacity * (float(n->getOpacity()) / 255.0f);
  here.color = n->getColor();
  if (Node* parent = n->getParent(); parent && parent->isCascadeColorEnabled()) {
    const Color3& pc = up.color;
    const Color3& c = here.color;
    here.color = Color3(uint8_t(c.r * pc.r / 255), uint8_t(c.g * pc.g / 255), uint8_t(c.b * pc.b / 255));
  }
  const auto& filter = n->getRenderFilter();
  if (filter) {
    // A program's pass covers the node's picture and its children's; none is made when that
    // lies wholly off the screen (ShaderProgram::render).
    Size cs = n->getContentSize();
    Rect box(0, 0, cs.width, cs.height);
    bool any = cs.width > 0 && cs.height > 0;
    for (const auto& c : n->getChildren()) {
      if (!c->isVisible()) continue;
      Rect r = c->getCascadeBoundingBox();
      box = any ? box.unionWith(r) : r;
      any = true;
    }
    if (any && here.cull && box.size.width > 0 && box.size.height > 0 &&
        !w.applyRect(box).intersectsRect(here.reach))
      return;
    here.cull = false;
  }
  Kind kind = kindOf(n);

  bool drawn = true;
  if (kind == Kind::Sprite || kind == Kind::LayerColor) {
    auto* sp = kind == Kind::Sprite ? static_cast<Sprite*>(n) : nullptr;
    const Size& cs = n->getContentSize();
    if (sp && !sp->getTexture()) drawn = false;
    else if (kind == Kind::LayerColor && (cs.width <= 0 || cs.height <= 0 || here.opacity <= 0)) drawn = false;
    else if (here.opacity <= 0 && sp && sp->blendOperator() == CAIRO_OPERATOR_OVER) drawn = false;
    else if (here.cull && !w.applyRect(Rect(Point(), cs)).intersectsRect(here.reach)) drawn = false;
  } else if (kind == Kind::DrawNode) {
    auto* lines = static_cast<DrawNode*>(n);
    if (lines->primitiveCount() == 0 || here.opacity <= 0) drawn = false;
    else if (here.cull && !w.applyRect(lines->contentBounds()).intersectsRect(here.reach)) drawn = false;
  } else if (kind == Kind::Particles) {
    // Living particles move every step: shown, they change the picture; hidden, faded out
    // with what holds them, or gone, they change nothing.
    auto* system = static_cast<ParticleSystem*>(n);
    if (system->getParticleCount() == 0 || here.opacity <= 0) {
      drawn = false;
    } else if (here.cull) {
      std::optional<Rect> box = system->drawnBounds();
      if (!box || !w.applyRect(*box).intersectsRect(here.reach)) drawn = false;
    }
  }

  auto signChildren = [&](const Carried& down) {
    for (const auto& child : n->sortedChildren()) {
      // The node itself is drawn after its children below zero.
      if (child->getLocalZOrder() >= 0 && drawn) {
        s.add(uint64_t(0x5e1f));
        drawn = false;  // its place in the order, once
      }
      sign(child.get(), down, s);
    }
  };

  if (drawn) {
    s.add(static_cast<const void*>(n));
    s.add(w);
    s.add(n->getContentSize());
    s.add(here.opacity);
    const Color3& c = here.color;
    s.add(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(n->isFlippedX()) << 24 |
          uint64_t(n->isFlippedY()) << 25);
    if (filter) {
      s.add(static_cast<const void*>(filter.get()));
      auto* wave = dynamic_cast<WaveShader*>(filter.get());
      // A wave's time counts only as far as it moves a row of its pass.
      uint64_t motion = wave ? wave->motionSum() : 0;
      if (motion) s.add(motion);
      if (auto* program = dynamic_cast<ShaderProgram*>(filter.get()))
        for (const char* u : kUniforms)
          if (program->hasUniform(u) && !(motion && std::strcmp(u, "u_time") == 0)) s.add(program->getUniformFloat(u));
    }
    switch (kind) {
      case Kind::Sprite: {
        auto* sp = static_cast<Sprite*>(n);
        s.add(static_cast<const void*>(sp->getTexture().get()));
        s.add(sp->getTextureRect());
        s.add(uint64_t(sp->isTiled()) | uint64_t(sp->blendOperator()) << 1);
        break;
      }
      case Kind::DrawNode: s.add(static_cast<DrawNode*>(n)->contentSum()); break;
      case Kind::Particles: s.add(static_cast<ParticleSystem*>(n)->changeCount()); break;
      case Kind::Label: s.add(uint64_t(std::hash<std::string>()(static_cast<Label*>(n)->text()))); break;
      case Kind::ClipRect: {
        auto* clip = static_cast<ClipRectNode*>(n);
        s.add(uint64_t(clip->isClippingEnabled()));
        if (clip->isClippingEnabled()) {
          const Rect& region = clip->getClippingRegion();
          if (region.size.width <= 0 || region.size.height <= 0) return;  // draws nothing
          Rect onScreen = w.applyRect(region);
          s.add(onScreen);
          // What is drawn inside reaches no further than the clip's box.
          Rect& r = here.reach;
          float x0 = std::max(r.getMinX(), onScreen.getMinX() - kScreenMargin);
          float y0 = std::max(r.getMinY(), onScreen.getMinY() - kScreenMargin);
          float x1 = std::min(r.getMaxX(), onScreen.getMaxX() + kScreenMargin);
          float y1 = std::min(r.getMaxY(), onScreen.getMaxY() + kScreenMargin);
          if (x1 < x0 || y1 < y0) return;  // nothing inside reaches the screen
          r = Rect(x0, y0, x1 - x0, y1 - y0);
        }
        break;
      }
      case Kind::Clip: {
        auto* clip = static_cast<ClipNode*>(n);
        s.add(clip->getAlphaThreshold());
        s.add(uint64_t(clip->isInverted()));
        // The stencil is no child, but its look is the clip's mask; it is drawn in the clip's space.
        if (Node* stencil = clip->getStencil().get()) {
          s.add(static_cast<const void*>(stencil));
          Carried mask;
          mask.world = w;
          mask.reach = here.reach;
          mask.cull = false;
          sign(stencil, mask, s);
          s.add(uint64_t(0xc11f));
        }
        break;
      }
      case Kind::Canvas: s.add(uint64_t(static_cast<RenderCanvas*>(n)->blendOperator())); break;
      case Kind::FillBar: {
        auto* bar = static_cast<FillBar*>(n);
        s.add(bar->getPercentage());
        s.add(bar->getMidpoint());
        s.add(bar->getBarChangeRate());
        s.add(static_cast<const void*>(bar->getTexture().get()));
        s.add(uint64_t(bar->getType()) | uint64_t(bar->isReverseDirection()) << 8);
        break;
      }
      case Kind::Plain:
      case Kind::LayerColor: break;
    }
  }
  // Children in draw order, between the markers that close the node.
  s.add(uint64_t(0xc0de));
  signChildren(here);
  s.add(uint64_t(0xc1de));
}

}  // namespace

void markFrameDirty() { g_marked = true; }

uint64_t drawStateSignature(Node* root) {
  Sum s;
  if (!root) return s.h;
  Carried top;
  top.reach = Rect(-kScreenMargin, -kScreenMargin, V.w + 2 * kScreenMargin, V.h + 2 * kScreenMargin);
  sign(root, top, s);
  return s.h;
}

bool frameNeedsDrawing() {
  Node* root = Director::instance().getRunningScene();
  uint64_t now = drawStateSignature(root);
  bool changed = g_marked || !g_haveSignature || now != g_signature || root != g_signedRoot;
  g_marked = false;
  g_haveSignature = true;
  g_signature = now;
  g_signedRoot = root;
  return changed;
}

}  // namespace town
