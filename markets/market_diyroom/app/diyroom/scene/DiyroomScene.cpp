/*
 * Sets the guide rule and the native-ad answers of the shared scene, plus its package name.
 */
#include "app/diyroom/scene/DiyroomScene.h"

namespace town::diyroom {

DiyroomScene::DiyroomScene()
    : DiyScene(DiySceneRules{"DiyroomScene", DiySceneRules::Guide::A, /*answersNativeAd=*/true,
                             /*adNeedsOldUserTest=*/true}) {
  package = "diyroom";
}

}  // namespace town::diyroom
