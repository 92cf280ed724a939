// The first DIY room's guide layer: the room as its main layer builds it, plus the newcomer
// guide of a first-time player of the guide group at guide stage 2. A gift box opens and the
// first screen's furniture flies out of it; the view glides to the far end and back to the
// living room (whose default sofa is gone); a spotlight shows the design button, then the first
// sofa of the item bar, and the child's first touch there ends the guide. Progress is stored in
// the package's keys "MARKET_DIYROOM_BOX_GUIDE_DONE" and "MARKET_DIYROOM_SOFA_GUIDE_DONE".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/diyroom/layer/MainLayer.h"

namespace town {
class DiyUi;
class DiyContentBar;
class DiyContentItem;
class BaseButtonLayer;
}  // namespace town

namespace town::diyroom {

class MainbLayer : public MainLayer {
 public:
  // ---- Frame ----
  static constexpr int GUIDE_STAGE_FURNITURE_DIY = 2;
  static constexpr const char* GUIDE_DIYROOM_BOX_PENDING_KEY = "MARKET_DIYROOM_BOX_GUIDE_PENDING";
  static constexpr const char* GUIDE_DIYROOM_BOX_DONE_KEY = "MARKET_DIYROOM_BOX_GUIDE_DONE";
  static constexpr const char* GUIDE_DIYROOM_SOFA_DONE_KEY = "MARKET_DIYROOM_SOFA_GUIDE_DONE";
  static constexpr const char* GUIDE_BOTTOM_UI_INTRO_DONE_KEY = "MARKET_BOTTOM_GUIDE_INTRO_DONE";
  static constexpr const char* GUIDE_FIRST_TOUCHED_KEY = "MSNICURS_HAD_FIRST_TOUCHED";
  static constexpr float GUIDE_LIVING_ROOM_CENTER_X = 2100;
  static constexpr float GUIDE_LIVING_ROOM_EXTRA_SCREEN = 1.5f;
  static constexpr float GUIDE_LIVING_ROOM_LEFT_OFFSET_SCREEN = 2.0f / 3.0f;
  // ---- Box stage ----
  static constexpr float GUIDE_FIRST_SCREEN_HIDE_BUFFER = 140;
  static constexpr float GUIDE_BOX_AUTO_OPEN_TIME = 5;
  static constexpr float GUIDE_FURNITURE_FLY_TIME = 0.45f;
  static constexpr float GUIDE_FURNITURE_FLY_STAGGER = 0.035f;
  static constexpr const char* GUIDE_BOX_FOCUS_NODE = "S_cupboard";
  static constexpr int GUIDE_BOX_FOCUS_TAG = 2;
  static constexpr float GUIDE_BOX_FOCUS_FALLBACK_X = 2522, GUIDE_BOX_FOCUS_FALLBACK_Y = 212;
  static constexpr float GUIDE_BOX_POS_Y = 145;  // x is the screen's middle
  static constexpr float GUIDE_BOX_REVEAL_HOLD_TIME = 1;
  static constexpr float GUIDE_WHITE_FLASH_HOLD_TIME = 0.58f;
  static constexpr float GUIDE_BROWSE_PREVIEW_TIME = 2.1f;
  static constexpr float GUIDE_BROWSE_RETURN_TIME = 0.45f;
  // ---- Design-button and sofa stage ----
  static constexpr int GUIDE_SOFA_BAR_ID = 1;
  static constexpr int GUIDE_SOFA_GROUP_INDEX = 1;
  static constexpr float GUIDE_DESIGN_HOLE_SIZE = 0.055f;
  static constexpr float GUIDE_SOFA_HOLE_SIZE = 0.07f;
  static constexpr float GUIDE_TAP_AREA_MARGIN = 40;
  static constexpr float GUIDE_SOFA_HAND_DX = -320, GUIDE_SOFA_HAND_DY = -20;
  static constexpr float GUIDE_WAIT_STEP = 0.1f;
  static constexpr int GUIDE_UI_READY_TRIES = 12;
  static constexpr int GUIDE_SOFA_ITEM_TRIES = 80;
  static constexpr int Z_SPOTLIGHT = 999990, Z_TOUCH_WALL = 999991, Z_TAP_AREA = 999999;
  static constexpr int Z_HAND_TRAIL = 1000000, Z_HAND = 1000001;
  static constexpr int Z_BOX = 999999, Z_WHITE_FLASH = 9990000;

  // A first-screen piece hidden for the box stage, as it was.
  struct HiddenNode {
    Handle<LifeNode> node;
    Point point;
    float scaleX = 1, scaleY = 1;
    int opacity = 255;
    bool visible = true;
    bool ignoreTouch = false;
  };

