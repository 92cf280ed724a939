// The host's prop and character classes: the names layouts use, how each name's identity is
// derived, which kinds offer which optional services, and where their pictures live.
//
// Pictures (missing files show as placeholders):
//   props       `imgName` when given; else `pathName` + ".png"; else a folder prefix from
//               `prePath`, `imgPre`, `preName` or `imgPath` followed by the tag and ".png" (an
//               `imgPath` that ends in ".png" is the picture itself); else
//               "common/<kind>/<tag>.png" ("common/cup/2.png" for a `D_cup` of tag 2).
//               A look number n above 1 (`setNodeStatus(n)`) shows "<stem>_<n>.png" unless the
//               entry's own picture was given for that look.
//   overlays    "common/clothes/water.png", "common/clothes/wrinkle.png" (clothes),
//               "common/cup/water<colorId>.png" (a cup's drink), "common/dirty/1.png" (dirt on
//               dishes and pets).
//   characters  body "common/role/<kind>/<tag>.png"; "common/role/<kind>/head.png" (face type n:
//               "head_<n>.png"), "backhead.png", "arm.png", "hand.png" (forearm), "leg.png"; hair
//               "common/role/hair/<hairStyle>.png"; eyes and mouth
//               "common/role/face/eye_<look>.png", "mouth_<look>.png" (look: normal, close,
//               happy, amazed); emoji "common/emoji/<name>.png".
#pragma once

#include <string>
#include <vector>

namespace town {

class PackageRegistry;

// Layout name of the head and hand part entries a character keeps in its `child` list.
inline constexpr const char* kPartClassName = "PartNode";

// Every `D_` and `R_` class name the host registers.
const std::vector<std::string>& hostPropClassNames();
const std::vector<std::string>& hostRoleClassNames();

// "D_cup" -> "cup", "R_zvFather" -> "zvFather"; other names come back unchanged.
std::string propKind(const std::string& className);
std::string roleKind(const std::string& className);
// "d_" plus the kind, or the catalogue's category ("d_pet" for every pet).
std::string propCategoryName(const std::string& className);
// The class name with a lower-case first letter ("D_foodRaw" -> "d_foodRaw").
std::string propTypeName(const std::string& className);
// A character's role kind, exact case ("zvFather").
std::string roleCategoryName(const std::string& className);

// Optional services a kind offers (callers test before calling, as for a method that may be
// absent): "ripening", "isRipening", "appearWater", "canAppearWater", "dropCover",
// "getSelfClothNum", "hangUpStatus", "dropStatus", "changeToHang", "changeToHangState",
// "changeType", "cleanBlot", "loadBlot", "dirtyFadeOut", "head" (worn on a head),
// "placeToNotStack", "takeOutoNotStack", "changeSuperposition".
bool propKindOffers(const std::string& kind, const std::string& category, const std::string& op);

// Catalogue number of a prop kind whose entry gives no `tag`: a pizza is 60, a hot-dog piece
// 130, every other kind 1.
int defaultPropTag(const std::string& kind);

// Default picture of a prop kind and tag, before look numbers.
std::string defaultPropPicture(const std::string& kind, int tag);
// "a/b/3.png" with look 2 -> "a/b/3_2.png"; look 1 or less leaves the path as it is.
std::string lookPicture(const std::string& path, int look);

// Registers the generic prop class for every prop name, the generic character class for every
// character name and the part class under kPartClassName.
void registerHostProps(PackageRegistry& reg);

}  // namespace town
