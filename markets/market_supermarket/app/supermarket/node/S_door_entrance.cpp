/*
 * Builds the entrance from two leaves and a view that share one foot point at the middle of the
 * door's bottom. loadOther creates the clip before anything is put in it and publishes the door
 * once its parts exist; the channel name is published only after the enter transition has
 * finished.
 */
#include "app/supermarket/node/S_door_entrance.h"

#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_door_entrance::ctor(const Value& params) {
  S_shopDoor::ctor(params);
  _categoryName = "s_door_entrance";
  if (_imgName.empty()) _imgName = std::string(kFolder) + "1.png";
}

void S_door_entrance::loadOther() {
  float w = getContentSize().width;
  // The clip's region lies in door space, centred on the door and standing on its bottom.
  auto clip = createClippingNode(326, 222);
  Point foot(w / 2, 0);
  auto left = Sprite::create(std::string(kFolder) + "2.png");
  // Anchored at its lower right corner, while the other leaf is anchored at its lower left, so the
  // two meet exactly at the foot point at any equal scale.
  left->setAnchorPoint(Point(1, 0));
  left->setPosition(foot);
  left->setScale(1.16f);
  addDoorLeaf(left, 5);
  auto right = Sprite::create(std::string(kFolder) + "3.png");
  right->setAnchorPoint(Point(0, 0));
  right->setPosition(foot);
  right->setScale(1.16f);
  addDoorLeaf(right, 5);
  auto view = Sprite::create(std::string(kFolder) + "4.png");
  view->setAnchorPoint(Point(0.5f, 0));
  view->setPosition(foot);
  clip->addChild(view, -25);
  publishAs("_door");
  if (Tool.isChristmas()) addchristmasDecorate();
}

void S_door_entrance::onEnterTransitionFinish() {
  S_shopDoor::onEnterTransitionFinish();
  publishAs("_backSubSceneChannel");
}

void S_door_entrance::addchristmasDecorate() {
  auto sign = snode::addPicture(this, "christmas/supermarket/1.png", Point(246.7f, 260.8f), 0, Point(0.5f, 1));
  Tool.flagAction(sign.get(), 2);
  auto wreath = snode::addPicture(this, "christmas/decorate/wreath1.png", Point(251.4f, 270), 0);
  wreath->setScale(1.2f);
  // A child of the wreath, so its position is in the wreath's space and it takes on the 1.2 scale.
  snode::addPicture(wreath.get(), "christmas/decorate/wreath2.png", Point(28.2f, 38.6f), 0, Point(0.5f, 1));
}

}  // namespace town::supermarket
