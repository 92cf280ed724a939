// Set-up of the second DIY room's craft tests: the room entered with its entry mask gone, craft
// pieces built on its strip, and the craft pop-up opened over one of them.
#pragma once

#include <string>

#include "app/diyroom02/node/CraftFurniture.h"
#include "app/diyroom02/node/Crafts.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "host/diy/diyroom_tool.h"
#include "host/services/analytics.h"
#include "tests/diy/diy_fixture.h"

namespace town::testsupport {

class CraftTest : public DiyTest {
 protected:
  BaseDiyMainLayer* room() {
    auto* ml = enter("diyroom02");
    hideFixedBars();
    return ml;
  }
  // A craft piece on the strip at a strip point, saved.
  static LifeNode* piece(const std::string& cls, Point at = Point(500, 200), Value extra = Value::table()) {
    Value params = extra.isTable() ? extra.deepCopy() : Value::table();
    params["isDiyroom"] = true;
    params["tag"] = 1;
    Value e = layoutEntry(cls, at, params);
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    if (n) {
      n->initData();
      LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    }
    return n;
  }
  static diyroom02::DiyPopup* popup() { return dynamic_cast<diyroom02::DiyPopup*>(layer()->_popup.get()); }
  // Opens the craft of a category over a new piece and lets the frame come in.
  diyroom02::DiyPopup* open(const std::string& cls, const std::string& category) {
    LifeNode* n = piece(cls);
    auto* ml = dynamic_cast<BaseDiyMainLayer*>(layer());
    if (!n || !ml) return nullptr;
    ml->loadDIYPopup(n, category);
    run(0.6f);
    return popup();
  }
  static int events(const std::string& name) {
    int k = 0;
    for (auto& e : analytics().events())
      if (e.name == name) ++k;
    return k;
  }
  static std::string lastArg(const std::string& name) {
    std::string out;
    for (auto& e : analytics().events())
      if (e.name == name && !e.args.empty()) out = e.args.front().asString();
    return out;
  }
  static int stops(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if ((r.op == "stop" || r.op == "end") && r.id == id) ++n;
    return n;
  }
  void touchDown(Point p, int id = 7) { touchDispatcher().began(id, p), run(1 / 60.f); }
  void touchMove(Point p, int id = 7) { touchDispatcher().moved(id, p), run(1 / 60.f); }
  void touchUp(Point p, int id = 7) { touchDispatcher().ended(id, p), run(1 / 60.f); }
};

}  // namespace town::testsupport
