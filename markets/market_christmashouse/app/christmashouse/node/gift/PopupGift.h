// The gift-delivery cut-scene: a full-screen night sky over the place, a landscape and a star
// field running left in parallax under falling snow, while the sleigh crosses it and throws the
// gifts. While it is open the place is locked, the delivery music plays and the banner, the
// button layer and the screen-fixed icons are away; closing brings them all back.
#pragma once

#include <functional>
#include <vector>

#include "host/popup/base_popup.h"

namespace town::christmashouse {

// One endless belt of three tiles, 1024 apart; the tile at `_moveIndex` is moved to the end
// after every leg.
class GiftBelt : public Node {
 public:
  std::string className() const override { return "GiftBelt"; }
  std::vector<Handle<Node>> _viewTb;
  int _moveIndex = 1;
  // Moves the next tile behind the last one.
  void recycle();
};

class PopupGift : public BasePopup {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.gift.PopupGift";
  static constexpr float kTile = 1024;
  static constexpr float kViewSpeed = 200;
  static constexpr float kStarSpeed = 100;
  PopupGift() { TAG = "PopupGift"; }

  // No frame and no dim: the scene itself covers the screen, centred.
  void ctor(const PopupParams& params) override;
  // Background, landscape and star belts, two snowfalls.
  void loadDisplay() override;
  // The music switches to the delivery track.
  void onEnter() override;

  // Locks the place and plays the entrance; `callback` runs when it has ended.
  void enter(std::function<void()> callback);
  void enter() override { enter(nullptr); }
  // Closes once: music back, icons and buttons back, fades out, then the banner, touch and
  // guide come back, `callback` runs and the pop-up goes.
  void quitGift(std::function<void()> callback);
  void quit(bool) override { quitGift(nullptr); }
  void startQuit() override;
  void afterQuit() override;
  void playPopupSnd(bool) override {}

  void startBgMove();
  // A star field: 8 x 6 cells of twinkling stars.
  void loadStar(Node* tile);

  Handle<GiftBelt> _beforeNode;
  Handle<GiftBelt> _afterNode;

 private:
  GiftBelt* loadBelt(bool stars);
  void runBelt(GiftBelt* belt, float speed);
  void switchMusic(bool toGift);
  std::function<void()> quitCallback_;
  bool musicSwitched_ = false;
};

}  // namespace town::christmashouse
