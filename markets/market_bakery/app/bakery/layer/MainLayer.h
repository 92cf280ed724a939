// The bakery's main layer: the 4680-unit strip with its backdrop pictures, the walkable floor,
// the layout, the music and game start, the cake pop-up the printer asks for, and the lists
// by which the makers keep the number of printed cakes, pipe bread and candies bounded.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"

namespace town {
class BasePopup;
}

namespace town::bakery {

// A list of things made in play, oldest first. Lives for one visit.
using MadeList = std::vector<Handle<LifeNode>>;

class MainLayer : public BaseMainLayer {
 public:
  static constexpr float kStripWidth = 4680;
  static constexpr int kCakeIds = 6;
  static constexpr const char* kGroundFolder = "bakery/background/screen1/ground/";
  static constexpr const char* kCakePopupModule = "app.bakery.node.popup.PopupCake";
  static constexpr const char* kCakePopupFrame = "bakery/static/popup/frame.png";
  // Candy lists: 1 to 5 by bottle (two tags each from 87), 6 for the worktable's bars.
  static constexpr int kCandyLists = 6;
  static constexpr int kBarCandyList = 6;

  MainLayer();

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // Strip, backdrop, layout, nodes, then the made-lists from what was built.
  void onRender() override;
  // Music (not on a desktop development machine), game start 1/30 s later.
  void onEnterTransitionFinish() override;
  void enterGuide() override {}

  // ---- Building steps ----
  // Entry event unless reset, the strip handed to the toolkit, the floor, the balloon stand.
  void loadBgNode();
  void setFloorEdgePos();
  void loadBgModule();
  // The day or night pictures of the backdrop from `folder`.
  void loadBg(const std::string& folder);

  // ---- Services of the furniture ----
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  // The printer's request: the cake pop-up with the next cake id of the cycle.
  void loadCakePopup();
  // The next cake id of the cycle (drawn and removed; the cycle refilled when empty).
  int drawCakeId();

  // ---- Made-lists ----
  // Appends a node that was just made (dead handles are dropped first).
  static void recordMade(MadeList& list, LifeNode* node);
  // While the list holds more than `cap` entries: takes out the oldest entry that `removable`
  // accepts (any when not given); a node still in play leaves the saved layout and the place.
  // Returns how many were taken out.
  static int capMade(MadeList& list, size_t cap,
                     const std::function<bool(LifeNode*)>& removable = {});
  // The candy list of a candy tag (1 to 6), 0 when the tag is no candy of the bakery.
  static int candyListOfTag(int tag);
  // Fills the three kinds of list from the nodes built from the layout.
  void fillMadeLists();

  // ---- Fields ----
  MadeList _printCakeTb;
  std::array<MadeList, kCandyLists> _candyTb;
  // Index by list number 1 to 6.
  MadeList& candyList(int n) { return _candyTb.at(size_t(n - 1)); }
  std::vector<int> _3dCakeIdList;
  MadeList _pipeCakeTb;
  Handle<BasePopup> _cakePopupOpen;
};

}  // namespace town::bakery
