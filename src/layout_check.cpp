#include "src/layout_check.h"

#include <map>
#include <sstream>
#include <vector>

#include "engine/director.h"
#include "engine/texture.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diyroom_tool.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/hub/egg_machine.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/scene_base.h"
#include "host/services/error_hook.h"

namespace town {

namespace {

// Frames a place runs after it is entered: its start (the nodes' onEnter, a cover fading,
// the first schedules) loads the pictures it shows.
constexpr int kSettleFrames = 20;

void stepFrames(int n) {
  for (int i = 0; i < n; ++i) Director::instance().step(Director::kFrameTime);
}

// Pictures without a size, each with the first place it was found at.
class Findings {
 public:
  // Takes the pictures asked for without a size since the last call, found at `where`.
  void take(const std::string& where) {
    auto& tc = TextureCache::instance();
    for (auto& path : tc.unsized())
      if (!at_.count(path)) {
        at_[path] = where;
        order_.push_back(path);
      }
    tc.clearUnsized();
  }
  size_t size() const { return order_.size(); }
  void write(std::ostream& out, bool pending) const {
    for (auto& path : order_)
      out << "  " << at_.at(path) << ": picture " << path << " has no size" << (pending ? " (pending)" : "") << "\n";
  }

 private:
  std::map<std::string, std::string> at_;
  std::vector<std::string> order_;
};

// A place's pictures are sized by the host's manifest and its own package's alone, and every
// stand-in is made anew, so that no earlier place lends it a size.
void startFrom(const Package* p) {
  auto& tc = TextureCache::instance();
  tc.clearManifest();
  tc.loadManifest(hostManifestPath());
  if (p) tc.loadManifest(p->folder + "/manifest.json");
  tc.clear();
  tc.clearUnsized();
}

bool enter(const std::string& scene, const Value& params) {
  if (!game) return false;
  bool ok = false;
  guarded("layout check", [&] { ok = game->enterScene(scene, params); });
  if (ok) stepFrames(kSettleFrames);
  return ok;
}

BaseMainLayer* mainLayer() {
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  return sc ? sc->getMainLayer() : nullptr;
}

// Every item of a furnishing bar, built in the middle of the screen, landed and taken away.
void checkCatalogue(BaseMainLayer* layer, Findings& found) {
  DiyFrame* frame = diyFrameOf(layer);
  auto* bar = frame ? dynamic_cast<DiyContentBar*>(frame->_diyContentBar.get()) : nullptr;
  Strip* strip = LifeTool.strip();
  if (!bar || !strip) return;
  DiyroomTool.openDIY(layer);
  stepFrames(2);
  Point middle = strip->convertToNodeSpace(Point(V.w / 2, V.h / 2));
  for (auto& handle : bar->_items) {
    DiyContentItem* item = handle.get();
    if (!item) continue;
    std::string what = "catalogue " + item->_info.get("node").asString();
    if (int tag = item->_info.get("params").get("tag").asInt(0)) what.append(" ").append(std::to_string(tag));
    guarded("layout check", [&] {
      if (LifeNode* piece = DiyroomTool.makePiece(layer, item, middle)) {
        DiyroomTool.landPiece(layer, piece);
        DiyroomTool.removePiece(layer, piece);
      }
    });
    found.take(what);
  }
  DiyroomTool.closeDIY(layer);
  stepFrames(1);
}

// Each floor of each way into the package's places.
void checkPlaces(const std::string& package, Findings& found, std::ostream& faults, int* failures) {
  std::vector<SceneRegistry::Entry> ways;
  for (auto& e : sceneRegistry().entries())
    if (e.package == package) ways.push_back(e);
  Package* p = PackageRegistry::instance().find(package);
  for (auto& way : ways) {
    for (int floor = 1; floor <= std::max(1, p ? p->floors : 1); ++floor) {
      startFrom(p);
      Value params = Value::table();
      params["nowIndex"] = floor;
      if (!way.flag.empty()) params[way.flag] = true;
      std::string where = way.name + (way.flag.empty() ? "" : " (" + way.flag + ")") + " floor " + std::to_string(floor);
      if (!enter(way.name, params)) {
        faults << "  " << where << ": the place could not be built\n";
        ++*failures;
        continue;
      }
      found.take(where);
      if (BaseMainLayer* layer = mainLayer()) checkCatalogue(layer, found);
    }
  }
}

// The host's own scenes (the hub, the town stand-ins) with the host's manifest alone, then
// the capsule-toy pop-up over the hub, which brings its package's sizes.
void checkHost(Findings& host, Findings& popup) {
  for (auto& e : sceneRegistry().entries()) {
    if (!e.package.empty() || !e.flag.empty()) continue;
    if (e.name != "select" && e.name != "townmap" && e.name != "street") continue;
    startFrom(nullptr);
    if (!enter(e.name, Value::table())) continue;
    host.take(e.name);
    if (e.name != "select") continue;
    if (EggMachine* m = EggMachine::current()) {
      bool opened = false;
      guarded("layout check", [&] { opened = m->openPopup(); });
      if (opened) {
        stepFrames(kSettleFrames);
        popup.take("capsule-toy pop-up");
      }
    }
  }
}

}  // namespace

int checkLayoutsAndPictures(const std::set<std::string>& sizesPending, std::string* report) {
  auto& reg = PackageRegistry::instance();
  std::ostringstream out;
  int failures = 0;
  Findings host, popup;
  RoleIdsAcrossPackages ids;
  checkHost(host, popup);
  for (auto& name : reg.names()) {
    LayoutTablesCheck tables = checkPackageTables(name);
    failures += tables.failures;
    ids.add(name, tables);
    Findings found;
    std::ostringstream faults;
    checkPlaces(name, found, faults, &failures);
    if (name == "mall") found = popup;
    bool pending = sizesPending.count(name) > 0;
    if (!pending) failures += int(found.size());
    out << tables.summary << ", " << found.size() << " pictures without a size" << (pending ? " (pending)" : "")
        << "\n"
        << tables.detail << faults.str();
    found.write(out, pending);
  }
  failures += ids.report(out);
  bool hostPending = sizesPending.count("host") > 0;
  if (!hostPending) failures += int(host.size());
  out << "host: " << host.size() << " pictures without a size" << (hostPending ? " (pending)" : "") << "\n";
  host.write(out, hostPending);
  Director::instance().reset();
  if (report) *report = out.str();
  return failures;
}

}  // namespace town
