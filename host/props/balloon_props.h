// Balloons: a place whose main layer keeps its balloons in play (`BalloonKeeper`, oldest
// first) has each `D_ballon` join that list when it is built and leave it when it leaves play;
// `inflation` grows a new balloon in at a point of a parent and saves it.
#pragma once

#include <functional>
#include <vector>

#include "host/props/generic_prop.h"

namespace town {

class PackageRegistry;

// A main layer that keeps the list of its balloons.
class BalloonKeeper {
 public:
  virtual ~BalloonKeeper() = default;
  virtual std::vector<Handle<LifeNode>>& ballonList() = 0;
  // A balloon joined the list (the keeper may trim it).
  virtual void balloonJoined() {}
  // A balloon left play (the keeper may ask for another).
  virtual void balloonLeft() {}
};

class D_ballon : public GenericProp {
 public:
  static constexpr float kInflateTime = 0.5f;
  // Joins the keeper's list (a copy for show never does).
  void onRender() override;
  // Grows in at `pos` of `parent` (already its parent or moved there), is saved there and
  // then calls `done` once.
  void inflation(Point pos, Node* parent, std::function<void()> done = {});

 protected:
  // Leaving play during the game takes it off the keeper's list.
  void cleanup() override;

 private:
  bool joined_ = false;
};

void registerBalloonProps(PackageRegistry& reg);

}  // namespace town
