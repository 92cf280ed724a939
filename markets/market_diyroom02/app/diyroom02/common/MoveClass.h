// The path follower of the paper cut (`app.diyroom02.common.MoveClass`): it moves a target
// along a polyline under finger control, only forwards and one segment at a time, with a small
// push at corners; it turns the target to each segment and tells it when the end is reached.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace town {
class Node;
}

namespace town::diyroom02 {

// What the follower needs of the node it moves (the paper-cut scissors).
class MoveTarget {
 public:
  virtual ~MoveTarget() = default;
  // Position in its parent.
  virtual Point targetPoint() const = 0;
  // The path of the craft's shape (`_config[_popup._diynode._shapeId]`).
  virtual std::vector<Point> targetPath() const = 0;
  // The follower's progress, kept in the craft's `currentPointIndex`.
  virtual void setCraftPointIndex(int index) { (void)index; }
  virtual bool hasScissorsRotation() const { return true; }
  virtual void setScissorsRotation(float rot) { (void)rot; }
  virtual void cutFinish() = 0;
  // For the automatic advance.
  bool _touchLock = false;
  virtual void onTouchMoved(float x, float y) { (void)x, (void)y; }
  virtual void openGuide() {}
  virtual void stopCutAni() {}
  // The node that runs the automatic advance's timer (null: no advance).
  virtual Node* timerNode() { return nullptr; }
};

struct MoveDirection {
  int isX = 0;  // 0 no x movement, 1 some, 2 x is the main axis
  bool isIncreasingX = false;
  int isY = 0;
  bool isIncreasingY = false;
  bool operator==(const MoveDirection&) const = default;
};

class MoveClass {
 public:
  static constexpr float kPush = 5;
  static constexpr float kCornerZone = 40;

  explicit MoveClass(MoveTarget* targetNode) : _targetNode(targetNode) {}

  // With `points` the path becomes the target's path (the argument only switches this on);
  // the segment is set up from `currentPointIndex` and the target turned to it.
  void setMovePoints(bool points = true);
  // Corner assist on near the segment's end (not on the last segment).
  void iscorner();
  // The target's new position for a finger movement.
  Point judgeDrawMove(Point targetPoint, float disx, float disy);
  void completePtoP();
  void checkFinish();
  void autoMove();
  void setWordBtn();
  float getDrawX(float y) const;
  float getDrawY(float x) const;
  // Direction record of a segment; `mainOnly` sets only the main axis's sign.
  static MoveDirection directionOf(Point a, Point b, bool mainOnly = false);

  MoveTarget* _targetNode;
  std::vector<Point> crtMovePoints;
  int currentPointIndex = 1;  // first point of the current segment, from 1
  Point point1, point2;
  MoveDirection direction, nextDirection;
  bool openFuzzy = false;
  bool _finishAll = false;
  bool _notFirstTouch = false;
  int _autoAction = 0;

 private:
  int count() const { return int(crtMovePoints.size()); }
  Point at(int index) const { return crtMovePoints[size_t(index - 1)]; }
  void getPoint12();
  void finishPath();
};

}  // namespace town::diyroom02
