// The second floor's fitting room: the booth that dresses a character put into it, its
// two-panel curtain (status 1 open, 2 closed) and the hangers inside it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/luxurymall/node/TapFixture.h"
#include "host/s_nodes/s_base_hanger.h"

namespace town {
class GenericProp;
class GenericRole;
}  // namespace town

namespace town::luxurymall {

class S_curtain;

class S_fitting_room : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  static constexpr float kWidth = 320, kHeight = 370;
  static constexpr float kAutoCloseSeconds = 5;
  static constexpr size_t kMaxClothes = 15;
  // The slot of an item category (1 clothes, 2 hat, 3 handbag, 4 body bag, 5 glasses), 0 for none.
  static int clothesStatus(const std::string& category);
  // Outfit tags handed out since the last full cycle of six (shared by every booth).
  static std::vector<int> excepts;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  // A character goes to placeRoleToRoom (refused: it falls to its floor point), anything else
  // to placeNodeToRoom.
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;

  // True taken, false refused, nothing while a character was offered less than 0.2 s ago.
  std::optional<bool> placeRoleToRoom(LifeNode* node);
  // True taken; a refused item falls to the floor (nothing).
  std::optional<bool> placeNodeToRoom(LifeNode* node);
  void setClothesNode(LifeNode* node);
  void autoClose();
  void cancelAutoClose();
  void updateRoleNode();
  // The change of clothes when the curtain has closed on the character inside.
  std::optional<bool> replace();
  int updateLastClothesNode();
  void replaceCloth();
  GenericProp* getRandomCloth();
  void updateRandomClothes();

  S_curtain* curtain() const;
  // The character inside, while it is still the booth's child.
  GenericRole* roleInside() const;

  Handle<LifeNode> _curtain;
  Handle<LifeNode> _roleNode;
  std::array<Handle<LifeNode>, 6> _clothesNode;  // slots 1 to 5
  std::vector<Handle<GenericProp>> _clothes;
  bool _autoAct = false;
  bool _isPlacingRoleToRoom = false;

 private:
  static constexpr int kAutoTag = 0x6a10;
};

class S_curtain : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  void doorEvent();
  void openDoor();
  void closeDoor();
  S_fitting_room* room() const;

  int _openTag = 1;
  bool _isDoorMove = false;
  Handle<Sprite> _curtain1, _curtain2;
};

// A hanger inside the booth: one garment hangs on it; any other release over it is the booth's.
class S_play_hanger : public S_baseHanger {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::luxurymall
