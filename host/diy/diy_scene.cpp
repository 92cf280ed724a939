/*
 * Decides for a one-floor DIY place which main layer is built, whether native advertisements show,
 * and what the button layer does on a refresh and on leaving. getLayerNames() works out the guide
 * rule once and stores the answer. getMainLayer() follows that stored choice, so it has to run
 * after the layer names were asked for, and a guide stage that changes later does not switch the
 * layer of a running scene. The advertisement answer reads the stage afresh on each call.
 */
#include "host/diy/diy_scene.h"

#include "host/diy/diy_package.h"
#include "host/layers/base_main_layer.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/storage.h"

namespace town {

namespace {
inline constexpr const char* kClearGuideAdLock = "MARKET_CLEAR_GUIDE_AD_LOCK_PENDING_AFTER_DIYROOM_ENTER";

bool oldUserNoGuide() { return NewOldUserTool.hasIsOldUserNoGuide() && NewOldUserTool.isOldUserNoGuide(); }
bool guideGroup() { return NewOldUserTool.available() && NewOldUserTool.getABUserType() == 1; }
}  // namespace

DiyScene::DiyScene(DiySceneRules r) : rules(std::move(r)) { TAG = rules.tag; }

void DiyScene::beginPage() { NV.sceneActivating(kDiyActivityLabel); }

bool DiyScene::guideDue() const {
  // A stage that is absent or not a number counts as not two, so both guide rules then answer
  // false.
  Value stage = globals.get("MARKET_NEWUSER_GUIDE_STAGE");
  bool stageTwo = stage.isNumber() && stage.asNumber() == 2;
  switch (rules.guide) {
    case DiySceneRules::Guide::Never:
      return false;
    case DiySceneRules::Guide::A:
      return ST.getValueForKey("ISOLDUSER41").isNil() && !oldUserNoGuide() && guideGroup() && stageTwo;
    case DiySceneRules::Guide::B:
      return guideGroup() && stageTwo;
  }
  return false;
}

std::vector<std::string> DiyScene::getLayerNames() {
  useGuideLayer_ = guideDue();
  if (useGuideLayer_) return {"mainb", "button"};
  return {"main", "button"};
}

BaseMainLayer* DiyScene::getMainLayer() {
  // The guide layer can be chosen before it is built; until it exists the base class answers.
  if (useGuideLayer_ && getMainbLayer()) return getMainbLayer();
  return MarketScene::getMainLayer();
}

bool DiyScene::isShowNativeAd() {
  if (!rules.answersNativeAd) return MarketScene::isShowNativeAd();
  std::string tag = rules.tag + ":isShowNativeAd";
  // Runs before the stage is read, so a stage it changes already counts in this answer.
  if (hostHooks.has(hook::kSyncNativeInterstitialConfig)) hostHooks.call(hook::kSyncNativeInterstitialConfig, {Value(tag)});
  Value stage;
  if (hostHooks.has(hook::kGetNewUserGuideStage)) {
    stage = hostHooks.call(hook::kGetNewUserGuideStage);
  } else if (auto s = ST.getNumber("MARKET_NEWUSER_GUIDE_STAGE")) {
    stage = Value(*s);
  }
  // For the guide group a stage of 2 holds the advertisement back and 3 lets it show. Without a
  // numeric stage nothing is held.
  bool hold = guideGroup() && stage.isNumber() && stage.asNumber() <= 2;
  if (rules.adNeedsOldUserTest) hold = hold && !oldUserNoGuide();
  bool result = !hold;
  releaseLog().write("[AD_TRACE][" + tag + "] guide_stage=" + stage.toString() + " result=" +
                     (result ? "true" : "false"));
  return result;
}

DiyButtonLayer::DiyButtonLayer() {
  TAG = "Button";
  cleanPackageData = [] { diy::writeRefreshKeys(); };
}

void DiyButtonLayer::backToSelectScene(bool ignoreShader) {
  if (!_backHookTag.empty() && !leaving_ && hostHooks.has(kClearGuideAdLock))
    hostHooks.call(kClearGuideAdLock, {Value(_backHookTag)});
  BaseButtonLayer::backToSelectScene(ignoreShader);
}

void DiyButtonLayer::onDiyfurniButton(Node* target, bool flag) {
  release_print("[DIYFURNI] furniture maker asked for", target ? target->className() : std::string("-"),
                flag ? "from the place's sign" : "from the button", "- not available, the child stays");
}

}  // namespace town
