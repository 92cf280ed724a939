// The home's screens: the living-room television (tag 1), which plays the disc in the TV cabinet
// drawer, the wardrobe television upstairs (tag 2) and the ground-floor computer (tag 3). Each
// tap moves the screen to its next state; the last state is off. The TV cabinet opens and shuts
// its disc drawer on a tap.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/zvhome/node/S_tvCabinet_drawer.h"
#include "engine/clip.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::zvhome {

class S_tv : public StaticNode, public TvProgrammes {
 public:
  static constexpr int kPowerFrames = 12;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;

  // Next state, or the forced one (a disc's programme), with every picture and sound change.
  void updateStatus(std::optional<int> forced) override;
  void updateStatus() { updateStatus(std::nullopt); }
  bool isOff() const { return _status == _maxNum; }

  // The programme of the current state on a picture (default: the current one).
  void playTvContent1(Sprite* pic = nullptr);
  void playTvContent2(Sprite* pic = nullptr);
  void playTvContent3(Sprite* pic = nullptr) { (void)pic; }
  void playAnim2_3();
  void stopAnim2_3();
  void changeScreen();
  void colseScreen();
  void powerOn();
  void powerOff();

  // Picture of a state's programme frame (frame 1 is the still).
  std::string programmePicture(int state, int frame) const;
  std::string powerPicture(int frame) const;

  int _maxNum = 5;
  Point _screenPos;
  Handle<Sprite> _body;
  Handle<Sprite> _tvShow;
  Handle<Sprite> _powerAni;
  Handle<ClipNode> _clip;
  // Programme pictures on screen, oldest first (the last may still be fading in).
  std::vector<Handle<Sprite>> _shows;
  std::vector<Handle<Node>> _animPieces;
  SoundHandle _potSound;
  SoundHandle _tvSound;

 private:
  Node* programmeParent() const;
  void specialJudge();
  void playContent(Sprite* pic);
  SpritePtr makeProgramme();
  void showFaded(Sprite* pic);
  void stopProgrammeSounds();
  // Starts an effect at the television's place on the strip; `fullPoint` uses its y as well.
  SoundHandle areaEffect(const std::string& id, bool fullPoint);
  void loadClip();
  void loadPowerAni();
};

class S_tvCabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

}  // namespace town::zvhome
