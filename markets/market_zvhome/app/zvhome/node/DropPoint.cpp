/*
 * Answers small questions for the furniture about the layer's published nodes, the optional
 * services of props, number fields and picture paths. A missing layer, prop or field gives nothing
 * done, null or the caller's default.
 */
#include "app/zvhome/node/DropPoint.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/props/generic_prop.h"
#include "host/services/globals.h"

namespace town::zvhome {

void publishOnLayer(const std::string& name, Node* node) {
  if (auto* layer = LifeTool.layer()) layer->publish(name, node);
}

GenericProp* propOffering(Node* n, const std::string& op) {
  auto* p = dynamic_cast<GenericProp*>(n);
  return p && !isNodeGone(p) && p->offers(op) ? p : nullptr;
}

SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  return snode::addPicture(parent, path, pos, z, anchor);
}

std::string joinPath(const std::string& folder, const std::string& rest) {
  // One slash goes only when both sides bring one: "a/" and "/1.png" give "a/1.png", while "a" and
  // "1.png" give "a1.png".
  if (!folder.empty() && folder.back() == '/' && !rest.empty() && rest.front() == '/')
    return folder + rest.substr(1);
  return folder + rest;
}

float numberField(const LifeNode* n, const std::string& name, float def) {
  if (!n) return def;
  auto it = n->fields.find(name);
  if (it == n->fields.end()) return def;
  // The cast must match the stored type exactly, so each number type is tried in turn; text gives
  // `def`.
  if (auto* f = std::any_cast<float>(&it->second)) return *f;
  if (auto* d = std::any_cast<double>(&it->second)) return float(*d);
  if (auto* i = std::any_cast<int>(&it->second)) return float(*i);
  return def;
}

bool isDeviceX4() { return globals.DEVICE_MODEL().value_or("") == "x4"; }

}  // namespace town::zvhome
