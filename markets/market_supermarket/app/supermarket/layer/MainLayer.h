// The supermarket's main layer: the 7600-unit strip inside a full-screen holder that drops
// while the raised fruit section is in view, the fixed backdrop and the entrance railing, the
// festive decoration, the layout, the screen-fixed bars, the floor polygon, the music and the
// welcome voice.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/layers/base_main_layer.h"

namespace town::supermarket {

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 7600;
  // Music `playMusicBackground006` ("bgm26100006") and the welcome voice.
  static constexpr const char* kMusicDigits = "006";
  static constexpr const char* kWelcomeVoice = "v261001";

  MainLayer();

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // Strip, layout record, backdrop, decoration, nodes, bars, floor polygon.
  void onRender() override;
  // Game start, then the music and (unless reset) the welcome voice.
  void onEnterTransitionFinish() override;
  // Starts the strip's per-frame update, which runs updateBgNodeY.
  void gameInitFinish() override;

  // ---- Building steps ----
  void loadBgNode();
  void loadBg();
  void load1GuardBar();
  void loadDecorate();
  void addchristmasDecorate();
  void loadBody();
  void loadPeopleUI();
  void setFloorEdgePos();
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;

  // The view shift of the raised middle section: the holder drops by up to 145 strip units
  // and the screen-fixed node rises by as much.
  void updateBgNodeY() override;
  // The shift (screen units) for a strip x and scale.
  static float bgShiftFor(float stripX, float scale);

  // ---- Fields ----
  int _foodMaxLimit = 999;
  Handle<Node> _emptyNode;
  // Methods found by name (the festive decoration "add" + festival + "Decorate").
  std::map<std::string, std::function<void()>> methods;
  bool hasMethod(const std::string& name) const { return methods.count(name) > 0; }
};

}  // namespace town::supermarket
