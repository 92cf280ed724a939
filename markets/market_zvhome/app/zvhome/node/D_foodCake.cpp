/*
 * Builds a decorated cake from its saved parameters, settles which picture file it may show, and
 * files it in the main layer's cake lists. Construction comes first, because rendering registers
 * the cake only if a usable picture number was kept then. A later redesign replaces the design
 * fields, the saved entry and the picture together, then plays the change effect.
 */
#include "app/zvhome/node/D_foodCake.h"

#include <algorithm>
#include <cmath>

#include "app/zvhome/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/files.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
constexpr int kChangeTag = 0x6a4e;
}  // namespace

std::optional<std::string> D_foodCake::picturePathOf(double n) {
  // Written as a negated comparison so that NaN is refused too. The upper bound keeps accepted
  // numbers within int range for the later conversion: 3 passes, while 0, 2.5 and 2e9 give
  // nothing.
  if (!(n >= 1) || n != std::floor(n) || n > 1e9) return std::nullopt;
  std::string dir = cameraPhotoPath();
  if (dir.empty()) return std::nullopt;
  return PH.combine(dir, std::string(kCakeFolder) + formatNumber(n) + ".png");
}

bool D_foodCake::isInPictureFolder(const std::string& path) { return town::isInPictureFolder(path); }

void D_foodCake::ctor(const Value& params) {
  GenericProp::ctor(params);
  _cakeType = params.get("cakeType");
  _cakeColorId = params.get("cakeColorId");
  _cakeCreamInfoTb = params.get("cakeCreamInfoTb");
  _cakeDecInfoTb = params.get("cakeDecInfoTb");
  Value index = params.get("cakeIndex");
  if (index.isNumber()) {
    if (picturePathOf(index.asNumber()))
      _cakeIndex = index.asInt();
    else
      release_print("[ZVHOME][D_foodCake] cake picture number not usable:", index);
  }
  Value img = params.get("imgName");
  // A leading slash marks a file path rather than a layout picture name, so such a cake goes
  // through the folder check even without a number.
  bool cakePicture =
      _cakeIndex || (img.isString() && !img.asString().empty() && img.asString().front() == '/');
  if (!cakePicture) return;  // a plain cake of a layout table keeps its own picture
  std::string wanted = img.asString();
  if (_cakeIndex) {
    // Dereferencing relies on `_cakeIndex` being set only after the same number produced a path.
    std::string own = *picturePathOf(*_cakeIndex);
    if (!wanted.empty() && wanted != own)
      release_print("[ZVHOME][D_foodCake] picture path replaced by the cake's own:", wanted);
    _imgName = own;
  } else if (isInPictureFolder(wanted)) {
    _imgName = wanted;
  } else {
    release_print("[ZVHOME][D_foodCake] refused a picture outside the picture folder:", wanted);
    _imgName.clear();
  }
}

void D_foodCake::onRender() {
  GenericProp::onRender();
  if (!_cakeIndex) return;
  auto* ml = dynamic_cast<MainLayer*>(LifeTool.layer());
  if (!ml) return;
  // Oldest picture first: picture numbers rise with every new cake.
  Handle<LifeNode> self(std::static_pointer_cast<LifeNode>(this->self()));
  // Rendering again must not list the same cake twice.
  for (auto& h : ml->_cakeTb)
    if (h.get() == this) return;
  // Equal numbers are passed over, so a duplicate lands after its twin: 5 going into 2, 5, 9 gets
  // position 2.
  size_t at = 0;
  while (at < ml->_cakeIndexTb.size() && ml->_cakeIndexTb[at] <= *_cakeIndex) ++at;
  // Both lists take the entry at the same position to stay paired; clamping keeps the iterators
  // valid if their lengths differ.
  at = std::min(at, ml->_cakeTb.size());
  ml->_cakeTb.insert(ml->_cakeTb.begin() + long(at), self);
  ml->_cakeIndexTb.insert(ml->_cakeIndexTb.begin() + long(std::min(at, ml->_cakeIndexTb.size())),
                          *_cakeIndex);
}

void D_foodCake::resetCake(const std::string& path, const Value& design) {
  _cakeType = design.get("cakeType");
  _cakeColorId = design.get("cakeColorId");
  _cakeCreamInfoTb = design.get("cakeCreamInfoTb");
  _cakeDecInfoTb = design.get("cakeDecInfoTb");
  if (_myInfo.isTable()) {
    Value& params = _myInfo["params"];
    params["cakeType"] = _cakeType;
    params["cakeColorId"] = _cakeColorId;
    params["cakeCreamInfoTb"] = _cakeCreamInfoTb;
    params["cakeDecInfoTb"] = _cakeDecInfoTb;
    LifeTool.saveNodeInfo(this, "imgName", Value(path));
  }
  _imgName = path;
  // The new picture may reuse the old path, so the cached texture has to go before `loadDisplay`
  // reads it.
  R.unloadTexture(path);
  Point anchor = getAnchorPoint();
  loadDisplay();
  setAnchorPoint(anchor);
  updateNodeData();
  loadChangeParticle();
}

void D_foodCake::loadChangeParticle() {
  if (auto ps = Tool.createParticle("huanzhuang1", this)) {
    ps->setLocalZOrder(500);
    ps->setPosition(cw() / 2, ch() / 2);
  }
  stopActionByTag(kChangeTag);
  float sx = getScaleX(), sy = getScaleY();
  // Factors apply to the current scale, so 0.8 peaks at 0.88 and returns within 0.24 seconds, and
  // a mirrored prop stays mirrored.
  runAction(act::sequence({act::scaleTo(0.12, sx * 1.1f, sy * 1.1f), act::scaleTo(0.12, sx, sy)}),
            kChangeTag);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.D_foodCake", D_foodCake);

}  // namespace town::zvhome
