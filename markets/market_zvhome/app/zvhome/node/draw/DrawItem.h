// A cell of the drawing pad's bars: pens (bar 1) and stickers (bars 2 and 3), tapped or dragged
// out onto the drawing.
#pragma once

#include "host/bar/base_scrollview.h"

namespace town::zvhome {

class DrawPopup;

class DrawItem : public BaseItem {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.DrawItem";
  DrawItem() { TAG = "DrawItem"; }
  // {imgName, image, id, barId, popup}, and `offsetP` among the values.
  static std::shared_ptr<DrawItem> create(const ItemParams& params);

  void createContent() override;
  void beganEven(float x, float y) override;
  NodePtr createMoveNode(float x, float y) override;
  void movedEven(float x, float y) override;
  void endedEven(float x, float y) override;
  void endedEvenAll(float x, float y) override;
  // Cells make no click sound.
  void playClickSound() override {}

  DrawPopup* popup() const;
  // Shows the cell highlighted or plain.
  void setHighlight(bool on);

  Point _offsetP;
  float _contentSize = 1;  // the content's scale
  bool _firstMove = true;
  bool _markedBefore = false;
};

}  // namespace town::zvhome
