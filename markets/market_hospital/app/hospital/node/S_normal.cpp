/*
 * Provides a plain node whose taps and drops are handled by callbacks, and draws signs on paper
 * nodes. drawSign loads a "word" node, which adds itself to signTable() in loadOther, and then
 * trims that list. The list belongs to the main layer, so all papers on it share one limit.
 */
#include "app/hospital/node/S_normal.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::hospital {

std::vector<Handle<LifeNode>>& signTable() {
  static std::vector<Handle<LifeNode>> none;
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) {
    // Without a layer the fallback list is emptied on each call, so no signs gather in it.
    none.clear();
    return none;
  }
  auto it = layer->published.find("_signTbl");
  // A missing entry or one of another type is replaced by an empty list, so the cast below cannot
  // give null.
  if (it == layer->published.end() || !std::any_cast<std::vector<Handle<LifeNode>>>(&it->second))
    layer->published["_signTbl"] = std::vector<Handle<LifeNode>>();
  return *std::any_cast<std::vector<Handle<LifeNode>>>(&layer->published["_signTbl"]);
}

std::shared_ptr<S_normal> S_normal::create(const Value& params, Node* parent, int z) {
  auto node = std::make_shared<S_normal>();
  node->setClassInfo("S_normal", kModule);
  node->ctor(params.isTable() ? params : Value::table());
  // The node joins its parent before onRender, so the render steps can already reach the parent.
  if (parent) parent->addChild(node, z);
  node->onRender();
  return node;
}

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  if (params.has("contentSize")) _contentSize = params.get("contentSize").asSize();
}

void S_normal::loadDisplay() {
  if (!_imgName.empty()) display(_imgName);
}

void S_normal::loadOther() {
  // The given size applies only without a picture.
  if (_contentSize.width > 0 && _imgName.empty()) setContentSize(_contentSize);
  if (_name.isString() && _name.asString() == "word")
    signTable().push_back(snode::handleOf<LifeNode>(this));
}

void S_normal::onTouchBegan2(float x, float y, const Touches& t) {
  if (onTap) onTap(x, y, t);
}

bool S_normal::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (onDrop) return onDrop(node);
  if (auto* holder = asLife(getParent())) return holder->staticJudgeNode(node);
  node->placeFloor();
  return true;
}

void S_normal::drawSign(Point world) {
  // _isDraw blocks further calls until the 0.4 s action at the end clears it.
  if (!_name.isString() || _name.asString() != "paper" || _isDraw) return;
  _isDraw = true;
  Point p = convertToNodeSpace(world);
  float w = getContentSize().width;
  Tool.limitNodePos(p, 30.f, w - 40, 30.f, 40.f);
  int k = rng().random(1, 3);
  Value params = Value::object({{"name", "word"},
                                {"position", Value(p)},
                                {"imgName", "hospital/dynamic/normal/sign" + std::to_string(k) + ".png"},
                                {"z", 1},
                                {"angle", rng().random(20, 90)}});
  Value entry = Value::object({{"node", "S_normal"}, {"params", params}});
  LifeNode* sign = LifeTool.loadUI(entry, this);
  if (sign) {
    LifeTool.saveData(sign, p, this, true);
    sign->setOpacity(0);
  }
  auto& signs = signTable();
  // Signs already gone are dropped first, so they do not count towards the limit.
  signs.erase(std::remove_if(signs.begin(), signs.end(), [](const Handle<LifeNode>& h) { return isNodeGone(h.get()); }),
              signs.end());
  // The new sign is already in the list: with two present it makes three, and the front one goes.
  if (signs.size() > size_t(kMaxSigns)) {
    Handle<LifeNode> oldest = signs.front();
    signs.erase(signs.begin());
    if (LifeNode* o = oldest.get()) {
      // The saved data goes at once, while the node itself stays for its 0.2 s fade.
      LifeTool.removeData(o);
      o->runAction(act::sequence({act::fadeTo(0.2, 0), act::fn([oldest] {
                                    if (LifeNode* n = oldest.get()) n->remove();
                                  })}));
    }
  }
  Handle<S_normal> me = snode::handleOf(this);
  auto done = act::fn([me] {
    if (S_normal* n = me.get()) n->_isDraw = false;
  });
  if (sign)
    sign->runAction(act::sequence({act::fadeTo(0.4, 255), done}));
  else
    runAction(act::sequence({act::delay(0.4), done}));
}

}  // namespace town::hospital
