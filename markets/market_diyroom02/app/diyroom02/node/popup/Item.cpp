#include "app/diyroom02/node/popup/Item.h"

#include "app/diyroom02/node/Craft.h"

namespace town::diyroom02 {

std::shared_ptr<ChoiceItem> ChoiceItem::create(const CraftItemParams& params) {
  auto i = std::make_shared<ChoiceItem>();
  i->init(params);
  return i;
}

void ChoiceItem::endedEvenAll(float, float) {
  // A still tap (no scroll of the bar) chooses.
  if (_isMoveBar) return;
  if (Craft* c = _main.get(); c && !isNodeGone(c)) c->chooseItem(_id);
}

}  // namespace town::diyroom02
