// The craft pop-up of the second DIY room (`app.diyroom02.node.popup.DiyPopup`): a framed window
// over a piece of DIY furniture that shows the craft of the piece's category clipped to the
// frame, and offers the craft its shared pieces (item bar, pointing hand, potting scissors,
// paper-cut scissors, finish button, smoke, shake). Closing gives the room's DIY controls back,
// lets a succeeded craft save into the piece and marks a complete one with a burst.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/clip.h"
#include "host/popup/base_popup.h"
#include "app/diyroom02/node/Craft.h"

namespace town::diyroom02 {

class Hand;
class Scissors;
class CutScissor;
class Scrollview;

class DiyPopup : public town::DiyPopup {
 public:
  static constexpr int kZ = 990;
  static constexpr int kPieceZ = 999;
  static constexpr int kBarZ = 998;
  static constexpr const char* kDefaultCategory = "s_flowerbed";
  DiyPopup() { TAG = "DiyPopup"; }

  // The craft table: category -> craft module (under "app.diyroom.node.").
  static const std::vector<std::pair<std::string, std::string>>& craftTable();
  static bool isCraftCategory(const std::string& category);
  // The craft of a category, or null for one outside the table.
  static std::shared_ptr<Craft> makeCraft(const std::string& category);

  void ctorDiy(const DiyPopupParams& params) override;
  void loadDisplay() override;
  void startEnter() override;
  void afterEnter() override {}
  void quit(bool noIcon = false) override;
  void afterQuit() override;

  // ---- What the crafts call ----
  void loadHand(std::optional<Point> pos = std::nullopt);
  void loadScissors(std::optional<Point> pos = std::nullopt);
  void loadCutScissor();
  void barEnter(std::optional<CraftItems> items = std::nullopt, bool isScroll = true);
  void barExit(std::optional<float> delayTime = std::nullopt, bool noDel = false);
  void actionShake();
  void loadFinishBtn(bool isNotExit = false);
  void removeFinishBtn();
  void loadSmoke(std::function<void()> fn = {});
  void saveDiyInfo();
  void gameFinish();

  Craft* craft() const { return _diynode.get(); }
  BaseMainLayer* mainLayer() const { return _layer.get(); }

  Handle<BaseMainLayer> _layer;
  Handle<Sprite> mask;
  Handle<ClipNode> _mclip;
  Handle<Craft> _diynode;
  Handle<Hand> _hand;
  Handle<Scissors> _scissors;
  Handle<CutScissor> _scissor;
  Handle<Scrollview> _bar;
  Handle<Sprite> _finishBtn;
  bool _finishClick = false;
  bool _isNotExit = false;
  bool _diySucceed = false;
  bool _touchTag = false;

 private:
  bool onFinishTouch(Sprite* button);
  void removeSharedPieces();
};

}  // namespace town::diyroom02
