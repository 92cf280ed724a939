// Main-layer bases of the places: the strip, the layout load rule, game start and saving.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/value.h"

namespace town {

class MarketScene;

// Takes out of a layout list (at any depth) the entries whose `sceneId` / `nowIndex` name
// another place or floor; entries sent to this one lose the two keys.
void takeSentEntries(Value list, int sceneId, int floor, std::vector<Value>& out);

// A floor's backdrop: the pictures of one floor with its walk polygon.
class FloorBackdrop : public Node {
 public:
  std::string className() const override { return "FloorBackdrop"; }
  virtual void ctor(const Value& params) { params_ = params; }
  virtual void loadNodes() {}
  virtual Polygon getFloorEdgePos() { return {}; }
  virtual std::vector<Polygon> getWallEdgePos() { return {}; }
  // {offset, scaleNum, zorder} of the floor's buffer pictures.
  virtual Value getBufferInfo() { return {}; }
  virtual float getDiyBgOffsetY() { return 0; }
  virtual float getLimitMoveLeft() { return 0; }
  virtual std::optional<float> getLimitMoveRight() { return std::nullopt; }
  // Strip x bounds (screen units) that keep the view on part of the floor; none by default.
  struct MoveRect {
    float left = 0, right = 0;
  };
  virtual std::optional<MoveRect> getLimitMoveRect() { return std::nullopt; }
  // A picture on the strip (or in `parent`) at `at`, anchor (0, 0) unless given; null
  // without a strip.
  Sprite* addPicture(const std::string& path, Point at, int z, Point anchor = {0, 0}, Node* parent = nullptr);

 protected:
  Value params_;
};

class BaseMainLayer : public Node {
 public:
  BaseMainLayer();
  std::string className() const override { return TAG; }
  std::string TAG = "BaseMainLayer";

  // ---- Life cycle ----
  virtual void ctor(const Value& params);
  virtual void onRender() {}
  // The layout of the scene and floor by the load rule, into `_bg._myInfo`.
  virtual void initData();
  // The floor's bare layout as a reset builds it (a deep copy of its table), or nil.
  Value bareLayout(int floor);
  // The layout a refresh leaves: the floor's bare layout without what the town holds elsewhere
  // (by origin, town_ledger.h), with the characters present in the place: those the table
  // seats and that still sit there stay in the rebuilt furniture, the others in holders that
  // come back by their id, else on the floor below where they are; characters flagged to leave
  // keep their flags. What came from another place or floor's table stays with what it holds:
  // where it lies on the floor, or, out of furniture built again, falling to the floor in front
  // at the next build.
  virtual Value refreshedLayout();
  // The lists the place holds now, by floor (the floor shown; a stacked building both).
  virtual std::vector<std::pair<int, Value>> placeFloorLists();
  // Builds the nodes of the layout under the strip.
  virtual void loadUI();
  // Writes the strip's list as the saved list of the floor shown (a stacked building splits it).
  virtual void storePlaceList(const Value& list);
  // A top-level entry was just saved for `node` (a stacked building notes its floor).
  virtual void rootEntrySaved(LifeNode* node, Value& entry) { (void)node, (void)entry; }
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  // After every node wrote its state: the layout is stored.
  void onExit() override;
  void onDestructor() override;
  // Every node's initData, then touch opened, then touchBg() and gameInitFinish().
  virtual void gameStart();
  // Gifts that arrived through the shared drop list, and what the last refresh took out of
  // furniture it built again, fall to the floor below their point and are saved there (game
  // start).
  void landDropArrivals();
  std::vector<Value> _dropArrivals;
  virtual void touchBg() {}
  virtual void gameInitFinish() {}
  virtual void enterGuide() {}

  // ---- Strip ----
  // Makes the strip (width in design units), scaled by MARKET_BG_SCALE2, in `holder` (default:
  // the layer), and inits the toolkit.
  std::shared_ptr<Strip> createStrip(float width, Node* holder = nullptr);
  // Runs once a frame after the strip moved, before the frame is drawn, from the toolkit's
  // strip update (`LifeTool.openRootNodeSchedule`).
  virtual void updateBgNodeY() {}
  virtual float getDefaultBgX();
  virtual Node* getFloorNode(LifeNode* node = nullptr, LifeNode* fromStatic = nullptr);
  virtual Polygon getFloorEdgePos(LifeNode* node = nullptr) { (void)node; return _poly; }
  virtual std::string getConfigFilename(int floor) { return "Config" + std::to_string(floor); }
  virtual int floorCount() const { return 1; }

