// The home's guide layer: the ordinary main layer plus the newcomer guide of the ground floor.
// An opening act of the guide character "dd" and the player's own character, then the
// character-bar step (drag two characters out of the role bar, then a slide demonstration of
// the bar) and the sticker step (an emoji sticker, then a movement sticker on a character).
// While it runs the strip cannot be swiped, touches are filtered and the back and refresh
// buttons are hidden; when it ends (or the home is left) the common-store flag
// MARKET_ZVHOME_STICKER_GUIDE_DONE is set and the guide never runs again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/zvhome/layer/MainLayer.h"
#include "host/bar/fixed_bars.h"

namespace town {
class StickerBar;
}

namespace town::zvhome {

// The stored done flag (common store).
bool isZvhomeGuideDone();
// Guide group 1 at global guide stage 1.
bool isZvhomeGuideStage();

class MainbLayer : public MainLayer, public FixedBarHooks {
 public:
  static constexpr int ZVH_ROLE_GUIDE_TARGET_COUNT = 2;
  static constexpr float ZVH_STICKER_GUIDE_START_DELAY = 0.8f;
  static constexpr float ZVH_ROLE_UI_SLIDE_GUIDE_DELAY = 1.25f;
  static constexpr float ZVH_ROLE_UI_SLIDE_GUIDE_DISTANCE = 220;
  static constexpr float ZVH_ROLE_UI_SLIDE_GUIDE_MOVE_TIME = 0.65f;
  static constexpr float ZVH_ROLE_UI_SLIDE_GUIDE_HOLD_TIME = 0.18f;
  static constexpr float ZVH_ROLE_UI_SLIDE_GUIDE_RESET_TIME = 0.45f;
  // The strip x the whole guide takes place around (at the screen centre).
  static constexpr float kGuideStripX = 3300;
  static constexpr float kOwnRoleX = 3406.2f, kOwnRoleY = 205;
  static constexpr float kRoleVoiceInterval = 7;

  MainbLayer();
  using Node::bindTouch;

  // ---- Life cycle ----
  void ctor(const Value& params) override;
  // The main layer's building, then the layout's characters into `_roles` and the fixed bars.
  void onRender() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void gameStart() override;
  void gameInitEvent();
  // "ConfigB1" for the ground floor of a guide visit, "Config<n>" otherwise.
  std::string getConfigFilename(int nowIndex) override;

  // ---- Entry checks ----
  bool isZvhomeGuideEntry() const;
  bool guideMayStart() const;
  std::optional<bool> isZvhomeGuideUiButtonLocked() override;
  void refreshZvhomeGuideButtonsVisible();

  // ---- Opening act ----
  void startGuide();
  void addGuideSelf();
  // Moves "dd" to its place in the guide's table when it stands out of the guide's view.
  void bringToGuidePlace(LifeNode* role);
  void roleHappyAct();
  void drinksGuide1();
  void drinksGuide2();
  void loadThinkBox();
  void thinkBoxDisAppear();
  void advanceToRoleGuide(const std::string& reason);

  // ---- Shared mechanisms ----
  void lockZvhomeGuideScreenMove(const std::string& reason);
  void unlockZvhomeGuideScreenMove(const std::string& reason);
  // The toolkit's default touch search, as the guide's own copy.
  std::vector<LifeNode*> getGuideTouchableNodesByPoint(const Point& world,
                                                       const std::vector<std::string>& kinds);
  // Installs a search that keeps only what `keep` accepts of the guide's search.
  void installGuideTouchFilter(std::function<bool(LifeNode*)> keep);
  void restoreGuideTouchFilter();
  bool hasGuideTouchFilter() const { return touchFilterInstalled_; }
  void releaseZvhomeGuideRestrictions(const std::string& reason);
  void markZvhomeGuideDone(const std::string& reason);

  // ---- Character-bar step ----
  void roleIconGuide();
  void dragRoleGuide();
  void loadRoleGuideHand();
  void scheduleRefreshRoleGuideHand(float delay = 0.45f);
  void clearRoleGuideHandRefresh();
  Point getRoleGuideHandEndPos(const Point& startPos) const;
  int getRoleGuideScrollItemCount() const;
  struct DraggedCount {
    int dragged = 0, itemsGone = 0, rolesAdded = 0;
  };
  DraggedCount getRoleGuideDraggedCount() const;
  void playZvhomeRoleUiSlideGuide();
  std::pair<Point, Point> getZvhomeRoleUiSlideGuidePos();
  void loadZvhomeRoleUiSlideHand(const Point& start, const Point& end);
  void stopZvhomeRoleUiSlideGuide(const std::string& reason, bool finishRoleGuide);
  void stopRoleIconGuideAct();
  void roleIconGuideEnd();

