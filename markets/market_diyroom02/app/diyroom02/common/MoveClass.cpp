/*
 * Turns finger movements into positions on a polyline supplied by the target. A move counts along
 * the main axis of the current segment and is clamped to the segment's two end points; reaching
 * the far end advances currentPointIndex, which loads the next segment or ends the path. The
 * target receives the new index, the rotation and the finish call in return. setMovePoints has to
 * run first, because with an empty path judgeDrawMove returns the position unchanged.
 */
#include "app/diyroom02/common/MoveClass.h"

#include <cmath>
#include <memory>

#include "engine/node.h"

namespace town::diyroom02 {

MoveDirection MoveClass::directionOf(Point a, Point b, bool mainOnly) {
  MoveDirection d;
  float dx = b.x - a.x, dy = b.y - a.y;
  // A tie goes to x: from (0,0) to (30,30) gives isX 2 and isY 1.
  bool xMain = std::fabs(dx) >= std::fabs(dy);
  d.isX = dx == 0 ? 0 : (xMain ? 2 : 1);
  d.isY = dy == 0 ? 0 : (!xMain ? 2 : 1);
  if (!mainOnly || xMain) d.isIncreasingX = dx > 0;
  if (!mainOnly || !xMain) d.isIncreasingY = dy > 0;
  return d;
}

void MoveClass::setMovePoints(bool points) {
  if (!points || !_targetNode) return;
  crtMovePoints = _targetNode->targetPath();
  if (currentPointIndex < 1) currentPointIndex = 1;
  // A segment needs a following point, so with 4 points the last usable index is 3.
  if (currentPointIndex >= count()) return;
  getPoint12();
  if (!_finishAll) setWordBtn();
}

void MoveClass::getPoint12() {
  // A segment of zero length has no direction: it is passed over.
  while (currentPointIndex < count() && at(currentPointIndex) == at(currentPointIndex + 1)) {
    ++currentPointIndex;
    _targetNode->setCraftPointIndex(currentPointIndex);
  }
  if (currentPointIndex >= count()) {
    finishPath();
    return;
  }
  point1 = at(currentPointIndex);
  point2 = at(currentPointIndex + 1);
  openFuzzy = false;
  direction = directionOf(point1, point2);
  nextDirection = MoveDirection{};
  // On the last segment nextDirection stays zero, so isX equals isY and neither corner push in
  // judgeDrawMove can apply.
  if (currentPointIndex + 2 <= count()) nextDirection = directionOf(point2, at(currentPointIndex + 2), true);
}

void MoveClass::iscorner() {
  if (!_targetNode || currentPointIndex >= count()) {
    openFuzzy = false;
    return;
  }
  Point p = _targetNode->targetPoint();
  openFuzzy = p.distance(point2) < kCornerZone && count() - currentPointIndex > 1;
}

Point MoveClass::judgeDrawMove(Point targetPoint, float disx, float disy) {
  if (_finishAll || currentPointIndex >= count()) return targetPoint;
  Point out = targetPoint;
  if (direction.isX >= direction.isY) {
    float x = targetPoint.x;
    bool nextWay = nextDirection.isIncreasingY ? disy > 0 : disy < 0;
    // Near the corner the finger may already follow the next segment, across this one. The target
    // is then pushed kPush towards the corner, so it does not stall just short of it.
    if (openFuzzy && std::fabs(disy) > std::fabs(disx) && nextDirection.isX < nextDirection.isY && nextWay) {
      x += direction.isIncreasingX ? kPush : -kPush;
    } else if (direction.isIncreasingX ? disx > 0 : disx < 0) {
      x += disx;
    }
    bool right = point2.x > point1.x;
    if (right ? x >= point2.x : x <= point2.x) {
      // Copied before completePtoP, which may overwrite point2 with the next segment's end. The
      // overshoot is dropped: on a segment from x 0 to 100, x 96 plus disx 10 gives 106, and the
      // target lands on 100.
      out = point2;
      completePtoP();
    } else if (right ? x <= point1.x : x >= point1.x) {
      out = point1;
    } else {
      out = Point(x, getDrawY(x));
    }
  } else {
    float y = targetPoint.y;
    bool nextWay = nextDirection.isIncreasingX ? disx > 0 : disx < 0;
    if (openFuzzy && std::fabs(disx) > std::fabs(disy) && nextDirection.isX > nextDirection.isY && nextWay) {
      y += direction.isIncreasingY ? kPush : -kPush;
    } else if (direction.isIncreasingY ? disy > 0 : disy < 0) {
      y += disy;
    }
    bool up = point2.y > point1.y;
    if (up ? y >= point2.y : y <= point2.y) {
      out = point2;
      completePtoP();
    } else if (up ? y <= point1.y : y >= point1.y) {
      out = point1;
    } else {
      out = Point(getDrawX(y), y);
    }
  }
  return out;
}

// Linear interpolation: on the segment (0,0) to (100,50), x 40 gives y 20. The guard avoids
// dividing by zero on a vertical segment.
float MoveClass::getDrawY(float x) const {
  if (point2.x == point1.x) return point1.y;
  return (x - point1.x) * (point2.y - point1.y) / (point2.x - point1.x) + point1.y;
}

float MoveClass::getDrawX(float y) const {
  if (point2.y == point1.y) return point1.x;
  return (y - point1.y) * (point2.x - point1.x) / (point2.y - point1.y) + point1.x;
}

void MoveClass::finishPath() {
  if (_finishAll) return;
  // Set before cutFinish, so a finishPath call made from inside it returns at once.
  _finishAll = true;
  _notFirstTouch = false;
  if (_targetNode) _targetNode->cutFinish();
}

void MoveClass::completePtoP() {
  ++currentPointIndex;
  if (_targetNode) _targetNode->setCraftPointIndex(currentPointIndex);
  if (currentPointIndex >= count()) {
    finishPath();
    return;
  }
  getPoint12();
  if (!_finishAll) setWordBtn();
}

void MoveClass::checkFinish() {
  if (!_finishAll && currentPointIndex >= count()) finishPath();
}

void MoveClass::setWordBtn() {
  if (!_targetNode || !_targetNode->hasScissorsRotation()) return;
  float a = std::atan2(point2.y - point1.y, point2.x - point1.x) * 180.f / float(M_PI);
  // A segment pointing up has angle 90 and gives rotation 0; one pointing right gives 90.
  _targetNode->setScissorsRotation(90.f - a);
}

// Plays a finger: up to 15 ticks, each moving 10 units along the current segment and fed through
// onTouchMoved, then a short delayed step that hands control back. _touchLock refuses a second
// start meanwhile. The callbacks hold plain pointers, so this object and its target must outlive
// the timer.
void MoveClass::autoMove() {
  if (!_targetNode || _targetNode->_touchLock) return;
  Node* timer = _targetNode->timerNode();
  if (!timer) return;
  _targetNode->_touchLock = true;
  auto steps = std::make_shared<int>(0);
  auto last = std::make_shared<Point>(_targetNode->targetPoint());
  _autoAction = timer->schedule(
      [this, steps, last, timer](float) {
        if (_finishAll) {
          _targetNode->_touchLock = false;
          timer->unschedule(_autoAction);
          _autoAction = 0;
          return;
        }
        Point d = point2 - point1;
        float len = d.length();
        if (len > 0) *last = *last + d * (10.f / len);
        _targetNode->onTouchMoved(last->x, last->y);
        checkFinish();
        if (++*steps < 15) return;
        timer->unschedule(_autoAction);
        _autoAction = timer->plan(
            [this] {
              _autoAction = 0;
              _notFirstTouch = true;
              _targetNode->_touchLock = false;
              _targetNode->openGuide();
              _targetNode->stopCutAni();
              checkFinish();
            },
            1 / 60.f);
      },
      1 / 30.f);
}

}  // namespace town::diyroom02
