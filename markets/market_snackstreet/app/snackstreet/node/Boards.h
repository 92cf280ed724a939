// The graffiti wall and the manhole covers (drawing boards whose pictures are saved under the
// picture folder as "snackstreet/0.png" and "snackstreet/<tag>.png"; on a cover every tool but
// the eraser scrapes the canvas away), and the street's dustbin.
#pragma once

#include "host/s_nodes/s_base_draw_board.h"
#include "host/s_nodes/s_base_dustbin.h"

namespace town::snackstreet {

class SnackBoard : public S_baseDrawBoard {
 public:
  void ctor(const Value& params) override;
  std::string getPaperPath(int index) override;
  std::string saveDrawPaper() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The file name under "snackstreet/" (0 for the wall, the tag for a cover).
  int _fileNumber = 0;
  std::string _startPicture;
  Size _defaultSize;
};

class S_graffiti_wall : public SnackBoard {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_graffiti_wall";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_manhole_cover : public SnackBoard {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_manhole_cover";
  void ctor(const Value& params) override;
  void burshOperate(Sprite* brush, LifeNode* tool) override;
  bool isCanInteractive(LifeNode* tool) override;
};

class S_dustbin : public S_baseDustbin {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_dustbin";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Point dropTarget() const override { return {getContentSize().width / 2 - 10, 60}; }
};

}  // namespace town::snackstreet
