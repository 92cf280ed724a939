// Blend modes and shader programs done as per-pixel passes of the Cairo renderer.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "engine/node.h"

namespace town {

class Sprite;

// ---- Blend modes ----

// Factors of a (source, destination) blend pair, as the game's blend modes name them.
enum class BlendFactor {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstAlpha,
  OneMinusDstAlpha,
  DstColor,
  OneMinusDstColor,
};

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
};

// The factor for a numeric blend constant (0, 1, 0x300..0x307 as particle files store them);
// unknown numbers give nothing.
bool blendFactorFromNumber(int value, BlendFactor* out);

// The Cairo operator closest to a blend pair (all pixels are premultiplied):
// (zero, 1-srcA) erases, (one, 1-srcA) and (srcA, 1-srcA) paint normally, (1-srcA, srcColour)
// and (dstColour, zero) multiply, (one, 1-srcColour) screens, (one, one) and (srcA, one) add.
// Pairs without a near equivalent paint normally.
cairo_operator_t blendOperatorFor(BlendFunc f);
// Gives a sprite the operator of a blend pair.
void setBlendFunc(Sprite& sprite, BlendFunc f);

// ---- Shader programs ----

// A program that redraws a node's subtree off screen, passes every pixel through `process`
// and paints the result where the node stands. Uniforms are named floats.
class ShaderProgram : public RenderFilter {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram() override;
  void setUniformFloat(const std::string& name, float value) { uniforms_[name] = value; }
  float getUniformFloat(const std::string& name, float fallback = 0) const;
  bool hasUniform(const std::string& name) const { return uniforms_.count(name) > 0; }
  virtual std::string name() const = 0;

  void render(Node& node, RenderContext& ctx) override;

  // What one pass sees: the premultiplied ARGB pixels of the node's subtree drawn in node space
  // over `bounds` (node units) at `scale` pixels a unit, and the node's content size.
  struct Pixels {
    unsigned char* data;
    int width, height, stride;
    Rect bounds;
    float scale;
    Size content;
    // Node point of a pixel centre, and the pixel row/column of a node point.
    float nodeX(int px) const { return bounds.origin.x + (px + 0.5f) / scale; }
    float nodeY(int py) const { return bounds.getMaxY() - (py + 0.5f) / scale; }
    int column(float x) const { return int((x - bounds.origin.x) * scale); }
    int row(float y) const { return int((bounds.getMaxY() - y) * scale); }
  };

 protected:
  virtual void process(Pixels& px) = 0;
  // A program that reads other pixels than its own writes the pass result from `in` into `out`
  // (same size, every pixel written) instead of in place, which saves the copy it would need.
  virtual bool writesApart() const { return false; }
  virtual void processInto(const Pixels& in, Pixels& out) { (void)in, (void)out; }
  // Where a pass result painted back at whole pixels and unscaled would go: the target's pixels,
  // where the pass's top left pixel lands (x, y), the part of the target it may write
  // [x0, x1) x [y0, y1) and the opacity as a byte.
  struct OverTarget {
    unsigned char* data;
    int stride;
    int x, y;
    int x0, y0, x1, y1;
    int alpha8;
  };
  // A program that writes apart may composite its result straight over the target instead,
  // giving the same pixels without a result surface; false when it does not (the caller then
  // processes into a result surface and paints that).
  virtual bool processOver(const Pixels& in, const OverTarget& out) {
    (void)in, (void)out;
    return false;
  }
  // Extra factor on the painted alpha (1: none).
  virtual float extraAlpha() const { return 1; }
  // A render made no pass (nothing of the subtree on screen, nothing to draw).
  virtual void noPass() {}

 private:
  // A surface of w x h kept in `*slot` between frames (cleared when `clear`), else a new one.
  cairo_surface_t* passSurface(cairo_surface_t** slot, int w, int h, bool clear);
  void releasePass(cairo_surface_t** slot, cairo_surface_t* surf);

  std::map<std::string, float> uniforms_;
  // The pass surfaces of the last frame (the drawn subtree and the result), reused while the
  // pass keeps its size; none while a pass of this program is being drawn.
  cairo_surface_t* pass_ = nullptr;
  cairo_surface_t* result_ = nullptr;
  bool busy_ = false;
};
using ShaderProgramPtr = std::shared_ptr<ShaderProgram>;

// Rippling water: for picture coordinates (u, v) in 0..1 (v from the top row) the pixel shows
// the picture at (u, v - u_offY + u_high * sin(u_time * u_speed + u * 3.1415 * u_waveNum)),
// transparent where that v is below 0. With "opc" set (the self-timed program), the alpha is
// scaled by it and, while no one sets "u_time", the wave follows the director's clock.
class WaveShader : public ShaderProgram {
 public:
  std::string name() const override { return "wave"; }
  void setSelfTimed(bool on) { selfTimed_ = on; }
  // What decides the result of a pass of the shape of the last one, at the wave's time now:
  // what each column shows: where the picture's edges cut it and which runs of equal rows its
  // shift brings where. Equal sums give equal passes of equal pixels, so a wave too low to move
  // a row, or moving rows over rows like them, moves nothing on screen. 0 with no last pass.
  uint64_t motionSum() const;

 protected:
  void process(Pixels& px) override;
  bool writesApart() const override { return true; }
  void processInto(const Pixels& in, Pixels& out) override;
  bool processOver(const Pixels& in, const OverTarget& out) override;
  float extraAlpha() const override;
  void noPass() override { hasShape_ = false; }

 private:
  // The wave's time: the director's clock for a self-timed wave nobody sets "u_time" for.
  float waveTime() const;
  bool selfTimed_ = false;
  class Rows;
  // The last pass's geometry (no pixels).
  Pixels shape_{};
  bool hasShape_ = false;
};

// Luminance grey ("amount" 0..1, default 1).
class GreyShader : public ShaderProgram {
 public:
  std::string name() const override { return "grey"; }

 protected:
  void process(Pixels& px) override;
};

// Colour multiply of the whole subtree by ("r", "g", "b") in 0..1, mixed in by "amount".
class TintShader : public ShaderProgram {
 public:
  std::string name() const override { return "tint"; }

 protected:
  void process(Pixels& px) override;
};

// Texture scroll: the picture moves across its width by "offset" (0..1, wrapping).
class ScrollShader : public ShaderProgram {
 public:
  std::string name() const override { return "scroll"; }

 protected:
  void process(Pixels& px) override;
};

// The program for a pair of shader files, by the effect their name stands for
// ("wave" -> self-timed wave, "scroll" -> scroll, "grey"/"gray" -> grey, "tint" -> tint).
// Unknown programs log a line and give nothing.
ShaderProgramPtr createShaderProgram(const std::string& vertexFile,
                                     const std::string& fragmentFile);
// Attaches (or with null removes) a program on a node.
void setShaderProgram(Node& node, ShaderProgramPtr program);
ShaderProgramPtr getShaderProgram(const Node& node);

// The rippling water on a picture node: sets the four wave uniforms once and starts a ticker on
// the node that, every 1/30 s, sets "u_time" to t and "u_opa" to the opacity / 255 and then
// advances t by 1/30 (t starts at 0). Returns the program.
std::shared_ptr<WaveShader> shaderWave(Node& node, float high = 0.01f, float speed = 3,
                                       float waveNum = 2, float offY = 0);
// Texture scroll with uniform "offset" set to `offset`.
std::shared_ptr<ScrollShader> setScrollShader(Node& node, float offset = 0);
// Grey look on a node (amount 1) or back to normal (amount 0 removes the program).
void setGrey(Node& node, bool grey);

}  // namespace town
