#include "host/layers/base_button_layer.h"

#include "engine/director.h"
#include "host/game.h"
#include "host/layers/base_main_layer.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

BaseButtonLayer::BaseButtonLayer() { setContentSize(Size(V.w, V.h)); }

static Handle<Sprite> makeButton(Node* parent, const std::string& pic, Point pos, std::function<void()> onTap) {
  auto b = Sprite::create(pic);
  b->p(pos)->to(parent, 10);
  std::weak_ptr<Sprite> wb = b;
  b->bindTouch({[wb](float, float, const Touches&) {
                  if (auto s = wb.lock()) s->setScale(0.9f);
                  return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                },
                nullptr,
                [wb, onTap](float x, float y, const Touches&) {
                  auto s = wb.lock();
                  if (!s) return;
                  s->setScale(1);
                  if (s->hitTest(Point(x, y))) onTap();
                },
                nullptr});
  return Handle<Sprite>(b);
}

void BaseButtonLayer::onRender() {
  float xo = float(globalRegistry().get("X_OFFSET").asNumber(0));
  float yo = float(globalRegistry().get("Y_OFFSET").asNumber(0));
  TextureCache::instance().setManifestSize("common/ui/back.png", Size(80, 80));
  TextureCache::instance().setManifestSize("common/ui/refresh.png", Size(80, 80));
  _backBtn = makeButton(this, "common/ui/back.png", Point(60 + xo, V.h - 60 - yo), [this] { onBackButton(); });
  _refreshButton =
      makeButton(this, "common/ui/refresh.png", Point(V.w - 60 - xo, V.h - 60 - yo), [this] { onRefreshButton(); });
}

void BaseButtonLayer::onBackButton(Node*) {
  if (isZvhomeGuideUiButtonLocked()) return;
  backToSelectScene();
}

std::string BaseButtonLayer::getReturnSelectFromSceneName() {
  auto* sc = dynamic_cast<MarketScene*>(getParent());
  return sc ? sc->name : "";
}

void BaseButtonLayer::backToSelectScene(bool) {
  if (leaving_) return;
  leaving_ = true;
  Value params = Value::table();
  params["fromScene"] = getReturnSelectFromSceneName();
  if (game) game->enterScene("select", params, "fade", 0.3f, Color3(255, 255, 255));
}

void BaseButtonLayer::onRefreshButton() {
  if (isZvhomeGuideUiButtonLocked() || leaving_) return;
  auto* sc = dynamic_cast<MarketScene*>(getParent());
  if (!sc) return;
  leaving_ = true;
  if (cleanPackageData) cleanPackageData();
  Value params = Value::table();
  params["isReset"] = true;
  params["nowIndex"] = sc->_nowIndex;
  // The same place comes back: the house stays the house, an entry id stays.
  for (const char* key : {"isDiyhouse", "sceneId"})
    if (!sc->_params.get(key).isNil()) params[key] = sc->_params.get(key);
  // Asked for first: the place takes no touch from here on, and what a finger holds is let go
  // where it is and written to the list the refresh starts from.
  enterSceneWithLoading(sc->name, params);
  // The furniture and props start over from the bare table; the characters present stay, the
  // ones that left stay gone. This is the list the place saves on leaving.
  if (auto* ml = sc->getMainLayer()) {
    if (ml->_bg) ml->_bg->_myInfo["child"] = ml->refreshedLayout();
  }
}

void BaseButtonLayer::targetBtnShow(Node* btn) {
  if (btn) btn->show();
}

void BaseButtonLayer::targetBtnHide(Node* btn) {
  if (btn) btn->hide();
}

}  // namespace town
