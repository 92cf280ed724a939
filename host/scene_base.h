// The scene base of the market packages (`classScene(name)`).
#pragma once

#include <string>
#include <vector>

#include "engine/director.h"
#include "host/value.h"

namespace town {

class BaseMainLayer;
class BaseButtonLayer;

class MarketScene : public Scene {
 public:
  MarketScene() = default;
  std::string className() const override { return TAG; }
  std::string TAG = "MarketScene";
  std::string name;       // as the host knows it ("zvhome")
  std::string package;    // "zvhome"
  std::string _preScene;

  // Base first, then `assertParameters`.
  virtual void ctor(const Value& params);
  // Copies the common entry parameters into fields.
  void assertParameters(const Value& params);
  virtual std::vector<std::string> getLayerNames() { return {"main", "button"}; }
  virtual std::vector<std::string> getResourceNames() { return {}; }
  // {kind = "image"|"frame"|"armature"|"sound", path} without extension.
  virtual Value getResourcesInfos() { return Value::table(); }
  virtual void onKeypadBackHandler();
  // The back key closes an open pop-up first (through its close button), and only with none
  // open goes on to the scene's own handler.
  void onKeyBack() override;
  virtual bool isShowNativeAd() { return true; }
  virtual bool isIgnoreAdForDrag() { return false; }
  virtual void beginPage() {}
  virtual void endPage() {}
  virtual void onRender() {}

  virtual BaseMainLayer* getMainLayer();
  BaseMainLayer* getMainbLayer();
  BaseButtonLayer* getButtonLayer();

  // Builds the layers named by getLayerNames from the package and preloads the resources.
  void buildLayers();
  // Module of a layer name ("main" -> "app.<folder>.layer.MainLayer").
  virtual std::string layerModule(const std::string& layerName) const;

  // Loads the package, then ctor, onRender and the layers.
  void prepare() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;

  Value _params;
  int _nowIndex = 1;
  Point _nowBgPoint;
  bool _hasNowBgPoint = false;
  bool _isReset = false;
  bool _arriveFloor = false;
  bool _isFloorMove = false;
  bool _isMulChange = false;
  bool _isFadeWhite = false;
  bool _disableNewUserGuide = false;
  int _sceneId = 0;
  bool _isDiyhouse = false;

 protected:
  Handle<BaseMainLayer> main_;
  Handle<BaseMainLayer> mainb_;
  Handle<BaseButtonLayer> button_;
};

// Registers a market scene under its name; the package is loaded before the scene is built.
template <class T>
void registerMarketScene(const std::string& sceneName, const std::string& package);
void registerMarketSceneFactory(const std::string& sceneName, const std::string& package,
                                std::function<std::shared_ptr<MarketScene>()> make);

template <class T>
void registerMarketScene(const std::string& sceneName, const std::string& package) {
  registerMarketSceneFactory(sceneName, package, [] { return std::make_shared<T>(); });
}

// Enters a scene through the loading screen (a white fade with `isFadeWhite`).
bool enterSceneWithLoading(const std::string& name, const Value& params = Value());

}  // namespace town
