/*
 * Keeps one bed's growth as a cycle in which each step accepts only the state before it: sowing
 * needs an empty bed, watering a sown one and picking a grown one. Each step changes the picture
 * through setStatus and then saves what changed. The bed also adds itself to its parent box's
 * list, where the sprayer finds it.
 */
#include "app/diyroom/node/S_fields_soil.h"

#include "app/diyroom/node/S_plant_box.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::diyroom {

void S_fields_soil::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fields_soil";
  _status = params.get("status").asInt(kEmpty);
  // A status outside 1 to 3 becomes empty, so no picture is requested for an unknown state.
  if (_status < kEmpty || _status > kGrown) _status = kEmpty;
  _seedType = params.get("seedType").asInt(1);
}

void S_fields_soil::loadDisplay() {
  display("diyroom/static/s_fields_soil/soil.png");
  setStatus(_status);
}

void S_fields_soil::loadOther() {
  if (getContentSize().width == 0) setContentSize(Size(kWidth, kHeight));
  if (auto* box = dynamic_cast<S_plant_box*>(getParent()))
    box->_soil.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self())));
}

void S_fields_soil::setStatus(int status) {
  _status = status;
  // The old plant goes first, so the bed shows one at most. The seed type must already be set:
  // type 3 when sown loads 3_2.png.
  if (_plantPic) _plantPic->remove();
  _plantPic.reset();
  if (_status != kEmpty) {
    auto pic = Sprite::create("diyroom/static/s_fields_soil/plant/" + std::to_string(_seedType) + "_" +
                              std::to_string(_status) + ".png");
    pic->setAnchorPoint({0.5f, 0});
    pic->p(getContentSize().width / 2, getContentSize().height * 0.5f)->to(this, 1);
    _plantPic = Handle<Node>(pic);
  }
}

bool S_fields_soil::seed(int tag) {
  if (_status != kEmpty) return false;
  _seedType = tag;
  setStatus(kSown);
  LifeTool.saveNodeInfo(this, "seedType", Value(_seedType));
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  return true;
}

void S_fields_soil::water() {
  if (_status != kSown) return;
  setStatus(kGrown);
  if (_plantPic) {
    _plantPic->setScale(0.3f);
    _plantPic->runAction(act::scaleTo(0.4, 1, 1));
  }
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

Rect S_fields_soil::plantingArea() {
  Rect box = getBoundingBoxWorld();
  return Rect(box.origin.x, box.origin.y, box.size.width, box.size.height + 60);
}

Rect S_fields_soil::getTouchBox() { return snode::boxWithShownParts(this, {_plantPic.get()}); }

void S_fields_soil::onTouchBegan2(float, float, const Touches&) {
  if (_status != kGrown) return;
  soundEffect.playEffect("sfx26101001");
  setStatus(kEmpty);
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

}  // namespace town::diyroom
