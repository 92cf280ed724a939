// The luxury home's own plain classes: the wall camera and top lamp (the host's with the luxury
// pictures), the motorbike and car bays, the touch nodes that step through their pictures
// (ground lamps, curtains that also slide), and the roof's drifting clouds.
#pragma once

#include <string>

#include "host/s_nodes/s_camera_lamp.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town::diyluxuryhome {

// Its touch mask is the hotel's S_normal when that package is there, else the luxury home's.
class S_camera : public WallCamera {
 public:
  S_camera();
};

class S_toplamp : public TopLamp {
 public:
  S_toplamp() { _folder = "diyluxuryhome/static/toplamp/"; }
};

// A bay that holds one vehicle of its kind at a fixed point, saved as its child.
class S_vehicleBay : public S_hostFurniture {
 public:
  S_vehicleBay(std::string vehicle, Size area, Point spot, std::string picture)
      : vehicle_(std::move(vehicle)), area_(area), spot_(spot), picture_(std::move(picture)) {}
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  LifeNode* vehicle() const;
  Point spot() const { return spot_; }

 private:
  std::string vehicle_;
  Size area_;
  Point spot_;
  std::string picture_;
};

class S_motorPark : public S_vehicleBay {
 public:
  S_motorPark() : S_vehicleBay("d_motorbike", {240, 120}, {120, 40}, "diyluxuryhome/static/park/motor.png") {}
};

class S_carPark : public S_vehicleBay {
 public:
  S_carPark() : S_vehicleBay("d_supercar", {770, 230}, {384.2f, 114.7f}, "") {}
  void ctor(const Value& params) override;
};

// `eventName` "change": a tap steps to its next picture `imgPre` <n>.png (1 and 2); a curtain
// (with `changePos1` and `changePos2`) also slides to the point of its picture. `status` (the
// picture shown) is saved with the position.
class S_normalTouch : public StaticNode {
 public:
  static constexpr int kPictures = 2;
  static constexpr float kSlideTime = 0.5f;
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void change();
  std::string picture() const { return _imgPre + std::to_string(_status) + ".png"; }
  std::string _imgPre, _eventName;
  std::optional<Point> _changePos1, _changePos2;
  int _status = 1;
  bool _isMove = false;
};

// A cloud by `tag` ("cloud/<tag>.png") drifting 30 units to and fro over 6 s, forever.
class S_cloud : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

}  // namespace town::diyluxuryhome
