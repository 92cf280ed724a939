#include "engine/redraw.h"

#include <cstring>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"
#include "engine/clip.h"
#include "engine/director.h"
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
enum class Kind { Plain, Sprite, DrawNode, Label, ClipRect, Clip, Canvas, FillBar };

Kind kindOf(Node* n) {
  static std::unordered_map<std::type_index, Kind> known;
  std::type_index t(typeid(*n));
  auto it = known.find(t);
  if (it != known.end()) return it->second;
  Kind k = Kind::Plain;
  if (dynamic_cast<Sprite*>(n)) k = Kind::Sprite;
  else if (dynamic_cast<DrawNode*>(n)) k = Kind::DrawNode;
  else if (dynamic_cast<Label*>(n)) k = Kind::Label;
  else if (dynamic_cast<ClipRectNode*>(n)) k = Kind::ClipRect;
  else if (dynamic_cast<ClipNode*>(n)) k = Kind::Clip;
  else if (dynamic_cast<RenderCanvas*>(n)) k = Kind::Canvas;
  else if (dynamic_cast<FillBar*>(n)) k = Kind::FillBar;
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
};

// The uniforms the engine's programs read.
const char* const kUniforms[] = {"u_time", "u_opa", "u_high", "u_speed", "u_waveNum", "u_offY", "opc",
                                 "offset", "amount", "r", "g", "b"};

void sign(Node* n, Sum& s, std::vector<Node*>& todo) {
  s.add(static_cast<const void*>(n));
  s.add(uint64_t(n->isVisible()));
  if (!n->isVisible()) return;
  s.add(n->getPosition());
  s.add(n->getAnchorPoint());
  s.add(n->getContentSize());
  s.add(n->getScaleX());
  s.add(n->getScaleY());
  s.add(n->getRotation());
  s.add(n->getSkewX());
  s.add(n->getSkewY());
  const Color3& c = n->getColor();
  s.add(uint64_t(n->getOpacity()) | uint64_t(c.r) << 8 | uint64_t(c.g) << 16 | uint64_t(c.b) << 24 |
        uint64_t(n->isFlippedX()) << 32 | uint64_t(n->isFlippedY()) << 33 | uint64_t(n->isCascadeColorEnabled()) << 34);
  s.add(uint64_t(int64_t(n->getLocalZOrder())));
  if (const auto& f = n->getRenderFilter()) {
    s.add(static_cast<const void*>(f.get()));
    if (auto* program = dynamic_cast<ShaderProgram*>(f.get()))
      for (const char* u : kUniforms)
        if (program->hasUniform(u)) s.add(program->getUniformFloat(u));
  }
  switch (kindOf(n)) {
    case Kind::Sprite: {
      auto* sp = static_cast<Sprite*>(n);
      s.add(static_cast<const void*>(sp->getTexture().get()));
      s.add(sp->getTextureRect());
      s.add(uint64_t(sp->isTiled()) | uint64_t(sp->blendOperator()) << 1);
      break;
    }
    case Kind::DrawNode: s.add(uint64_t(static_cast<DrawNode*>(n)->primitiveCount())); break;
    case Kind::Label: s.add(uint64_t(std::hash<std::string>()(static_cast<Label*>(n)->text()))); break;
    case Kind::ClipRect: {
      auto* clip = static_cast<ClipRectNode*>(n);
      s.add(clip->getClippingRegion());
      s.add(uint64_t(clip->isClippingEnabled()));
      break;
    }
    case Kind::Clip: {
      auto* clip = static_cast<ClipNode*>(n);
      s.add(clip->getAlphaThreshold());
      s.add(uint64_t(clip->isInverted()));
      // The stencil is no child, but its look is the clip's mask.
      s.add(static_cast<const void*>(clip->getStencil().get()));
      if (clip->getStencil()) todo.push_back(clip->getStencil().get());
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
    case Kind::Plain: break;
  }
  // Children in draw order; their number closes the list.
  const auto& kids = n->sortedChildren();
  s.add(uint64_t(kids.size()));
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(it->get());
}

}  // namespace

void markFrameDirty() { g_marked = true; }

uint64_t drawStateSignature(Node* root) {
  Sum s;
  if (!root) return s.h;
  thread_local std::vector<Node*> todo;
  todo.clear();
  todo.push_back(root);
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    sign(n, s, todo);
  }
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
