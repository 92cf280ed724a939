// The postcard's tool bars: `CardScrollview`, a bar of four visible cells clipped by the bar
// picture, and `CardItem`, a cell from which a drag pulls a crayon, a stamp or a frame.
#pragma once

#include "host/bar/base_scrollview.h"

namespace town::christmashouse {

class PopupCard;

class CardItem : public BaseItem {
 public:
  CardItem() { TAG = "CardItem"; }
  void ctor(const ItemParams& params) override;
  void createContent() override;
  void beganEven(float x, float y) override;
  NodePtr createMoveNode(float x, float y) override;
  void movedEven(float x, float y) override;
  void endedEven(float x, float y) override;
  void endedEvenAll(float x, float y) override;
  void playClickSound() override;
  PopupCard* popup() const;

  Point _offsetP;
  bool _canMove = true;
  bool _firstMove = true;
};

class CardScrollview : public BaseScrollview {
 public:
  CardScrollview() { TAG = "CardScrollview"; }
  static constexpr const char* kBar = "christmashouse/static/popup/ui/bar.png";
  void loadDisplay() override;
  void loadClippingNode() override;
};

}  // namespace town::christmashouse
