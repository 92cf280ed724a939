/*
 * Builds the painting pop-up from the frame inwards (pigment bar, cake area, cake) and carries a
 * finished cake out into the place. makeFinish shuts out touches and has the photo taken;
 * photoCake leaves the file name in _photoPath, and loadCakeInLayer turns it into a hidden prop on
 * the printer and clears the name. That name is the hand-over mark: while it is set, onCloseButton
 * and startQuit make the printed cake that the timed step has not made yet. Delayed steps hold a
 * Handle to the pop-up and look it up again when they run, since it may be gone by then.
 */
#include "app/bakery/node/popup/PopupCake.h"

#include <filesystem>

#include "app/bakery/layer/MainLayer.h"
#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/CakeMachines.h"
#include "app/bakery/node/popup/Cake.h"
#include "app/bakery/node/popup/Pigment.h"
#include "com/DataConfigBakery.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
// Null when the current layer is not the bakery's MainLayer, so callers check the result.
MainLayer* bakeryLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }
}  // namespace

void PopupCake::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  TAG = "PopupCake";
  int id = _params.get("cakeId").asInt(1);
  // An id outside 1 to 6 falls back to the first cake: 0 and 7 both open cake 1.
  _cakeId = id >= 1 && id <= 6 ? id : 1;
  _canTouch = true;
  _closeWhileBusy = true;
}

void PopupCake::onRender() {
  BasePopup::onRender();
  loadButton();
  loadUi();
  loadOthers();
  // Must follow loadOthers, because the cake is hung on the area made there.
  loadCake();
}

void PopupCake::loadUi() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  ScrollviewParams sp;
  for (int id = 1; id <= 6; ++id) {
    ItemParams ip;
    ip.image = Pigment::kTube;
    ip.id = id;
    ip.barId = 1;
    ip.popup = this;
    ip.layer = this;
    sp.items.push_back(BaseItem::create<ItemPigment>(ip));
  }
  sp.showNum = 4;
  // The height is that of the four visible cells at 94 each, 376 in all, so it has to change
  // together with showNum.
  sp.contentSize = Size(110, 94 * 4);
  sp.values = Value::object({{"clipMaskImg", Value("bakery/static/popup/ui/bar.png")},
                             {"imgName", Value("bakery/static/popup/ui/clip.png")}});
  auto bar = BaseScrollview::create<ScrollViewCake>(sp);
  bar->setPosition(700, 220);
  frame->addChild(bar, 50);
  _uiBar = Handle<ScrollViewCake>(bar);
}

void PopupCake::loadOthers() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  _cakeArea = Handle<Sprite>(addPicture(frame, "bakery/static/popup/cakearea.png", {331, 218}, 1));
}

void PopupCake::loadCake() {
  Sprite* area = _cakeArea.get();
  // Without a frame there is no area, and then _cake stays empty; photoCake checks for that.
  if (!area) return;
  auto cake = std::make_shared<Cake>();
  cake->ctor(this, _cakeId);
  cake->setAnchorPoint({0.5f, 0});
  cake->setPosition(270, 50);
  area->addChild(cake, 60);
  cake->onRender();
  _cake = Handle<Cake>(cake);
}

void PopupCake::startEnter() { BasePopup::startEnter(); }

void PopupCake::afterEnter() {
  Handle<PopupCake> h(std::static_pointer_cast<PopupCake>(self()));
  plan(
      [h] {
        if (PopupCake* p = h.get())
          if (ScrollViewCake* bar = p->_uiBar.get()) bar->enter([] {});
      },
      0.2f);
}

void PopupCake::makeFinish() {
  // A second call does nothing, so one finished cake gives one photo and raises the counter once.
  if (_finish) return;
  _finish = true;
  _canTouch = false;
  if (ScrollViewCake* bar = _uiBar.get()) bar->_canTouch = false;
  photograph();
  Handle<PopupCake> h(std::static_pointer_cast<PopupCake>(self()));
  // Counted from the call, the photo is taken at once, its printed cake follows at 0.02 s, the
  // sparkle at 0.3 s and the quit at 1.3 s, so the printed cake is normally there when startQuit
  // looks for it.
  runAction(act::sequence({act::delay(0.3), act::fn([h] {
                             PopupCake* p = h.get();
                             if (!p) return;
                             soundEffect.playEffect("sfx26127016");
                             if (Sprite* f = p->_frame.get())
                               addParticle(f, "particles/bakery_allbling.plist",
                                           {f->getContentSize().width / 2, f->getContentSize().height / 2},
                                           10000);
                           }),
                           act::delay(1), act::fn([h] {
                             if (PopupCake* p = h.get()) p->quit();
                           })}));
}

std::string PopupCake::photograph() {
  std::string path = photoCake();
  Handle<PopupCake> h(std::static_pointer_cast<PopupCake>(self()));
  plan(
      [h, path] {
        if (PopupCake* p = h.get()) p->loadCakeInLayer(path);
      },
      0.02f);
  return path;
}

