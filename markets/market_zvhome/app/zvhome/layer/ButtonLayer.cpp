/*
 * Puts the guide's lock over the host's back and refresh buttons and chooses the way back to the
 * hub. The lock is answered by the guide or main layer if it has an opinion, else worked out from
 * user group, guide stage and scene state. Rendering turns it into visibility, and both button
 * handlers ask again on each tap.
 */
#include "app/zvhome/layer/ButtonLayer.h"

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "host/game.h"
#include "host/life_tool.h"
#include "host/scene_base.h"
#include "host/services/log.h"
#include "host/services/native.h"

namespace town::zvhome {

ButtonLayer::ButtonLayer() { TAG = "Button"; }

void ButtonLayer::onRender() {
  BaseButtonLayer::onRender();
  refreshZvhomeGuideButtonsVisible();
}

BaseMainLayer* ButtonLayer::getZvhomeGuideMainLayer() {
  auto* sc = dynamic_cast<MarketScene*>(getParent());
  if (!sc) return nullptr;
  if (BaseMainLayer* guide = sc->getMainbLayer()) return guide;
  return sc->getMainLayer();
}

bool ButtonLayer::isZvhomeGuideButtonsLocked() {
  if (auto* ml = dynamic_cast<MainLayer*>(getZvhomeGuideMainLayer())) {
    // An answer from the layer is final even when it is false; only an empty optional falls
    // through to the rule below.
    if (auto locked = ml->isZvhomeGuideUiButtonLocked()) return *locked;
  }
  // The rule by which the scene chooses the guide layer.
  if (userGroup() != 1) return false;
  if (guideStageNumber() != 1) return false;
  auto* sc = dynamic_cast<MarketScene*>(getParent());
  if (!sc) return false;
  // Any one of these flags unlocks the buttons, so only a plain entry to floor 1 can be locked.
  if (sc->_nowIndex != 1 || sc->_arriveFloor || sc->_isMulChange || sc->_disableNewUserGuide)
    return false;
  if (stickerGuideDone()) return false;
  // A guide entry that opened the ordinary layer (no guide layer to lead the child) keeps the
  // buttons, so the child is never left without a way out.
  if (auto* home = dynamic_cast<ZvhomeScene*>(sc); home && !home->usesGuideLayer()) return false;
  return true;
}

void ButtonLayer::setZvhomeGuideButtonVisible(Node* button, bool visible) {
  if (!button || isNodeGone(button)) return;
  if (visible)
    targetBtnShow(button);
  else
    targetBtnHide(button);
}

// The lock is read once here and not watched: whatever changes it has to call this again for the
// buttons to follow.
void ButtonLayer::refreshZvhomeGuideButtonsVisible() {
  bool visible = !isZvhomeGuideButtonsLocked();
  setZvhomeGuideButtonVisible(_backBtn.get(), visible);
  setZvhomeGuideButtonVisible(_refreshButton.get(), visible);
  release_print("[GUIDE_TRACE][ZvhomeButton:refreshZvhomeGuideButtonsVisible] visible=", visible);
}

void ButtonLayer::closeOpenPopup() {
  auto* sc = dynamic_cast<MarketScene*>(getParent());
  if (!sc) return;
  if (auto* ml = dynamic_cast<MainLayer*>(sc->getMainLayer())) ml->closeOpenPopup();
}

void ButtonLayer::onBackButton(Node* target) {
  if (isZvhomeGuideButtonsLocked()) {
    release_print("[GUIDE_TRACE][ZvhomeButton:onBackButton] block during zvhome guide");
    return;
  }
  // Both checks come before the pop-up is closed, so a refused tap leaves an open play as it is.
  if (leaving_) return;
  closeOpenPopup();
  BaseButtonLayer::onBackButton(target);
}

void ButtonLayer::onRefreshButton() {
  if (isZvhomeGuideButtonsLocked()) {
    release_print("[GUIDE_TRACE][ZvhomeButton:onRefreshButton] block during zvhome guide");
    return;
  }
  if (leaving_) return;
  closeOpenPopup();
  BaseButtonLayer::onRefreshButton();
}

void ButtonLayer::backToSelectScene(bool ignoreShader) {
  if (leaving_) return;
  if (Node* sc = getParent()) sc->unbindTouch();
  Value params = Value::table();
  std::string from = getReturnSelectFromSceneName();
  if (!from.empty()) params["fromScene"] = from;
  if (!_prommotingData.isTable()) _prommotingData = Value::table();
  // Copied last, so a fromScene key in this table replaces the one set above.
  for (auto& key : _prommotingData.keys()) params[key] = _prommotingData.get(key);
  double stage = guideStageNumber();
  // For group 1, stage 1 takes the direct fade below, while stage 2 goes through the base's way
  // out.
  if (userGroup() == 1 && stage < 2) {
    // Set before the hook and the scene change, so a further call made during them returns at the
    // top.
    leaving_ = true;
    release_print(
        "[GUIDE_TRACE][ZvhomeButton:backToSelectScene] bypass loading/native interstitial stage=",
        stage);
    LifeTool.unbindTouchNode();
    if (hostHooks.has(hook::kSyncNativeInterstitialConfig))
      hostHooks.call(hook::kSyncNativeInterstitialConfig,
                     {Value("ZvhomeButton:backToSelectScene")});
    if (game) game->enterScene("select", params, "fade", 0.3f, Color3(255, 255, 255));
    return;
  }
  BaseButtonLayer::backToSelectScene(ignoreShader);
}

}  // namespace town::zvhome
