// The crystal ball: the destination picker of the gift delivery. Ten groups of town buildings
// cycle through it every 3 s, three floating bubbles each showing one building of the group; a
// tap on a bubble picks its building, starts the vortex and makes the sleigh float. The ball's
// small display stand holds single props.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::christmashouse {

class S_crystalball_frame;

class S_crystalball : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_crystalball";
  static constexpr int kGroups = 10;
  // The buildings of each group by bubble; null where the bubble keeps its building.
  static const std::array<std::array<const char*, 3>, kGroups> buildingTbl;
  static constexpr const char* kBgPath = "christmashouse/static/crystalball/bg/";
  static constexpr int kBgTag = 7101;
  static constexpr int kCycleTag = 7102;

  void ctor(const Value& params) override;
  // Pictures, the stand's polygon, the cycling; registers as the layer's `_crystalball`.
  void loadOther() override;
  // The bubbles show group 1.
  void initData() override;
  // The display stand: a single prop whose foot lies on the stand sits there at 0.8 x its
  // size, silently; everything else is refused.
  bool staticJudgeNode(LifeNode* node) override;

  // Every 3 s the next group cross-fades in.
  void changeBg();
  void vortexEff();
  void removeVortex();
  void closeFrameTouch();
  // After a delivery: the cycling from the current group, the bubbles touchable and bobbing.
  void recoverFrameTouch();
  // A bubble was tapped: its building is the destination.
  void pickBuilding(S_crystalball_frame* frame);
  // Bubble k (1 to 3) shows the k-th name of group `group`.
  void applyGroup(int group);
  // A group's background picture at opacity `opacity`, as the current one.
  Sprite* addBackground(int group, int z, Point pos, float opacity);

  int _index = 1;
  std::vector<Handle<S_crystalball_frame>> _frames;
  Handle<Sprite> _bg;
  Handle<Sprite> _vortexEff;
  Polygon _polyTbl;
  std::string _buildingname;

 private:
  void cycleStep();
};

class S_crystalball_frame : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_crystalball_frame";
  static constexpr const char* kDefault = "animalrescue";
  static constexpr int kBuildingTag = 7111;
  static constexpr int kBobTag = 7112;

  void ctor(const Value& params) override;
  // The default building; joins the ball's `_frames`.
  void loadOther() override;
  // The endless bob.
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // Cross-fades to the picture of `name`, which is the bubble's building at once.
  void updateDisplay(const std::string& name);
  // A single opaque picture of the current building (any fade under way ends).
  void showBuildingNow();
  // Scales a picture to fit 80 % of the bubble, keeping its proportions.
  void adjustScale(Sprite* picture);
  void startBob();
  static std::string buildingPicture(const std::string& name);

  std::string _buildingname = kDefault;
  Handle<Sprite> _building;

 private:
  Sprite* addBuilding(const std::string& name, float opacity);
};

}  // namespace town::christmashouse
