// The driver's view of the host: entering scenes, describing nodes, the dump's host sections.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/director.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/hub/place_list.h"
#include "engine/touch.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "host/town_ledger.h"
#include "src/bridge.h"

namespace town {

// Fills the callback table returned by hostBridge(), through which the driver enters and leaves
// scenes, scrolls the strip, describes nodes, dumps state and runs the checks. The lambdas capture
// nothing: they look up the running scene, the strip or a registry at the time of the call, so
// their answers follow scene changes. Without a strip or a market scene they do nothing or give an
// empty or default answer. The main function installs them once the host and its scenes are
// registered, before the driver runs.
void installHostBridge();

void installHostBridge() {
  auto& b = hostBridge();
  b.enterScene = [](const std::string& scene, const std::string& json, std::string* error) {
    Value params = Value::table();
    if (!json.empty()) {
      std::string err;
      // Empty text skips the parser and enters with an empty table. Text that parses to anything
      // but a table is refused here, before the scene name is looked at.
      params = Value::parse(json, &err);
      if (!params.isTable()) {
        if (error) *error = "bad parameters: " + (err.empty() ? "not a table" : err);
        return false;
      }
    }
    if (!sceneRegistry().has(scene)) {
      if (error) {
        std::string near = nearestPlace(scene);
        *error = "unknown scene '" + scene + "'";
        if (!near.empty()) error->append("; did you mean '").append(near).append("'?");
        error->append(" (town --list names every place and floor)");
      }
      return false;
    }
    // A false from here leaves `error` unwritten, unlike the two refusals above, so a caller
    // cannot count on having a text.
    return game && game->enterScene(scene, params);
  };
  b.scrollStripTo = [](float x) {
    if (Strip* s = LifeTool.strip()) {
      LifeTool.stopSceneMove();
      s->scrollTo(x);
    }
  };
  b.scrollStripBy = [](float dx) {
    if (Strip* s = LifeTool.strip()) {
      LifeTool.stopSceneMove();
      // Takes a distance, where scrollStripTo takes a position: a strip at -300 with dx -50 is
      // sent to -350.
      s->scrollTo(s->getPositionX() + dx);
    }
  };
  // Asks the touch dispatcher which node would claim the point instead of comparing rectangles, so
  // a back button covered by another claiming node answers false. A claim by a child of the button
  // counts as the button's.
  b.leavesPlaceAt = [](Point p) {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    BaseButtonLayer* bl = sc ? sc->getButtonLayer() : nullptr;
    Node* back = bl ? static_cast<Node*>(bl->_backBtn.get()) : nullptr;
    if (!back || isNodeGone(back)) return false;
    auto claimer = touchDispatcher().probe(p);
    return claimer && (claimer.get() == back || back->isAncestorOf(claimer.get()));
  };
  b.currentPlace = []() -> std::pair<std::string, int> {
    Scene* s = Director::instance().getRunningScene();
    if (!s) return {"", 0};
    if (auto* sc = dynamic_cast<MarketScene*>(s)) {
      // The main layer's floor wins over the scene's own, which serves only while there is no
      // layer.
      int floor = sc->getMainLayer() ? sc->getMainLayer()->_nowIndex : sc->_nowIndex;
      return {sc->name, floor};
    }
    return {s->sceneName, 1};
  };
  b.stripPosition = []() -> std::optional<Point> {
    if (Strip* s = LifeTool.strip(); s && !isNodeGone(s)) return s->getPosition();
    return std::nullopt;
  };
  b.ensureVisible = [](Node* n) {
    Strip* s = LifeTool.strip();
    if (!s || !n || !s->isAncestorOf(n)) return;
    // Scroll so that the node's centre comes to the middle of the screen, within the strip.
    Point c = n->getBoundingBoxWorld().center();
    if (c.x >= 40 && c.x <= V.w - 40) return;
    LifeTool.stopSceneMove();
    // On a screen 1024 wide, a centre at 1200 moves the strip by 512 - 1200 = -688. Centres from
    // 40 to 984 returned above without scrolling.
    s->scrollTo(s->getPositionX() + (V.w_2 - c.x));
  };
  b.className = [](Node* n) { return n->className(); };
  b.nodeTag = [](Node* n) {
    if (auto* l = asLife(n)) return l->_tag;
    return n->getTag();
  };
  // Adds its keys to the caller's object; a node that asLife does not recognise leaves it
  // untouched.
  b.describeNode = [](Node* n, nlohmann::json& j) {
    auto* l = asLife(n);
    if (!l) return;
    j["type"] = l->_myType;
    j["category"] = l->_categoryName;
    j["status"] = l->_status;
    j["tag"] = l->_tag;
    j["rotation"] = l->getRotation();
    if (auto* r = dynamic_cast<GenericRole*>(l)) {
      j["face"] = r->_face;
      j["asleep"] = r->_isSleep;
    }
  };
  // The scene, mainLayer and strip keys are missing when there is nothing to describe, so readers
  // must test for them; the later sections are written on every call.
  b.dumpHost = [](nlohmann::json& d) {
    if (auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene())) {
      d["scene"] = {{"name", sc->name}, {"params", sc->_params.toJson()}};
      if (auto* ml = sc->getMainLayer()) {
        nlohmann::json m;
        m["class"] = ml->className();
        m["_sceneId"] = ml->_sceneId;
        m["_nowIndex"] = ml->_nowIndex;
        m["_noTouch"] = ml->_noTouch;
        m["_popup"] = ml->_popup ? nlohmann::json(ml->_popup->className()) : nlohmann::json(nullptr);
        d["mainLayer"] = m;
      }
    }
    if (Strip* s = LifeTool.strip()) {
      d["strip"] = {{"x", s->getPositionX()}, {"y", s->getPositionY()}, {"scale", s->getScale()}};
      if (Node* m = s->_mask.get(); m && !isNodeGone(m))
        d["strip"]["mask"] = {{"opacity", int(m->getOpacity())},
                              {"level", s->_maskLevel.value_or(int(m->getOpacity()))}};
    }
    auto services = servicesDumpJson();
    d["storage"] = services["storage"];
    d["log"] = services["log"];
    d["analytics"] = services["analytics"];
    d["sounds"] = services["sound"];
    d["native"] = services["native"];
    nlohmann::json saved = nlohmann::json::object();
    auto& reg = PackageRegistry::instance();
    // With no current package the layouts are filed under "host", so the key is never empty.
    saved[reg.currentName().empty() ? std::string("host") : reg.currentName()] =
        SavedLayouts::instance().root().toJson();
    d["savedLayouts"] = saved;
    // Every place of the town with its floors, one way in a package (the scene itself before a
    // variant of another scene's name), as the packages register them.
    nlohmann::json places = nlohmann::json::array();
    std::set<std::string> listed;
    auto ways = sceneRegistry().entries();
    // Sorts a copy, flagless ways first and otherwise in registry order. The set below keeps the
    // first way of each package, so a flagged way is listed only if its package has no plain one.
    std::stable_sort(ways.begin(), ways.end(), [](auto& a, auto& b) { return a.flag.empty() && !b.flag.empty(); });
    for (auto& way : ways) {
      const Package* p = way.package.empty() ? nullptr : reg.find(way.package);
      if (!p || p->floors < 1 || !listed.insert(way.package).second) continue;
      nlohmann::json place = {{"scene", way.name}, {"package", way.package}, {"floors", p->floors}};
      if (!way.flag.empty()) place["flag"] = way.flag;
      places.push_back(place);
    }
    d["places"] = places;
  };
  b.leaveScene = [] { Director::instance().endRunningScene(); };
  b.checkLayouts = [](std::string* report) { return checkAllLayouts(report); };
  b.checkTownLedger = [](std::vector<std::string>* lines) { return ledger::checkTown(lines); };
}

}  // namespace town
