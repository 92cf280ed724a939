// The screen-fixed bars of a place (`LifeTool.rootNode._fixedNode`): the role bar, a
// scrolling row of the player's characters that the child drags into the place (and back),
// and the sticker bar, whose emoji and movement stickers the child puts on characters.
//
// The fixed node is a child of the strip that cancels the strip's motion every frame, so its
// children are laid out in screen units. The characters in the role bar are real character
// nodes built from their entries; they are kept in the common store (shared by every place),
// so a character is either in the bar or in exactly one place.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/sprite.h"
#include "host/bar/base_scrollview.h"
#include "host/node/life_node.h"
#include "host/value.h"

namespace town {

class BaseMainLayer;
class FixedNode;

// Hooks the bars call on the main layer. A main layer that wants them derives from this too.
class FixedBarHooks {
 public:
  virtual ~FixedBarHooks() = default;
  // The role bar has quit.
  virtual void onZvhomeGuideRoleBarQuit() {}
  // The child put a sticker of page `key` on a character.
  virtual void onNewUserStickerGuideSuccess(const std::string& key) { (void)key; }
  // The child closes the sticker bar; true when the layer takes the close over.
  virtual bool onNewUserStickerGuideClose() { return false; }
  virtual void onNewUserStickerGuideBarSwitchBegin(const std::string& from) { (void)from; }
  virtual void onNewUserStickerGuideBarSwitchEnd(const std::string& to) { (void)to; }
};
// The running main layer's hooks, or null.
FixedBarHooks* fixedBarHooks();

// Common-store key of the characters in the role bar (a list of layout entries).
inline constexpr const char* kRoleBarStoreKey = "ROLE_BAR_ROLES";
// The entries a first run puts into the role bar (the player's own character "diy1" first).
Value defaultRoleBarEntries();

// The scrolling row of characters (`_roleScrollview`).
class RoleScrollview : public ClipRectNode {
 public:
  std::string className() const override { return "RoleScrollview"; }
  RoleScrollview();
  void onExit() override;
  // The row's own touch: a swipe on it (not on a character) scrolls it.
  void bindRowTouch();

  // Builds the characters of the stored list (the defaults on a first run).
  void loadRoles();
  // Characters in the bar, in order (a lifted one stays listed until it lands elsewhere).
  std::vector<Handle<LifeNode>> _items;
  bool _isEnter = false;
  bool _canTouch = true;  // the row itself scrolls by touch
  // Guide flags.
  bool _zvhomeGuidePartialEnter = false;
  bool _zvhomeGuideDisableScroll = false;
  bool _zvhomeGuideKeepRootTouchLock = false;
  bool _zvhomeGuidePreventQuit = false;
  // Set while a slide demonstration moves the row.
  std::vector<Handle<Node>> _zvhomeGuideSlideDemoNodes;

  // The gentle automatic motion (glide and settle after a swipe).
  void stopAutoAct();
  void autoAct();
  // Whether the characters in the row can be touched.
  void setRoleTouch(bool on);
  // Touch registration of the characters at their current screen place.
  void updateNodeData();
  // Ends a partial entrance of the bar.
  void completeZvhomeGuidePartialEnter();
  struct SlideDemo {
    float distance = 220;
    float moveTime = 0.65f;
    float holdTime = 0.18f;
    float resetTime = 0.45f;
    bool allowTouch = true;
    std::function<void()> cb;
  };
  // One slide of the row to the left and back; `cb` when it has played.
  void playZvhomeGuideSlideDemo(const SlideDemo& demo);
  void stopZvhomeGuideSlideDemo(bool reset = true);

  // A character from the place comes into the bar (its entry leaves the place).
  bool takeRole(LifeNode* role);
  // Characters that left the row are dropped from it; the store follows.
  void syncItems();
  // Only characters of a category are shown ("" shows all).
  void setFilter(const std::string& category);
  const std::string& filter() const { return filter_; }
  std::vector<std::string> categories() const;
  // Characters in the row now (live and still its children).
  int roleCount() const;
  void scrollBy(float dx);
  float scrollOffset() const { return offset_; }
  float maxOffset() const;
  void saveStore();
  Value _unbuilt = Value::table();  // stored entries whose class could not be built