  // ---- Sticker step ----
  void onZvhomeGuideRoleBarQuit() override;
  void emojibarGuide();
  void startStickerGuide();
  void openEmojiBarForGuide(const std::string& key);
  void scheduleStickerGuideHand(const std::string& key, float delay = 0);
  void cancelStickerGuideHandSchedule(const std::string& reason);
  void loadStickerGuideHand(const std::string& key);
  std::optional<std::string> getStickerGuideCurrentBarKey() const;
  Node* getStickerGuideIcon(const std::string& key) const;
  LifeNode* getStickerGuideTargetRole() const;
  void stopStickerGuideBarAutoMove(const std::string& key);
  void onNewUserStickerGuideSuccess(const std::string& key) override;
  bool onNewUserStickerGuideClose() override;
  void onNewUserStickerGuideBarSwitchBegin(const std::string& fromKey) override;
  void onNewUserStickerGuideBarSwitchEnd(const std::string& toKey) override;
  void finishStickerGuide(std::optional<std::string> reason = std::nullopt);

  // ---- Host services of the layer base the guide uses ----
  // The toolkit keeps the strip bound for touch from the moment it takes it.
  void bindTouch() {}
  // Touch registrations of the strip's nodes at their current places.
  void updateChild();
  void startGameInit() { gameInitEvent(); }
  // No festival gifts are handed out in this home.
  void detectHalloweenGift() {}
  void detectIcecreamGift() {}

  // ---- Fields of the frame ----
  int _guideStep = 1;
  Handle<LifeNode> _dd;
  Handle<LifeNode> _diyRole;
  bool _hasGameStart = false;
  Handle<Node> _thinkBox;
  bool _hasAdvanceToRoleGuide = false;
  bool _zvhomeGuideScreenMoveLocked = false;
  Value _zvhomeGuideOldTouchLock;
  Value _zvhomeGuideOldSceneMoveLock;
  Value _zvhomeGuideOldBgTouchLock;
  using TouchSearch =
      std::function<std::vector<LifeNode*>(const Point&, const std::vector<std::string>&)>;
  TouchSearch _getCanTocuhNodeByPointHandle;
  // The guide stopped because a node it needs is missing: every restriction is released.
  bool _guideHalted = false;

  // ---- Fields of the character-bar step (`_hasIconGuide`, `_hasFinishRoleGuide` are the
  // main layer's) ----
  int _roleIconGuideAct = 0;
  int _roleGuideStartCount = 0;
  int _roleGuideStartItemCount = 0;
  std::optional<int> _roleGuideLastDraggedCount;
  int _dragRoleAct = 0;
  int _roleGuideHandRefreshAct = 0;
  bool _dragRoleHand = false;
  bool _zvhomeRoleUiSlideGuidePlaying = false;
  int _zvhomeRoleUiSlideGuideAct = 0;
  bool _zvhomeRoleUiSlideGuideStopping = false;
  using BeforeTouch = std::function<bool(float, float, const Touches&)>;
  BeforeTouch _zvhomeRoleUiSlideGuideOldBeforeTouchCallback;
  bool _waitRoleBarQuitForStickerGuide = false;

  // ---- Fields of the sticker step ----
  bool _hasStartStickerGuide = false;
  bool _hasFinishStickerGuide = false;
  std::string _stickerGuideStep;  // "" until the step begins
  int _stickerGuideHandScheduleToken = 0;
  int _stickerGuideHandScheduleAct = 0;

  bool hasIconGuide() const { return _hasIconGuide.truthy(); }
  bool hasFinishRoleGuide() const { return _hasFinishRoleGuide.truthy(); }
  // Whether the before-touch hook now set is the slide demonstration's.
  bool slideGuideHookInstalled() const;

 private:
  struct SlideHook;
  bool disabled() const;
  FixedNode* fixedNode() const;
  RoleScrollview* roleScrollview() const;
  StickerBar* stickerBar() const;
  void setNoTouchBoth(bool on);
  void placeStripAtGuide();
  void setSoundAreaToView();
  // The bar character a hand demonstrates (nearest the screen centre), or null.
  LifeNode* demonstratedBarRole() const;
  void scheduleSlideLoop(float delay);
  void slideLoop();
  void dragRoleTick();
  // A node the guide needs is missing: the guide stops and gives everything back.
  void haltZvhomeGuide(const std::string& reason);
  Value popupTag() const;
  Value stepValue() const;
  void collectLayoutRoles();

  bool touchFilterInstalled_ = false;
  int slideHookId_ = 0;
};

}  // namespace town::zvhome
