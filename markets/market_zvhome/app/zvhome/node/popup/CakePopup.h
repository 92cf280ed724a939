// The cake-decorating pop-up: the cake on the left of the frame and, behind four tabs, four bars
// of six items (shapes, colours, creams, decorations). An item is tapped or dragged onto the
// cake; the bars mark what the cake has. Closing finishes the cake: it is photographed and put
// onto the kitchen's cake stand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/bar/base_scrollview.h"
#include "host/popup/base_popup.h"

namespace town::zvhome {

class Cake;
class CakeItem;
class CakeMove;
class MainLayer;

// A tab over one bar.
class CakeTab : public Sprite {
 public:
  std::string className() const override { return "CakeTab"; }
  int _id = 0;
  Handle<BaseScrollview> _bar;
};

class CakePopup : public BasePopup {
 public:
  static constexpr const char* kModule = "app.zvhome.node.popup.CakePopup";
  static constexpr const char* kUi = "zvhome/1/static/popup/cake/ui/";
  static constexpr int kBars = 4;
  static constexpr int kItems = 6;
  // Node tag of the close button (scripts and tests find it by it).
  static constexpr int kCloseTag = 9050;

  CakePopup();
  // Keeps the design keys `cakeId`, `cakeColorId`, `cakeCreamInfoTb`, `cakeDecInfoTb`.
  void ctor(const PopupParams& params) override;
  // Frame, close button, bar background, tabs, bars and the cake.
  void onRender() override;
  // The colour tab opens, every bar is marked, the cells take taps.
  void afterEnter() override;

  // ---- Bar events: item `id` of a bar, with the dragged copy or none (a tap) ----
  bool ui1Event(int id, CakeMove* move);
  bool ui2Event(int id, CakeMove* move);
  bool ui3Event(int id, CakeMove* move);
  bool ui4Event(int id, CakeMove* move);
  bool uiEvent(int barId, int id, CakeMove* move);
  // Marks the cells of a bar by what the cake has.
  void updateTouchItem(int barId);
  void onUiButton(int index);

  void onCloseButton() override;
  // Locks everything and finishes the cake.
  void startQuit() override;
  // A close on leaving serves the stand at once (the finish's 0.1 s wait does not run then).
  void afterQuit() override;
  // A sparkle near the cake with a cheer (1 or 2); no caller of its own.
  void loadParticle(int id);

  Cake* cake() const;
  CakeTab* tab(int index) const;
  BaseScrollview* bar(int barId) const;
  std::vector<CakeItem*> items(int barId) const;

  Handle<MainLayer> _layer;
  Value _cakeId, _cakeColorId, _cakeCreamInfoTb, _cakeDecInfoTb;
  Handle<Cake> _cake;
  std::vector<Handle<CakeTab>> _uis;
  std::vector<Handle<BaseScrollview>> _bars;

 private:
  void lock();
  void tabTouched(CakeTab* tab);
};

}  // namespace town::zvhome
