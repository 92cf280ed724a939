// The slide from the kids' room down to the ground floor. Tag 2 is the entrance in the kids'
// room, tag 1 the chute. On the upper floor a hidden chute hangs below the floor line and shows
// only to carry a rider down during the floor change; on the ground floor the chute stands on
// its own and lets characters and props ride down to the floor. Every slide node is the
// character holder 51: the last one built holds the id (the hanging chute upstairs, the ground
// chute downstairs), so a rider's entry lands at the ground chute's foot.
#pragma once

#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town {
class MultistoreyMainLayer;
}

namespace town::zvhome {

class S_slide : public StaticNode {
 public:
  static constexpr int kHolderId = 51;

  S_slide();
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override {}
  // What is still on the slide when the scene is left.
  void onExitTransitionStart() override;

  bool staticJudgeNode(LifeNode* node) override;
  // Chute on the ground floor: the ride down to the floor.
  bool staticJudgeNodeFloor1(LifeNode* node);
  // Entrance: a character rides to the ground floor; a baby or prop is sent there.
  bool staticJudgeNodeFloor2(LifeNode* node);

  // Hanging chute: the floor-change ride.
  void slideEvent(LifeNode* people);
  // Ground chute: the ride to the floor; `oldAnchor` comes back at the end.
  void slideEvent2(LifeNode* people, Point oldAnchor);
  // The vertical scroll to floor `index`; the ride makes the floor change.
  void floorScrollview(int index);
  // Files every character child of the chute for floor `index` at the chute's foot.
  void roleChangeFloor(int index);
  void thingFall(LifeNode* node);
  void updateMoveEvent();
  void loadUpdateMove();
  void closeIpdateMove();

  bool isChute() const { return _tag != 2; }
  // The ground floor's saved list holds entries (so a sent prop can join it).
  bool groundFloorHasList() const;
  // Appends an entry to the ground floor's saved list when it holds entries; true when done.
  bool sendToGroundFloor(LifeNode* node);
  // The ground floor's saved list, as the town's ledger names it.
  std::string groundFloorStore() const;

  float _insideSize = 1;
  // The floor-change curve and the ground-floor curve (chute space): start, c1, c2, end.
  Point _bezierPosTb[4];
  Point _bezierPosTb2[4];
  Handle<LifeNode> _people;
  Point _nowPos, _lastPos;
  Handle<ParticleSystem> _buttParticle;

  // Where sent things land on the ground floor (strip space).
  static constexpr float kSentX = 4640, kSentY = 120, kLeftY = 130;

 private:
  MultistoreyMainLayer* layer() const;
  int nowIndex() const;
  // The entrance's motion of a node going in; `lastTurn` is the time of the final turn.
  ActionPtr goInMotion(LifeNode* node, float lastTurn);
  // Entrance: the rider leaves it for the hanging chute's ride.
  void handOverRider(LifeNode* rider);
  // Entrance: a baby or prop leaves the view for the ground floor.
  void sendAway(LifeNode* node);
  // Hanging chute: the rider is put on the strip at the curve's end (not saved: its entry is
  // already filed for the ground floor).
  void landRider(LifeNode* rider);
  // A character's entry, filed for the ground chute's foot.
  void fileForGroundChute(LifeNode* role, int floor);
  int updateId_ = 0;
};

}  // namespace town::zvhome
