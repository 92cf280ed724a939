// Every picture a DIY place shows has a size in its package's manifest: each floor of each DIY
// package is built, the design button opened and every item of its bar built on the floor,
// and every stand-in picture drawn on the way (the host's own "common/" pictures and the
// surfaces' tiles aside) is found in the package's manifest.json. Each catalogue item builds and fits a floor.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/texture.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diyroom_tool.h"
#include "host/game.h"
#include "host/layers/base_main_layer.h"
#include "host/services/globals.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diyroom(PackageRegistry&);
void register_market_diyroom02(PackageRegistry&);
void register_market_diyhouse(PackageRegistry&);
void register_market_diyvilla(PackageRegistry&);
void register_market_diyhotel(PackageRegistry&);
void register_market_diycountrysidemanor(PackageRegistry&);
void register_market_diyluxuryhome(PackageRegistry&);
void register_market_diypalace(PackageRegistry&);
void register_market_diyhome(PackageRegistry&);
void register_market_diyrestaurant(PackageRegistry&);
void register_market_diymushroom(PackageRegistry&);

namespace testsupport {
namespace {

class DiyPictureSizesTest : public MarketTestBase {
 protected:
  DiyPictureSizesTest() : MarketTestBase("diypics", nullptr) {}
  void registerTestClasses() override {
    auto& reg = PackageRegistry::instance();
    for (auto fn : {register_market_diyroom, register_market_diyroom02, register_market_diyhouse,
                    register_market_diyvilla, register_market_diyhotel, register_market_diycountrysidemanor,
                    register_market_diyluxuryhome, register_market_diypalace, register_market_diyhome,
                    register_market_diyrestaurant, register_market_diymushroom})
      fn(reg);
  }
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
};

// Stand-in pictures drawn under a node.
void standIns(Node* root, std::set<std::string>& out) {
  std::vector<Node*> todo{root};
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    if (auto* s = dynamic_cast<Sprite*>(n); s && s->getTexture() && s->getTexture()->isPlaceholder())
      out.insert(s->getTexture()->path());
    for (auto& c : n->getChildren()) todo.push_back(c.get());
  }
}

std::set<std::string> manifestOf(const std::string& package) {
  std::set<std::string> out;
  std::ifstream in(std::filesystem::path(TOWN_SOURCE_DIR) / "markets" / ("market_" + package) / "manifest.json");
  if (!in) return out;
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) out.insert(it.key());
  return out;
}

struct Place {
  const char* scene;
  const char* params;
  int floors;
  int catalogueItems;  // 0: the package ships no catalogue of its own here
};

TEST_F(DiyPictureSizesTest, EveryFloorAndCatalogueItemOfEveryDiyPlaceHasSizedPictures) {
  const Place places[] = {
      {"diyroom", "{}", 1, 0},           {"diyroom02", "{}", 1, 0},           {"diyroom", "{\"isDiyhouse\":true}", 1, 0},
      {"diyvilla", "{}", 4, 0},          {"diyhotel", "{}", 3, 26},           {"diycountrysidemanor", "{}", 2, 21},
      {"diyluxuryhome", "{}", 3, 23},    {"diypalace", "{}", 2, 20},          {"diyhome", "{}", 2, 0},
      {"diyrestaurant", "{}", 2, 0},     {"diymushroom", "{}", 1, 0},
  };
  std::map<std::string, std::set<std::string>> unsized;  // package -> pictures
  for (const Place& pl : places) {
    for (int floor = 1; floor <= pl.floors; ++floor) {
      SCOPED_TRACE(std::string(pl.scene) + pl.params + " floor " + std::to_string(floor));
      Value params = Value::parse(pl.params);
      params["nowIndex"] = floor;
      game->enterScene(pl.scene, params);
      run(1.2f);
      BaseMainLayer* l = layer();
      ASSERT_NE(l, nullptr);
      DiyFrame* f = diyFrameOf(l);
      ASSERT_NE(f, nullptr);
      auto* bar = dynamic_cast<DiyContentBar*>(f->_diyContentBar.get());
      ASSERT_NE(bar, nullptr);
      if (pl.catalogueItems) {
        EXPECT_EQ(int(bar->_items.size()), pl.catalogueItems);
      }
      DiyroomTool.openDIY(l);
      run(0.5f);
      std::set<std::string> shown;
      standIns(Director::instance().getRunningScene(), shown);
      // Every item builds and lands inside the floor, lower than a floor's height.
      Strip* strip = LifeTool.strip();
      ASSERT_NE(strip, nullptr);
      Point middle = strip->convertToNodeSpace(Point(V.w / 2, V.h / 2));
      for (auto& h : bar->_items) {
        DiyContentItem* item = h.get();
        ASSERT_NE(item, nullptr);
        std::string what = item->_info.get("node").asString() + " " + std::to_string(item->_info.get("params").get("tag").asInt(0));
        LifeNode* piece = DiyroomTool.makePiece(l, item, middle);
        ASSERT_NE(piece, nullptr) << what;
        DiyroomTool.landPiece(l, piece);
        Rect box = piece->getBoundingBox();
        EXPECT_LT(box.size.height, 744) << what << " is taller than a floor";
        EXPECT_GT(box.size.width, 0) << what;
        standIns(piece, shown);
        DiyroomTool.removePiece(l, piece);
      }
      std::string package = PackageRegistry::instance().currentName();
      std::set<std::string> sized = manifestOf(package);
      // The host's own pictures are sized by the host; surface tiles take their share of
      // their surface.
      for (auto& path : shown)
        if (path.rfind("common/", 0) != 0 && path.rfind("diyroom/texture/", 0) != 0 && !sized.count(path))
          unsized[package].insert(path);
    }
  }
  std::string list;
  for (auto& [package, pictures] : unsized)
    for (auto& p : pictures) list += "\n  " + package + " " + p;
  EXPECT_TRUE(unsized.empty()) << "pictures without a size in their package's manifest:" << list;
}

}  // namespace
}  // namespace testsupport
}  // namespace town
