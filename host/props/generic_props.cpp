// Generic props and characters, registered for every prop and character name the places use.
#include "host/node/life_node.h"
#include "host/package.h"

namespace town {

namespace {
class GenericProp : public DynamicNode {
 public:
  void ctor(const Value& params) override {
    DynamicNode::ctor(params);
    if (_imgName.empty()) {
      // Pictures by tag: common/<kind>/<tag>.png
      _imgName = "common/" + _categoryName.substr(2) + "/" + std::to_string(_tag) + ".png";
    }
  }
};

class GenericRole : public RoleNode {
 public:
  void ctor(const Value& params) override {
    RoleNode::ctor(params);
    if (_imgName.empty()) _imgName = "common/role/" + _categoryName + "/" + std::to_string(_tag) + ".png";
  }
};
}  // namespace

// Names of the props and characters the host provides.
static const char* kPropNames[] = {"D_cup", "D_food", "D_key", "D_cd", "D_clothes", "D_toy", "D_book", "D_ball"};
static const char* kRoleNames[] = {"R_baby", "R_adult", "R_child", "R_zv", "R_zvFather", "R_zvMother"};

void registerHostProps(PackageRegistry& reg) {
  for (const char* n : kPropNames) reg.addHost<GenericProp>(n);
  for (const char* n : kRoleNames) reg.addHost<GenericRole>(n);
}

}  // namespace town
