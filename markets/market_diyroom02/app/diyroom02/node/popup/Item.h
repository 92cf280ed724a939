// A cell of the craft's bar that offers a choice (`app.diyroom.node.popup.Item`): a tap on it
// tells the craft (`chooseItem`).
#pragma once

#include "app/diyroom02/node/Item.h"

namespace town::diyroom02 {

class ChoiceItem : public Item {
 public:
  static std::shared_ptr<ChoiceItem> create(const CraftItemParams& params);
  NodePtr createMoveNode(float, float) override { return nullptr; }
  void endedEvenAll(float x, float y) override;
};

}  // namespace town::diyroom02
