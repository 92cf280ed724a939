#include "host/scene_base.h"

#include "engine/error.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "host/game.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town {

static constexpr Color4B kBackdropStandIn(206, 200, 186, 255);
static constexpr int kBackdropStandInZ = -1000000;

void MarketScene::ctor(const Value& params) { assertParameters(params); }

void MarketScene::assertParameters(const Value& params) {
  _params = params.isTable() ? params : Value::table();
  const Value& p = _params;
  if (p.get("nowIndex").isNumber()) _nowIndex = p.get("nowIndex").asInt();
  if (p.get("nowBgPoint").isPoint()) {
    _nowBgPoint = p.get("nowBgPoint").asPoint();
    _hasNowBgPoint = true;
  }
  _isReset = p.get("isReset").truthy();
  _arriveFloor = p.get("arriveFloor").truthy();
  _isFloorMove = p.get("isFloorMove").truthy();
  _isMulChange = p.get("isMulChange").truthy();
  _isFadeWhite = p.get("isFadeWhite").truthy();
  _disableNewUserGuide = p.get("disableNewUserGuide").truthy();
  if (p.get("sceneId").isNumber()) _sceneId = p.get("sceneId").asInt();
  _isDiyhouse = p.get("isDiyhouse").truthy();
}

void MarketScene::onKeyBack() {
  if (BasePopup* p = BasePopup::openIn(this); p && p->onBackKey()) return;
  onKeypadBackHandler();
}

void MarketScene::onKeypadBackHandler() {
  if (auto* b = getButtonLayer()) b->onBackButton();
}

BaseMainLayer* MarketScene::getMainLayer() { return main_ ? main_.get() : mainb_.get(); }
BaseMainLayer* MarketScene::getMainbLayer() { return mainb_.get(); }
BaseButtonLayer* MarketScene::getButtonLayer() { return button_.get(); }

std::string MarketScene::layerModule(const std::string& layerName) const {
  Package* p = PackageRegistry::instance().find(package);
  std::string folder = p ? p->classFolder : "app/" + package;
  for (auto& c : folder)
    if (c == '/') c = '.';
  std::string cls = layerName == "main" ? "MainLayer" : layerName == "mainb" ? "MainbLayer" : "ButtonLayer";
  return folder + ".layer." + cls;
}

void MarketScene::buildLayers() {
  // Behind everything a plain ground stands in wherever no backdrop picture lies (one the place
  // does not ship, a strip's edge), so no part of the screen is left black.
  auto ground = LayerColor::create(kBackdropStandIn, Size(V.w, V.h));
  ground->setName("backdropStandIn");
  addChild(ground, kBackdropStandInZ);
  // Preload what the scene lists (pictures into the cache; sounds are looked up when played).
  Value infos;
  guarded("scene event", [&] { infos = getResourcesInfos(); });
  for (auto& info : infos.items()) {
    std::string kind = info.get("kind").asString(info.at(0).asString());
    std::string path = info.get("path").asString(info.at(1).asString());
    if (kind == "image" && !path.empty()) TextureCache::instance().get(path + ".png");
  }
  std::vector<std::string> names;
  guarded("scene event", [&] { names = getLayerNames(); });
  int z = 0;
  for (auto& ln : names) {
    std::string module = layerModule(ln);
    auto* info = PackageRegistry::instance().importModule(module);
    bool asMain = false;
    // A package without a guide layer builds its main layer; without a button layer, the host's.
    if (!info && ln == "mainb") {
      info = PackageRegistry::instance().importModule(layerModule("main"));
      asMain = info != nullptr;
    }
    if (!info && ln != "button") {
      release_print("[SCENE] no layer class", module);
      continue;
    }
    NodePtr made = info ? info->make() : std::make_shared<BaseButtonLayer>();
    if (auto ml = std::dynamic_pointer_cast<BaseMainLayer>(made)) {
      if (ln == "mainb" && !asMain) mainb_ = ml;
      else main_ = ml;
      guarded("scene event", [&] { ml->ctor(_params); });
      addChild(ml, z);
      guarded("scene event", [&] { ml->onRender(); });
      // Every place has the screen-fixed bars (role bar, sticker bar) over its strip.
      guarded("scene event", [&] { ml->loadFixedBars(); });
    } else if (auto bl = std::dynamic_pointer_cast<BaseButtonLayer>(made)) {
      button_ = bl;
      guarded("scene event", [&] { bl->ctor(_params); });
      addChild(bl, 10);
      guarded("scene event", [&] { bl->onRender(); });
    } else if (made) {
      addChild(made, z);
    }
    ++z;
  }
}

void MarketScene::prepare() {
  // The package's start runs when it is entered from elsewhere, not on its own floor changes.
  auto& reg = PackageRegistry::instance();
  // (A storage opened anew, as after a restart, counts as elsewhere.)
  if (!package.empty() && (reg.currentName() != package || ST.package() != package)) reg.load(package);
  Value params = _params;
  bool ok = guarded("scene event", [&] {
    ctor(params);
    onRender();
  });
  if (ok) buildLayers();
  // The page of the place begins once it is built.
  if (ok) guarded("scene event", [&] { beginPage(); });
}

void MarketScene::onEnterTransitionFinish() {}
void MarketScene::onExitTransitionStart() {}

void registerMarketSceneFactory(const std::string& sceneName, const std::string& package,
                                std::function<std::shared_ptr<MarketScene>()> make) {
  sceneRegistry().add(sceneName, package, [sceneName, package, make](const Value& params) -> ScenePtr {
    auto scene = make();
    scene->name = sceneName;
    scene->sceneName = sceneName;
    scene->package = package;
    scene->_params = params.isTable() ? params : Value::table();
    return scene;
  });
}

bool enterSceneWithLoading(const std::string& name, const Value& params) {
  Value p = params.isTable() ? params : Value::table();
  bool white = p.get("isFadeWhite").truthy();
  if (!game) return false;
  return game->enterScene(name, p, "fade", 0.5f, white ? Color3(255, 255, 255) : Color3(0, 0, 0));
}

}  // namespace town
