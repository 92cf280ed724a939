// The jigsaw pop-up: five boards, one in the window at a time, unfinished pictures first; the
// middle board's unplaced pieces in a bar on the right; page-turn buttons and five page dots.
// A completed board hands over to the next unfinished one by itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "host/bar/base_scrollview.h"
#include "host/popup/base_popup.h"

namespace town::zvhome {

class PuzzlesBase;
class PuzzlesMove;
class PuzzlesItem;
class PuzzlesPopup;

// A page-turn button: "right" brings in the page on the right, "left" the one on the left.
class PuzzlesBtn : public Sprite {
 public:
  std::string className() const override { return "PuzzlesBtn"; }
  static std::shared_ptr<PuzzlesBtn> create(PuzzlesPopup* popup, Point pos, float scaleSize,
                                            const std::string& dir);
  Handle<PuzzlesPopup> _popup;
  std::string _dir;
  float _scaleSize = 1;
};

// A page dot: highlighted for the page in the middle, starred for a complete board.
class PuzzlesDot : public Sprite {
 public:
  std::string className() const override { return "PuzzlesDot"; }
  static std::shared_ptr<PuzzlesDot> create(int index, PuzzlesPopup* popup);
  void setDotColor();
  void resetDotColor();
  void setDotType();
  void resetDotType();
  int _index = 1;
  bool _isColor = false;
  bool _isComplete = false;
  Handle<PuzzlesPopup> _popup;
  Handle<Sprite> _star;
};

class PuzzlesPopup : public BasePopup {
 public:
  static constexpr const char* kModule = "app.zvhome.node.popup.PuzzlesPopup";
  static constexpr const char* kUi = "zvhome/1/static/popup/puzzles/ui/";
  static constexpr int kBoards = 5;
  static constexpr float PAGECW = 800;
  static constexpr float kSlideTime = 0.4f;
  static constexpr float kNextDelay = 1.1f;
  static constexpr int kCloseTag = 9051;

  PuzzlesPopup();
  void ctor(const PopupParams& params) override;
  // Only the frame, at the screen's middle x and 250 + Y_OFFSET.
  void loadDisplay() override;
  // Order, close button, window, pages with their dots and bars, buttons.
  void onRender() override;
  // Only the middle board's bar shows.
  void afterEnter() override;

  // Boards with pieces missing first, then finished ones, each in ascending number.
  static std::vector<int> getIdOrderTb();

  bool judgeEvent(int pieceId, PuzzlesMove* move, int boardId, PuzzlesItem* cell);
  // t < 0 brings pages in from the right, t > 0 from the left.
  void pageChange(int t);
  void delayNextPuzzle(int position, std::function<void()> callback);
  void stopDelayNextPuzzle();
  bool hasPendingSwitch() const { return _delayNextAct != 0; }
  void getNextPuzzle(int position);
  void addNewItem(int boardId, int pieceId);
  void setDotGray(PuzzlesDot* dot);
  void onUiButton(int n);

  void onCloseButton() override;
  void startQuit() override;
  void afterQuit() override {}

  PuzzlesBase* boardById(int boardId) const;
  PuzzlesBase* page(int position) const;
  BaseScrollview* barOf(int position) const;
  std::shared_ptr<PuzzlesItem> makeItem(int boardId, int pieceId);

  Handle<BaseMainLayer> _layer;
  std::vector<int> _orderIdTb;
  std::vector<Handle<PuzzlesBase>> _pages;
  std::vector<Handle<BaseScrollview>> _bars;
  std::vector<Handle<PuzzlesDot>> _dots;
  std::vector<Handle<PuzzlesBtn>> _btns;
  Point _inSreenPos{330, 222};
  Handle<PuzzlesBase> _inScreenpage;
  Handle<ClipNode> _mclip;
  bool _startQuit = false;
  int _delayNextAct = 0;

 private:
  void lock();
  void pageQueue(int t);
  void loadClippingNode();
  void loadPage();
  void loadBtns();
  std::shared_ptr<BaseScrollview> loadUi(int boardId);
};

}  // namespace town::zvhome
