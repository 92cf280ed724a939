// The button layer base: back to the hub and the refresh button.
#pragma once

#include "engine/sprite.h"
#include "host/value.h"

namespace town {

class BaseButtonLayer : public Node {
 public:
  BaseButtonLayer();
  std::string className() const override { return TAG; }
  std::string TAG = "BaseButtonLayer";
  virtual void ctor(const Value& params) { params_ = params; }
  // Builds the back and refresh buttons.
  virtual void onRender();
  virtual void onBackButton(Node* target = nullptr);
  virtual void onRefreshButton();
  // Leaves the place for the hub.
  virtual void backToSelectScene(bool ignoreShader = false);
  virtual std::string getReturnSelectFromSceneName();
  virtual void targetBtnShow(Node* btn);
  virtual void targetBtnHide(Node* btn);
  // Asked before the buttons act (the home's guide locks them).
  virtual bool isZvhomeGuideUiButtonLocked() { return false; }
  // Called on a package's refresh before the reset entry.
  std::function<void()> cleanPackageData;

  Handle<Sprite> _backBtn;
  Handle<Sprite> _refreshButton;
  Value _prommotingData;
  bool leaving_ = false;

 protected:
  Value params_;
};

}  // namespace town
