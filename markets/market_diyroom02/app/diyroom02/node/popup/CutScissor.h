// The paper-cut scissors of the carpet craft (`app.diyroom02.node.popup.CutScissor`): they come
// onto the start of the chosen outline, then follow the finger only forwards along it (the
// path follower), snipping while the finger is down and turning to each segment; at the last
// point they jump away and tell the craft that the cut is done.
#pragma once

#include <memory>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "app/diyroom02/common/MoveClass.h"
#include "host/services/sound.h"

namespace town::diyroom02 {

class DiyPopup;
class Carpet;

// The five cut outlines (shape ids 1 to 5), in the paper's space.
const std::vector<std::vector<Point>>& cutOutlines();

class CutScissor : public Sprite, public MoveTarget {
 public:
  static constexpr const char* kFolder = "diyroom/static/s_diycarpet/scissors/";
  std::string className() const override { return "CutScissor"; }
  static std::shared_ptr<CutScissor> create(DiyPopup* popup, float scale = 1);
  ~CutScissor() override;

  void onEnter() override;
  void comeInAction();
  void cutFinish() override;
  void comeOutAction();
  void setScissorsRotation(float rot) override;
  void setScissorsZOrder(int upZOrder, int bottomZOrder);
  void openCutAni();
  void stopCutAni() override;
  void cutGuide();
  void stopCutGuide();
  int onTouchBegan(float x, float y);
  int onTouchMovedTouch(float x, float y);
  void onTouchEnded(float x, float y);
  // Everything the scissors brought goes at once (blades, update, sound): the pop-up closed.
  void removeAll();

  // ---- MoveTarget ----
  Point targetPoint() const override { return getPosition(); }
  std::vector<Point> targetPath() const override;
  void setCraftPointIndex(int index) override;
  Node* timerNode() override { return this; }

  Carpet* carpet() const;

  Handle<DiyPopup> _popup;
  float _scale = 1;
  const std::vector<std::vector<Point>>* _config = nullptr;
  bool _touchTag = true;
  float _scissorsRot = 0;
  Handle<Sprite> _scissorRight, _scissorLeft;
  Handle<ParticleSystem> _cutParticle;
  SoundHandle _cutSound;
  bool _snipping = false;
  int _rightAction = 0, _leftAction = 0;
  int _rightGuideAct = 0, _leftGuideAct = 0;
  int _comeInAct = 0, _comeOutAct = 0;
  bool _comingOut = false;
  std::unique_ptr<MoveClass> _moveClass;
  bool _isTouchEnded = false;
  float _touchX = 0, _touchY = 0;
  Point _touchPos;
  Point _startPoint;

 private:
  void followBlades();
  int frameUpdate_ = 0;
  bool rendered_ = false;
};

}  // namespace town::diyroom02
