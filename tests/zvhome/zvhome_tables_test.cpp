// The home's layout tables and picture manifest: sizes, nesting and the entries that other
// code and saved data rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/value.h"

namespace town {
namespace {

const std::string kMarket = std::string(TOWN_SOURCE_DIR) + "/markets/market_zvhome";

// The stream is not checked after opening; a bad file shows up in the table check, which prints
// the path and the parser's message. It has to be an EXPECT, because gtest's ASSERT macros cannot
// be used in a function that returns a value, so callers still get whatever was parsed.
Value readJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string err;
  Value v = Value::parse(ss.str(), &err);
  EXPECT_TRUE(v.isTable()) << path << ": " << err;
  return v;
}

// Parsed on first use and then shared by the tests of the process, which is why it is handed out
// as const. A read failure is therefore charged only to the first test that asks for the table;
// later ones just see the bad value.
const Value& config1() {
  static const Value v = readJson(kMarket + "/app/zvhome/Config1.json");
  return v;
}
const Value& config2() {
  static const Value v = readJson(kMarket + "/app/zvhome/Config2.json");
  return v;
}
const Value& manifest() {
  static const Value v = readJson(kMarket + "/manifest.json");
  return v;
}

// One entry as met on the walk, together with the entry whose child list it stands in.
struct Visit {
  Value entry;
  Value parent;  // nil at the top level
  int depth;     // 1 at the top level
};

// Walks depth first and lists a parent before its children, with siblings in table order. The
// lambda is held in a std::function because it has to call itself by name.
std::vector<Visit> flatten(const Value& list) {
  std::vector<Visit> out;
  std::function<void(const Value&, const Value&, int)> walk = [&](const Value& l,
                                                                  const Value& parent, int depth) {
    for (size_t i = 0; i < l.size(); ++i) {
      Value e = l.at(i);
      out.push_back({e, parent, depth});
      // An entry without a child list gives a value of size 0 here, so the recursion ends by
      // itself.
      walk(e.get("child"), e, depth + 1);
    }
  };
  walk(list, Value(), 1);
  return out;
}

std::string node(const Value& e) { return e.get("node").asString(); }
Value params(const Value& e) { return e.get("params"); }
// A negative tag matches any tag. An entry that leaves its tag out counts as tag 1, so asking for
// tag 1 finds both the entries that say so and those that say nothing.
bool isNode(const Value& e, const std::string& cls, int tag = -1) {
  return node(e) == cls && (tag < 0 || params(e).get("tag").asInt(1) == tag);
}

// Searches at every depth and keeps the walk's order. The result is empty when nothing matches, so
// callers check its size before they index it.
std::vector<Visit> find(const Value& table, const std::string& cls, int tag = -1) {
  std::vector<Visit> out;
  for (auto& v : flatten(table))
    if (isNode(v.entry, cls, tag)) out.push_back(v);
  return out;
}

// The ASSERT leaves only this helper, not the calling test, which goes on with its next check. The
// tolerance absorbs the rounding of decimals such as 2478.4 in a float.
void expectPoint(const Value& v, float x, float y, const std::string& what) {
  ASSERT_TRUE(v.isPoint()) << what;
  EXPECT_NEAR(v.asPoint().x, x, 1e-3) << what;
  EXPECT_NEAR(v.asPoint().y, y, 1e-3) << what;
}

// Walk polygons of the two floors, in strip coordinates.
const std::vector<Point> kGroundPoly = {
    {-51, 4},    {144, 249},  {220, 248},  {220, 175},  {518, 210},  {636, 206},  {723, 213},
    {753, 198},  {1035, 198}, {1040, 243}, {1174, 243}, {1177, 269}, {1357, 269}, {1361, 245},
    {1553, 245}, {1552, 268}, {2026, 268}, {2025, 339}, {2241, 341}, {2271, 204}, {2729, 204},
    {2757, 262}, {3212, 251}, {3211, 343}, {3452, 343}, {3465, 260}, {3795, 256}, {3795, 350},
    {4073, 352}, {4072, 72},  {4241, 72},  {4244, 349}, {4392, 312}, {4576, 312}, {4576, 118},
    {4955, 118}, {5055, 4}};
const std::vector<Point> kUpperPoly = {
    {0, 19},     {0, 66},     {167, 236},  {237, 236},  {192, 132},  {723, 137},  {726, 94},
    {945, 92},   {935, 238},  {971, 240},  {1001, 176}, {1096, 176}, {1104, 239}, {1161, 242},
    {1166, 60},  {1608, 65},  {1604, 249}, {2196, 255}, {2244, 96},  {2391, 98},  {2387, 213},
    {2606, 209}, {2634, 95},  {2797, 93},  {2782, 218}, {3090, 221}, {3162, 105}, {3632, 107},
    {3607, 221}, {3840, 227}, {3870, 174}, {4159, 173}, {4170, 136}, {4304, 136}, {4299, 171},
    {4574, 168}, {4607, 107}, {4738, 107}, {4799, 19}};

// Even-odd rule: counts the edges that a ray from p towards larger x crosses, and an odd count
// means inside. For (100, 50) on the upper floor only the edge from (4738, 107) to (4799, 19) lies
// to the right, at x of about 4777.5, so one flip leaves it inside. From x -10 the edge at x 0 is
// crossed too, and two flips leave it outside.
bool insidePolygon(const std::vector<Point>& poly, Point p) {
  bool in = false;
  // j trails i by one and starts at the last vertex, so the closing edge is tested without
  // repeating the first point in the list.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // One strict comparison on both ends counts a vertex shared by two edges correctly. It also
    // skips level edges, where a.y equals b.y, before the division by their difference.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Every entry: a class name with a known prefix and params with a position point; a child
// list only when it is a list.
void checkEntryForm(const Value& table, const std::string& name) {
  // The walk covers nested entries too. An ASSERT that fails ends the helper, so later entries of
  // that table go unchecked until the first one is mended.
  for (auto& v : flatten(table)) {
    const Value& e = v.entry;
    std::string cls = node(e);
    SCOPED_TRACE(name + " " + cls);
    ASSERT_TRUE(e.get("node").isString());
    // rfind with start 0 can only match at the front, which makes it a prefix test.
    EXPECT_TRUE(cls.rfind("S_", 0) == 0 || cls.rfind("D_", 0) == 0 || cls.rfind("R_", 0) == 0);
    ASSERT_TRUE(params(e).isTable());
    EXPECT_TRUE(params(e).get("position").isPoint());
    if (e.has("child")) {
      EXPECT_TRUE(e.get("child").isTable());
    }
    // No other key is accepted, so a misspelt "child" or "params" fails here instead of being
    // passed over by the walk.
    for (auto& key : e.keys())
      EXPECT_TRUE(key == "node" || key == "params" || key == "child") << key;
  }
}

// Props and characters lying directly on the strip rest on the floor: inside the walk polygon,
// drawn by the depth rule z = -10 x y.
void checkFloorStanders(const Value& table, const std::vector<Point>& poly,
                        const std::string& name) {
  // Goes over the top level only, because the polygon is in strip coordinates and a nested entry's
  // position belongs to its holder.
  for (size_t i = 0; i < table.size(); ++i) {
    Value e = table.at(i);
    std::string cls = node(e);
    if (cls.rfind("S_", 0) == 0) continue;
    SCOPED_TRACE(name + " " + cls);
    Point p = params(e).get("position").asPoint();
    EXPECT_TRUE(insidePolygon(poly, p)) << p.x << "," << p.y;
    // Rounded, not cut off, so a float product just short of a whole number still gives the
    // intended depth: y 100.6 must go with z -1006. A larger y means a lower z, and so a place
    // further back.
    EXPECT_EQ(params(e).get("z").asInt(), int(std::lround(-10 * p.y)));
  }
}

TEST(ZvhomeTables, EveryEntryHasNodeParamsAndPosition) {
  checkEntryForm(config1(), "Config1");
  checkEntryForm(config2(), "Config2");
}

TEST(ZvhomeTables, UpperFloorSizes) {
  // The table as given, with the flower bed and its four soils on the balcony.
  auto all = flatten(config2());
  // The totals below must agree with this one: 46 + 107 + 38 + 12 entries by depth and 82 + 121 by
  // kind both make 203. Adding a row to the table means changing the total, its depth, its kind
  // and the class count in the next test.
  EXPECT_EQ(all.size(), 203u);
  std::map<int, int> byDepth;
  std::map<std::string, int> statics, props;
  int roles = 0;
  for (auto& v : all) {
    ++byDepth[v.depth];
    std::string cls = node(v.entry);
    if (cls.rfind("S_", 0) == 0) ++statics[cls];
    if (cls.rfind("D_", 0) == 0) ++props[cls];
    if (cls.rfind("R_", 0) == 0) ++roles;
  }
  EXPECT_EQ(byDepth, (std::map<int, int>{{1, 46}, {2, 107}, {3, 38}, {4, 12}}));
  int staticCount = 0, propCount = 0;
  for (auto& [k, n] : statics) staticCount += n;
  for (auto& [k, n] : props) propCount += n;
  EXPECT_EQ(staticCount, 82);
  EXPECT_EQ(statics.size(), 54u);
  EXPECT_EQ(propCount, 121);
  EXPECT_EQ(props.size(), 49u);
  EXPECT_EQ(roles, 0);

  // The bunk bed holds the most children, and only the crayons and cards lie four deep.
  size_t most = 0;
  std::string mostClass;
  for (auto& v : all) {
    size_t n = v.entry.get("child").size();
    // The strict comparison keeps the first entry on a tie.
    if (n > most) most = n, mostClass = node(v.entry);
    if (v.depth == 4) {
      EXPECT_TRUE(isNode(v.entry, "D_crayon") || isNode(v.entry, "D_card"));
    }
  }
  EXPECT_EQ(mostClass, "S_kid_bed");
  EXPECT_EQ(most, 23u);
}

TEST(ZvhomeTables, UpperFloorClassCounts) {
  // clang-format off
  const std::map<std::string, int> expected = {
      {"S_bath_button", 1}, {"S_bathtub", 1}, {"S_bed_cabinet", 3}, {"S_bedclothes", 6},
      {"S_bird_cage", 1}, {"S_cabinet_door", 3}, {"S_cage_door", 1}, {"S_carpet", 2},
      {"S_chair", 1}, {"S_closestool", 1}, {"S_cloth_basket", 1}, {"S_cloth_cabinet", 1},
      {"S_curtain1", 1}, {"S_curtain2", 1}, {"S_cut_paper", 1}, {"S_desk4", 1}, {"S_desk5", 1},
      {"S_desk_lamp", 2}, {"S_drawer", 3}, {"S_dryer", 1}, {"S_dryer_button", 1},
      {"S_dryer_door", 1}, {"S_dustbin", 1}, {"S_hanger", 8}, {"S_hanging_machine", 1},
      {"S_kid_bed", 1}, {"S_ladder", 2}, {"S_mirror", 1}, {"S_mirror2", 1}, {"S_monopoly", 1},
      {"S_nail", 1}, {"S_newton_pendulum", 1}, {"S_normal", 2}, {"S_office_chair", 2},
      {"S_parent_bed", 1}, {"S_plant_bed", 1}, {"S_rack", 1}, {"S_shower", 1}, {"S_slide", 2}, {"S_sliding_door", 2},
      {"S_soap_box", 1}, {"S_soil", 4}, {"S_sound", 1}, {"S_stairs", 1}, {"S_tap", 1}, {"S_tissue_box", 1},
      {"S_toy_box", 1}, {"S_tv", 1}, {"S_wardrobe", 1}, {"S_wash_basin", 1}, {"S_washer", 1},
      {"S_washer_button", 1}, {"S_washer_door", 1}, {"S_window", 1}, {"D_aromatherapy", 1},
      {"D_ball", 1}, {"D_bamboo", 5}, {"D_book", 2}, {"D_brush_glass", 3}, {"D_card", 9},
      {"D_card_box", 1}, {"D_clock", 1}, {"D_clothes", 17}, {"D_coin", 1}, {"D_crayon", 6},
      {"D_crayon_box", 1}, {"D_cusion", 2}, {"D_fan", 1}, {"D_foodFruit", 5}, {"D_foodPet", 1},
      {"D_glasses", 3}, {"D_globe", 1}, {"D_handbag", 1}, {"D_handle", 2}, {"D_magnifier", 1},
      {"D_makeup", 6}, {"D_mask", 1}, {"D_normal", 2}, {"D_origami", 3}, {"D_paper", 1},
      {"D_pen", 1}, {"D_pen_container", 1}, {"D_pet_bowl", 1}, {"D_photo", 1}, {"D_pillow", 4},
      {"D_plant_pot", 2}, {"D_plant_pot3", 1}, {"D_plant_soil", 2}, {"D_pout", 2}, {"D_scarf", 2},
      {"D_scissiors", 1}, {"D_seed_bag", 2}, {"D_shovel", 1}, {"D_soap", 1}, {"D_stationery", 2},
      {"D_storage_box", 1}, {"D_storage_dec", 2}, {"D_toothbrush", 4}, {"D_toothpaste", 1},
      {"D_towel", 4}, {"D_toy", 5}, {"D_tree_bird", 1}, {"D_tvController", 1}};
  // clang-format on
  std::map<std::string, int> got;
  for (auto& v : flatten(config2())) ++got[node(v.entry)];
  // Comparing whole maps works both ways: a class that is missing, one that is new and one with
  // another count each fail.
  EXPECT_EQ(got, expected);
}

TEST(ZvhomeTables, UpperFloorParamKeys) {
  std::map<std::string, int> keys;
  for (auto& v : flatten(config2()))
    for (auto& k : params(v.entry).keys()) ++keys[k];
  // Has to come before the lookups below, since operator[] on the map adds a key that is absent
  // and would raise the size.
  EXPECT_EQ(keys.size(), 51u);
  // The flower bed and its four soils on the balcony add five positions and depths.
  const std::map<std::string, int> counted = {{"position", 203}, {"z", 134},     {"tag", 117},
                                              {"imgName", 37},   {"anchor", 31}, {"status", 24}};
  // A key that has vanished from the table reads as 0 and fails against its expected count.
  for (auto& [k, n] : counted) EXPECT_EQ(keys[k], n) << k;
  // Holder ids come only from the cushions; the bed keeps its default id.
  EXPECT_EQ(keys["tblIndex"], 2);
}

TEST(ZvhomeTables, UpperFloorOrderEndsWithChairsStairsAndSlide) {
  const Value& t = config2();
  ASSERT_EQ(t.size(), 46u);
  EXPECT_EQ(node(t.at(40)), "S_kid_bed");
  EXPECT_EQ(node(t.at(41)), "S_office_chair");
  EXPECT_EQ(node(t.at(42)), "S_office_chair");
  EXPECT_TRUE(isNode(t.at(43), "S_stairs", 2));
  EXPECT_TRUE(isNode(t.at(44), "S_slide", 2));
  EXPECT_TRUE(isNode(t.at(45), "S_slide", 1));
  // Balcony to kids' room in strip x, up to the kids' room.
  const std::vector<std::pair<float, float>> rooms = {
      {104, 871}, {1028, 2204}, {2801, 3445}, {3692, 4898}};
  // The index only moves forward, so entries must come room by room. An x of 500 after one of 1028
  // is measured against the second room, whose lower bound is 1027.5, and fails.
  size_t room = 0;
  // Covers rows 0 to 40, ending with the bunk bed; the last five have their own order, checked
  // above. Adding 5 to i, instead of taking it from the size, avoids unsigned wraparound on a
  // short table.
  for (size_t i = 0; i + 5 < t.size(); ++i) {
    float x = params(t.at(i)).get("position").asPoint().x;
    while (room < rooms.size() && x > rooms[room].second + 0.5f) ++room;
    // Stops the test before rooms is indexed past its end, as an x beyond 4898.5 would have it do.
    // An x between two rooms, such as 950, passes here but fails the lower bound that follows.
    ASSERT_LT(room, rooms.size()) << node(t.at(i));
    EXPECT_GE(x, rooms[room].first - 0.5f) << node(t.at(i));
  }
}

TEST(ZvhomeTables, UpperFloorTellingRows) {
  const Value& t = config2();
  auto stairs = find(t, "S_stairs");
  ASSERT_EQ(stairs.size(), 1u);
  Value sp = params(stairs[0].entry);
  expectPoint(sp.get("position"), 2478.4f, 119.9f, "stairs");
  EXPECT_EQ(sp.get("tag").asInt(), 2);
  EXPECT_EQ(sp.get("z").asInt(), -9999);

  // Entrance first, the chute last: the chute ends up holding id 51.
  ASSERT_EQ(find(t, "S_slide").size(), 2u);
  // Taken by place from the end, not through find, because the order of the two rows is itself
  // under test.
  Value entrance = t.at(t.size() - 2);
  Value chute = t.at(t.size() - 1);
  EXPECT_TRUE(isNode(entrance, "S_slide", 2));
  EXPECT_EQ(params(entrance).get("tag").asInt(), 2);
  expectPoint(params(entrance).get("position"), 4898.2f, 9.2f, "slide entrance");
  EXPECT_EQ(params(chute).get("tag").asInt(), 1);
  expectPoint(params(chute).get("position"), 4838.2f, 0, "slide chute");
  expectPoint(params(chute).get("anchor"), 0.5f, 1, "slide chute anchor");
  EXPECT_EQ(params(chute).get("z").asInt(), -10000);

  struct Mask {
    int tag;
    float x, y, w, h;
  };
  // The tag singles out one of the two S_normal rows, and a count other than one stops the test
  // before the first result is used.
  for (Mask m : {Mask{2, 250, 150, 100, 700}, Mask{3, 2204, 125, 120, 700}}) {
    auto found = find(t, "S_normal", m.tag);
    ASSERT_EQ(found.size(), 1u) << m.tag;
    Value p = params(found[0].entry);
    // Only at the top level are the coordinates those of the strip itself.
    EXPECT_EQ(found[0].depth, 1);
    expectPoint(p.get("position"), m.x, m.y, "mask");
    EXPECT_EQ(p.get("contentSize").asSize().width, m.w);
    EXPECT_EQ(p.get("contentSize").asSize().height, m.h);
    EXPECT_EQ(p.get("z").asInt(), 499);
  }

  struct Cushion {
    int tag, id;
    float x, y;
  };
  // Each row must name its id outright, 41 and 42, so a swap of the two cushions shows up as well
  // as a lost id.
  for (Cushion c : {Cushion{1, 41, 1791.6f, 167.2f}, Cushion{2, 42, 1930.6f, 100.6f}}) {
    auto found = find(t, "D_cusion", c.tag);
    ASSERT_EQ(found.size(), 1u);
    expectPoint(params(found[0].entry).get("position"), c.x, c.y, "cushion");
    EXPECT_EQ(params(found[0].entry).get("tblIndex").asInt(), c.id);
  }

  auto bed = find(t, "S_kid_bed");
  ASSERT_EQ(bed.size(), 1u);
  Value bp = params(bed[0].entry);
  expectPoint(bp.get("position"), 4398.3f, 210.2f, "bunk bed");
  expectPoint(bp.get("anchor"), 0.5f, 0, "bunk bed anchor");
  EXPECT_EQ(bp.get("z").asInt(), -9002);
  expectPoint(bp.get("sleepMouthPos"), 130, 290, "sleep mouth");
  EXPECT_EQ(bp.get("bedHeight").asInt(), 50);
  // Asks for the key itself, since a read of an absent value could not tell it from a written
  // default.
  EXPECT_FALSE(bp.has("tblIndex"));

  auto drawers = find(t, "S_drawer");
  ASSERT_EQ(drawers.size(), 3u);
  // The three drawers are told apart by their holder: the wardrobe's has tag 1 and no index, the
  // bed's two have tag 2 and an index that decides which position is expected.
  for (auto& d : drawers) {
    Value p = params(d.entry);
    if (node(d.parent) == "S_wardrobe") {
      EXPECT_EQ(p.get("tag").asInt(), 1);
      EXPECT_FALSE(p.has("index"));
      EXPECT_EQ(p.get("z").asInt(), 50);
      expectPoint(p.get("position"), 137.3f, 7.7f, "wardrobe drawer");
    } else {
      EXPECT_EQ(node(d.parent), "S_kid_bed");
      EXPECT_EQ(p.get("tag").asInt(), 2);
      // Only 2 and 3 are known; any other value ends in the failure below, which prints it.
      int index = p.get("index").asInt();
      if (index == 2)
        expectPoint(p.get("position"), 132.2f, -4.2f, "bed drawer 2");
      else if (index == 3)
        expectPoint(p.get("position"), 623.9f, -3.8f, "bed drawer 3");
      else
        ADD_FAILURE() << "bed drawer index " << index;
    }
  }

  auto steamerCloth = find(t, "D_clothes", 52);
  ASSERT_EQ(steamerCloth.size(), 1u);
  EXPECT_EQ(node(steamerCloth[0].parent), "S_hanging_machine");
  expectPoint(params(steamerCloth[0].entry).get("position"), 52, 255.7f, "steamer clothes");
  EXPECT_EQ(params(steamerCloth[0].entry).get("z").asInt(), 1);

  auto tv = find(t, "S_tv", 2);
  ASSERT_EQ(tv.size(), 1u);
  EXPECT_EQ(node(tv[0].parent), "S_cloth_cabinet");
  Value tp = params(tv[0].entry);
  expectPoint(tp.get("position"), 316.4f, 198.7f, "wardrobe tv");
  EXPECT_EQ(tp.get("status").asInt(), 4);
  // The type is checked first, and the read after it falls back to true, so a missing isOpen
  // cannot pass for a closed set.
  EXPECT_TRUE(tp.get("isOpen").isBool());
  EXPECT_FALSE(tp.get("isOpen").asBool(true));
  EXPECT_TRUE(tp.get("notJump").asBool());

  struct Lamp {
    int tag;
    float x, y;
    const char* path;
    int z;
  };
  // The path ends in a slash, as it names a folder of pictures and not a single one; the two lamps
  // use different folders and depths.
  for (Lamp l : {Lamp{2, 1647.6f, 261.9f, "zvhome/2/static/lamp/1/", -9001},
                 Lamp{3, 3853.9f, 495.1f, "zvhome/2/static/lamp/2/", -9002}}) {
    auto found = find(t, "S_desk_lamp", l.tag);
    ASSERT_EQ(found.size(), 1u);
    Value p = params(found[0].entry);
    expectPoint(p.get("position"), l.x, l.y, "lamp");
    EXPECT_EQ(p.get("imgPath").asString(), l.path);
    EXPECT_EQ(p.get("z").asInt(), l.z);
  }

  struct Carpet {
    int tag;
    float x, y;
    const char* img;
    bool ignoreTouch;
    int z;
  };
  // Both carpets at depth -9000: the bathroom carpet in front of the wash basin (-9001).
  for (Carpet c : {Carpet{1, 1957.4f, 167.8f, "zvhome/2/static/carpet/1.png", true, -9000},
                   Carpet{2, 2840.6f, 213.7f, "zvhome/2/static/carpet/2.png", false, -9000}}) {
    auto found = find(t, "S_carpet", c.tag);
    ASSERT_EQ(found.size(), 1u);
    Value p = params(found[0].entry);
    expectPoint(p.get("position"), c.x, c.y, "carpet");
    EXPECT_EQ(p.get("imgName").asString(), c.img);
    // 0.1 is compared as a double, within a few units of the last place, where the positions allow
    // a thousandth.
    EXPECT_DOUBLE_EQ(p.get("amplitude").asNumber(), 0.1);
    EXPECT_EQ(p.get("ignoreTouch").asBool(), c.ignoreTouch);
    EXPECT_EQ(p.get("z").asInt(), c.z);
  }

  auto bin = find(t, "S_dustbin");
  ASSERT_EQ(bin.size(), 1u);
  expectPoint(params(bin[0].entry).get("position"), 2974.8f, 245.4f, "dustbin");
  // Here the absence of the keys is the expectation, so writing even a default tag into the row
  // would fail.
  EXPECT_FALSE(params(bin[0].entry).has("tag"));
  EXPECT_FALSE(params(bin[0].entry).has("imgPath"));

  auto board = find(t, "S_monopoly");
  ASSERT_EQ(board.size(), 1u);
  expectPoint(params(board[0].entry).get("position"), 3986.5f, 2.6f, "board game");
  EXPECT_EQ(params(board[0].entry).get("z").asInt(), -9000);
}

TEST(ZvhomeTables, UpperFloorNesting) {
  const Value& t = config2();
  // Collects the distinct classes that hold a given piece, with an empty string for one at the top
  // level. Comparing the set with a single name proves that each such piece sits in that holder,
  // and a class that is gone gives an empty set and fails too.
  auto parentOf = [&](const std::string& cls, int tag = -1) {
    std::set<std::string> out;
    for (auto& v : find(t, cls, tag)) out.insert(v.parent.isNil() ? "" : node(v.parent));
    return out;
  };
  using S = std::set<std::string>;
  EXPECT_EQ(parentOf("S_bedclothes"), S{"S_kid_bed"});
  EXPECT_EQ(parentOf("S_bed_cabinet"), S{"S_kid_bed"});
  EXPECT_EQ(parentOf("S_cabinet_door"), S{"S_bed_cabinet"});
  EXPECT_EQ(parentOf("S_ladder"), S{"S_kid_bed"});
  EXPECT_EQ(parentOf("S_sliding_door"), S{"S_cloth_cabinet"});
  // Both holders must occur, and no third one may.
  EXPECT_EQ(parentOf("S_hanger"), (S{"S_cloth_cabinet", "S_wardrobe"}));
  EXPECT_EQ(parentOf("S_washer_door"), S{"S_washer"});
  EXPECT_EQ(parentOf("S_dryer_door"), S{"S_dryer"});
  EXPECT_EQ(parentOf("S_cage_door"), S{"S_bird_cage"});
  EXPECT_EQ(parentOf("S_sound"), S{"S_window"});
  EXPECT_EQ(parentOf("S_soap_box"), S{"S_bathtub"});
  EXPECT_EQ(parentOf("D_toy", 32), S{"S_nail"});
  EXPECT_EQ(parentOf("D_crayon"), S{"D_crayon_box"});
  EXPECT_EQ(parentOf("D_tvController"), S{"S_cloth_cabinet"});
  // Three cabinets and three doors would also match the class counts if one cabinet had two doors
  // and another none, so the doors are counted per cabinet.
  for (auto& cab : find(t, "S_bed_cabinet")) {
    int doors = 0;
    Value kids = cab.entry.get("child");
    for (size_t i = 0; i < kids.size(); ++i) doors += isNode(kids.at(i), "S_cabinet_door");
    EXPECT_EQ(doors, 1);
  }
  // Clothes that start in the basket and the machines are folded and know their slot.
  for (auto& v : find(t, "D_clothes")) {
    std::string holder = node(v.parent);
    Value p = params(v.entry);
    // The holder's class picks the key to look for. Clothes held by anything else, such as a
    // hanger, get a null pointer and are skipped.
    const char* slot = holder == "S_cloth_basket" ? "basketIndex"
                       : holder == "S_washer"     ? "washerIndex"
                       : holder == "S_dryer"      ? "dryerIndex"
                                                  : nullptr;
    if (!slot) continue;
    EXPECT_EQ(p.get("status").asInt(), 2) << holder;
    // Only the presence of a number is required; its value is left open.
    EXPECT_TRUE(p.get(slot).isNumber()) << holder;
  }
}

// Each table is measured against the polygon of its own floor: Config1 is the ground floor,
// Config2 the upper one.
TEST(ZvhomeTables, FloorStandersRestOnTheWalkPolygon) {
  checkFloorStanders(config1(), kGroundPoly, "Config1");
  checkFloorStanders(config2(), kUpperPoly, "Config2");
}

TEST(ZvhomeTables, GroundFloorNamesEveryGroundFloorClass) {
  std::set<std::string> named;
  // A set of names is enough, because only presence matters here. Further classes in the table do
  // no harm, and the loop below reports each missing name in one run.
  for (auto& v : flatten(config1())) named.insert(node(v.entry));
  const std::vector<std::string> classes = {
      "S_door", "S_door_out", "S_doorbell", "S_kitchen_drawer", "S_kitchen_dishwasher",
      "S_tvCabinet_drawer", "S_basedoor", "S_refrigerator", "S_refrigerator_door", "S_safeBox",
      "S_safeBox_door", "S_grocery_room", "S_kitchen_microwave", "S_kitchen_oven",
      "S_kitchen_oven_door", "S_kitchen_sink", "S_kitchen_tap", "S_desk3", "S_desk3_up",
      "S_kitchen_cabinet1", "S_kitchen_cabinet2", "S_kitchen_rack", "S_desk2", "S_desk2_cabinet",
      "S_cabinet", "S_place_grid", "S_chair1", "S_sofa", "S_desk1", "S_desk6", "S_desk7", "S_desk8",
      "S_chili_kebab", "S_umbrella_bucket", "S_zvhome_shelf", "S_door3", "S_door3_roll",
      "S_door3_bell", "S_door3_step", "S_door3_water", "S_tv", "S_tvCabinet", "S_desk_lamp",
      "S_lamp", "S_small_lamp", "S_clock", "S_photo", "S_poster", "S_carpet", "S_dustbin",
      // Floor change, hit masks and the openers of the plays.
      "S_stairs", "S_slide", "S_normal", "S_cake_tray", "S_puzzle", "S_drawBorad"};
  for (auto& c : classes) EXPECT_TRUE(named.count(c)) << c;
  // The leaf and the easel's paper are built by their holders, never by a table.
  EXPECT_FALSE(named.count("S_door_sigle"));
  EXPECT_FALSE(named.count("S_drawPaper"));
}

TEST(ZvhomeTables, GroundFloorStairsAndChute) {
  const Value& t = config1();
  auto stairs = find(t, "S_stairs");
  ASSERT_EQ(stairs.size(), 1u);
  EXPECT_EQ(stairs[0].depth, 1);
  // The fallback of 1 lets the row leave its tag out.
  EXPECT_EQ(params(stairs[0].entry).get("tag").asInt(1), 1);
  EXPECT_EQ(params(stairs[0].entry).get("tblIndex").asInt(), 50);
  // The ground floor holds the chute only, standing where the upper floor's chute hangs down.
  auto slides = find(t, "S_slide");
  ASSERT_EQ(slides.size(), 1u);
  Value p = params(slides[0].entry);
  EXPECT_EQ(p.get("tag").asInt(1), 1);
  EXPECT_EQ(p.get("tblIndex").asInt(), 51);
  // The same x is expected of the upper floor's chute in UpperFloorTellingRows, so the two tables
  // have to be changed together.
  EXPECT_NEAR(p.get("position").asPoint().x, 4838.2f, 1e-3);
  EXPECT_FALSE(p.has("anchor"));
}

TEST(ZvhomeTables, GroundFloorNesting) {
  const Value& t = config1();
  struct Rule {
    const char* child;
    const char* parent;
  };
  // Pieces that hand refused drops to their holder or read its space sit inside it.
  for (Rule r :
       {Rule{"S_tvCabinet_drawer", "S_tvCabinet"}, Rule{"S_refrigerator_door", "S_refrigerator"},
        Rule{"S_safeBox_door", "S_safeBox"}, Rule{"S_kitchen_oven_door", "S_kitchen_oven"},
        Rule{"S_kitchen_tap", "S_kitchen_sink"}, Rule{"S_place_grid", "S_cabinet"},
        Rule{"S_door3_bell", "S_door3_roll"}, Rule{"S_desk2_cabinet", "S_desk2"},
        Rule{"S_desk3_up", "S_desk3"}, Rule{"S_kitchen_drawer", "S_desk3"},
        Rule{"S_kitchen_dishwasher", "S_desk3"}, Rule{"D_cd", "S_tvCabinet_drawer"},
        Rule{"D_umbrella", "S_umbrella_bucket"}}) {
    auto found = find(t, r.child);
    ASSERT_FALSE(found.empty()) << r.child;
    bool inParent = false;
    // One piece in the named holder is enough, and others of its class may sit elsewhere. The nil
    // check comes first, so a piece at the top level is never asked for its holder's class.
    for (auto& v : found) inParent |= !v.parent.isNil() && node(v.parent) == r.parent;
    EXPECT_TRUE(inParent) << r.child << " in " << r.parent;
  }
  // The TV drawer lies below the cabinet's front (z 55) and holds at most one disc.
  auto drawer = find(t, "S_tvCabinet_drawer");
  ASSERT_EQ(drawer.size(), 1u);
  EXPECT_LT(params(drawer[0].entry).get("z").asInt(), 55);
  EXPECT_LE(drawer[0].entry.get("child").size(), 1u);
  // The refrigerator has a left and a right door.
  std::multiset<std::string> dirs;
  // A multiset keeps duplicates, so a third door or two left ones fail, while the order of the
  // doors in the table is free.
  for (auto& v : find(t, "S_refrigerator_door")) dirs.insert(params(v.entry).get("dir").asString());
  EXPECT_EQ(dirs, (std::multiset<std::string>{"left", "right"}));
  // The sink's holder judges drops and has a holder of its own for the drain pipe.
  auto sink = find(t, "S_kitchen_sink");
  ASSERT_EQ(sink.size(), 1u);
  ASSERT_FALSE(sink[0].parent.isNil());
  // Depth 3 means that the sink's holder is a child in its turn, which the nil check alone would
  // not show.
  EXPECT_GE(sink[0].depth, 3);
  // Both televisions stand inside statics that judge drops.
  for (int tag : {1, 3}) {
    // A television without a tag would be found as tag 1, and a second match stops the test.
    auto tv = find(t, "S_tv", tag);
    ASSERT_EQ(tv.size(), 1u) << tag;
    ASSERT_FALSE(tv[0].parent.isNil());
    EXPECT_EQ(node(tv[0].parent).rfind("S_", 0), 0u);
  }
  // The front door's outside view shares the door's place behind it.
  auto door = find(t, "S_door");
  auto view = find(t, "S_door_out", 1);
  ASSERT_EQ(door.size(), 1u);
  ASSERT_EQ(view.size(), 1u);
  // The two rows repeat the same position, so moving the door means moving its view as well; the
  // lower z then keeps the view behind.
  EXPECT_EQ(params(door[0].entry).get("position"), params(view[0].entry).get("position"));
  EXPECT_LT(params(view[0].entry).get("z").asInt(), params(door[0].entry).get("z").asInt());
}

TEST(ZvhomeTables, ManifestSizesThePicturesTheTablesName) {
  const Value& m = manifest();
  ASSERT_TRUE(m.isTable());
  for (auto& k : m.keys()) {
    Value v = m.get(k);
    // Each value is a pair of width and height. The ASSERT guards the two reads below it.
    ASSERT_EQ(v.size(), 2u) << k;
    EXPECT_GT(v.at(0).asNumber(), 0) << k;
    EXPECT_GT(v.at(1).asNumber(), 0) << k;
  }
  for (const Value* table : {&config1(), &config2()})
    for (auto& v : flatten(*table)) {
      // Only imgName is looked up; entries without one are skipped, and pictures named through
      // other keys such as imgPath are not covered by this loop.
      Value img = params(v.entry).get("imgName");
      if (img.isString()) {
        EXPECT_TRUE(m.has(img.asString())) << img.asString();
      }
    }
  // Node boxes the stairs and slide take from their pictures.
  auto size = [&](const char* path) { return m.get(path).asSize(); };
  // Exact comparison works because 208.5 and the whole numbers have exact float values. For the
  // pictures checked with has, only the entry must exist and its size may change.
  EXPECT_EQ(size("zvhome/1/static/stairs/1.png"), Size(208.5f, 315));
  EXPECT_EQ(size("zvhome/2/static/stairs/door.png"), Size(482, 634));
  EXPECT_TRUE(m.has("zvhome/1/static/slide/1.png"));
  EXPECT_TRUE(m.has("zvhome/2/static/slide/1.png"));
  EXPECT_TRUE(m.has("zvhome/1/static/door/1.png"));
  EXPECT_EQ(size("zvhome/1/static/door/4.png"), Size(242, 345));
  EXPECT_EQ(size("common/night_mask.png"), Size(10100, 744));
}

}  // namespace
}  // namespace town
