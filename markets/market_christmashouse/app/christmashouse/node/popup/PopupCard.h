// The postcard pop-up: the card with crayons, stamps and frames in three tabbed bars and the
// eraser box. A card that was drawn on, stamped or framed is shot on closing to a numbered
// picture and handed to the postcard box, which drops it into the cottage.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "app/christmashouse/node/popup/Card.h"
#include "app/christmashouse/node/popup/CardBar.h"
#include "app/christmashouse/node/popup/CardTools.h"
#include "host/popup/base_popup.h"

namespace town::christmashouse {

class PopupCard : public BasePopup {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.popup.PopupCard";
  static constexpr const char* kIndexKey = "DRAW_CARD_INDEX";
  static constexpr int kItems[3] = {8, 5, 5};
  PopupCard() { TAG = "PopupCard"; }

  void ctor(const PopupParams& params) override;
  void onRender() override;
  void onEnter() override;
  void afterEnter() override;
  void onCloseButton() override;
  void startQuit() override;
  void afterQuit() override;
  void onExitTransitionStart() override;

  void loadUi();
  void loadCard();
  void loadEarserBox();
  void onUiButton(int tab);
  // A tab button's touch; false when the tabs are locked.
  bool onTabTouch(int tab);

  bool ui1Event(int id, Node* move);
  bool ui2Event(int id, Node* move);
  bool ui3Event(int id, Node* move);
  void updateTouchItem(int barId, int id);
  void setCreatCard() { _creatCard = true; }
  // The stored card counter, a whole number from 0 (anything else counts as 0).
  static int storedCardIndex();
  // Writes card n + 1 and stores the counter; returns (n + 1, path), or (0, "") when no file
  // could be named.
  std::pair<int, std::string> shotDrawCard();

  struct Tab {
    Handle<Sprite> button;
    Handle<Sprite> pattern;
    Handle<CardScrollview> bar;
    Point pos;
    float offset = 10;
    bool isPitchOn = false;
  };
  std::array<Tab, 3> _uis;
  Tab& tab(int id) { return _uis.at(size_t(id - 1)); }
  int _inScreenPenId = 1;
  bool _creatCard = false;
  Handle<Node> _layer;
  Handle<CardPen> _pen;
  Handle<Card> _card;
  Handle<Sprite> _stamp;
  Handle<Sprite> _frame1;
  Handle<Sprite> _frame2;
  bool _isNotFirst = false;
  Handle<Sprite> _earserBox;
  Handle<CardEarser> _earser;
  bool _leaving = false;
  bool _entered = false;
};

}  // namespace town::christmashouse
