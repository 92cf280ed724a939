// The mall's clothes stands and counter pieces: the first floor's mannequin, tray, tie rack and
// tie slots are the host's with the first floor's picture folder; the second floor's clothes
// stands `S_model4` wear a garment at their entry's point and size and a hat or headgear at
// their headwear point.
#pragma once

#include "host/s_nodes/s_clothes_stand.h"
#include "host/s_nodes/s_tie_tray.h"

namespace town::luxurymall {

inline constexpr const char* kFloor1Static = "luxurymall/1/static/";

// The floor-1 mannequin: the layout's garment stays where its entry put it.
class S_model2 : public S_baseModel2 {
 public:
  S_model2() : S_baseModel2({"luxurymall/1/static/model/master.png", std::nullopt, false, std::nullopt}) {}
};

class S_tray : public S_baseTray {
 public:
  S_tray() : S_baseTray(kFloor1Static) {}
};

class S_tie_rack : public S_baseTieRack {
 public:
  S_tie_rack() : S_baseTieRack(kFloor1Static) {}
};

class S_tie_empty : public S_baseTieEmpty {
 public:
  S_tie_empty() : S_baseTieEmpty(kFloor1Static) {}
};

// A floor-2 clothes stand with the entry's picture. Entry keys: `point` (default (36.8, 192.4))
// and `clothSize` (default 1) for the garment, `headgearPoint` (default 100 above `point`) and
// `headgearSize` (default 1) for a hat or headgear. One garment and one headwear at a time; the
// one worn before comes off as on the mannequin. A garment it holds when it is built hangs at
// `point` too.
class S_model4 : public S_baseModel2 {
 public:
  S_model4() : S_baseModel2({"luxurymall/2/static/model1.png", std::nullopt, false, std::nullopt}) {}
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onEnterTransitionFinish() override;
  Point getClothPos(int tag) const override { (void)tag; return _point; }
  float clothScale() const override { return _clothSize; }
  void placeHeadwear(LifeNode* node);
  static bool isHeadwear(const LifeNode* node);

  float _clothSize = 1;
  Point _headgearPoint;
  float _headgearSize = 1;
  Handle<LifeNode> _headNode;
};

}  // namespace town::luxurymall