std::string PopupCake::photoCake() {
  // With 4 as the last number this cake gets 5 and the file 5.png. The global and the stored
  // counter are both raised before the shot, so a failed shot still uses up its number.
  int n = int(globals.number(kCakePhotoNumKey, 0)) + 1;
  globals.set(kCakePhotoNumKey, Value(n));
  ST.setNumber(kCakePhotoNumKey, n);
  _photoNum = n;
  auto path = PH.combine(cameraPhotoPath(), "/photo/cake/" + std::to_string(n) + ".png");
  if (!path) {
    release_print("[BAKERY] no picture folder for the cake photo", n);
    _photoPath.clear();
    return "";
  }
  // A texture still cached under this path would show the older picture once the file is
  // overwritten.
  if (IO.exists(*path)) R.unloadTexture(*path);
  IO.makeDirs(std::filesystem::path(*path).parent_path().string());
  Cake* cake = _cake.get();
  std::string written;
  if (cake) {
    // The cake is shrunk to 0.16 for the shot alone. Its box is measured after the scaling, so the
    // picture is cut to the small cake, and the former scale is put back right afterwards.
    float was = cake->getScale();
    cake->setScale(0.16f);
    ShotParams sp;
    sp.rect = cake->getBoundingBoxWorld();
    sp.nodes = {cake->self()};
    sp.renderBackground = false;
    sp.path = *path;
    written = SO.shot(sp);
    cake->setScale(was);
  }
  if (written.empty()) release_print("[BAKERY] cake photo not written:", *path);
  // The printed cake names the file either way, so counter, picture and cake agree.
  _photoPath = *path;
  return _photoPath;
}

void PopupCake::updateCakeNum() {
  MainLayer* ml = bakeryLayer();
  if (!ml) return;
  auto& list = ml->_printCakeTb;
  // Runs before the new cake is recorded: with 15 listed nothing leaves and the list grows to 16,
  // with 16 listed the oldest goes first and the count stays at 16.
  if (list.size() <= kMaxListed) return;
  Handle<LifeNode> first = list.front();
  list.erase(list.begin());
  LifeNode* cake = first.get();
  // An entry whose node has already left the place is only dropped from the list.
  if (!cake || isNodeGone(cake)) return;
  // The picture was made for this cake alone and goes with it.
  std::string picture = cake->_imgName;
  LifeTool.removeData(cake);
  cake->removeFromParent();
  if (isPictureFolderPng(picture)) IO.remove(picture);
}

void PopupCake::loadCakeInLayer(const std::string& path) {
  // The timed step, the close button and startQuit can all arrive here; once one of them has made
  // the printed cake, the others stop at this line.
  if (_layerCake || path.empty()) return;
  MainLayer* ml = bakeryLayer();
  auto* printer = published<S_cake_printer>("_cakePrinterMachine");
  if (!ml || !printer) {
    release_print("[BAKERY] no cake printer for the printed cake", path);
    return;
  }
  updateCakeNum();
  Value params = Value::table();
  params["anchor"] = Value(Point(0.5f, 0.5f));
  params["tag"] = 26;
  params["position"] = Value(Point(95, 120));
  params["imgName"] = path;
  params["cakeIndex"] = _photoNum;
  if (_cakeColor)
    params["color"] = Value::object({{"r", Value(int(_cakeColor->r))},
                                     {"g", Value(int(_cakeColor->g))},
                                     {"b", Value(int(_cakeColor->b))}});
  LifeNode* cake =
      LifeTool.loadUI(Value::object({{"node", Value("D_foodCakeBakery")}, {"params", params}}), printer);
  if (!cake) return;
  cake->hide();
  // The path is set before the node data is updated and saved, so both steps work on a cake that
  // already names its picture.
  cake->_imgPath = path;
  cake->updateNodeData();
  LifeTool.saveData(cake, std::nullopt, nullptr, true);
  _layerCake = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(cake->self()));
  MainLayer::recordMade(ml->_printCakeTb, cake);
  // Cleared only when the printed cake exists. After an early return above the name stays, and
  // startQuit tries once more.
  _photoPath.clear();
}

void PopupCake::onCloseButton() {
  if (_isQuit) return;
  // Every timed step of the pop-up stops: the bar's entrance, the step to the next part, the
  // finish. A picture already written gets its printed cake now.
  stopAllActions();
  // Both cancelling calls stand before the plan below, which they would otherwise stop along with
  // the older steps.
  unscheduleAll();
  if (!_photoPath.empty()) loadCakeInLayer(_photoPath);
  _canTouch = false;
  if (ScrollViewCake* bar = _uiBar.get()) bar->_canTouch = false;
  Handle<PopupCake> h(std::static_pointer_cast<PopupCake>(self()));
  plan(
      [h] {
        if (PopupCake* p = h.get()) p->quit();
      },
      0.2f);
}

void PopupCake::startQuit() {
  if (!_photoPath.empty()) loadCakeInLayer(_photoPath);
  if (LifeNode* cake = _layerCake.get()) {
    if (auto* printer = published<S_cake_printer>("_cakePrinterMachine"))
      printer->startPlayWaterFrames(cake);
    cake->_ignoreTouch = true;
  }
  _canTouch = false;
  if (ScrollViewCake* bar = _uiBar.get()) bar->quit();
}

void PopupCake::afterQuit() { NV.addAd(); }

TOWN_PACKAGE_CLASS("bakery", PopupCake::kModule, PopupCake);

}  // namespace town::bakery
