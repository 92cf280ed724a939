#include "app/luxurymall/node/ESportsComputer.h"

#include "app/luxurymall/node/sweet/PopupSweet.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_computer2", S_computer2);

void S_computer2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_computer";
  _ignoreDetect = true;
  if (_imgName.empty()) _imgName = "luxurymall/3/static/computer/1.png";
}

void S_computer2::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_computer2::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_computer2::onTouchEnded2(float x, float y, const Touches& t) {
  if (tap_.ended(this, x, y, t)) openGame();
}

bool S_computer2::openGame() {
  BaseMainLayer* l = LifeTool.layer();
  if (!l) return false;
  if (Node* open = l->_popup.get(); open && !isNodeGone(open)) return false;
  auto popup = BasePopup::create<PopupSweet>(PopupParams{});
  popup->setAnchorPoint(Point(0, 0));
  l->addChild(popup, 9999);
  popup->enter();
  return true;
}

}  // namespace town::luxurymall