  MainbLayer() { TAG = "Main"; }

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  void onEnterTransitionFinish() override;
  bool judgeLifeTouch() override;
  void initGameData() override {}
  void onExitTransitionStart() override;

  // ---- Frame ----
  bool shouldRunDiyroomGuide() const;
  void prepareDiyroomGuideTouchLock();
  void lockDiyroomGuideTouch();
  void unlockDiyroomGuideTouch();
  void keepBaseDiyMaskFadeWithoutTouchUnlock();
  void hideGuideFixedBarsForDiyroomGuide(const std::string& reason);
  void restoreGuideFixedBarsAfterDiyroomGuide(const std::string& reason);
  void startDiyroomNewUserGuide();
  void hideDiyUiForGuide();
  void removeLivingRoomGuideSofa();
  float getLivingRoomBgX() const;
  void moveToLivingRoom(std::function<void()> cb, float time = 0.35f);
  void syncGuideFixedNode();
  void startGuideFixedNodeFollow();
  void stopGuideFixedNodeFollow();
  void finishDiyroomSofaGuide();

  // ---- Box stage ----
  void startDiyroomBoxGuide();
  Point getGuideBoxFocusPos() const;
  float getBgXByFocusPos(Point p) const;
  void moveToFirstScreen();
  std::vector<HiddenNode> collectFirstScreenGuideNodes() const;
  bool isFirstScreenGuideNode(LifeNode* node, float leftX, float rightX) const;
  void hideFirstScreenGuideNodes(const std::vector<HiddenNode>& list);
  void loadBoxOpenGuide();
  void clearBoxGuideTouch();
  void openDiyroomGuideBox();
  void revealFirstScreenGuideNodes(std::function<void()> cb);
  void playDiyroomWhiteFlash(std::function<void()> cb);
  void browseToLivingRoomGuide();

  // ---- Design-button and sofa stage ----
  void startDesignButtonGuide();
  DiyUi* showDiyUiForGuide();
  Point getDiyUiGuideScreenPos() const;
  static std::pair<Point, Rect> getGuideNodeWorldCenter(Node* node);
  void clearDesignButtonGuideTouch();
  void openDiyUiForSofaGuide();
  void lockDiyContentAutoScrollForGuide();
  void lockDiyContentTouchForSofaGuide();
  void waitSofaGuideUiReady(int retryCount);
  void openSofaCategoryGuide();
  void waitFirstSofaGuideItemReady(int retryCount);
  DiyContentItem* getFirstSofaGuideItem(DiyContentBar* contentBar) const;
  void startSofaItemGuide(DiyContentItem* item);
  bool guideBeforeTouchCallback(float x, float y, const Touches& touches);
  void sofaTouchCallback();
  void unlockSofaGuideInteraction();
  void clearSofaItemGuideTouch();

  // The design button and the item bar (this layer's, else the toolkit's main layer's).
  DiyUi* diyUi() const;
  DiyContentBar* diyContentBar() const;

  // ---- Fields of the frame ----
  std::optional<bool> _keepDiyroomGuideTouchLocked;
  std::optional<bool> _guideHideFixedBars;
  std::optional<bool> _fixedNodeAppar, _emojiBarAppar;
  bool _isFirstEnter = false;
  int _guideFixedNodeFollowAct = 0;
  bool _sofaGuideFinished = false;
  bool _hasRemovedLivingGuideSofa = false;
  // ---- Fields of the box stage ----
  std::vector<HiddenNode> _boxGuideHiddenNodes;
  Handle<Node> _diyroomGuideBox;
  Handle<Node> _boxGuideMask, _boxGuideHelp;
  std::optional<bool> _boxGuideTouchLocked;
  int _boxAutoOpenAct = 0;
  bool _boxGuideOpened = false;
  // ---- Fields of the design-button and sofa stage ----
  Handle<Node> _designGuideMask, _designGuideHelp;
  std::optional<bool> _designGuideTouchLocked;
  bool _hasOpenedSofaDiyUi = false;
  std::optional<bool> _sofaItemGuideTouchLocked;

 private:
  using TapFlag = std::optional<bool> MainbLayer::*;
  // A spotlight with a tapping hand on world point `p`, a touch wall and a tap area of `area`
  // whose first touch sets `flag` and runs `next` 1/60 s later.
  void loadGuideTapStep(Point p, float hole, Size area, Handle<Node>& mask, Handle<Node>& help, TapFlag flag,
                        std::function<void()> next);
  void clearGuideTapStep(Handle<Node>& mask, Handle<Node>& help, TapFlag flag);
  // `fn` wrapped so that it runs only while this layer is alive.
  std::function<void()> alive(std::function<void(MainbLayer*)> fn);
  BaseButtonLayer* buttonLayer() const;
  float stripScale() const;
  float clampStripX(float x) const;
};

}  // namespace town::diyroom
