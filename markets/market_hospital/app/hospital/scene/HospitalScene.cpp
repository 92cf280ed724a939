/*
 * Turns whatever entry parameters a caller passes into a valid set, then derives the preload list
 * from them. The constructor fixes the scene's identity, ctor repairs floor and position and
 * writes both back for the layers, and getResourcesInfos relies on the floor number ctor settled,
 * so ctor has to run first.
 */
#include "app/hospital/scene/HospitalScene.h"

#include "host/layers/base_button_layer.h"
#include "host/services/globals.h"

namespace town::hospital {

HospitalScene::HospitalScene() {
  TAG = kSceneLabel;
  package = "hospital";
}

// With a scale of 1 and an offset of 0 this gives -1720; the offset is subtracted after scaling,
// so it is not scaled itself.
float HospitalScene::defaultStartX() {
  return kStartX * float(globals.MARKET_BG_SCALE2()) - float(globals.Y_OFFSET());
}

void HospitalScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  // The layers read the parameters: the defaults go in there too, on a copy so that the
  // caller's table stays as it was.
  _params = _params.deepCopy();
  // A missing, non-numeric, zero or negative floor becomes 1, and so does one above 2: 3 opens
  // floor 1, not floor 2.
  Value idx = _params.get("nowIndex");
  _nowIndex = idx.isNumber() && idx.asInt() >= 1 ? idx.asInt() : 1;
  if (_nowIndex > 2) _nowIndex = 1;
  _arriveFloor = _params.get("arriveFloor").truthy();
  // An absent or false flag counts as 1, so the strip always opens at `nowBgPoint`.
  _isFloorMove = true;
  if (!_params.get("nowBgPoint").isPoint()) _nowBgPoint = Point(defaultStartX(), 0);
  _hasNowBgPoint = true;
  _isReset = _params.get("isReset").truthy();
  _isFadeWhite = _params.get("isFadeWhite").truthy();
  _sceneId = kSceneId;
  // The corrected values replace the raw ones, otherwise a layer reading the table could build
  // another floor than the one preloaded here.
  _params["nowIndex"] = _nowIndex;
  _params["nowBgPoint"] = Value(_nowBgPoint);
}

void HospitalScene::onKeypadBackHandler() {
  if (auto* b = getButtonLayer()) b->onBackButton();
}

namespace {
void addInfo(Value& list, const char* kind, const std::string& path) {
  list.push(Value::object({{"kind", kind}, {"path", path}}));
}
std::string n(int i) { return std::to_string(i); }
}  // namespace

// Floor 2 adds nothing in getResFloor2, so its list is just the music and five chair pictures, six
// entries.
Value HospitalScene::getResourcesInfos() {
  Value out = Value::table();
  addInfo(out, "sound", "music/bgm26151001");
  for (int i = 1; i <= 5; ++i) addInfo(out, "image", "hospital/chair/chair_" + n(i));
  if (_nowIndex == 1)
    getResFloor1(out);
  else if (_nowIndex == 2)
    getResFloor2(out);
  return out;
}

void HospitalScene::getResFloor1(Value& res) const {
  auto img = [&](const std::string& path) { addInfo(res, "image", path); };
  // Both ends are included: 0 to 2 with the prefix ending in "3_" adds 3_0, 3_1 and 3_2.
  auto range = [&](const std::string& prefix, int from, int to) {
    for (int i = from; i <= to; ++i) img(prefix + n(i));
  };
  range("hospital/1/background/1/", 1, 5);
  range("hospital/1/background/2/1_", 1, 5);
  range("hospital/1/background/2/3_", 0, 2);
  for (const char* p : {"hospital/1/background/2/2", "hospital/1/background/2/3",
                        "hospital/1/background/2/5"})
    img(p);
  range("hospital/1/static/ambulance/", 1, 7);
  range("hospital/1/static/ambulance/ani/", 1, 8);
  range("hospital/1/static/ambulance/lamp/", 1, 2);
  range("hospital/1/static/ambulance/machine/", 1, 7);
  for (const char* p : {"hospital/1/static/ambulance/machine/hand",
                        "hospital/1/static/ambulance/machine/machine",
                        "hospital/1/static/ambulance/machine/top", "hospital/1/static/ambulance/mask"})
    img(p);
  range("hospital/1/static/balance/", 1, 3);
  img("hospital/1/static/balance/4_1");
  img("hospital/1/static/balance/4_2");
  img("hospital/1/static/bed");
  range("hospital/1/static/box/", 1, 4);
  range("hospital/1/static/bsuper/", 1, 5);
}

}  // namespace town::hospital
