// The snack street's main layer: the 6333-unit strip with its nine backdrop tiles and two
// shadows, the floor polygon, the one-track music set (raised by the sound box), the layout,
// the screen-fixed bars, the white cover's fade, the ice-cream maker pop-up, the drawing
// boards' save, and the lists through which the stalls keep what they hand out bounded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town {
class BasePopup;
}

namespace town::snackstreet {

// Props handed out in play, oldest first; one visit long.
using PropList = std::vector<Handle<LifeNode>>;

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 6333;
  static constexpr float kMaxX = -100;
  static constexpr const char* kMusic = "music/bgm26119001.mp3";
  static constexpr const char* kPopupFrame = "snackstreet/static/popup/frame.png";

  // The lists of handed-out props and the number each keeps before retiring its oldest.
  struct ListCap {
    const char* name;
    size_t cap;
    bool handOver;  // a retired food first hands on the topping lying on it
  };
  static const std::vector<ListCap>& listCaps();

  MainLayer();

  // ---- Life cycle ----
  // Base first; scene id 25, the empty lists, `_saveDrawNodes` empty, no `_desk`.
  void ctor(const Value& params) override;
  // Strip, music set, backdrop, layout, nodes, screen-fixed bars.
  void onRender() override;
  // Game start at once, then the white cover fades.
  void onEnterTransitionFinish() override;
  // Drawings saved, music stopped, then the base (the nodes write their state).
  void onExitTransitionStart() override;
  void enterGuide() override {}

  // ---- Building steps ----
  void loadBgNode();
  void loadMultipleMusic();
  void loadBgModule();
  void loadBg();
  void loadShadow();
  void setFloorEdgePos();
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  // No `nowBgPoint`: the left end (x -100); else the point's x within the strip's range.
  float getDefaultBgX() override;

  // ---- Services of the nodes ----
  // Opens the ice-cream maker pop-up over a new touch-blocking mask.
  void loadIceCreamPopup();
  // Saves the registered drawing boards once; the list is emptied.
  void saveDraw();

  // The list of that name, or null when there is none.
  PropList* propList(const std::string& name);
  // Appends a prop to a list (a prop already listed is not listed twice).
  void enterList(const std::string& name, LifeNode* node);
  // While the list holds more than its cap: its oldest entry leaves the list and, when still in
  // play, leaves the saved layout and the place (for the food lists with the topping hand-over).
  // Returns how many were retired.
  // `whole` names what leaves with a retired prop (the pizza box a pizza lies in).
  int retireOldest(const std::string& name, const std::function<LifeNode*(LifeNode*)>& whole = {});
  // The topping hand-over of a food that leaves the place: the last food lying on it that takes
  // drops goes to the floor when the food is held by a character (who eats), a character's head
  // or hand, or nothing of the place; else into the food's holder where the food was.
  static void handOverTopping(LifeNode* food);
  // Night mask: the street keeps it clear by day and by night (its night look is the backdrop);
  // the pizza lamp shifts it.
  void loadStreetNightMask();

  // ---- Fields ----
  std::map<std::string, PropList> _lists;
  std::vector<SoundHandle> _musicTable;
  Handle<BasePopup> _drawPopup;
  std::vector<Handle<Node>> _iceMasks;  // the masks of the pop-ups opened
  bool _diyScene = false;
};

// The running snack-street layer, or null.
MainLayer* snackLayer();

}  // namespace town::snackstreet
