// The loft bed's small cabinets and their hinged doors: a cabinet holds props while its door is
// open; a tap swings the door open or shut, and the door remembers its state across visits.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_cabinet_door;

class S_bed_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // A prop taken out is an ordinary prop again (things may be stacked on it).
  void nodeTouchBegan(LifeNode* node) override;

  // Entered by the door when the game starts.
  Handle<S_cabinet_door> _door;
};

class S_cabinet_door : public StaticNode {
 public:
  static constexpr int kOpen = 1;
  static constexpr int kClosed = 2;

  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // Shut, the door keeps props out of the cabinet: a prop let go over it falls to the floor
  // below, never onto what lies inside. Open, it takes nothing and the cabinet takes the prop.
  bool staticJudgeNode(LifeNode* node) override;

  void doorEvent();
  void openDoor();
  void closeDoor();
  std::string picture(bool open) const;

  bool _isDoorMove = false;

 private:
  void finishMove();
};

}  // namespace town::zvhome
