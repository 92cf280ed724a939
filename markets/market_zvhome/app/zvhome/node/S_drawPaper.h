// The easel's paper: a drawing board in a clip whose visible band follows the stand's handle.
// The brush pen blots holes that show the picture beneath; other tools paint; an eraser paints
// the paper's colour back. What is drawn is kept in the paper's picture file.
#pragma once

#include "engine/clip.h"
#include "host/s_nodes/s_base_draw_board.h"

namespace town::zvhome {

class S_drawBorad;

class S_drawPaper : public S_baseDrawBoard {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_drawPaper";
  static constexpr const char* kBlankPaper = "zvhome/1/static/draw/paper.png";
  static constexpr const char* kShowPaper = "zvhome/1/static/draw/paper/1.png";
  static constexpr const char* kSheet = "zvhome/1/static/draw/3.png";
  static constexpr const char* kBlot = "common/drawnode1.png";
  static constexpr float kBlotSize = 12;     // stand-in blot width when its picture is missing
  static constexpr float kSaveDelay = 0.8f;  // after a stroke: the last blot has spread

  // `imgTexture` (when that file exists, else the blank paper), `contentSize` (default
  // 94 x 118.5), `paperIndex` (default 1).
  void ctor(const Value& params) override;
  void createClippingNode() override;
  void createRender() override;
  void iniTexture(bool isBank) override;
  std::string blankPicture() const override { return kBlankPaper; }

  void resetTexture(bool isBlank);
  // offset: 0 with the paper down, -(paper height) rolled up.
  void setShowRect(float offset);
  // Stroke points count only while the stand is open.
  void erase(Point point, const DrawParams& params, LifeNode* tool) override;
  using S_baseDrawBoard::drawEvent;
  void drawEvent(const NodePtr& drawNode, std::optional<Point> pos, LifeNode* node) override;
  // The brush blot: eight stamps 0.1 s apart, each 1.01 times the last, clearing the canvas.
  void drawEvent1(std::optional<Point> pos = std::nullopt, float scaleSize = 1);
  void burshOperate(Sprite* brush, LifeNode* node) override;
  std::string getPaperPath(int index) override;
  // Writes the canvas to the paper's picture file; the path, or "" when nothing was written.
  std::string saveDrawPaper() override;
  // Keeps the file only: the paper writes nothing into a layout entry.
  void saveDraw() override;
  void strokeFinished(LifeNode* tool) override;
  void doorEvent();
  // Writes nothing into the entry; a drawing not yet in its file is saved.
  void onExitTransitionStart() override;

  S_drawBorad* stand() const;

  bool _isCanTouch = true;
  bool _isPenTouch = false;
  bool _drawLock = false;
  Handle<ClipRectNode> _clip;
  Handle<Sprite> _contend;
  Handle<Sprite> _showPaper;
  Size _contendRect;
  int _saveId = 0;
};

}  // namespace town::zvhome
