/*
 * Decides how the home opens: on which floor, with which layers, with which preload list, and
 * whether a full-screen advertisement may show. The free functions read the guide's state (stage,
 * user group, finished flag), and both the hub tile and the scene build on them. ctor settles
 * _nowIndex as 1 or 2 first, since getLayerNames and getResourcesInfos depend on it. getLayerNames
 * then records in useGuideLayer_ which main layer was chosen, and getMainLayer follows that
 * record.
 */
#include "app/zvhome/scene/ZvhomeScene.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/storage.h"

namespace town::zvhome {

Value guideStage() {
  if (hostHooks.has(hook::kGetNewUserGuideStage))
    return hostHooks.call(hook::kGetNewUserGuideStage);
  return globals.get("MARKET_NEWUSER_GUIDE_STAGE");
}

double guideStageNumber() {
  Value s = guideStage();
  // Any value that is not a number, such as a text, counts as 0 too, so it never equals stage 1.
  return s.isNumber() ? s.asNumber() : 0;
}

// An empty result compares unequal to every number, so callers can test userGroup() == 1 without
// checking for a value first.
std::optional<int> userGroup() {
  if (!NewOldUserTool.available()) return std::nullopt;
  return NewOldUserTool.getABUserType();
}

bool stickerGuideDone() {
  // The storage mode is shared state: it is switched for one read and then put back as it was
  // found. A missing key counts as not done.
  bool was = ST.isCommon();
  ST.setCommon(true);
  bool done = ST.getBool(kStickerGuideDoneKey).value_or(false);
  ST.setCommon(false);
  if (was) ST.setCommon(true);
  return done;
}

Value hubTileParams() {
  Value params = Value::table();
  // These are the same group, stage and finished tests that getLayerNames makes. If they drift
  // apart, the tile can open floor 1 without the guide layer. An empty table lets ctor fall back
  // to floor 2.
  if (userGroup() == 1 && guideStageNumber() == 1 && !stickerGuideDone()) params["nowIndex"] = 1;
  return params;
}

ZvhomeScene::ZvhomeScene() {
  TAG = "ZvhomeScene";
  package = "zvhome";
}

void ZvhomeScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  // The layers read the floor from the parameters: the default floor goes in there too,
  // on a copy so that the caller's table stays as it was.
  _params = _params.deepCopy();
  Value idx = _params.get("nowIndex");
  _nowIndex = 2;
  if (idx.isNumber()) {
    double f = idx.asNumber();
    // Comparing before the cast keeps fractions out: 1.5 is reported and opens floor 2 instead of
    // being cut down to 1. The text "1" is not a number and also ends at floor 2, while an absent
    // value does so without a log line.
    if (f == 1 || f == 2) {
      _nowIndex = int(f);
    } else {
      release_print("[ZVHOME] no floor", idx, "in the home; opening floor 2");
    }
  } else if (!idx.isNil()) {
    release_print("[ZVHOME] floor parameter is not a number:", idx, "; opening floor 2");
  }
  // Written back in every case, so the parameters and _nowIndex agree even after a bad value was
  // replaced.
  _params["nowIndex"] = _nowIndex;
  _sceneId = kSceneId;
}

void ZvhomeScene::onEnterTransitionFinish() {
  MarketScene::onEnterTransitionFinish();
  // Runs only while the scene still exists: the plan belongs to it.
  plan([] { NV.addAd(); }, 0.3f);
}

bool ZvhomeScene::isGuideEntry() const {
  return _nowIndex == 1 && !_arriveFloor && !_isMulChange && !_disableNewUserGuide;
}

std::vector<std::string> ZvhomeScene::getLayerNames() {
  // Reset on each call, so an earlier choice of the guide layer can't linger when the conditions
  // no longer hold.
  useGuideLayer_ = false;
  Value stage = guideStage();
  bool done = stickerGuideDone();
  std::optional<int> group = userGroup();
  bool stageOne = stage.isNumber() && stage.asNumber() == 1;
  if (group == 1 && stageOne && isGuideEntry() && !done) {
    // The flag is set only once the module has loaded. Otherwise getMainLayer would look for a
    // guide layer that was not in the returned names.
    if (PackageRegistry::instance().importModule(layerModule("mainb"))) {
      useGuideLayer_ = true;
      return {"mainb", "button"};
    }
    release_print(
        "[GUIDE_TRACE][ZvhomeScene:getLayerNames] guide layer not available, opening the "
        "ordinary layer floor=",
        _nowIndex);
    return {"main", "button"};
  }
  // Reached by a player at the guide stage whose entry does not qualify. The log line carries each
  // value that can rule the guide out.
  if (group == 1 && stageOne) {
    release_print("[GUIDE_TRACE][ZvhomeScene:getLayerNames] skip zvhome guide floor=", _nowIndex,
                  " disableNewUserGuide=", _disableNewUserGuide, " arriveFloor=", _arriveFloor,
                  " isMulChange=", _isMulChange, " guideDone=", done);
  }
  return {"main", "button"};
}

BaseMainLayer* ZvhomeScene::getMainLayer() {
  // Before getLayerNames has run the flag is false, so the ordinary main layer is asked for.
  if (useGuideLayer_) return getMainbLayer();
  return MarketScene::getMainLayer();
}

namespace {
void addInfo(Value& list, const char* kind, const std::string& path) {
  list.push(Value::object({{"kind", kind}, {"path", path}}));
}
std::string n(int i) { return std::to_string(i); }
}  // namespace

