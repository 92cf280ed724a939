// The garment steamer of the laundry corner: one unfolded clothes item hangs at its top; its
// steam head follows the finger within the reach of the hose, steaming with a work sound, and
// springs back home when let go. Anything else dropped on it falls in front, clothes folded.
#pragma once

#include <optional>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::zvhome {

class S_hanging_machine : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kPicture = "zvhome/2/static/ironer/master.png";
  static constexpr float kHangScale = 1.5f;  // clothes on the stand show at 1.5 x their size
  static constexpr float kHangReach = 70;
  static constexpr float kExtraTop = 50;  // the stand reacts 50 units above its picture
  static constexpr double kLoopStart = 1.147, kLoopEnd = 4.147;
  static constexpr const char* kWorkSound = "sfx26102011";

  void ctor(const Value& params) override;
  // The picture is a child so that the node's extent can reach 50 units above it.
  void loadDisplay() override;
  void loadOther() override;
  // The first clothes child hangs at the hang point.
  void onEnterTransitionFinish() override;
  // Hangs clothes that may hang; else clothes are folded and everything falls in front,
  // except characters released over the right upper part.
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void onDestructor() override;

  // ---- Hanger ----
  bool canPlaceClothes(LifeNode* node);
  void placeNodeToHanger(LifeNode* node);
  // Hangs a clothes child as it is (no placement).
  void setClothesNode(LifeNode* node);
  // Where the item's anchor goes so its top centre is 29 above the hang point, at `scale`.
  Point setClothPos(LifeNode* node, float scale) const;

  // ---- Nozzle ----
  void nozzleMove(float x, float y);
  void goback();
  void startWork();
  void stopWork();
  void loadParticle();
  void loadLine();
  void drawLineAction();
  void stopLineAction();
  void redrawLine();
  Point nozzleHome() const { return _nozzleHome; }
  bool isHeld() const { return _isTouch; }
  bool isReturning() const { return _isBack; }

  Point _point{52.0f, 255.7f};
  float _limitDis = 150;
  Handle<Sprite> _body, _part, _nozzle;
  Handle<DrawNode> _line;
  Handle<LifeNode> _clothNode;
  Point _nozzleHome;
  bool _isBack = false;
  int _lineAct = 0;
  Handle<ParticleSystem> _steam1, _steam2;
  SoundHandle _workSound;
  int _loopPlan = 0;

 private:
  void endSounds();
};

}  // namespace town::zvhome
