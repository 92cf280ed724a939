// The pop-up base (`app.common.node.BasePopup`): a full-screen window over the place with a
// frame picture, a dim mask that takes every touch the window's own content leaves, an
// optional close button, an entrance and an exit that each run once.
//
// Life of a pop-up: `create<T>(params)` runs `ctor`; the loader adds it to the main layer
// (z 50, anchor (0, 0)) and calls `enter()`. The content is built once by `onRender()` (mask,
// then `loadDisplay()` for the frame) when the pop-up enters the tree or at the latest on
// `enter()`. `quit()` closes it once; a pop-up still open when the scene is left runs its
// closing hooks synchronously (`closeForLeaving()`), so what it saves on closing is saved.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/sprite.h"
#include "host/value.h"

namespace town {

class BaseMainLayer;
class LifeNode;

struct PopupParams {
  std::string frameName;           // the frame picture, shown as `_frame`
  BaseMainLayer* layer = nullptr;  // the main layer it opens over (default LifeTool.mainLayer)
  std::optional<float> size;       // the frame's scale once entered (default 1)
  bool mask = true;                // dim the place behind (the touch mask is there either way)
  bool hideDiyUiOnEnter = false;   // hide the DIY controls while open
  Value values = Value::table();   // the pop-up's own keys (`cakeId`, ...), kept in `_params`
};

class BasePopup : public Node {
 public:
  BasePopup();
  ~BasePopup() override;
  std::string className() const override { return TAG; }
  std::string TAG = "BasePopup";

  // Builds a pop-up of class T and runs its ctor.
  template <class T = BasePopup>
  static std::shared_ptr<T> create(const PopupParams& params) {
    auto p = std::make_shared<T>();
    p->ctor(params);
    return p;
  }

  // ---- Building (overrides call the base first) ----
  virtual void ctor(const PopupParams& params);
  // The mask, then loadDisplay(). Runs once.
  virtual void onRender();
  // The frame `_frame` from `_frameName`, centred, at scale 0 until the entrance.
  virtual void loadDisplay();
  // The close button `_button` at the frame's upper right corner, in front of every other
  // piece of the pop-up (on `_buttonHolder`, which follows the frame's place and scale).
  virtual void loadButton();
  static constexpr int kCloseButtonZ = 100000;
  void onEnter() override;
  // Ensures onRender has run (pop-ups built outside a running tree).
  void render();

  // ---- Opening ----
  // Becomes the layer's `_popup`, blocks the place's touches, then startEnter(),
  // playPopupSnd(false), doEnterAction() and afterEnter() once the frame is in. Once.
  virtual void enter();
  // Takes the banner away.
  virtual void startEnter();
  // The frame grows from 0 to `_size` (0.3 s, back-out); `done` runs at the end.
  virtual void doEnterAction(std::function<void()> done);
  virtual void afterEnter() {}
  // sfx26109015 on opening, sfx26106066 on closing.
  virtual void playPopupSnd(bool isEnd);

  // ---- Closing ----
  // The close button: `_canTouch` off, quit() 0.2 s later.
  virtual void onCloseButton();
  // Once: `_popup` cleared, startQuit(), playPopupSnd(true), the frame shrinks, afterQuit(),
  // the banner restored, the place's touches opened unless `noIcon`, the pop-up removed.
  virtual void quit(bool noIcon = false);
  virtual void startQuit() {}
  virtual void afterQuit() {}
  // The closing without its animation, at once; for a pop-up still open when the scene is
  // left. Runs whatever part of the closing has not run yet; nothing when already closed.
  void closeForLeaving();
  // The back key while this pop-up is open: what a tap on its close button does, when it has
  // one that answers now; nothing else either way. False once the pop-up has closed.
  virtual bool onBackKey();
  // The front-most pop-up open under `root` (entered, not closed, shown), or null.
  static BasePopup* openIn(Node* root);
  void onExitTransitionStart() override;
  bool isEntered() const { return entered_; }
  bool isClosed() const { return closed_; }

  BaseMainLayer* layer() const;

  // ---- Fields ----
  Handle<Sprite> _frame;
  std::string _frameName;
  Handle<Sprite> _button;
  Handle<Node> _buttonHolder;
  Handle<Node> _mask;  // dim mask that swallows the touches reaching it
  int _maskOpa = 150;
  bool _isQuit = false;
  bool _isTouch = false;    // busy: the pop-up's own touches are blocked
  bool _canTouch = true;    // the content takes touches
  bool _canTouchUi = true;  // the tabs take touches
  // The close button works while `_canTouch` is off (a pop-up whose content pauses itself).
  bool _closeWhileBusy = false;
  bool _isMono = false;     // kept for the market; taps outside the frame never close the base
  float _size = 1;
  bool _hideDiyUiOnEnter = false;
  Value _params = Value::table();  // every key given, own keys included

 protected:
  // The end of the closing: touches, banner, removal.
  void finishQuit();
  // Whether the close button takes a tap now.
  bool closeButtonAnswers() const;
  void followFrame();
  Handle<BaseMainLayer> layer_;
  bool rendered_ = false;
  bool entered_ = false;
  bool quitHooksRun_ = false;  // startQuit has run
  bool afterQuitRun_ = false;
  bool closed_ = false;  // touches and banner given back
  bool noIcon_ = false;
  bool bannerWasVisible_ = false;
  bool diyUiHidden_ = false;
  bool maskWanted_ = true;
  bool buttonOnFrame_ = false;  // the close button follows the frame
};

// The DIY craft pop-up's host base (`app.common.diycar.node.popup.DiyPopup`): a pop-up over a
// furniture node; the node's `_isLoadDiyPopup` flag is cleared when it closes, so one node
// never has two pop-ups.
struct DiyPopupParams : PopupParams {
  LifeNode* node = nullptr;
  std::string nodeName;
  BaseMainLayer* mainlayer = nullptr;
};

class DiyPopup : public BasePopup {
 public:
  DiyPopup() { TAG = "DiyPopup"; }
  template <class T = DiyPopup>
  static std::shared_ptr<T> create(const DiyPopupParams& params) {
    auto p = std::make_shared<T>();
    p->ctorDiy(params);
    return p;
  }
  // Overrides call the base first.
  virtual void ctorDiy(const DiyPopupParams& params);
  void startQuit() override;
  void afterQuit() override;

  Handle<LifeNode> _node;
  std::string _nodeName;
  Handle<BaseMainLayer> _mainlayer;
};

// The DIY pop-up class the running package brings (`<folder>.node.popup.DiyPopup`), else the
// host's.
std::shared_ptr<DiyPopup> makePackageDiyPopup();
// Opens `popup` over `node` on a DIY layer (frame "common/diy/frame.png", z 990, the layer's
// `_diypopup`); nothing while the node's pop-up is open.
DiyPopup* openDiyPopup(BaseMainLayer* layer, LifeNode* node, const std::string& name,
                       std::shared_ptr<DiyPopup> popup);

// The node flag that marks a furniture node whose DIY pop-up is open.
bool isLoadDiyPopup(LifeNode* node);
void setLoadDiyPopup(LifeNode* node, bool on);

}  // namespace town
