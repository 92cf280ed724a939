// The bar-item base of the craft tools (`app.diyroom.node.Item`): a cell of the craft's bar
// whose picture the child drags out over the craft. `_image2`, `_manc` and `_msize` are the
// dragged picture, its anchor and scale; `goBack()` returns it to the cell.
#pragma once

#include <string>

#include "host/bar/base_scrollview.h"

namespace town::diyroom02 {

class Craft;
class DiyPopup;

struct CraftItemParams {
  Craft* main = nullptr;
  DiyPopup* popup = nullptr;
  int id = 1;
  std::string image;   // the cell's picture
  std::string image2;  // the dragged picture (default: the cell's)
  Point manc{0.5f, 0.5f};
  float msize = 1;
};

class Item : public BaseItem {
 public:
  Item() { TAG = "Item"; }
  // Overrides call the base first.
  virtual void init(const CraftItemParams& params);
  // The dragged picture on the pop-up's layer at z 9999, at the finger.
  NodePtr createMoveNode(float x, float y) override;
  // The dragged picture glides back to the cell and goes; the cell's picture shows again.
  void goBack();
  Node* dragLayer() const;

  Handle<Craft> _main;
  Handle<DiyPopup> _craftPopup;
  std::string _image2;
  Point _manc{0.5f, 0.5f};
  float _msize = 1;
};

}  // namespace town::diyroom02
