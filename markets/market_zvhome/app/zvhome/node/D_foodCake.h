// The decorated cake prop: it shows the cake's picture file and carries the cake's design in its
// saved entry (`cakeType`, `cakeColorId`, `cakeCreamInfoTb`, `cakeDecInfoTb`, `cakeIndex`), so
// that the cake stand can open the cake-decorating pop-up on it again.
#pragma once

#include <optional>
#include <string>

#include "host/props/generic_prop.h"

namespace town::zvhome {

class D_foodCake : public GenericProp {
 public:
  static constexpr const char* kModule = "app.zvhome.node.D_foodCake";
  static constexpr const char* kCakeFolder = "/zvCake/";

  // The design keys and the picture. A cake picture must lie in the picture folder: the
  // picture of `cakeIndex` is used, else an `imgName` inside the folder; a path that leaves the
  // folder falls back to the prop's plain picture (with a log line).
  void ctor(const Value& params) override;
  // Base look, then the cake joins the home's list of cake pictures.
  void onRender() override;

  // Shows a new picture and keeps a new design (`cakeType`, `cakeColorId`, `cakeCreamInfoTb`,
  // `cakeDecInfoTb`), saved at once.
  void resetCake(const std::string& path, const Value& design);
  // The change effect: a sparkle and a short pulse.
  void loadChangeParticle();

  // The file of cake picture number `n` under the picture folder; nothing when it cannot be
  // formed (no folder, a number that is not a positive whole number).
  static std::optional<std::string> picturePathOf(double n);
  // Whether `path` is a file path inside the picture folder (no step leaves it).
  static bool isInPictureFolder(const std::string& path);

  Value _cakeType;
  Value _cakeColorId;
  Value _cakeCreamInfoTb;
  Value _cakeDecInfoTb;
  std::optional<int> _cakeIndex;
  // The running hop the cake stand gave it (action handle), 0 when none.
  int _jumpTrayAct = 0;
};

}  // namespace town::zvhome