  // ---- Touch handed on by nodes that must not block scrolling ----
  virtual void touchSuperRootNodeBegin(float x, float y, const Touches& t, LifeNode* node);
  virtual void touchSuperRootNodeMove(float x, float y, const Touches& t, LifeNode* node);
  virtual void touchSuperRootNodeEnd(float x, float y, const Touches& t, LifeNode* node);
  // Runs before the toolkit handles a touch; true swallows it.
  std::function<bool(float, float, const Touches&)> _guideBeforeTouchCallback;
  virtual void nodeTouchBeganEvent(LifeNode* node) { (void)node; }
  virtual void nodeTouchEndEvent(LifeNode* node) { (void)node; }

  // ---- Holders and characters ----
  void ownerRoleStaticNode(LifeNode* holder);
  // A character placed into the place at a strip point (from a bar).
  void ownerRoleStaticNode(LifeNode* role, Point pos, std::optional<int> z = std::nullopt);
  // The character being held by a finger, if any.
  Handle<LifeNode> _inTouchRole;
  LifeNode* roleHolder(int tblIndex) const;
  // A guiding light's glow, without end: it dims to 100 and comes back, 0.8 s each.
  void lightAction(Node* light);
  // Takes a character out of the place's character list `_roles` (gone entries go too).
  void removeRoleInRolesTab(LifeNode* role);
  virtual void stopGuide() {}
  virtual void openGuide() {}
  // The strip's shade mask (`_bg._mask`) at `opacity`: `cover` when given (a night picture the
  // floor already shows), else a black cover over the strip. Lamps shift its opacity.
  Node* loadShadeMask(int opacity, Node* cover = nullptr);
  // The screen-fixed bars of the strip (`_bg._fixedNode`); built once the strip exists, by
  // the scene after the layer's onRender (a layer may build them earlier itself).
  void loadFixedBars();
  void fixedNodeAppear(bool instant = false);
  // The transformation sparkle: a one-shot burst of stars in `parent` at `point`, `scale`.
  void loadChangeParticleBeauty(Node* parent, float scale, Point point);
  void fixedNodeQuit();

  // ---- Fields ----
  bool _noTouch = false;
  Handle<Node> _popup;
  int _sceneId = 0;
  int _nowIndex = 1;
  std::map<int, Handle<LifeNode>> _roleStaticNode;
  std::vector<Handle<LifeNode>> _roles;
  std::string _moduleName;
  std::shared_ptr<Strip> _bg;
  Polygon _poly;
  Value _guideAreaNode = Value::table();
  Value _guidePropTable = Value::table();
  Handle<Node> _whiteMask;
  float _whiteMaskTime = 0.3f;
  std::string _prefixName;
  bool _hasPopup = false;
  bool _isReset = false;
  Point _nowBgPoint;
  bool _hasNowBgPoint = false;
  Value _sceneParams;
  bool _gameStarted = false;
  // Fields that nodes publish on the layer for other nodes (`_door`, `_elevator`, ...).
  std::map<std::string, std::any> published;
  template <class T>
  T* publishedNode(const std::string& name) const {
    auto it = published.find(name);
    if (it == published.end()) return nullptr;
    if (auto h = std::any_cast<Handle<Node>>(&it->second)) return dynamic_cast<T*>(h->get());
    return nullptr;
  }
  void publish(const std::string& name, Node* node) { published[name] = Handle<Node>(node ? node->self() : nullptr); }

  MarketScene* scene() const;

