// The host's own static node classes that layout tables name without a module: DIY furniture
// (tables, sofas, cabinets and their doors, drawers, sinks and taps, lamps, clocks ...) and the
// supermarket's plain fixtures. Pictures: the entry's `imgName`; else `imgPre` / `imgPath`
// followed by the tag and ".png"; else "diyroom/static/<category>/<tag>.png".
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "engine/random.h"
#include "host/s_nodes/s_base_carpet.h"
#include "host/s_nodes/s_base_closestool.h"
#include "host/s_nodes/s_base_door.h"
#include "host/s_nodes/s_base_dustbin.h"
#include "host/s_nodes/s_base_lamp.h"
#include "host/s_nodes/s_base_sink.h"
#include "host/s_nodes/s_bed_lateral.h"
#include "host/s_nodes/shelf_holder.h"

namespace town {

// Shared settings of host furniture: `isDiyroom` (DIY furniture: `_typeName` "Furniture"),
// `imgPre` / `imgPath`, `parentTag`, `rect` (the extent), `isFlipX`.
struct HostFurnitureInfo {
  bool isDiyroom = false;
  std::string imgPre;
  int parentTag = 0;
  std::optional<Size> rect;
  void read(LifeNode& node, const Value& params);
  // The picture folder of a node (ends with "/").
  std::string folder(const LifeNode& node) const;
  std::string picture(const LifeNode& node) const;
};

// What a piece of furniture takes when something is released over it.
struct HoldRule {
  bool props = true;   // props stand where released, within its extent
  bool roles = false;  // characters sit on it
  int maxRoles = 2;
  bool needsOpenDoor = false;  // below the top of its doors only while one of them is open
  bool onTop = false;          // props go onto its top edge
  float topOffsetY = 0;        // ... this far above (negative: below) the top edge
  float seatY = -1;            // seat height (default: 40 % of its height)
};

// A plain piece of host furniture that holds props (and characters when its rule says so).
class S_hostFurniture : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;

  // Props: where a released prop goes; false when it does not fit.
  virtual bool placeProp(LifeNode* node);
  // The depth of a prop placed with its box at `placed` (its space): higher ones further back.
  virtual int propDepth(const Rect& placed) const { return 1000 - int(std::lround(placed.getMinY())); }
  // Characters: where a released character sits; false when there is no room.
  virtual bool seatRole(LifeNode* node);
  // The seat x (its space) nearest to `x` that keeps a character at `scale` beside those
  // already sitting, where there is room for it.
  float besideSitters(LifeNode* node, float x, float scale) const;
  // True when one of its hinged doors is open (or it has none).
  virtual bool doorOpen() const;
  // The highest top edge of its shut doors (its space); nothing when it has none.
  std::optional<float> shutDoorsTop() const;
  // True when a shut door of its own covers the point (its space).
  virtual bool shutDoorAt(const Point& p) const;

  HostFurnitureInfo _info;
  HoldRule _hold;
};

// A hinged door leaf of a cabinet, refrigerator or oven: `doorInfo` {open, close} points in
// the holder's space, pictures `imgPre` + "door" + tag + "_" + status + ".png". A shut door
// hands drops to its holder; an open one is no drop target. Saves `status`.
class S_hingedDoor : public S_baseDoor {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void restoreDoorStatus() override;
  void openDoor(bool noSnd = false) override;
  void closeDoor(bool noSnd = false) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy, bool behind) override;
  virtual std::string doorPicture(int status) const;

  HostFurnitureInfo _info;
  Point _openPos, _closePos;
  float _closeScale = 0.92f;
  bool _hasDoorInfo = false;
};

class S_cabinet_door : public S_hingedDoor {};
class S_refrigerator_door : public S_hingedDoor {};
// The oven's door registers as its oven's `_door`.
class S_oven_door : public S_hingedDoor {
 public:
  // Without an anchor of its own the door drops down from the middle of its bottom edge.
  void ctor(const Value& params) override;
  void loadOther() override;
  // Shutting the door bakes what is inside.
  void closeDoor(bool noSnd = false) override;
};

// ---- Furniture that holds props ----
class S_table : public S_hostFurniture {};
class S_cabinet : public S_hostFurniture {};
class S_cupboard : public S_hostFurniture {};
class S_drawercabinet : public S_hostFurniture {};
class S_washstand : public S_hostFurniture {};
class S_cabinetBase : public S_hostFurniture {};
class S_balance : public S_hostFurniture {};
class S_balance_part : public S_hostFurniture {};
class S_balanceark : public S_hostFurniture {};
// Counters and shelves of the supermarket; `placeTop` puts props onto the top edge
// (`placeTopOffsetY` lower).
class S_fruitAreaCabinet : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
// Holders that take props only while a door is open.
class S_refrigerator : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
class S_doorcabinet : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  // A prop put over one of its hangers rests in front of that hanger (still behind the doors).
  int propDepth(const Rect& placed) const override;
};
// An oven: takes props while its door is open; shutting the door bakes the food inside (it
// glows for 2 s, then every food ripens).
class S_oven : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  virtual void bake();
  bool _isBaking = false;
};
// Seats: characters sit, props stand on them.
class S_sofa : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};
// A place where one character stands (no picture of its own).
class S_roleplace : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
};