// Lists the music for either floor and then the pictures of the floor being opened only. Each
// entry is a table with a kind and a path without file extension.
Value ZvhomeScene::getResourcesInfos() {
  Value out = Value::table();
  addInfo(out, "sound", "music/bgm26107001");
  auto img = [&](const std::string& path) { addInfo(out, "image", path); };
  if (_nowIndex == 1) {
    img("zvhome/1/background/11");
    img("zvhome/1/background/ground/6");
    img("zvhome/1/background/window/base");
    img("zvhome/1/background/window/1/1");
    // The loops are grouped by how many numbered pictures a set has, not by object, so one object
    // can appear in several of them. A new picture belongs in the loop whose upper bound matches
    // its set.
    for (int i = 1; i <= 9; ++i) img("zvhome/1/background/" + n(i));
    for (int i = 1; i <= 2; ++i) {
      img("zvhome/1/background/" + n(i) + "_2");
      img("zvhome/1/background/ground/" + n(i));
      img("zvhome/1/static/sofa/" + n(i));
      img("zvhome/1/background/window/2/" + n(i));
      img("zvhome/1/static/secret/base" + n(i));
      img("zvhome/1/static/refrigerator/left/" + n(i));
      img("zvhome/1/static/poster/" + n(i));
      img("zvhome/1/static/lamp/1/" + n(i));
      img("zvhome/1/static/lamp/3/" + n(i));
      img("zvhome/1/static/door3/roll/" + n(i));
      img("zvhome/1/static/kitchen/tap/" + n(i));
      img("zvhome/1/static/dustbin/" + n(i));
      img("zvhome/1/static/bucket/" + n(i));
    }
    for (int i = 1; i <= 3; ++i) {
      img("zvhome/1/static/cabinet/3/" + n(i));
      img("zvhome/1/static/computer/screen/" + n(i));
      img("zvhome/1/static/carpet/" + n(i));
      img("zvhome/1/static/door3/" + n(i));
      img("zvhome/1/static/doorbell/" + n(i));
      img("zvhome/1/static/slide/" + n(i));
      img("zvhome/1/static/refrigerator/mask" + n(i));
    }
    for (int i = 1; i <= 4; ++i) {
      img("zvhome/1/static/puzzle/" + n(i));
      img("zvhome/1/static/lamp/2/" + n(i));
      img("zvhome/1/static/draw/" + n(i));
      img("zvhome/1/static/clock/" + n(i));
      // Each of the four screens has six pictures whose names repeat the screen number, such as
      // "adScreen/3/3_5", which makes 24 entries.
      for (int j = 1; j <= 6; ++j)
        img("zvhome/1/static/adScreen/" + n(i) + "/" + n(i) + "_" + n(j));
    }
    for (int i = 1; i <= 5; ++i) {
      img("zvhome/1/static/door/" + n(i));
      img("zvhome/1/static/cabinet/4/mask" + n(i));
      img("zvhome/1/static/door2/" + n(i));
      img("zvhome/1/static/kitchen/oven/" + n(i));
      // The desk pictures are listed from number 2, giving "desk/2/1" to "desk/5/1".
      if (i >= 2) img("zvhome/1/static/desk/" + n(i) + "/1");
    }
  } else {
    for (int i = 1; i <= 3; ++i) {
      img("zvhome/2/background/screen1/curtain" + n(i));
      img("zvhome/2/background/screen2/wall" + n(i));
      img("zvhome/2/background/screen4/wall" + n(i));
      img("zvhome/2/static/curtain/" + n(i));
    }
    for (int i = 1; i <= 2; ++i) {
      img("zvhome/2/background/screen4/flag" + n(i));
      img("zvhome/2/background/screen4/floor" + n(i));
      img("zvhome/2/background/screen3/steer" + n(i));
      img("zvhome/2/static/washbasin/mask" + n(i));
    }
    for (int i = 1; i <= 9; ++i) img("zvhome/2/static/bathtub/bamboo/" + n(i));
    img("zvhome/2/static/bathtub/back");
  }
  return out;
}

bool ZvhomeScene::isShowNativeAd() {
  // The host is told to sync before the stage is read and the answer worked out.
  if (hostHooks.has(hook::kSyncNativeInterstitialConfig))
    hostHooks.call(hook::kSyncNativeInterstitialConfig, {Value("ZvhomeScene:isShowNativeAd")});
  Value stage;
  if (hostHooks.has(hook::kGetNewUserGuideStage)) {
    stage = hostHooks.call(hook::kGetNewUserGuideStage);
  } else {
    bool was = ST.isCommon();
    // Without the host's getter the stage comes from the non-common store, not from the global
    // that guideStage() uses. The earlier mode is restored after the read.
    ST.setCommon(false);
    if (auto s = ST.getNumber("MARKET_NEWUSER_GUIDE_STAGE")) stage = Value(*s);
    ST.setCommon(was);
  }
  // Only a player of group 1 with a stage below 2 gets no advertisement: stage 1 gives false,
  // stage 2 gives true. An absent stage is not a number and gives true, unlike in
  // guideStageNumber(), where it counts as 0.
  bool result = !(userGroup() == 1 && stage.isNumber() && stage.asNumber() < 2);
  release_print("[AD_TRACE][ZvhomeScene:isShowNativeAd] guide_stage=", stage, " result=", result);
  return result;
}

}  // namespace town::zvhome
