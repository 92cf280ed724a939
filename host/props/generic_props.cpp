// The catalogue of the host's props and characters and their registration.
#include <algorithm>
#include <map>
#include <set>

#include "host/package.h"
#include "host/props/dough_prop.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/props/icecream_cone.h"
#include "host/props/balloon_props.h"
#include "host/props/planting_props.h"
#include "host/props/ct_film.h"
#include "host/props/club_props.h"
#include "host/props/packing_box.h"
#include "host/props/prop_catalogue.h"
#include "host/props/robot_waiter.h"
#include "host/props/seat_props.h"
#include "host/props/tether_holder.h"

namespace town {

namespace {

// Prop classes the places' layouts and code name.
// clang-format off
const char* const kPropNames[] = {
    "D_airModel", "D_apron", "D_aromatherapy", "D_babycar", "D_babylove", "D_badge", "D_bag",
    "D_bait", "D_ball", "D_ballon", "D_ballonRope", "D_bamboo", "D_barrel", "D_baseball_bat",
    "D_basket", "D_bathball", "D_bathsalt", "D_bathtowel", "D_beaker", "D_blind_box",
    "D_blind_box_doll", "D_blocks", "D_book", "D_book_shelf", "D_bottle", "D_bowl",
    "D_brush_glass", "D_bubble_toy", "D_bulletin_board", "D_cakeClip", "D_cake_box",
    "D_camera2", "D_camera3", "D_candle", "D_candy_bottle", "D_candy_bottlecover", "D_card",
    "D_card_box", "D_cart", "D_carton", "D_cartridge", "D_cat", "D_catTeaser", "D_catnipBasin",
    "D_cd", "D_chalk_box", "D_chocolate_base", "D_circle", "D_clean_tool", "D_clock",
    "D_clock1", "D_clothes", "D_coaster", "D_coffee_bean_bag", "D_coin", "D_cover", "D_crayon",
    "D_crayon_box", "D_crepes_box", "D_crystalball", "D_ct_film", "D_cup", "D_cup2",
    "D_cushion", "D_cusion", "D_cut_paper", "D_diamond", "D_diaper", "D_dice", "D_disinfect",
    "D_dog", "D_doll", "D_dough", "D_draw", "D_dreamcatcher", "D_drinks", "D_drumstick",
    "D_drumstick3", "D_duster", "D_eggbox", "D_elf", "D_equipment", "D_eraser", "D_express",
    "D_extinguisher", "D_fan", "D_filterScreen", "D_fish", "D_floating_shelf", "D_flower",
    "D_fly_cloak", "D_food", "D_food2", "D_foodCake", "D_foodCakeBakery", "D_foodCrepes",
    "D_foodEeg", "D_foodFruit", "D_foodHotDog", "D_foodPet", "D_foodPizza", "D_foodRaw",
    "D_foodcrust_bakery", "D_fossil", "D_freezerbag", "D_gift_bag", "D_giftbox", "D_giftcover",
    "D_glasses", "D_glasspot", "D_globe", "D_guideReel", "D_gym_toy", "D_hair_props",
    "D_hamburger_box", "D_handbag", "D_handbag2", "D_handle", "D_hang_things", "D_hangings",
    "D_hat", "D_headgear", "D_heart_rate_monitor", "D_help_stick", "D_horse", "D_hotdog_box",
    "D_ice_box", "D_icecreamCone", "D_infusion", "D_juicer", "D_kayak", "D_kettle", "D_key",
    "D_kit", "D_kitchenware", "D_laserpen", "D_leatheroid", "D_lollipop_base", "D_lunchBox",
    "D_magnifier", "D_makeup", "D_map_bottle", "D_mask", "D_medicalbox", "D_microscope2",
    "D_mirror", "D_motorbike", "D_movechair", "D_nailclippers", "D_neck_rack", "D_necklace",
    "D_nipple", "D_normal", "D_octavebox", "D_origami", "D_packaging", "D_packingbox",
    "D_packingbox2", "D_packingbox3", "D_packingbox4", "D_packingpaper", "D_pad",
    "D_paint_bucket", "D_painting", "D_paper", "D_paste_paper", "D_pen", "D_pen3", "D_pen_bag",
    "D_pen_container", "D_percussioninstrument", "D_petToys", "D_pet_bowl", "D_pet_houselizard",
    "D_pet_spider", "D_petcage", "D_petcage_door", "D_petheadgear", "D_petnecklet",
    "D_phone_base", "D_phone_receiver", "D_photo", "D_photo2", "D_photoframe", "D_pillow",
    "D_pitching_machine", "D_pizza_box", "D_plant", "D_plant_pot", "D_plant_pot2",
    "D_plant_pot3", "D_plant_soil", "D_plate", "D_postcard", "D_pot", "D_pout",
    "D_praise_flower", "D_rabbit", "D_rabbit1", "D_rabbit_head", "D_rabbitbox",
    "D_rabbitboxcap", "D_robot3", "D_robot4", "D_robot5", "D_robot6", "D_robot7", "D_roller",
    "D_sandBox", "D_scarf", "D_school_bag", "D_scissiors", "D_seasioning", "D_seed_bag",
    "D_shampoo_bottle", "D_shovel", "D_skate", "D_snake", "D_soap", "D_sphygmomanometer", "D_spoon", "D_spray",
    "D_stationery", "D_stethoscope", "D_storage_box", "D_storage_dec", "D_stretcher", "D_submarine",
    "D_suckerPetToys", "D_suckerPetToysTop", "D_supercar", "D_sushi_box", "D_swab", "D_swabbox",
    "D_sweeper", "D_swimmingring", "D_tablelamp", "D_tablelamp_pobi", "D_takeaway_box",
    "D_takeaway_card", "D_tape", "D_tape_player", "D_terminal6", "D_tie", "D_tissuebox",
    "D_toothbrush", "D_toothpaste", "D_toothtool", "D_towel", "D_toy", "D_toySnail", "D_tray",
    "D_treasureBox", "D_tree_bird", "D_trophy", "D_trunk", "D_tube_rack2", "D_tvController",
    "D_uav", "D_umbrella", "D_waffle_kettle", "D_waffle_machine", "D_watch", "D_wheelbarrow",
    "D_wheelchair"};
// clang-format on

// Character classes: one per role kind.
const char* const kRoleNames[] = {"R_baby",     "R_adult",   "R_child", "R_zv",    "R_zvFather",
                                  "R_zvMother", "R_capsule", "R_cat",   "R_bread", "R_icecream"};

// Kinds whose category is not "d_" plus the kind.
const std::map<std::string, std::string>& categoryTable() {
  // Keyed by the bare kind, as propKind returns it, so a row spelled "D_cat" would not be found.
  // Matching is exact: "rabbit1" has a row and becomes "d_pet", while "rabbit" has none and
  // becomes "d_rabbit".
  static const std::map<std::string, std::string> t = {
      {"dog", "d_pet"},        {"cat", "d_pet"},
      {"rabbit1", "d_pet"},    {"pet_houselizard", "d_pet"},
      {"pet_spider", "d_pet"}, {"snake", "d_pet"}};
  return t;
}

// rfind with start position 0 can match only at the very front, so a mismatch does not search the
// rest of the string. The test is case-sensitive: "d_cup" does not start with "D_".
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The prefix test takes in food2, foodPet and foodcrust_bakery without listing them, and any later
// kind starting with "food" joins them. The three kinds compared by name are food whose names lack
// the prefix.
bool isFoodKind(const std::string& kind) {
  return startsWith(kind, "food") || kind == "dough" || kind == "lollipop_base" ||
         kind == "chocolate_base";
}

const std::set<std::string>& hangingKinds() {
  // Whole kinds are compared, not prefixes: "headgear" is in the set, "petheadgear" is not. A new
  // variant of a listed kind needs its own entry.
  static const std::set<std::string> s = {"clothes",  "towel",       "bathtowel",  "bag",
                                          "handbag",  "handbag2",    "school_bag", "pen_bag",
                                          "hat",      "scarf",       "tie",        "apron",
                                          "hangings", "hang_things", "cakeClip",   "headgear"};
  return s;
}

const std::set<std::string>& dishKinds() {
  static const std::set<std::string> s = {"plate",       "bowl",   "cup",      "cup2",
                                          "kitchenware", "pot",    "spoon",    "tray",
                                          "glasspot",    "kettle", "pet_bowl", "lunchBox"};
  return s;
}

const std::set<std::string>& headKinds() {
  // A kind may be in several sets: hat and headgear are hanging kinds too. Glasses belong here,
  // yet GenericRole::roleInitHair excepts them by name, so wearing them leaves the hair visible.
  static const std::set<std::string> s = {"hat", "headgear", "glasses", "mask", "hair_props"};
  return s;
}

}  // namespace

// The vector is filled from the array on the first call and lives until the program ends, so
// callers may keep the reference. Its length follows the array; adding a name there is enough for
// registerHostProps to register it.
const std::vector<std::string>& hostPropClassNames() {
  static const std::vector<std::string> v(std::begin(kPropNames), std::end(kPropNames));
  return v;
}

const std::vector<std::string>& hostRoleClassNames() {
  static const std::vector<std::string> v(std::begin(kRoleNames), std::end(kRoleNames));
  return v;
}

// A name without the prefix comes back unchanged: "D_cup2" gives "cup2", but "R_baby" stays
// "R_baby".
std::string propKind(const std::string& cls) { return startsWith(cls, "D_") ? cls.substr(2) : cls; }
std::string roleKind(const std::string& cls) { return startsWith(cls, "R_") ? cls.substr(2) : cls; }

// The table is asked first and the plain rule is the fallback: "D_snake" gives "d_pet", while
// "D_cart" gives "d_cart", the category GenericRole::layDownCart compares with.
std::string propCategoryName(const std::string& cls) {
  std::string kind = propKind(cls);
  auto it = categoryTable().find(kind);
  return it != categoryTable().end() ? it->second : "d_" + kind;
}

// Unlike the category, this keeps pets apart: "D_cat" gives "d_cat", not "d_pet". Only the first
// letter changes, so "D_foodCake" keeps its inner capital as "d_foodCake".
std::string propTypeName(const std::string& cls) {
  std::string t = cls;
  // The empty check keeps the write off the string's terminator. The cast is needed because
  // tolower is undefined for negative char values, which bytes above 127 can be.
  if (!t.empty()) t[0] = char(std::tolower(static_cast<unsigned char>(t[0])));
  return t;
}

// Characters get no lower-case prefix: "R_zvFather" gives "zvFather". GenericRole::ctor stores
// this as _categoryName, which then selects the body shape and picture folder and is compared in
// getRoleSex, so changing the form here breaks those lookups.
std::string roleCategoryName(const std::string& cls) { return roleKind(cls); }

// Tells whether a kind supports an operation, given by its exact name. Expects the bare kind
// ("cup", not "D_cup"); the category matters only for the blot operations. An unknown operation
// gets false.
bool propKindOffers(const std::string& kind, const std::string& category, const std::string& op) {
  // Answered before the kind is looked at, so even a kind outside the catalogue gets true.
  if (op == "placeToNotStack" || op == "takeOutoNotStack" || op == "changeSuperposition")
    return true;
  if (op == "ripening" || op == "isRipening") return isFoodKind(kind);
  if (op == "appearWater" || op == "canAppearWater" || op == "dropCover")
    return kind == "cup" || kind == "cup2";
  if (op == "getSelfClothNum") return kind == "clothes";
  if (op == "hangUpStatus" || op == "dropStatus" || op == "changeToHang" ||
      op == "changeToHangState")
    return hangingKinds().count(kind) > 0;
  if (op == "changeType") return kind == "cd";
  // Asking the category covers all the kinds categoryTable maps to "d_pet" at once; a new row
  // there gains these operations too. A petcage, with category "d_petcage", does not.
  if (op == "cleanBlot" || op == "loadBlot") return category == "d_pet";
  if (op == "dirtyFadeOut" || op == "closeWater") return dishKinds().count(kind) > 0;
  // RolePart::staticJudgeNode asks a prop about this same operation name and refuses to put it on
  // a head when the answer is no.
  if (op == "head") return headKinds().count(kind) > 0;
  return false;
}

int defaultPropTag(const std::string& kind) {
  if (kind == "foodPizza") return 60;
  if (kind == "foodHotDog") return 130;
  return 1;
}

std::string defaultPropPicture(const std::string& kind, int tag) {
  std::string out;
  // The fixed text takes 12 characters ("common/", "/" and ".png"), leaving 8 for the tag's
  // digits. A longer tag still works; the string just grows.
  out.reserve(kind.size() + 20);
  out.append("common/").append(kind).append("/").append(std::to_string(tag)).append(".png");
  return out;
}

// Look 1 and anything lower is the picture itself; from 2 on, the number goes before the
// extension: "common/hat/3.png" with look 2 becomes "common/hat/3_2.png".
std::string lookPicture(const std::string& path, int look) {
  if (look <= 1) return path;
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder, so "a.b/c" with look 2 becomes "a.b/c_2". The
  // npos test on the slash matters: npos is the largest size_t, so without it "3.png" would count
  // as having no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return path + "_" + std::to_string(look);
  return path.substr(0, dot) + "_" + std::to_string(look) + path.substr(dot);
}

// Several catalogue names are registered twice: first as GenericProp by the loop, then under their
// own class further down. Keep the general loops ahead of the specific calls.
void registerHostProps(PackageRegistry& reg) {
  for (const auto& n : hostPropClassNames()) reg.addHost<GenericProp>(n);
  for (const auto& n : hostRoleClassNames()) reg.addHost<GenericRole>(n);
  // GenericRole::buildParts resolves this name for the head and hands. Its short build applies
  // only when the object made is exactly a RolePart; with another class there, parts go through
  // LifeTool.loadUI.
  reg.addHost<RolePart>(kPartClassName);
  registerPlantingProps(reg);
  registerBalloonProps(reg);
  reg.addHost<D_robot7>("D_robot7");
  reg.addHost<D_ct_film>("D_ct_film");
  for (const char* n : {"D_infusion", "D_heart_rate_monitor", "D_stethoscope", "D_sphygmomanometer"})
    reg.addHost<TetherHolder>(n);
  // The template argument picks the C++ class and the string the registered name, so one class
  // serves all four boxes.
  for (const char* n : {"D_packingbox", "D_packingbox2", "D_packingbox3", "D_packingbox4"})
    reg.addHost<D_packingbox>(n);
  reg.addHost<DoughProp>("D_dough");
  registerClubProps(reg);
  registerIceCreamCone(reg);
  registerSeatProps(reg);
}

}  // namespace town
