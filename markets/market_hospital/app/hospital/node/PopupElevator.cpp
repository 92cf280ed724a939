/*
 * Sets up the host's floor-choice pop-up with this elevator's layout values and pictures, and
 * leaves building and choosing to the base class.
 */
#include "app/hospital/node/PopupElevator.h"

#include "engine/texture.h"

namespace town::hospital {

namespace {

// Sizes of the panel's pictures for placeholders, when no picture file gives them.
void declarePictureSizes() {
  auto& tc = TextureCache::instance();
  auto declare = [&](const std::string& path, Size s) {
    // A size already listed, or a file that can be found, wins over the figures below.
    if (!tc.manifestSize(path) && !tc.resolve(path)) tc.setManifestSize(path, s);
  };
  declare("common/elevator/s_frame.png", Size(460, 400));
  declare("common/elevator/s_frame1.png", Size(230, 70));
  declare("common/elevator/s_frame2.png", Size(230, 70));
  for (int f = 2; f <= 5; ++f) {
    declare("common/elevator/floornum" + std::to_string(f) + ".png", Size(40, 40));
    declare("common/elevator/s2_" + std::to_string(f) + ".png", Size(60, 60));
  }
}

}  // namespace

PopupElevator::PopupElevator() {
  TAG = "PopupElevator";
  values.firstFloor = 1;
  // Floor 1 is shown as number 2, which is why the pictures declared above start at 2.
  values.numberOffset = 1;
  values.rowX = 142;
  values.rowBaseY = 39;
  values.rowLift = 1;
  values.iconPrefix = "common/elevator/s2_";
  values.iconX = 325;
  values.iconColor = Color3(147, 247, 255);
  values.choiceIsBusyFlag = true;
}

void PopupElevator::ctor(const PopupParams& params) {
  // Comes first so that the sizes are known before the base class gets to work.
  declarePictureSizes();
  FloorChoicePopup::ctor(params);
}

}  // namespace town::hospital
