// The children's loft bed: two sleeping places on the upper deck, props laid on the deck and
// the desk below, covers in front of the desk's drawer slots; a character holder across floors
// and visits (holder id 301).
#pragma once

#include <array>
#include <vector>

#include "app/zvhome/node/S_drawer.h"
#include "host/s_nodes/s_bed_lateral.h"

namespace town::zvhome {

class S_kid_bed : public S_bed_lateral, public DrawerCoverOwner {
 public:
  static constexpr int kFree = 1;
  static constexpr int kTaken = 2;
  static constexpr float kMouthX = 130, kMouthY = 290;
  static constexpr float kPlaceGap = 487;
  // The depth of a prop laid on a bed's deck: in front of its bedclothes.
  static constexpr int kOnBeddingZ = 8;
  // Props laid on the desk: in front of the desk's fixtures (the cradle at 21) and the things
  // the layout stands there (20 to 26), behind the drawers (40).
  static constexpr int kOnDeskZ = 30;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void setSleepMouthPosByIndex(int index) override;
  DynamicPlace otherDynamic(LifeNode* node, Point pos, Rect nodeRect, PlaceParams params,
                            Node* parent) override;

  // Height test of a would-be sleeper.
  bool limitPlaceY(LifeNode* node);
  void sleepEvnet(LifeNode* node, int index, bool init = false);
  void stopSleepEvent(LifeNode* node);
  void changeStatus(int index, int state);
  void partNodeFall(LifeNode* node);
  Node* drawerCover(int tag, int index) override;

  // The sleeping place (1 left, 2 right) a character lies in, 0 for none.
  static int sleepTagOf(const LifeNode* node);

  std::array<int, 2> _isPlaceRole{kFree, kFree};
  std::vector<Handle<Sprite>> _cabMask;

 private:
  static void setSleepTag(LifeNode* node, int index);
};

}  // namespace town::zvhome
