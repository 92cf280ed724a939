// The wall tissue box (on the host tissue-box base): pulling the hanging tissue out makes the
// box bounce and slides a new tissue out; nothing can be put into the box.
#pragma once

#include "app/zvhome/node/WetRoomKit.h"
#include "host/s_nodes/s_base_carpet.h"

namespace town::zvhome {

class S_tissue_box : public wet::StripTouch<S_baseCarton> {
 public:
  static constexpr float kPaperX = 32.7f, kPaperY = -23.5f;
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void drawPaper(LifeNode* paper) override;
  void loadNewPaper() override;
  Point paperPosition() const override { return Point(kPaperX, kPaperY); }
};

}  // namespace town::zvhome