 protected:
  // Writes every node's state and stores the strip's list as the saved list.
  void saveLayout();
  bool layoutSaved_ = false;
};

// A building with floors 744 design units apart.
class MultistoreyMainLayer : public BaseMainLayer {
 public:
  MultistoreyMainLayer() { TAG = "MultistoreyMainLayer"; }
  void ctor(const Value& params) override;
  int floorCount() const override { return _maxFloorNum; }
  // `_floors[f]`: the backdrop of the floor shown; for the others a node holding their pictures.
  virtual void loadFloor();
  // The floor's backdrop class (a package class named "Floor" + f, or null).
  virtual std::shared_ptr<FloorBackdrop> makeBackdrop(int floor);
  virtual void enterNextFloor(int index, bool arriveFloor, bool isMulChange);
  // Flat pictures of the other floors (all of them, or only the neighbouring ones) in their
  // floor nodes: the tiles (1024 x 744 design units) that the screen covers at the strip's x.
  // Tiles stand at `falseFloorTileY(floor)` in their holder; the holders go to depth
  // `_falseFloorHolderZ` when it is set. A repeat call adds only the tiles still missing.
  virtual void loadFalseFloor(bool isAll);
  // The tile `tile` (from 1, left to right) of floor `floor`: "init/<floor>_<tile>.png", by
  // night "<place>/init/<floor>_night_<tile>.png" where that file exists.
  virtual std::string falseFloorPicture(int floor, int tile, bool night);
  // The y of floor `floor`'s flat pictures in its floor node (0 unless a place shifts them).
  virtual float falseFloorTileY(int floor) const { (void)floor; return 0; }
  // Opens an elevator's floor-choice pop-up of `module` at z 50 (at most once per 0.5 s):
  // first the doors of the cabin published as `_elevator` when they are shut.
  void openElevatorPopup(const std::string& module);
  // The elevator ride's vertical scroll to `floor` past the flat pictures of the other
  // floors, with its sounds; touches stay blocked and enterNextFloor runs at its end.
  void floorScroll(int floor, bool arriveFloor, bool isMulChange);
  virtual bool isForbidMoveY(float disy, float py = 0) { (void)disy, (void)py; return _canMoveY; }
  // ---- Vertical move between floors by a drag of the strip ----
  // Takes the strip's touch: the toolkit's handling stays, and a drag turns vertical when one
  // move goes more than 10 up or down and under 10 across, `canSwipeFloors()` and
  // `isForbidMoveY` answer true and a floor lies that way (finger down: the floor above).
  // The move then shows the other floors (`loadFalseFloor`) and ends in `floorMove()`.
  void bindFloorSwipe();
  virtual bool canSwipeFloors() { return true; }
  // A place's say over each move of a vertical drag (`dy` the finger's step, up positive):
  // move the strip vertically, hold it where it is, or take the move as a horizontal one.
  enum class VerticalMove { Move, Hold, Horizontal };
  virtual VerticalMove verticalMove(float dy) { (void)dy; return VerticalMove::Move; }
  // A finger starts following on the strip (a place notes what it needs for the drag).
  virtual void swipeBegan() {}
  // A move of the strip's touch at screen y that scrolls nothing (none by default).
  virtual bool stripMoveBlocked(float y) { (void)y; return false; }
  // The strip's vertical limits during a move: one floor gap (at most a screen) toward each
  // neighbouring floor.
  virtual void setFloorMoveLimitY();
  // End of a vertical move: past a third of the floor gap the floor changes, else the strip
  // glides back.
  virtual void floorMove();
  // Scrolls to `floor` (`time` seconds a floor) and changes floor.
  void floorMoveAct(int floor, float time, bool arriveFloor);
  bool isFloorSwiping() const { return swipe_.vertical; }
  void resetNowPy();
  // The width of the place the DIY frame works with (the strip's own by default).
  virtual float getBgMyWidth() const { return _bg ? _bg->myWidth : 0; }
  // When the scene ends (floor change or leaving), before the nodes write their state.
  virtual void overHandle() {}
  // Play resumes after the game was in the background (windowed runs only).
  virtual void extraDoResume() {}
  // The role-DIY button guide; the base has none and answers false.
  virtual bool roleDiyGuide() { return false; }
  void onExitTransitionStart() override;

  // Opens the place's elevator pop-up (its cabin and call buttons call it); none by default.
  virtual void loadElevatorPopup() {}
  std::map<int, NodePtr> _floors;
  FloorBackdrop* backdrop() const;
  // The elevator set of the floor shown: cabin, call board, door leaves and call buttons.
  Handle<LifeNode> _elevator;
  Handle<LifeNode> _elevatorBoard;
  std::vector<Handle<LifeNode>> _elevatorDoors;
  std::vector<Handle<LifeNode>> _elevatorBtn;
  bool _isFloorMove = false;
  bool _isFirstEnter = true;
  bool _arriveFloor = false;
  bool _isMulChange = false;
  int _minFloorNum = 1;
  int _maxFloorNum = 1;
  int _limitZor = 0;
  bool _canMoveY = false;
  // The elevator pop-up's guard: set while a pop-up opened less than 0.5 s ago.
  bool _isAppear = false;
  Handle<Node> _emptyPopup;
  std::optional<int> _falseFloorHolderZ;
  static constexpr float kFloorGap = 744;
  static constexpr float kTileWidth = 1024;

 private:
  struct Swipe {
    bool following = false;
    bool vertical = false;
    int id = -1;
    Point last;
  } swipe_;
};

}  // namespace town
