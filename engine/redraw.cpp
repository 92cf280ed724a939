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
#include "engine/render.h"
#include "engine/progress.h"
#include "engine/shader.h"
#include "engine/sprite.h"

namespace town {

namespace {

bool g_marked = true;
bool g_haveSignature = false;
uint64_t g_signature = 0;
const Node* g_signedRoot = nullptr;

// One node the renderer visits, in the order it draws them: a sum of how it is drawn and the
// part of the screen (design units) its own drawing can reach.
struct Entry {
  const void* node;
  uint64_t sum;
  Rect box;
  // False when the reach is not known (a shader pass, a stencil, text, a class's own drawing):
  // a change there changes the whole frame.
  bool bounded;
};
std::vector<Entry> g_entries, g_lastEntries;
// What the last answer of frameNeedsDrawing found changed: the whole frame, or these parts.
bool g_changedWhole = true;
std::vector<Rect> g_changed;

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

// Whether drawing a picture with `op` leaves what lies outside the picture as it was.
bool boundedBySource(cairo_operator_t op) {
  switch (op) {
    case CAIRO_OPERATOR_CLEAR:
    case CAIRO_OPERATOR_SOURCE:
    case CAIRO_OPERATOR_IN:
    case CAIRO_OPERATOR_OUT:
    case CAIRO_OPERATOR_DEST_IN:
    case CAIRO_OPERATOR_DEST_ATOP: return false;
    default: return true;
  }
}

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
// children are still signed on their own. Each visited node is one entry of `out` (none while
// a stencil is signed into its clip's sum), in the order the renderer draws them.
void sign(Node* n, const Carried& up, Sum& sig, std::vector<Entry>* out) {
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

  // The node's own entry: where it draws and the sum of how, added to the signature where the
  // renderer draws it (after its children below zero).
  Sum own;
  own.add(static_cast<const void*>(n->getParent()));
  own.add(uint64_t(here.cull));
  Entry entry{n, 0, Rect(), here.cull};
  bool placed = false;
  auto place = [&] {
    if (placed) return;
    placed = true;
    entry.sum = own.h;
    sig.add(static_cast<const void*>(n));
    sig.add(own.h);
    if (out) out->push_back(entry);
  };
  auto signChildren = [&](const Carried& down) {
    for (const auto& child : n->sortedChildren()) {
      // The node itself is drawn after its children below zero.
      if (child->getLocalZOrder() >= 0) {
        if (!placed) sig.add(uint64_t(0x5e1f));
        place();
      }
      sign(child.get(), down, sig, out);
    }
    place();
  };
  if (filter) entry.bounded = false;

  if (!drawn) {
    own.add(uint64_t(0xd0e5));  // draws nothing itself
  } else {
    Sum& s = own;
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
        // Operators that change what lies under no picture (source, in, out and the like)
        // reach past the picture's box.
        if (boundedBySource(sp->blendOperator())) entry.box = w.applyRect(Rect(Point(), n->getContentSize()));
        else entry.bounded = false;
        s.add(static_cast<const void*>(sp->getTexture().get()));
        s.add(sp->getTextureRect());
        s.add(uint64_t(sp->isTiled()) | uint64_t(sp->blendOperator()) << 1);
        break;
      }
      case Kind::DrawNode:
        s.add(static_cast<DrawNode*>(n)->contentSum());
        entry.box = w.applyRect(static_cast<DrawNode*>(n)->contentBounds());
        break;
      case Kind::Particles: {
        auto* system = static_cast<ParticleSystem*>(n);
        s.add(system->changeCount());
        std::optional<Rect> box = system->drawnBounds();
        if (box) entry.box = w.applyRect(*box);
        else entry.bounded = false;
        break;
      }
      case Kind::Label:
        s.add(uint64_t(std::hash<std::string>()(static_cast<Label*>(n)->text())));
        entry.bounded = false;
        break;
      case Kind::ClipRect: {
        auto* clip = static_cast<ClipRectNode*>(n);
        s.add(uint64_t(clip->isClippingEnabled()));
        // Unclipped, what is inside reaches anywhere: a change of the clip changes it all.
        entry.bounded = entry.bounded && clip->isClippingEnabled();
        if (clip->isClippingEnabled()) {
          const Rect& region = clip->getClippingRegion();
          if (region.size.width <= 0 || region.size.height <= 0) {  // draws nothing
            place();
            return;
          }
          Rect onScreen = w.applyRect(region);
          s.add(onScreen);
          entry.box = onScreen;
          // What is drawn inside reaches no further than the clip's box.
          Rect& r = here.reach;
          float x0 = std::max(r.getMinX(), onScreen.getMinX() - kScreenMargin);
          float y0 = std::max(r.getMinY(), onScreen.getMinY() - kScreenMargin);
          float x1 = std::min(r.getMaxX(), onScreen.getMaxX() + kScreenMargin);
          float y1 = std::min(r.getMaxY(), onScreen.getMaxY() + kScreenMargin);
          if (x1 < x0 || y1 < y0) {  // nothing inside reaches the screen
            place();
            return;
          }
          r = Rect(x0, y0, x1 - x0, y1 - y0);
        }
        break;
      }
      case Kind::Clip: {
        auto* clip = static_cast<ClipNode*>(n);
        entry.bounded = false;
        s.add(clip->getAlphaThreshold());
        s.add(uint64_t(clip->isInverted()));
        // The stencil is no child, but its look is the clip's mask; it is drawn in the clip's space.
        if (Node* stencil = clip->getStencil().get()) {
          s.add(static_cast<const void*>(stencil));
          Carried mask;
          mask.world = w;
          mask.reach = here.reach;
          mask.cull = false;
          sign(stencil, mask, s, nullptr);
          s.add(uint64_t(0xc11f));
        }
        break;
      }
      case Kind::Canvas:
        s.add(uint64_t(static_cast<RenderCanvas*>(n)->blendOperator()));
        entry.bounded = false;
        break;
      case Kind::FillBar: {
        auto* bar = static_cast<FillBar*>(n);
        s.add(bar->getPercentage());
        s.add(bar->getMidpoint());
        s.add(bar->getBarChangeRate());
        s.add(static_cast<const void*>(bar->getTexture().get()));
        s.add(uint64_t(bar->getType()) | uint64_t(bar->isReverseDirection()) << 8);
        entry.box = w.applyRect(Rect(Point(), n->getContentSize()));
        break;
      }
      case Kind::LayerColor: entry.box = w.applyRect(Rect(Point(), n->getContentSize())); break;
      // A class of its own may draw anywhere.
      case Kind::Plain: entry.bounded = false; break;
    }
  }
  // Children in draw order, between the markers that close the node.
  sig.add(uint64_t(0xc0de));
  signChildren(here);
  sig.add(uint64_t(0xc1de));
}

}  // namespace

