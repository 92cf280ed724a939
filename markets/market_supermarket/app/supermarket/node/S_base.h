// The base of the supermarket's refrigerated cabinets, cupboards and counters: rectangular
// goods slots per cabinet variant that take a dropped prop (sized and clamped to fit), the
// front of the cabinet for everything else, and cold mist per door.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/cold_mist.h"

namespace town::supermarket {

class S_cabinet_door;

class S_base : public StaticNode {
 public:
  static constexpr const char* kClassName = "S_refrigerator";
  // Turn (degrees) from which a prop is centred in its slot.
  static constexpr float kTurnedAngle = 10;

  void ctor(const Value& params) override;
  // The variant's slot list, then the variant's own hook.
  void loadOther() override;
  void initData() override {}
  void nodeTouchBegan(LifeNode*) override {}
  // Never refuses: what no slot takes lands in front of the cabinet.
  bool staticJudgeNode(LifeNode* node) override;
  void forwardLogic(LifeNode* node);
  // Index of the slot a prop is over.
  std::optional<size_t> judgeRect(LifeNode* node) const;
  // Puts the prop into its slot; false when the slot rule does not take it.
  bool placeInSlot(LifeNode* node);

  // Cold air of a door number (restarting its one mist emitter) and its stop.
  void loadColdParticle(int tag);
  void stopColdParticle(int tag);
  // Mist and burst points of a door number for this variant, when it has cold air.
  struct ColdPoints {
    Point mist, burst;
  };
  std::optional<ColdPoints> coldPoints(int tag) const;

  // ---- Hooks of a derived cabinet ----
  // Variant set-up after the slot list (a variant without a built-in list sets `_rectTbl`).
  virtual void loadOtherVariant(int tag) { (void)tag; }
  // True when a shut door keeps the prop out.
  virtual bool judgeDoor(LifeNode* node) const { (void)node; return false; }
  // The z of a prop placed at `pos` (cabinet units).
  virtual int getNodeZorder(Point pos) const { (void)pos; return 0; }
  // Where a prop that no slot takes goes (default: the floor in front of the cabinet).
  virtual void placeOutside(LifeNode* node) { placeFloorFor(node, 0, false); }
  // A door of this cabinet opened or shut (by a tap or at start).
  virtual void doorChanged(S_cabinet_door* door, bool open, bool silent) {
    (void)door, (void)open, (void)silent;
  }

  // Built-in slot list of a variant (variant 1 only).
  static std::vector<Rect> builtInSlots(int tag);

  Value _imgPre;
  std::vector<Rect> _rectTbl;
  std::map<int, snode::ColdMist> _particles;
  bool _isCanRenovation = false;
};

}  // namespace town::supermarket
