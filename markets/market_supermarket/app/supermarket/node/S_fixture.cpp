#include "app/supermarket/node/S_fixture.h"

#include <cstdio>

#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

namespace {

const std::vector<S_fixture::Look>& looks() {
  static const std::vector<S_fixture::Look> table = {
      {"S_door_entrance", "s_door_entrance", "door_entrance/1.png", {}, {}},
      {"S_umbrella_bucket", "s_umbrella_bucket", "umbrella_bucket/1.png", {}, {{"umbrella_bucket/1_1.png", 100}}},
      {"S_shelf", "s_shelf", "shelf/1.png", {}, {}},
      {"S_desk_1", "s_desk_1", "desk/1.png", {}, {}},
      {"S_gate_machine", "s_gate_machine", "gate_machine/%d.png", {}, {}},
      {"S_balloon_man", "s_balloon_man", "balloon_man/1.png", {}, {}},
      {"S_normal", "s_normal", "", {60, 60}, {}},
      {"S_packe_hook", "s_packe_hook", "cabinetbase/22/hook.png", {}, {{"cabinetbase/22/hook_1.png", 1500}}},
      {"S_desk_2", "s_desk_2", "desk/2.png", {},
       {{"desk/2_2.png", 19}, {"desk/2_2_2.png", 21}, {"desk/2_3.png", 29}, {"desk/2_3_1.png", 31},
        {"desk/2_3_2.png", 31}, {"desk/2_0.png", 40}}},
      {"S_desk_2_candy_floss", "s_desk_2_candy_floss", "", {70, 60}, {}},
      {"S_empty_shelf", "s_empty_shelf", "", {0, 0}, {}},
      {"S_desk_3", "s_desk_3", "desk/3/1.png", {}, {{"desk/3/1_1.png", -10}}},
      {"S_desk_4_1", "s_desk_4_1", "desk/3/4.png", {}, {{"desk/3/4_1.png", 1000}}},
      {"S_desk_4", "s_desk_4", "", {400, 60}, {}},
      {"S_bread_basket", "s_bread_basket", "desk/3/3.png", {}, {{"desk/3/3_1.png", 1000}}},
      {"S_desk_5", "s_desk_5", "desk/5.png", {}, {}},
      {"S_desk_6", "s_desk_6", "desk/6.png", {},
       {{"desk/6_1.png", 1000}, {"desk/6_2.png", 1000}, {"desk/6_hot.png", 1000}}},
      {"S_cabinetHock", "s_couple", "fruitareacabinet/12/hock.png", {}, {}},
      {"S_fruitLamp", "S_lamp", "", {70, 80},
       {{"lamp/lamp1_1.png", 0, {38.3f, 315.7f}}, {"lamp/lamp1_2.png", -1, {37.5f, 315.8f}}}},
      {"S_lotteryMachine", "s_lotteryMachine", "lotterymachine/1.png", {}, {}},
      {"S_backdoor", "S_backdoor", "", {215, 319}, {{"backdoor/2.png", 1, {54, 160}}, {"backdoor/1.png", 1, {161, 160}}}},
  };
  return table;
}

// Board sizes of the invisible shelves by tag.
Size emptyShelfSize(int tag) {
  switch (tag) {
    case 1: return {60, 57};
    case 2: case 3: return {230, 84};
    case 4: return {135, 88};
    case 5: case 6: return {122, 72};
    default: return {60, 57};
  }
}

}  // namespace

const S_fixture::Look* S_fixture::lookOf(const std::string& name) {
  for (auto& l : looks())
    if (name == l.className) return &l;
  return nullptr;
}

std::vector<std::string> S_fixture::classNames() {
  std::vector<std::string> out;
  for (auto& l : looks()) out.push_back(l.className);
  return out;
}

void S_fixture::ctor(const Value& params) {
  StaticNode::ctor(params);
  // The layout name (the module's last part): a class may declare another name.
  const std::string& module = moduleName();
  std::string name = module.substr(module.rfind('.') + 1);
  look_ = lookOf(name);
  if (look_) _categoryName = look_->category;
  if (name == "S_normal" || name == "S_balloon_man" || name == "S_fruitLamp") _ignoreDetect = true;
  isEmptyShelf_ = name == "S_empty_shelf";
}

void S_fixture::loadDisplay() {
  if (!_imgName.empty()) {
    display(_imgName);
    return;
  }
  if (!look_ || look_->picture.empty()) return;
  char buf[160];
  std::snprintf(buf, sizeof buf, look_->picture.c_str(), _tag);
  display(std::string("supermarket/static/") + buf);
}

void S_fixture::loadOther() {
  if (!look_) return;
  if (isEmptyShelf_) setContentSize(emptyShelfSize(_tag));
  else if (look_->picture.empty() && _imgName.empty() && look_->size.width > 0) setContentSize(look_->size);
  Size cs = getContentSize();
  for (auto& l : look_->layers) {
    Point at = l.pos.x < 0 ? Point(cs.width / 2, cs.height / 2) : l.pos;
    Point anchor = l.pos.x < 0 ? Point(0.5f, 0.5f) : Point(0.5f, 1);
    snode::addPicture(this, "supermarket/static/" + l.picture, at, l.z, anchor);
  }
}

bool S_fixture::staticJudgeNode(LifeNode* node) {
  // Nothing is taken yet: what is released on it lands in front of it.
  if (!node || _ignoreDetect) return false;
  placeFloorFor(node, 0, false);
  return true;
}

}  // namespace town::supermarket
