// The school's plain furniture: classroom desks, cabinets, shelves, the locker block with its
// compartments, doors and locks, the water fountain and the extinguisher niche (all hold
// their children and take props), and two plain pictures (the sheet of paper, the door).
#pragma once

#include <vector>

#include "host/s_nodes/hit_mask.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town::seniorhighschool {

// Furniture of the school that takes props where they are released within its extent (or
// on its top when `onTop`), showing `picture` at `extent`.
class S_schoolFurniture : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  virtual const char* picture() const = 0;
  virtual Size extent() const = 0;
  virtual bool onTop() const { return false; }
  virtual float topOffset() const { return 0; }
  // How far above its top edge a prop may stand on a top (the depth of the top drawn in
  // perspective).
  virtual float topBand() const { return 0; }
  // A prop stands where it is released: its foot anywhere on the extent (a tall prop rises
  // above the furniture), or on a top within `topBand()` of the top edge.
  bool placeProp(LifeNode* node) override;
  // The extent with the top band above it: a prop standing on the top is offered to the
  // furniture whose top it stands on.
  Rect getInteractiveBox() override;
};

#define TOWN_SCHOOL_FURNITURE(Name, Pic, W, H, Top, TopOff, Band) \
  class Name : public S_schoolFurniture {                          \
   public:                                                         \
    const char* picture() const override { return Pic; }           \
    Size extent() const override { return Size(W, H); }            \
    bool onTop() const override { return Top; }                    \
    float topOffset() const override { return TopOff; }            \
    float topBand() const override { return Band; }                \
  };

TOWN_SCHOOL_FURNITURE(S_desk, "seniorhighschool/static/desk/1.png", 260, 150, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_cabinet1, "seniorhighschool/static/cabinet1/1.png", 270, 215, true, -3, 40)
TOWN_SCHOOL_FURNITURE(S_cabinet2, "seniorhighschool/static/cabinet2/1.png", 320, 110, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_cabinet2_2, "seniorhighschool/static/cabinet2/2.png", 40, 110, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_cabinet3, "seniorhighschool/static/cabinet3/1.png", 520, 300, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_cabinet4, "seniorhighschool/static/cabinet4/1.png", 220, 95, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_shelf1, "seniorhighschool/static/shelf1/1.png", 260, 40, true, -14, 0)
TOWN_SCHOOL_FURNITURE(S_shelf2, "seniorhighschool/static/shelf2/1.png", 260, 70, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_water_fountain, "seniorhighschool/static/fountain/1.png", 90, 120, false, 0, 0)
TOWN_SCHOOL_FURNITURE(S_safecabinet, "seniorhighschool/static/safecabinet/1.png", 60, 110, false, 0, 0)

#undef TOWN_SCHOOL_FURNITURE

// The shelf of three levels: a prop stands on the level under its drop point (y 30, 141,
// 255), where it is released within the level's depth, at depth 500, 1000 or 2000 less its
// height there.
class S_shelf3 : public S_schoolFurniture {
 public:
  const char* picture() const override { return "seniorhighschool/static/shelf3/1.png"; }
  Size extent() const override { return Size(470, 300); }
  bool placeProp(LifeNode* node) override;
  // The level (its y and depth base) a drop at height `y` lands on.
  static std::pair<float, int> levelFor(float y);
  // How far back a level's board reaches above its line.
  static float levelDepth(float level);
};

class S_grid_door;

// A locker compartment: takes props while its door is open.
class S_grid : public S_schoolFurniture {
 public:
  const char* picture() const override { return "seniorhighschool/static/cabinet3/grid.png"; }
  Size extent() const override { return Size(95, 140); }
  bool staticJudgeNode(LifeNode* node) override;
  S_grid_door* door() const;
};

class S_grid_doorlock;

// A compartment's door: `status` 0 shut, 1 open; a tap toggles it unless its lock is locked.
// Its lock is on its left, its hinge on its right: open, the door's edge stands at the
// compartment's right side, clear of what the compartment holds.
class S_grid_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // The base render sets the entry's anchor after the picture: an open door takes its hinge
  // anchor again, so a door built open from the save stands as the tap left it.
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void setOpen(bool open);
  bool isOpen() const { return _status == 1; }
  S_grid_doorlock* lock() const;
  // The anchor of the shown picture: the entry's when shut, the hinge's when open.
  void applyHingeAnchor();
};

// A lock on a door: `status` 0 locked, 1 open. A `D_key` whose tag equals `keyTag` unlocks
// it (the key goes on falling); a tap on an open lock of a shut door locks it again.
class S_grid_doorlock : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void setLocked(bool locked);
  bool isLocked() const { return _status == 0; }

  int _keyTag = 0;
};

// The school's plain node: with an `imgName` a picture that takes no tap and no drop (the
// classroom's sheet of paper); without one the host's invisible hit mask of `contentSize`,
// whose taps go to its owner's handler.
class S_normal : public HitMask {
 public:
  static constexpr const char* kModule = "app.seniorhighschool.node.S_normal";
  void ctor(const Value& params) override;
  // A mask of the school made in code and registered at once.
  static S_normal* make(Node* parent, int z, const Value& params) {
    return HitMask::make<S_normal>(parent, z, "S_normal", kModule, params);
  }
};

// Plain picture: no tap, no drop.
class S_door : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
};

}  // namespace town::seniorhighschool