 private:
  void layoutRoles();
  float cellWidth() const;
  std::vector<LifeNode*> shownRoles() const;
  float offset_ = 0;
  float velocity_ = 0;
  bool touching_ = false;
  bool autoOn_ = true;
  int glideId_ = 0;
  Point last_;
  std::string filter_;
  bool demoAllowTouch_ = true;
  float demoBase_ = 0;
};

// Takes characters dropped on the role bar.
class RoleBarCatcher : public StaticNode {
 public:
  RoleBarCatcher();
  bool staticJudgeNode(LifeNode* node) override;
  Handle<RoleScrollview> row;
};

// The category tabs above the role bar.
class CategoryBar : public Node {
 public:
  std::string className() const override { return "CategoryBar"; }
  void iconEnter(bool instant = false);
  void iconQuit(bool instant = false);
  // Tabs: "all" and one per category of the characters in the row.
  void rebuild();
  bool _isEnter = false;
  Handle<RoleScrollview> row;
  std::vector<Handle<Sprite>> _tabs;
};

// The role bar (`_bar`).
class RoleBar : public Node {
 public:
  std::string className() const override { return "RoleBar"; }
  void build(FixedNode* owner);
  // Comes up from below the screen (partly while the row's partial-entrance flag is set).
  void enter(bool instant = false);
  // Goes down; refused while the row's guide keeps it; tells the layer once it is out.
  void quit(bool instant = false);
  bool _isEnter = false;
  float _height = 140;
  Handle<RoleScrollview> _roleScrollview;
  Handle<RoleBarCatcher> _catcher;
  Handle<Sprite> _bg;
  // The characters in the bar (the row's list).
  std::vector<Handle<LifeNode>>& items();
  bool partial() const { return partial_; }
  void completePartialEnter();

 private:
  FixedNode* owner_ = nullptr;
  bool partial_ = false;
};

// Whether `n` lies in a role bar that is closed (below the screen): neither the bar nor a
// character or hand it holds takes a drop then.
bool inClosedRoleBar(const Node* n);

// A sticker cell.
class StickerItem : public BaseItem {
 public:
  StickerItem() { TAG = "StickerItem"; }
  void beganEven(float x, float y) override;
  NodePtr createMoveNode(float x, float y) override;
  void endedEven(float x, float y) override;
  void endedEvenAll(float x, float y) override;
  std::string _key;  // "emoji" or "movement"
};

// One page of the sticker bar.
class StickerPage : public BaseScrollview {
 public:
  StickerPage() { TAG = "StickerPage"; }
  std::string _key;
};

// The sticker bar (`_emojiBar`).
class StickerBar : public Node {
 public:
  std::string className() const override { return "StickerBar"; }
  void build(FixedNode* owner);
  void iconEnter(bool instant = false);
  void iconQuit(bool instant = false);
  // Opens on the current page; closes by itself after a while unless stopped.
  void enter();
  // Closes; `fromGuide` skips asking the layer.
  void quit(bool instant = false, bool fromGuide = false);
  // The child's close: the layer may take it over.
  void closeByChild();
  // Turns to the other page.
  void changeStickerBar(bool instant = false);
  void stopAutoQuitAct();
  void autoQuitAct();
  // A sticker lands on a character: the character shows it.
  static void applySticker(LifeNode* role, const std::string& key, int id);

  int _status = 2;  // 1 open, 2 closed
  Handle<StickerPage> _bar;
  std::map<std::string, Handle<StickerPage>> _barList;
  std::vector<Handle<Node>> _emojiIcons;
  std::vector<Handle<Node>> _movementIcons;
  Handle<Sprite> _icon;
  Handle<Sprite> _switchBtn;
  bool _isIconEnter = true;
  static constexpr float kAutoQuitTime = 8;
  static constexpr int kEmojiCount = 8;
  static constexpr int kMovementCount = 6;

 private:
  FixedNode* owner_ = nullptr;
  int autoQuitId_ = 0;
  Point pageIn_, pageOut_;
};

class FixedNode : public Node {
 public:
  std::string className() const override { return "FixedNode"; }
  void build(BaseMainLayer* layer);
  // Every icon and bar leaves the screen.
  void quitAllIcons(bool instant = false);
  // Visibility of everything at once.
  void showAllIcons();
  void hideAllIcons();
  // The icons come in (bars stay closed).
  void enterAllIcons();
  void appearIcon();
  // The role bar comes in.
  void roleScrollEnter();
  // The role icon turns to show whether the bar is open.
  void setIconRotate();
  // The role icon leaves / comes back.
  void iconQuit(bool instant = false);
  void iconEnter(bool instant = false);
  // Keeps the node on the screen (also re-registers the bar's characters after a move).
  void follow();

  Handle<RoleBar> _bar;
  Handle<Sprite> _icon;  // opens and closes the role bar
  Handle<CategoryBar> _categoryBar;
  Handle<StickerBar> _emojiBar;
  bool _guideIcon = false;
  bool _isIconEnter = true;
  Handle<BaseMainLayer> layer;

 private:
  Point lastPos_{1e9f, 1e9f};
  float lastScale_ = 0;
};

// Builds the fixed bars of a main layer's strip (`_bg._fixedNode`) and publishes the role
// row on the layer as "_roleScrollview". A second call returns the node already there.
FixedNode* loadFixedNode(BaseMainLayer* layer);
FixedNode* fixedNodeOf(BaseMainLayer* layer);
RoleScrollview* roleScrollviewOf(BaseMainLayer* layer);
// A character (from the role bar or anywhere) becomes a resident of the place at `pos`
// (strip space): it stands there, is saved and joins the layer's `_roles`.
void ownerRoleToPlace(BaseMainLayer* layer, LifeNode* role, Point pos,
                      std::optional<int> z = std::nullopt);

}  // namespace town
