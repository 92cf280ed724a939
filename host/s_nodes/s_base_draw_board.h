// The drawing-board base `app.common.s_nodes.S_baseDrawBoard`: a canvas over the board that the
// drawing tools stamp into, saved as a picture under CAMERA_PHOTO_PATH whose path is kept in
// the board's entry (`imgTexture`), so the next visit starts from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town {

class BaseMainLayer;

// Brush settings of one stroke step.
struct DrawParams {
  std::optional<Color3> color;
  std::optional<float> brushWidth;
  bool isErase = false;
  std::string brushPath = {};  // picture of the brush's shape; a round brush when empty
  static DrawParams fromValue(const Value& v);
};

class S_baseDrawBoard : public StaticNode {
 public:
  ~S_baseDrawBoard() override;
  // `imgTexture` (kept only when that file exists), `contentSize`, `isBank`, `brushWidth`.
  void ctor(const Value& params) override;
  // createClippingNode(), createRender(), iniTexture(`_isBank`).
  void loadOther() override;
  // A board drawn on and not yet saved saves itself when the place is left.
  void onExitTransitionStart() override;

  // ---- Hooks ----
  virtual void createClippingNode() {}
  // (Re)makes the canvas `_render` of the board's surface size, centred on the board.
  virtual void createRender();
  // Paints the starting picture (`_imgTexture`, or the blank picture when `isBank`).
  virtual void iniTexture(bool isBank);
  virtual std::string blankPicture() const { return _blankPicture; }
  // Draws a picture node onto the canvas, centred at `pos` (canvas units; default: the middle).
  virtual void drawEvent(const NodePtr& texture, std::optional<Point> pos = std::nullopt);
  // Every stamp of a tool's stroke reaches the canvas here; boards that paint differently for
  // some tools replace it. By default the stamp is drawn as it is.
  virtual void drawEvent(const NodePtr& texture, std::optional<Point> pos, LifeNode* tool) {
    (void)tool;
    drawEvent(texture, pos);
  }
  // One step of a stroke at a canvas point: the gap from the last point and this point are
  // stamped, and the point becomes the last one.
  virtual void erase(Point point, const DrawParams& params, LifeNode* tool);
  // Stamps the brush along a segment so a fast stroke leaves no gaps.
  virtual void fillEvent(Point from, Point to, const DrawParams& params, LifeNode* tool);
  // One stamp: paints in `params.color`, or wipes with `params.isErase`.
  virtual void eraseEvent(Point point, const DrawParams& params, LifeNode* tool);
  // Adjusts a stamp for the tool before it is drawn.
  virtual void burshOperate(Sprite* brush, LifeNode* tool) { (void)brush, (void)tool; }
  // Whether a tool may act on the board.
  virtual bool isCanInteractive(LifeNode* tool) {
    (void)tool;
    return true;
  }
  virtual void playSoundEff(int id = 1) { (void)id; }
  virtual void stopSoundEff() {}
  // A tool that drew on this board ended its stroke (boards that keep their file up to date
  // save here).
  virtual void strokeFinished(LifeNode* tool) { (void)tool; }
  // The file of picture `index` (default: the board's `_paperIndex`).
  virtual std::string getPaperPath(int index);
  // Writes the canvas to its file; the path, or "" when nothing was written.
  virtual std::string saveDrawPaper();
  // Saves the drawing and keeps its path in the entry (`imgTexture`).
  virtual void saveDraw();
  // The canvas reloaded from a file.
  virtual void updateImgTextue(const std::string& path);
  void setLastPos(std::optional<Point> point) { _lastPoint = point; }

  // ---- Strokes of the drawing tools ----
  // A tool moved to a world point: every board under it gets a stroke step; boards the tool
  // left start a new stroke next time.
  static void strokeAt(LifeNode* tool, const Point& world, const DrawParams& params);
  // The tool's stroke ended (it was put down or lifted away).
  static void strokeEnd(LifeNode* tool);
  // Saves every board listed in the layer's `_saveDrawNodes`, then empties the list.
  static void saveAllDrawings(BaseMainLayer* layer);
  // The layer's published `_saveDrawNodes` list, made when absent.
  static std::vector<Handle<Node>>& saveDrawNodes(BaseMainLayer* layer);
  // A stamp showing `picture`; when the picture file is missing, a round white brush as wide as
  // the picture's listed size (or `fallbackSize`) stands in for the labelled placeholder box.
  static SpritePtr stampSprite(const std::string& picture, float fallbackSize);

  // ---- Fields ----
  std::string _imgTexture;
  std::string _blankPicture;
  Size _contentSize{0, 0};
  bool _isBank = false;
  float _brushWidth = 6;
  int _paperIndex = 0;
  std::optional<Point> _lastPoint;
  Handle<RenderCanvas> _render;
  bool _isDrawn = false;
  Color3 _defaultColor = Color3(0, 0, 0);

 protected:
  // Enters the board in the layer's list of drawings to save (once).
  void registerForSave();
  Size surfaceSize() const;
  Handle<LifeNode> lastTool_;
  bool strokeDrawn_ = false;  // the current stroke painted here
};

}  // namespace town
