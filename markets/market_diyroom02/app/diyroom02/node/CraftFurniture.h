// The furniture of the second DIY room that the child makes in the craft pop-up. A tap in play
// (not in furnishing mode) opens the craft of the piece's category; the craft's result
// (`diyInfo`: its `_index` and `_signs`) lives in the piece's entry and is drawn on every visit.
// `S_house`, `S_tent`, `S_flowerbed`, `S_potting` and `S_diycarpet` are DIY furniture; the wall
// decoration, sofa and lamp are the host's pieces with the craft added.
#pragma once

#include <string>

#include "host/diy/base_furniture.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town::diyroom02 {

namespace craftpiece {
// The picture of a crafted piece: "diyroom/static/<category>/diy/<signs joined by _>.png" (the
// index when there are no signs); empty when the entry holds no result.
std::string resultPicture(const std::string& category, const Value& diyInfo);
// Reads `diyInfo` and `isDiy` of an entry into the node (picture, `_isDiy`).
void readDiyInfo(LifeNode& node, const Value& params, const std::string& category);
// Shows the result saved in the node's entry.
void showResult(LifeNode* node, const std::string& category);
// A tap in play opens the craft; false when it did not (furnishing mode, a pop-up open, ...).
bool openCraft(LifeNode* node, const std::string& category);
}  // namespace craftpiece

template <class Base>
class CraftPiece : public Base {
 public:
  virtual std::string craftCategory() const = 0;
  void ctor(const Value& params) override {
    Base::ctor(params);
    craftpiece::readDiyInfo(*this, params, craftCategory());
  }
  void onTouchBegan2(float x, float y, const Touches& t) override {
    if (!craftpiece::openCraft(this, craftCategory())) Base::onTouchBegan2(x, y, t);
  }
};

#define DIYROOM02_CRAFT_PIECE(Name, BaseClass, category) \
  class Name : public CraftPiece<BaseClass> {             \
   public:                                               \
    std::string craftCategory() const override { return category; } \
  }

DIYROOM02_CRAFT_PIECE(S_house, BaseFurniture, "s_house");
DIYROOM02_CRAFT_PIECE(S_tent, BaseFurniture, "s_tent");
DIYROOM02_CRAFT_PIECE(S_flowerbed, BaseFurniture, "s_flowerbed");
DIYROOM02_CRAFT_PIECE(S_potting, BaseFurniture, "s_potting");
DIYROOM02_CRAFT_PIECE(S_diycarpet, BaseFurniture, "s_diycarpet");
DIYROOM02_CRAFT_PIECE(S_wallthing, town::S_wallthing, "s_wallthing");
DIYROOM02_CRAFT_PIECE(S_sofa, town::S_sofa, "s_sofa");
DIYROOM02_CRAFT_PIECE(S_lamp, town::S_lamp, "s_lamp");

#undef DIYROOM02_CRAFT_PIECE

}  // namespace town::diyroom02
