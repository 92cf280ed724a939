// What the couture shop dresses: the clothes hangers, the mannequin and the hat stand, and the
// counter pieces it shares with other shops (tray, tie rack, tie slots) and its speaker.
#pragma once

#include "app/couture/node/FallInFront.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_base_speaker.h"
#include "host/s_nodes/s_clothes_stand.h"
#include "host/s_nodes/s_tie_tray.h"

namespace town::couture {

// The shop's picture folder for the shared counter pieces.
inline constexpr const char* kStaticFolder = "couture/static/";

// A hanger ("couture/static/hanger/<tag>.png") hanging from its top centre; a garment hangs from
// (32.9, 30.4), some wide garments shifted sideways by tag.
class S_hanger : public S_baseHanger {
 public:
  void ctor(const Value& params) override;
  // The first child shows at scale 1 and, a garment, is the hanger's garment.
  void initData() override;
  void nodeTouchBegan(LifeNode* node) override;
  void placeNodeToHanger(LifeNode* node) override;
  // The garment's landing point in the hanger: its hang position with the tag's shift.
  Point hangTarget(LifeNode* node);
};

// The mannequin: its layout garment shows at (35.9, 195.7); what it is asked to floor falls
// from where it is, and the garment it wore falls in front of its foot, as does anything else
// let go over it.
class S_model2 : public S_baseModel2 {
 public:
  S_model2() : S_baseModel2({"couture/static/model2/1.png", Point(35.9f, 195.7f), true, kFallInFront}) {}
  bool staticJudgeNode(LifeNode* node) override;
};

// The hat stand: one hat or headgear at a time, placed by the clothing table.
class S_hat_model : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The worn items' entries are taken out and the items placed again quietly.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;

  // `noSnd`: the quiet restore (no hop, no sound, nothing knocked off).
  void placeHatToModel(LifeNode* node, bool noSnd = false);
  struct HatStatus {
    Point offset;
    float size = 1;
    float angle = 0;
  };
  HatStatus getHatStatus(LifeNode* node) const;
  // Every worn item is lifted off and falls to the floor below it, in front of the stand.
  void updateHead();
  static bool isHeadwear(const LifeNode* node);
  // The point an item lands on in the stand's space.
  Point hatTarget(LifeNode* node) const;
};

class S_tray : public S_baseTray {
 public:
  S_tray() : S_baseTray(kStaticFolder) {}
};

class S_tie_rack : public S_baseTieRack {
 public:
  S_tie_rack() : S_baseTieRack(kStaticFolder) {}
};

class S_tie_empty : public S_baseTieEmpty {
 public:
  S_tie_empty() : S_baseTieEmpty(kStaticFolder) {}
};

// The speaker takes nothing onto itself; what is let go over it falls in front of its foot.
class S_speaker : public S_baseSpeaker {
 public:
  S_speaker() : S_baseSpeaker("couture/static/speaker/1.png") {}
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::couture
