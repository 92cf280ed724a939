/*
 * Keeps a two-state lid in _status and shows the picture of that state; state 2 turns drops away
 * before the base class sees them.
 */
#include "app/supermarket/node/S_dustbin.h"

#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _categoryName = "s_dustbin";
  // Everything but 2 becomes 1, so binPicture can only name dustbin_1 or dustbin_2.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

std::string S_dustbin::binPicture() const {
  return "supermarket/static/desk/dustbin_" + std::to_string(_status) + ".png";
}

void S_dustbin::loadOther() {
  setContentSize(Size(80, 60));
  _front = Handle<Sprite>(snode::addPicture(this, binPicture(), Point(40, 60), -1, Point(0.5f, 1)));
}

void S_dustbin::onTouchBegan2(float, float, const Touches&) {
  if (_dropping) return;
  _status = _status == 1 ? 2 : 1;
  if (Sprite* bin = _front.get()) bin->display(binPicture());
}

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node || _status == 2 || _dropping) return false;
  return S_baseDustbin::staticJudgeNode(node);
}

}  // namespace town::supermarket