void markFrameDirty() { g_marked = true; }

namespace {

uint64_t signTree(Node* root, std::vector<Entry>* out) {
  Sum s;
  if (!root) return s.h;
  Carried top;
  top.reach = Rect(-kScreenMargin, -kScreenMargin, V.w + 2 * kScreenMargin, V.h + 2 * kScreenMargin);
  sign(root, top, s, out);
  return s.h;
}

// The parts of the screen that differ between the entries of two signings of one tree (the
// same nodes in the same order); false when the whole may.
bool changedParts(const std::vector<Entry>& was, const std::vector<Entry>& now, std::vector<Rect>* parts) {
  if (was.size() != now.size()) return false;
  for (size_t i = 0; i < now.size(); ++i) {
    const Entry &a = was[i], &b = now[i];
    if (a.node != b.node) return false;
    if (a.sum == b.sum) continue;
    if (!a.bounded || !b.bounded) return false;
    for (const Rect* r : {&a.box, &b.box})
      if (r->size.width > 0 && r->size.height > 0) parts->push_back(*r);
  }
  return true;
}

}  // namespace

uint64_t drawStateSignature(Node* root) { return signTree(root, nullptr); }

bool frameNeedsDrawing() {
  Node* root = Director::instance().getRunningScene();
  g_entries.clear();
  uint64_t now = signTree(root, &g_entries);
  bool changed = g_marked || !g_haveSignature || now != g_signature || root != g_signedRoot;
  g_changed.clear();
  g_changedWhole = g_marked || !g_haveSignature || root != g_signedRoot ||
                   !changedParts(g_lastEntries, g_entries, &g_changed);
  g_marked = false;
  g_haveSignature = true;
  g_signature = now;
  g_signedRoot = root;
  std::swap(g_entries, g_lastEntries);
  return changed;
}

