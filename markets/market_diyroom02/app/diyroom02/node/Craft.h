// What every craft of the craft pop-up shares: the fields the pop-up reads (`_step`, `_index`,
// `_signs`, `_diyFinish`), the operations it calls (the item list of a step, `clickFinish`,
// `enterNextStep`, `saveDiyInfo`) and the saving of the result into the furniture's entry.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/bar/base_scrollview.h"
#include "host/node/life_node.h"

namespace town {
class BaseMainLayer;
}

namespace town::diyroom02 {

class DiyPopup;

struct CraftParams {
  BaseMainLayer* layer = nullptr;
  DiyPopup* popup = nullptr;
  LifeNode* diynode = nullptr;
  Size size;
};

using CraftItems = std::vector<std::shared_ptr<BaseItem>>;

class Craft : public Node {
 public:
  // Time the frame takes to come in before the craft starts its first step.
  static constexpr float kStartDelay = 0.35f;
  std::string className() const override { return TAG; }
  std::string TAG = "Craft";

  // Overrides call the base first.
  virtual void ctor(const CraftParams& params);
  void onEnter() override;
  // The first step, once the frame has come in.
  virtual void start() {}

  // ---- What the pop-up calls ----
  // The bar's items of a step; none when the step has no bar.
  virtual std::optional<CraftItems> loadItem(int step) {
    (void)step;
    return std::nullopt;
  }
  virtual bool hasClickFinish() const { return false; }
  virtual void clickFinish(int index) { (void)index; }
  virtual void enterNextStep() = 0;
  // Writes `diyInfo` {`_index`, `_signs`} and `isDiy` into the furniture's entry and shows it.
  virtual void saveDiyInfo();
  // A cell of the craft's bar was tapped.
  virtual void chooseItem(int id) { (void)id; }
  // A hand tool of the pop-up (the potting scissors) was moved to a world point.
  virtual void toolMoved(Node* tool, Point world) { (void)tool, (void)world; }

  // ---- Services for the crafts ----
  // The craft is complete: `_diyFinish`, the result is to be saved, smoke, the pop-up closes.
  void completeCraft();
  DiyPopup* popup() const { return _popup.get(); }
  const std::string& category() const;
  // Choice cells 1..n with pictures "<folder><i>.png".
  CraftItems choiceItems(const std::string& folder, int n);

  int _step = 1;
  int _index = 0;
  std::vector<int> _signs;
  bool _diyFinish = false;
  Handle<DiyPopup> _popup;
  Handle<BaseMainLayer> _layer;
  Handle<LifeNode> _diynode;
  Size _size;

 private:
  bool started_ = false;
};

}  // namespace town::diyroom02
