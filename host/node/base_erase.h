// The erasable-picture base (`app.common.BaseErase`): a cover picture drawn into a canvas over
// the pictures it hides; erasing wipes the cover with a brush (the canvas's erasing blend), so
// the pictures beneath show through. Scratch cards, paint-by-wiping and cleaning plays use it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/sprite.h"
#include "host/value.h"

namespace town {

struct EraseParams {
  std::string erasePath;                  // the cover picture
  std::vector<std::string> showImgPaths;  // pictures under the cover, in drawing order
  std::string judgeImg;                   // the hit mask picture (subclasses use it)
  std::string paint;                      // the brush picture
  float paintSize = 1;                    // the brush's scale
  Value values = Value::table();          // the subclass's own keys
};

class BaseErase : public Sprite {
 public:
  std::string className() const override { return TAG; }
  std::string TAG = "BaseErase";

  template <class T = BaseErase>
  static std::shared_ptr<T> create(const EraseParams& params) {
    auto e = std::make_shared<T>();
    e->ctor(params);
    return e;
  }
  // Overrides call the base first. Parameters the subclass refuses are logged; the cover
  // is then never made.
  virtual void ctor(const EraseParams& params);
  // Once: the size of the cover picture, the pictures beneath, then loadJudeImg(),
  // loadClippingNode(), loadRenderTexture() and the cover drawn whole.
  virtual void onRender();
  void onEnter() override;
  void render();

  // ---- Hooks ----
  // True when the parameters can make a cover (default: a cover picture is named).
  virtual bool assertParameters(const EraseParams& params);
  // The hit mask (none in the base).
  virtual void loadJudeImg() {}
  // The node that holds the cover (the base: this node).
  virtual void loadClippingNode();
  // The cover canvas of the content size, centred in `_clip` at z 50; none when it cannot be
  // made.
  virtual void loadRenderTexture();
  // Wipes along the line between two world points with the brush at `paintSize`.
  virtual void erasure(Point startWorld, Point endWorld);
  // The cover is gone at once; `callback` runs.
  virtual void finish(std::function<void()> callback);

  // ---- Services ----
  // New pictures beneath; the cover is whole again.
  void reset(const std::vector<std::string>& showImgPaths);
  // The canvas emptied (the cover gone, the canvas kept).
  void clearRenderTexture();
  // Draws the cover whole into the canvas.
  void drawCover();
  // Wipes the cover with the brush at a point of this node's space, scaled by `scale`.
  void eraseAt(Point local, float scale);
  // Share of the cover's pixels that are wiped, 0 to 1 (1 when there is no cover).
  float erasedShare(int step = 4) const;

  // ---- Fields ----
  Size _contentSize;
  std::string _erasePath;
  std::vector<std::string> _showImgPaths;
  std::string _judgeImg;
  std::string _paint;
  float _paintSize = 1;
  SpritePtr _erasePaint;  // the retained brush
  Handle<Node> _clip;
  Handle<RenderCanvas> _renderTexture;
  std::vector<Handle<Sprite>> _showImgs;
  Value _params = Value::table();

 protected:
  void showPictures();
  bool valid_ = false;
  bool rendered_ = false;
};

}  // namespace town
