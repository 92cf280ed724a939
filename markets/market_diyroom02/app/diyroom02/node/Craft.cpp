/*
 * Carries a craft from set-up to saved result: `ctor` keeps handles to the layer, pop-up and
 * furniture, `onEnter` schedules `start` once, and `completeCraft` closes the pop-up behind smoke.
 * `saveDiyInfo` is separate from completion and writes `_index` and `_signs` into the furniture's
 * entry. `ctor` has to run before the delayed start fires, which does nothing without a pop-up.
 */
#include "app/diyroom02/node/Craft.h"

#include "app/diyroom02/node/CraftFurniture.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "app/diyroom02/node/popup/Item.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town::diyroom02 {

void Craft::ctor(const CraftParams& params) {
  if (params.layer) _layer = Handle<BaseMainLayer>(params.layer->selfAs<BaseMainLayer>());
  if (params.popup) _popup = Handle<DiyPopup>(params.popup->selfAs<DiyPopup>());
  if (params.diynode) _diynode = Handle<LifeNode>(params.diynode->selfAs<LifeNode>());
  _size = params.size;
  setContentSize(_size);
  setAnchorPoint({0.5f, 0.5f});
}

void Craft::onEnter() {
  Node::onEnter();
  // Entering the scene again must not schedule a second `start`, which would build the first step
  // twice.
  if (started_) return;
  started_ = true;
  Handle<Craft> h(selfAs<Craft>());
  plan(
      [h] {
        Craft* c = h.get();
        DiyPopup* p = c ? c->popup() : nullptr;
        if (c && p && !p->_isQuit) c->start();
      },
      kStartDelay);
}

const std::string& Craft::category() const {
  static const std::string none;
  DiyPopup* p = _popup.get();
  return p ? p->_nodeName : none;
}

CraftItems Craft::choiceItems(const std::string& folder, int n) {
  CraftItems items;
  for (int i = 1; i <= n; ++i) {
    CraftItemParams ip;
    ip.main = this;
    ip.popup = popup();
    ip.id = i;
    ip.image = folder + std::to_string(i) + ".png";
    items.push_back(ChoiceItem::create(ip));
  }
  return items;
}

void Craft::saveDiyInfo() {
  LifeNode* n = _diynode.get();
  if (!n || isNodeGone(n) || !n->_myInfo.isTable()) return;
  Value signs = Value::table();
  for (int s : _signs) signs.push(Value(s));
  LifeTool.saveNodeInfo(n, "diyInfo", Value::object({{"_index", Value(_index)}, {"_signs", signs}}));
  LifeTool.saveNodeInfo(n, "isDiy", Value(true));
  n->fields["_isDiy"] = true;
  // Comes after the saves because `showResult` reads the result back from the entry.
  craftpiece::showResult(n, category());
}

void Craft::completeCraft() {
  if (_diyFinish) return;
  // Set before the pop-up is looked up, so a second call does nothing even when the first found no
  // pop-up.
  _diyFinish = true;
  DiyPopup* p = popup();
  if (!p) return;
  p->_diySucceed = true;
  Handle<DiyPopup> hp(p->selfAs<DiyPopup>());
  p->loadSmoke([hp] {
    if (DiyPopup* q = hp.get(); q && !q->_isQuit) q->quit();
  });
}

}  // namespace town::diyroom02
