// The stacked multi-floor DIY layer: a two-storey DIY building whose floors stand in one strip,
// the upper one 744 design units above the lower. Both floors' backdrops and layouts are built
// at once; every top-level entry keeps its floor (`nowIndex`, 1 when absent) and is saved into
// that floor's list. The view shows one floor (the strip at y -(floor - 1) x 744 x scale) and
// changes floor inside the running scene, by a vertical swipe in play mode or by the stairs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/layers/diy_multistorey_main_layer.h"

namespace town {

class MultistoreyMainLayer2 : public DiyMultistoreyMainLayer {
 public:
  MultistoreyMainLayer2() { TAG = "MultistoreyMainLayer2"; }
  // The place's track and the one played in the Christmas season instead.
  std::string music;
  std::string christmasMusic = "music/bgm26102021.mp3";

  void ctor(const Value& params) override;
  // The DIY layer's build, then the entry statistic unless the place was reset.
  void onRender() override;
  // The strip at (getDefaultBgX(), getNowBgY()) with the shown floor's limits, and the DIY
  // tool's supplementary backdrop node on it.
  void loadBgNode() override;
  float getNowBgY() const;
  // The entry's x (0 without one) within the shown floor's limits.
  float getDefaultBgX() override;
  // Both backdrops, each placing its pictures in the strip.
  void loadFloor() override;
  // Both floors' lists by the load rule, each entry tagged with its floor.
  void initData() override;
  // Builds both floors; characters and props take their entry's floor.
  void loadUI() override;
  // The shown floor starts over from its table (characters present stay); the other floor stays.
  Value refreshedLayout() override;
  std::vector<std::pair<int, Value>> placeFloorLists() override;
  void storePlaceList(const Value& list) override;
  void rootEntrySaved(LifeNode* node, Value& entry) override;
  void onExit() override;
  // Marks the page statistics and switches to `index` inside the scene (`_nowIndex`, the
  // floor's limits and polygon, the strip at the floor's height, touch and the fixed icons
  // back); the DIY tool's backdrop follows.
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  void setFloorMoveLimitY() override;
  void floorMove() override;
  void loadFalseFloor(bool) override {}
  // A node taken up by a finger belongs to the floor shown until it lands.
  void nodeTouchBeganEvent(LifeNode* node) override;
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  std::vector<Polygon> getWallEdgePos() override;
  void loadMultipleMusic(std::optional<int> index = std::nullopt) override;
  // `_nowPy` is the strip's y for the shown floor; the supplementary backdrop follows it.
  void resetNowPy();

  // The floor an entry belongs to.
  int entryFloor(const Value& entry) const;
  // The top-level entries of one floor (a new list of the same entries).
  Value floorList(int floor) const;
  FloorBackdrop* floorBackdrop(int floor) const;
  // A character or prop: the nodes that fall onto a floor.
  static bool fallsToFloor(const LifeNode* node);

 private:
  // Both floors' entries while a refresh works on the shown floor's alone.
  Value wholeList_;
};

}  // namespace town
