// The flower bed and its planting soils. A seed planted in a soil comes up as a sprout; one
// watering grows it, the next ripens it into an item standing in the soil (fruit, flower, coin,
// banknote, diamond or mushroom). Picking the item up empties the soil; a flower brought from
// elsewhere can be planted in an empty soil. Every step is saved in the soil's entry.
#pragma once

#include <vector>

#include "host/node/life_node.h"
#include "host/props/planting_props.h"

namespace town::zvhome {

class S_plant_bed : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // Its box with the height tripled upwards: items released above it still count.
  Rect getInteractiveBox() override;
  // What is let go low over the bed (and what its soils hand on) lands on the floor in front
  // of it, where it stays within reach; higher up the release goes on to what stands behind.
  bool staticJudgeNode(LifeNode* node) override;

  // Flowers standing in its soils, in the order they arrived.
  std::vector<Handle<LifeNode>> _plant;
  // Surprise harvests grown this visit that still stand in its soils, oldest first.
  std::vector<Handle<LifeNode>> _surprise;
};

class S_soil : public StaticNode, public PlantingSoil {
 public:
  enum Seed { kNoSeed = 0, kFruit = 1, kFlower = 2, kSurprise = 3, kMushroom = 7 };
  enum Status { kNoSprout = 1, kGrowing = 2, kGrown = 3, kGrownMore = 4, kRipe = 5 };
  static constexpr float kWidth = 30, kHeight = 70;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  bool seed(int tag) override;
  void water() override;
  Rect plantingArea() override;

  void loadSprot();
  Sprite* loadOneSprot();
  void sprotEffect();
  void grow();
  void maturity();
  void loadPar(LifeNode* node);
  Value loadFood();
  Value loadFlower();
  Value loadSurprise();
  Value loadmushRoom();
  void recordData();
  S_plant_bed* bed() const;

  int _seedType = kNoSeed;
  bool _isGrow = false;
  int _surpriseKind = 0;  // the surprise kind drawn last: 1 coin, 2 banknote, 4 diamond
  Handle<Sprite> _sprout;

 private:
  void breathe(bool on);
  bool breathing_ = false;
};

}  // namespace town::zvhome
