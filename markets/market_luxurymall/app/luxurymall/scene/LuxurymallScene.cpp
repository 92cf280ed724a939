#include "app/luxurymall/scene/LuxurymallScene.h"

#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/popup/base_popup.h"
#include "host/services/log.h"

namespace town::luxurymall {

Luxurymall::Luxurymall() {
  TAG = kSceneClassName;
  package = "luxurymall";
}

void Luxurymall::ctor(const Value& params) {
  MarketScene::ctor(params);
  // The layers read the floor from the parameters: the checked floor goes in there too, on a
  // copy so that the caller's table stays as it was.
  _params = _params.deepCopy();
  Value idx = _params.get("nowIndex");
  _nowIndex = 1;
  if (idx.isNumber()) {
    double f = idx.asNumber();
    if (f == 1 || f == 2 || f == 3)
      _nowIndex = int(f);
    else
      release_print("[LUXURYMALL] no floor", idx, "in the mall; opening floor 1");
  } else if (!idx.isNil()) {
    release_print("[LUXURYMALL] floor parameter is not a number:", idx, "; opening floor 1");
  }
  _params["nowIndex"] = _nowIndex;
  // An absent or false floor-move mark still counts as one.
  _isFloorMove = true;
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
  _sceneId = kSceneId;
}

Value Luxurymall::getResourcesInfos() {
  Value list = Value::table();
  // A fixed table of the floors' hooks, never a lookup by name.
  using Hook = void (*)(Value&);
  static const Hook hooks[kFloorCount + 1] = {nullptr, &getResFloor1, &getResFloor2, nullptr};
  if (_nowIndex >= 1 && _nowIndex <= kFloorCount && hooks[_nowIndex]) hooks[_nowIndex](list);
  return list;
}

void Luxurymall::onKeypadBackHandler() {
  if (BaseMainLayer* ml = getMainLayer()) {
    Node* p = ml->_popup.get();
    if (auto* popup = dynamic_cast<BasePopup*>(p); popup && !isNodeGone(popup)) {
      popup->onCloseButton();
      return;
    }
  }
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

}  // namespace town::luxurymall
