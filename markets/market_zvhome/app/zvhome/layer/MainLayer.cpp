/*
 * Runs the two-storey home: it builds the current floor, changes floors by entering the scene
 * again with new parameters, and opens the plays as pop-ups. The pop-up loaders go through
 * makePopup and then call enter, except the elevator's, which uses the base's opener. Floor
 * changes and the exit transition both close an open pop-up first.
 */
#include "app/zvhome/layer/MainLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/zvhome/node/Floor2.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

constexpr const char* kElevatorPopupModule = "app.hospital.node.PopupElevator";

// Stands in for a play whose pop-up class is not registered: a frame with a close button,
// so that the child can always get back to the place.
class PlaceholderPopup : public BasePopup {
 public:
  void onRender() override {
    BasePopup::onRender();
    loadButton();
  }
};

// "app.zvhome.node.draw.DrawPopup" gives "DrawPopup"; a name without a dot comes back whole.
std::string lastPart(const std::string& module) {
  auto dot = module.rfind('.');
  return dot == std::string::npos ? module : module.substr(dot + 1);
}

}  // namespace

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  MultistoreyMainLayer::ctor(params);
  _sceneId = kSceneId;
  _minFloorNum = 1;
  _maxFloorNum = 2;
  Value idx = params.get("nowIndex");
  // Only exactly 1 or 2 is accepted; 3, 1.5 or a missing value gives the upper floor, 2.
  _nowIndex = idx.isNumber() && (idx.asNumber() == 1 || idx.asNumber() == 2) ? idx.asInt() : 2;
  _noTouch = false;
  _randMonoIndex = N.random(1, 2);
  _guideAreaNode = Value::table();
}

void MainLayer::onRender() {
  MultistoreyMainLayer::onRender();
  if (MarketScene* sc = scene()) {
    // The scene's index replaces the one from ctor, and has to do so before the loading steps that
    // build the floor.
    _nowIndex = sc->_nowIndex;
    _preScene = sc->_preScene;
  }
  loadBgNode();
  loadFloor();
  // This step and setFloorEdgePos read backdrop(), so both have to come after loadFloor.
  loadHomeShadeMask();
  initData();
  loadUI();
  setFloorEdgePos();
  loadMultipleMusic();
}

void MainLayer::loadBgNode() { createStrip(kStripWidth); }

void MainLayer::loadHomeShadeMask() {
  // The upper floor's night mask darkens by night; elsewhere a clear cover that only the lamps
  // that are off darken.
  Node* night = nullptr;
  // On a backdrop that is not Floor2 the cast gives null, and the mask starts with opacity 0 and
  // no night node.
  if (auto* upper = dynamic_cast<Floor2*>(backdrop())) night = upper->_nightMask.get();
  loadShadeMask(night ? int(night->getOpacity()) : 0, night);
}

void MainLayer::setFloorEdgePos() {
  if (FloorBackdrop* b = backdrop()) _poly = b->getFloorEdgePos();
}

void MainLayer::loadMultipleMusic() {
  // Only a missing number is replaced by 2; a stored 0 counts as a setting and is kept.
  if (!ST.getNumber(kSoundStatusKey)) ST.setNumber(kSoundStatusKey, 2);
  _bgmStatus = int(ST.getNumber(kSoundStatusKey).value_or(2));
  // The track always runs, silent while the music is off, so the speaker can fade it in.
  _musicTable = sound.playMultipleMusic({kMusicTrack});
  if (_bgmStatus == 2 && !_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
}

void MainLayer::onEnterTransitionFinish() {
  MultistoreyMainLayer::onEnterTransitionFinish();
  recordFloorBegin();
  // Touch reaches the place through the strip, which the toolkit bound when it took it.
}

void MainLayer::recordFloorBegin() {
  std::string name = "recordZvhomeFloor" + std::to_string(_nowIndex) + "Begin";
  // Floor 2 gives "recordZvhomeFloor2Begin"; a name the recorder does not know is skipped.
  if (statsOP.has(name)) statsOP.record(name);
}

void MainLayer::onExitTransitionStart() {
  // The pop-up closes first, while the music and the base layer are still running.
  closeOpenPopup();
  sound.stopMultipleMusic();
  MultistoreyMainLayer::onExitTransitionStart();
}

Node* MainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  enterNextFloorValue(Value(index), arriveFloor, isMulChange);
}

void MainLayer::enterNextFloorValue(const Value& index, bool arriveFloor, bool isMulChange) {
  // What an open play would save on closing must be saved before the home is left.
  closeOpenPopup();
  // Used only for the guide decision and its trace. A nil index on floor 2 gives target 2, yet no
  // nowIndex is sent below.
  int target = index.isNumber() ? index.asInt() : (_nowIndex ? _nowIndex : 1);
  bool disableGuide = false;
  Value stage = globals.get("MARKET_NEWUSER_GUIDE_STAGE");
  // All the conditions must hold: moving to floor 2 at stage 1 switches the guide off for a group
  // 1 user, while a reload of floor 1 leaves it on.
  if (target != 1 && userGroup() == 1 && stage.isNumber() && stage.asNumber() == 1) {
    disableGuide = true;
    release_print(
        "[GUIDE_TRACE][ZvhomeMain:enterNextFloor] disable zvhome guide for floor change, "
        "target_floor=",
        target);
  }
  corvinaData.markPageStatisticContinue(_moduleName);
  Value params = Value::table();
  if (!index.isNil()) params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  // Only the strip's x is carried over, so the scroll position survives the change; without a
  // strip it is 0.
  params["nowBgPoint"] = Value(Point(_bg ? _bg->getPositionX() : 0, 0));
  params["isFadeWhite"] = true;
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  params["disableNewUserGuide"] = disableGuide;
  Tool.enterSceneWithLoading(kSceneName, params);
}

