// The classroom floor's writing boards: the whiteboard and the two blackboards (stickers on
// the blackboards' face), the slanted pen tray, and the three drawing papers on the host's
// drawing surface, each written to its own picture folder when the place is left.
#pragma once

#include <string>
#include <vector>

#include "host/s_nodes/s_base_draw_board.h"
#include "host/services/sound.h"

namespace town::seniorhighschool {

// A blackboard: stickers of its kinds stay within its width (less `rightMargin`) and its
// lowest 200 units, at z 10.
class S_black_board : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The drop point of `node` in the board's space, clamped for a node of world size (w, h).
  Point judgeDynamicNode(LifeNode* node, Point pos);
  virtual float stickRight(float w) const { return getContentSize().width - 20 - w / 2; }
  virtual std::string frontPicture() const { return "seniorhighschool/static/blackboard/front.png"; }

  std::vector<std::string> _stickType;
};

class S_black_board2 : public S_black_board {
 public:
  void ctor(const Value& params) override;
  float stickRight(float w) const override { return 185 - w / 2; }
  std::string frontPicture() const override { return "seniorhighschool/static/blackboard2/front.png"; }
};

// The whiteboard takes nothing itself: drops go on to its paper or the floor.
class S_white_board : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

// The pen tray: small props lie along its slanted resting line x = (y - 10.631) / 0.97168;
// the marker pens (tags 9, 10, 11) lie turned by 90 degrees.
class S_whiteboard_shelf : public StaticNode {
 public:
  static constexpr float kLineB = 10.631f, kLineK = 0.97168f;
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  static bool isMarker(const LifeNode* node);
  // Where the tray lays a prop of width `w` whose bottom centre is at `p` (tray space) and
  // whose anchor lies `offset` from its bottom centre: its position and z, or nothing when it
  // is refused.
  static std::optional<std::pair<Point, int>> layPoint(Point p, float w, bool pen, bool marker,
                                                       Point offset = Point());
};

// A drawing paper: its starting picture (a saved drawing inside the picture folder, else its
// default), its blank picture, its file folder and its stroke sound.
class S_schoolPaper : public S_baseDrawBoard {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void iniTexture(bool isBank) override;
  std::string getPaperPath(int index) override;
  void playSoundEff(int id = 1) override;
  void stopSoundEff() override;

  virtual std::string defaultPicture() const = 0;
  virtual std::string folder() const = 0;
  // The sound a stroke plays for `id` and the brush in use.
  std::string strokeSound(int id) const;
  // True when `path` names a file inside the picture folder.
  static bool insidePictureFolder(const std::string& path);

  int _firstCome = 1;
  int _eraseOffX = 17, _eraseOffY = 35;
  std::vector<std::string> _stickType;
  std::string _boardName;
  std::optional<int> _paintBucketColorIndex;
  std::vector<Color3> _paintBucketColor;
  int _brushTag = 0;
  SoundHandle _soundEff;
  Handle<Node> _emptyForAct;
};

class S_white_paper : public S_schoolPaper {
 public:
  void ctor(const Value& params) override;
  std::string defaultPicture() const override { return "seniorhighschool/static/whiteboard/2.png"; }
  std::string blankPicture() const override { return "seniorhighschool/static/whiteboard/1.png"; }
  std::string folder() const override { return "seniorhighschool/sdrawpaper/"; }
};

// The blackboard papers' own stroke step: a step only joins the last point to this one.
class S_blackPaperBase : public S_schoolPaper {
 public:
  void erase(Point point, const DrawParams& params, LifeNode* tool) override;
};

class S_black_paper : public S_blackPaperBase {
 public:
  void ctor(const Value& params) override;
  std::string defaultPicture() const override { return "seniorhighschool/static/blackboard/paper.png"; }
  std::string blankPicture() const override { return "seniorhighschool/static/blackboard/paper.png"; }
  std::string folder() const override { return "seniorhighschool/sdrawpaper2/"; }
};

class S_black_paper2 : public S_blackPaperBase {
 public:
  void ctor(const Value& params) override;
  std::string defaultPicture() const override { return "seniorhighschool/static/blackboard2/paper.png"; }
  std::string blankPicture() const override { return "seniorhighschool/static/blackboard2/paper.png"; }
  std::string folder() const override { return "seniorhighschool/sdrawpaper3/"; }
};

}  // namespace town::seniorhighschool
