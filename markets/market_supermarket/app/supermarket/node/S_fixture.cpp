/*
 * Serves several simple fixtures from one table of looks. ctor picks the row by the layout name,
 * loadDisplay shows the main picture, and loadOther adds the extent and extra layers, which it
 * places relative to the content size. A name without a row keeps a null look_, and the later
 * steps then skip the table.
 */
#include "app/supermarket/node/S_fixture.h"

#include <cstdio>

#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

namespace {

// The table is a function-local static that is never changed, so the pointers handed out by lookOf
// stay valid for the whole run.
const std::vector<S_fixture::Look>& looks() {
  static const std::vector<S_fixture::Look> table = {
      {"S_door_entrance", "s_door_entrance", "door_entrance/1.png", {}, {}},
      {"S_umbrella_bucket", "s_umbrella_bucket", "umbrella_bucket/1.png", {}, {{"umbrella_bucket/1_1.png", 100}}},
      {"S_shelf", "s_shelf", "shelf/1.png", {}, {}},
      {"S_gate_machine", "s_gate_machine", "gate_machine/%d.png", {}, {}},
      {"S_balloon_man", "s_balloon_man", "balloon_man/1.png", {}, {}},
      {"S_normal", "s_normal", "", {60, 60}, {}},
      {"S_packe_hook", "s_packe_hook", "cabinetbase/22/hook.png", {}, {{"cabinetbase/22/hook_1.png", 1500}}},
      {"S_cabinetHock", "s_couple", "fruitareacabinet/12/hock.png", {}, {}},
      {"S_fruitLamp", "S_lamp", "", {70, 80},
       {{"lamp/lamp1_1.png", 0, {38.3f, 315.7f}}, {"lamp/lamp1_2.png", -1, {37.5f, 315.8f}}}},
      {"S_lotteryMachine", "s_lotteryMachine", "lotterymachine/1.png", {}, {}},
      {"S_backdoor", "S_backdoor", "", {215, 319}, {{"backdoor/2.png", 1, {54, 160}}, {"backdoor/1.png", 1, {161, 160}}}},
  };
  return table;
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
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole module name is used;
  // "a.b.S_shelf" gives "S_shelf".
  std::string name = module.substr(module.rfind('.') + 1);
  look_ = lookOf(name);
  if (look_) _categoryName = look_->category;
  // These three let a release pass through: staticJudgeNode returns false for them instead of
  // placing the node on the floor.
  if (name == "S_normal" || name == "S_balloon_man" || name == "S_fruitLamp") _ignoreDetect = true;
}

void S_fixture::loadDisplay() {
  if (!_imgName.empty()) {
    display(_imgName);
    return;
  }
  if (!look_ || look_->picture.empty()) return;
  char buf[160];
  // The tag fills the "%d" where there is one, so tag 2 gives "gate_machine/2.png"; other pictures
  // ignore the extra argument. A table picture may therefore hold no other percent sign.
  std::snprintf(buf, sizeof buf, look_->picture.c_str(), _tag);
  display(std::string("supermarket/static/") + buf);
}

void S_fixture::loadOther() {
  if (!look_) return;
  // The table's extent counts only when neither the entry nor the table names a picture, as for
  // S_backdoor with 215 by 319.
  if (look_->picture.empty() && _imgName.empty() && look_->size.width > 0) setContentSize(look_->size);
  Size cs = getContentSize();
  for (auto& l : look_->layers) {
    // A negative x marks a layer centred on the fixture; other layers hang from the top middle of
    // their picture at the given point.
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