PixelRect PixelRect::clippedTo(int width, int height) const {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
  return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

void renderParts(FrameBuffer& fb, Node* root, Size design, const std::vector<PixelRect>& parts) {
  for (const PixelRect& r : parts) {
    PixelRect c = r.clippedTo(fb.width(), fb.height());
    if (c.empty()) continue;
    cairo_t* cr = cairo_create(fb.surface());
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (root && design.width > 0 && design.height > 0) {
      // As FrameBuffer::render: design units, origin bottom left, to pixels, origin top left.
      // What lies outside the part is culled as off the screen is (a shader pass outside it
      // is still made, as in the whole frame, and clipped away).
      float sx = float(fb.width()) / design.width;
      float sy = float(fb.height()) / design.height;
      Affine base{sx, 0, 0, -sy, 0, float(fb.height())};
      RenderContext ctx(cr, base);
      ctx.setDeviceBounds(fb.width(), fb.height());
      root->visit(ctx);
    }
    cairo_destroy(cr);
  }
  cairo_surface_flush(fb.surface());
}

bool changedPixelRects(int width, int height, Size design, std::vector<PixelRect>* out) {
  out->clear();
  if (g_changedWhole || design.width <= 0 || design.height <= 0) return false;
  const float sx = float(width) / design.width, sy = float(height) / design.height;
  // Two pixels of margin: antialiased edges and the blitters' rounding of boxes.
  constexpr int kMargin = 2;
  std::vector<PixelRect> rects;
  for (const Rect& r : g_changed) {
    if (!std::isfinite(r.getMinX()) || !std::isfinite(r.getMaxX()) || !std::isfinite(r.getMinY()) ||
        !std::isfinite(r.getMaxY()))
      return false;
    float x0 = std::floor(r.getMinX() * sx) - kMargin, x1 = std::ceil(r.getMaxX() * sx) + kMargin;
    float y0 = std::floor((design.height - r.getMaxY()) * sy) - kMargin;
    float y1 = std::ceil((design.height - r.getMinY()) * sy) + kMargin;
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, float(width));
    y1 = std::min(y1, float(height));
    if (x1 <= x0 || y1 <= y0) continue;
    rects.push_back(PixelRect{int(x0), int(y0), int(x1 - x0), int(y1 - y0)});
  }
  // Rectangles that overlap or lie close are drawn as one: each is a walk of the tree.
  auto unite = [](const PixelRect& a, const PixelRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
  };
  auto area = [](const PixelRect& r) { return int64_t(r.w) * int64_t(r.h); };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        PixelRect u = unite(rects[i], rects[j]);
        if (area(u) <= area(rects[i]) + area(rects[j]) + 4096) {
          rects[i] = u;
          rects.erase(rects.begin() + std::ptrdiff_t(j));
          merged = true;
        }
      }
  }
  int64_t total = 0;
  for (const PixelRect& r : rects) total += area(r);
  // Many parts, or most of the screen: the whole frame costs no more.
  if (rects.size() > 8 || total * 2 > int64_t(width) * int64_t(height)) return false;
  *out = std::move(rects);
  return true;
}

}  // namespace town