// A drawer that slides out by `drawerInfo.dis` on a tap and takes props while it is out.
class S_drawer : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  virtual void openDrawer();
  virtual void closeDrawer();
  bool _isOpen = false;
  bool _isMove = false;
  float _dis = 30;
  Point _closePos;
};

// Decorations: no drops, no taps of their own.
class S_decoration : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};
class S_wallthing : public S_decoration {};
// The net by the villa's pool.
class S_web : public S_decoration {};
class S_securityCheck : public S_decoration {};
// Partition columns: an extent (`rect`) and no picture.
class S_column : public S_decoration {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
};
// The bag dispenser; `isHide` hides it. What is released on it lands in front of it,
// `downOffsetY` below its base.
class S_freezerbag : public S_decoration {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool _isHide = false;
  float _downOffsetY = 0;
};
// Signs and tills that bounce when tapped.
class S_tapBounce : public S_decoration {
 public:
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _isTouch = false;
};
// A sign; with `eventName` "change" a tap also steps through the pictures of `imgPre`
// (1.png, 2.png, ... while they exist, then 1.png again).
class S_normalTouch : public S_tapBounce {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  std::string _eventName;
  std::string _imgPre;
  int _pictureIndex = 1;
};
class S_register : public S_tapBounce {};
class S_register2 : public S_tapBounce {};

// ---- On the host bases ----
class S_carpet : public S_baseCarpet {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // A carpet lies flat on the floor: where its depth draws it over the part of a fixture
  // behind it (a drawer or door coming out over it), a prop or a character, it yields the touch
  // to that one. Fixtures standing on the strip themselves (the foot of a sofa or cupboard
  // behind it), surfaces and other carpets do not count.
  bool canBeTouch(const Point& world) override;
  HostFurnitureInfo _info;
};

class S_dustbin : public S_baseDustbin {
 public:
  // `isOpen` (default true): a closed bin refuses every drop; a tap toggles the lid when the
  // entry gives `isOpen`.
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  HostFurnitureInfo _info;
  bool _isOpen = true;
  bool _hasLid = false;
};

class S_lamp : public S_baseLamp {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // The lamp answers over its body, its bulbs and, while lit, its light.
  Rect getTouchBox() override;
  // Past its body and bulbs (over its light) it yields to what else takes the touch there,
  // such as a character standing under it.
  bool canBeTouch(const Point& world) override;
  HostFurnitureInfo _info;
};

class S_sink : public S_baseSink {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  HostFurnitureInfo _info;
  float _autoStop = 5;
};

// A bathtub: a sink that characters can also sit in.
class S_bathtub : public S_sink {
 public:
  bool staticJudgeNode(LifeNode* node) override;
};

// The tap of a sink: a tap toggles its parent sink's water.
class S_tap : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool _isTouch = false;
};

class S_stool : public S_baseClosestool {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  HostFurnitureInfo _info;
};

class S_bed : public S_bed_lateral {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // A DIY bed set behind another piece lays down no character whose body, lying, would rest
  // under that piece.
  bool staticJudgeNode(LifeNode* node) override;
  HostFurnitureInfo _info;
};

// The waiting tissue hangs from the box: it takes nothing, a prop let go over it falls past.
class S_tissue_box : public S_baseCarton, public HangingHolder {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  HostFurnitureInfo _info;
};

// A wall clock showing the device's local time, `hourOffset` hours ahead. The second hand
// steps every second; the minute and hour hands turn on without stop.
class S_clock : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The device time (replaceable in tests).
  virtual DeviceTime deviceClock() const;
  // Angles of the hands for a time (degrees clockwise from twelve).
  static float secondAngle(const DeviceTime& t) { return 6.f * float(t.second); }
  static float minuteAngle(const DeviceTime& t) {
    return 6.f * float(t.minute) + float(t.second) / 10.f;
  }
  float hourAngle(const DeviceTime& t) const;
  // The hour hand at hour 0..23 and minute: 30 per hour (of twelve) plus half a degree a minute.
  static float hourAngleAt(int hour, int minute) {
    return std::fmod(30.f * float(((hour % 12) + 12) % 12) + float(minute) / 2.f, 360.f);
  }
  void tickSecond();

  int _hourOffset = 0;
  // Where the hands turn, from the face's centre; their folder when not the face's own; the
  // vertical scale of the hour and minute hands; whether a centre dot covers the pivot.
  Point _pivotOffset;
  std::string _handFolder;
  float _handScaleY = 1;
  bool _hasDot = true;
  Handle<Node> _hourHand, _minuteHand, _secondHand;
  float _secondAngle = 0;
};

}  // namespace town
