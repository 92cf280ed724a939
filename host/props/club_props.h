// Props with a play of their own that places hand to them: the camera drone `D_uav`, the toy
// robots `D_robot4` to `D_robot6` that show off on request, and the printed photo `D_photo2`
// that shows a picture file on its frame.
#pragma once

#include <functional>
#include <string>

#include "host/props/generic_prop.h"

namespace town {

// The drone publishes itself on the place's layer as `_uav`. It rises from where it stands and
// hovers (`flyOutAct`), and comes back down to that spot (`flyBackAct`), whose callback runs
// once, after landing. A fly-out during a landing cancels that landing and its callback; a
// drone lifted by a finger counts as landed.
class D_uav : public GenericProp {
 public:
  static constexpr float kRise = 150;
  static constexpr float kOutTime = 0.8f, kBackTime = 0.8f;

  void onRender() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void flyOutAct();
  void flyBackAct(std::function<void()> callback = {});
  bool isFlying() const { return _flying; }

  bool _flying = false;
  Point _home;

 private:
  void landed();
  std::function<void()> onLanded_;
};

// A toy robot: `playAction(callback)` runs its show (robot 4 hops, robot 5 waves, robot 6
// spins) and calls the callback once when the show ends, or at once when a finger lifts the
// robot during it.
class D_robotShow : public GenericProp {
 public:
  static constexpr int kShowTag = 0x7b01;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void playAction(std::function<void()> callback = {});
  bool isShowing() const { return static_cast<bool>(onEnd_); }

 private:
  void ended();
  std::function<void()> onEnd_;
};

// A printed photo: the frame picture `imgName` at `size`, with the picture file its
// `cameraPhotoPath` names laid inside when that file lies in the picture folder (else the
// frame shows blank).
class D_photo2 : public GenericProp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // The picture shown on the frame, or null.
  Sprite* picture() const { return _picture.get(); }

  std::string _cameraPhotoPath;
  Handle<Sprite> _picture;
};

class PackageRegistry;
void registerClubProps(PackageRegistry& reg);

}  // namespace town
