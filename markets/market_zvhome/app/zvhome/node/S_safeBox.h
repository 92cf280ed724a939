// The safe: a key dropped on it goes into the keyhole and turns; each turn opens or shuts the
// door, which slides up out of sight and back down. While open the safe holds small props.
// Pulling the key out shuts an open door. The first key turn of each visit is recorded.
#pragma once

#include <functional>

#include "engine/clip.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_safeBox_door;

class S_safeBox : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_safeBox";
  static constexpr Size kContentSize{105, 105};
  static constexpr int kKeyZ = 610;
  // Items inside lie between the back (z 1) and the front frame (z 600).
  static constexpr int kInsideZ = 300;

  void ctor(const Value& params) override;
  void loadOther() override;
  // Finds the key left in the keyhole; shows what lies inside at its inside size.
  void initData() override;
  // Publishes itself as `_safeBox`.
  void onEnterTransitionFinish() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // A tap turns the key in the keyhole.
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void operationSafeBox(LifeNode* key);
  void operationKey(LifeNode* node = nullptr);
  void operationKeySound();
  void setIgnoreDetct(LifeNode* node);

  S_safeBox_door* door() const;

  bool _isOpen = false;
  Handle<LifeNode> _key;
  Handle<Sprite> _knob;
  bool _isRotateKey = false;
  bool _isFirst = false;
};

class S_safeBox_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_safeBox_door";
  static constexpr const char* kPicture = "zvhome/1/static/secret/door.png";
  static constexpr float kRise = 40;

  // `isOpen` (default false).
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  // Publishes itself as `_safeBoxDoor`.
  void onEnterTransitionFinish() override;
  // A tap on the shut door turns the key.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  // Ignored while the door slides (callback included).
  void doorEvent(std::function<void()> callBack = {});
  void openDoor(std::function<void()> callBack = {});
  void closeDoor(std::function<void()> callBack = {});
  void createKeyClippingNode();

  S_safeBox* body() const { return dynamic_cast<S_safeBox*>(getParent()); }

  bool _isOpen = false;
  Handle<Sprite> _door;
  Handle<ClipNode> _clip;
  bool _isDoorMove = false;
};

}  // namespace town::zvhome
