// The drawing pad: eight pens, two sticker bars and an eraser on a drawing surface; every
// closing saves the drawing as a new numbered picture file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "host/popup/base_popup.h"

namespace town::zvhome {

class Draw;
class DrawScrollview;
class DrawPen;
class DrawEarser;
class DrawMove;

// One of the three tab buttons.
class DrawTab : public Sprite {
 public:
  std::string className() const override { return "DrawTab"; }
  static constexpr Point kPos1{38, 50};  // icon at rest
  static constexpr Point kPos2{42, 53};  // icon of the selected tab
  int _id = 0;
  Point _pos;
  float _offset = 10;
  Handle<Sprite> _pattern;
  Handle<DrawScrollview> _bar;
  bool _isPitchOn = false;
};

class DrawPopup : public BasePopup {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.DrawPopup";
  static constexpr const char* kFolder = "zvhome/1/static/popup/draw/";
  static constexpr const char* kIndexKey = "DRAW_BOARD_INDEX";
  // A picture of the pad's folder.
  static std::string pic(const std::string& name) { return std::string(kFolder) + name; }

  DrawPopup();
  void ctor(const PopupParams& params) override;
  // The base (frame), then the close button, tabs and bars, surface, eraser box and the hidden
  // first pen.
  void onRender() override;
  void onEnterTransitionFinish() override;
  void afterEnter() override;
  // Saves the drawing (in place of the base's step).
  void afterQuit() override;
  // The pad opens and closes without a pop-up sound.
  void playPopupSnd(bool isEnd) override { (void)isEnd; }

  // ---- Building ----
  void loadUi();
  std::shared_ptr<DrawScrollview> loadItem(int barId);
  void loadDrawBoard();
  void loadEarserBox();
  void loadPen();

  // ---- Tabs ----
  // A touch began on a tab: true when taken.
  bool onTabTouch(DrawTab* tab);
  void onUiButton(int index);

  // ---- Bars: a tap (no copy) or a released copy; true when accepted ----
  bool ui1Event(int id, Node* move = nullptr);
  bool ui2Event(int id, Node* move = nullptr);
  bool ui3Event(int id, Node* move = nullptr);
  bool uiEvent(int barId, int id, Node* move);
  void updateTouchItem(int barId, int id);
  // A new pen from bar 1 replaces the current one, which quits.
  void setPen(const std::shared_ptr<DrawPen>& pen);

  // ---- Effects offered to the drawing tools ----
  void loadParticle(int id);
  void playDecorateSnd(int id);

  // ---- Saving ----
  // The next drawing number: DRAW_BOARD_INDEX + 1, stored. The picture path of that number.
  void shotDrawBoard();
  std::string _lastSaved;  // path of the picture written by the last closing

  Node* drawLayer() const;

  // ---- Fields ----
  Handle<BaseMainLayer> _layer;
  std::vector<Handle<DrawTab>> _uis;
  Handle<Draw> _drawBoard;
  Handle<Sprite> _earserBox;
  Handle<DrawEarser> _earser;
  Handle<DrawPen> _pen;
  std::map<int, Handle<ParticleSystem>> _particles;

 private:
  // Slaps a sticker copy down and paints it into the drawing.
  void slapSticker(DrawMove* move, int id);
};

}  // namespace town::zvhome