void MainLayer::loadChangeParticleB(Node* node1, Node* node2) {
  soundEffect.playEffect("sfx26105020");
  if (!node1 || isNodeGone(node1)) return;
  Size s = node1->getContentSize();
  for (const char* name : {"huanzhuang1", "shicaibianshen"}) {
    auto ps = Tool.createParticle(name, node1);
    // An effect that cannot be created is skipped, and the other one is still shown.
    if (!ps) continue;
    ps->setLocalZOrder(500);
    ps->setScale(0.6f);
    ps->setPosition(s.width / 2, s.height / 2);
  }
  if (node2 && !isNodeGone(node2)) {
    // Relative scaling brings the node back to whatever scale it had: 0.5 grows to 0.55 and
    // returns to 0.5.
    node2->runAction(act::sequence(
        {act::delay(0.25), act::scaleBy(0.15, 1.1f, 1.1f), act::scaleBy(0.1, 1 / 1.1f, 1 / 1.1f)}));
  }
}

// ---------------- Pop-ups ----------------

std::shared_ptr<BasePopup> MainLayer::makePopup(const std::string& module,
                                                const std::string& frameName, bool withLayer,
                                                const Value& values) {
  std::shared_ptr<BasePopup> popup;
  // Two cases leave the pointer empty and lead to the placeholder: a module that is not
  // registered, and a class that is not a BasePopup.
  if (auto* info = PackageRegistry::instance().importModule(module))
    popup = std::dynamic_pointer_cast<BasePopup>(info->make());
  if (!popup) {
    release_print("[ZVHOME] play not built yet, opening a plain pop-up for", module);
    auto plain = std::make_shared<PlaceholderPopup>();
    // The placeholder carries the name of the play it stands in for, cut from the module path.
    plain->TAG = lastPart(module);
    popup = plain;
  }
  PopupParams pp;
  pp.frameName = frameName;
  pp.layer = withLayer ? this : nullptr;
  pp.values = values;
  // The parameters are handed over before addChild, so the pop-up has its frame, layer and values
  // when it joins the tree.
  popup->ctor(pp);
  popup->setAnchorPoint({0, 0});
  addChild(popup, 50);
  // The pop-up is attached but not yet entered; the caller has to call enter() on it.
  return popup;
}

// Pass both cake pointers or neither: a non-null cakeId means cakeColorId is read too. The loaders
// call this before makePopup, so the name traced is that of the pop-up open until then, or nil.
void MainLayer::tracePopupLoader(const std::string& loader, const Value* cakeId,
                                 const Value* cakeColorId) {
  std::string tag = "[GUIDE_TRACE][ZvhomeMain:" + loader + "] stage=";
  Value stage = globals.get("MARKET_NEWUSER_GUIDE_STAGE");
  Value open = _popup && !isNodeGone(_popup.get()) ? Value(_popup->className()) : Value();
  if (cakeId) {
    release_print(tag, stage, " hasIconGuide=", _hasIconGuide,
                  " hasFinishRoleGuide=", _hasFinishRoleGuide, " cakeId=", *cakeId,
                  " cakeColorId=", *cakeColorId, " popup=", open);
  } else {
    release_print(tag, stage, " hasIconGuide=", _hasIconGuide,
                  " hasFinishRoleGuide=", _hasFinishRoleGuide, " popup=", open);
  }
}

void MainLayer::loadPuzzlesPopup() {
  tracePopupLoader("loadPuzzlesPopup");
  makePopup("app.zvhome.node.popup.PuzzlesPopup", "zvhome/1/static/popup/puzzles/ui/frame.png",
            true)
      ->enter();
}

void MainLayer::loadCakePopup(const Value& id, const Value& colorId, const Value& creamInfoTb,
                              const Value& decInfoTb) {
  tracePopupLoader("loadCakePopup", &id, &colorId);
  Value values = Value::table();
  values["cakeId"] = id;
  values["cakeColorId"] = colorId;
  values["cakeCreamInfoTb"] = creamInfoTb;
  values["cakeDecInfoTb"] = decInfoTb;
  auto popup = makePopup("app.zvhome.node.popup.CakePopup",
                         "zvhome/1/static/popup/cake/ui/frame.png", true, values);
  // Stored before enter(), so code run by entering can already reach the cake pop-up through this
  // field.
  _cakePopup = popup;
  popup->enter();
}

void MainLayer::loadMonopolyPopup() {
  tracePopupLoader("loadMonopolyPopup");
  // The only loader here that passes false, so this pop-up gets a null layer in its parameters.
  makePopup("app.zvhome.node.popup.MonopolyPopup", "zvhome/2/static/popup/monopoly/back.png", false)
      ->enter();
}

void MainLayer::loadDrawPopup() {
  makePopup("app.zvhome.node.draw.DrawPopup", "zvhome/1/static/popup/draw/ui/frame.png", true)
      ->enter();
}

void MainLayer::loadElevatorPopup() { openElevatorPopup(kElevatorPopupModule); }

bool MainLayer::closeOpenPopup() {
  auto* popup = dynamic_cast<BasePopup*>(_popup.get());
  // With no pop-up, or one gone or already closed, the answer is false, so this can be called
  // again at each step of leaving.
  if (!popup || isNodeGone(popup) || popup->isClosed()) return false;
  release_print("[ZVHOME] closing the open pop-up before leaving:", popup->className());
  popup->closeForLeaving();
  return true;
}

}  // namespace town::zvhome
