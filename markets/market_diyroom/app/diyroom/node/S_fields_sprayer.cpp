/*
 * Turns a tap into one watering of the beds listed by the published planting box, with a short
 * pulse of the sprayer as the answer.
 */
#include "app/diyroom/node/S_fields_sprayer.h"

#include "app/diyroom/node/S_fields_soil.h"
#include "app/diyroom/node/S_plant_box.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/sound.h"

namespace town::diyroom {

void S_fields_sprayer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fields_sprayer";
  if (_imgName.empty()) _imgName = "diyroom/static/s_fields_sprayer/" + std::to_string(_tag) + ".png";
}

int S_fields_sprayer::sprayAll() {
  BaseMainLayer* layer = LifeTool.layer();
  auto* box = layer ? layer->publishedNode<S_plant_box>("_plantbox") : nullptr;
  if (!box) return 0;
  int n = 0;
  for (auto& h : box->_soil)
    if (auto* soil = dynamic_cast<S_fields_soil*>(h.get()); soil && !isNodeGone(soil)) {
      soil->water();
      // Counts each live bed reached, even an empty or grown one that water() leaves unchanged.
      ++n;
    }
  return n;
}

void S_fields_sprayer::onTouchBegan2(float, float, const Touches&) {
  // Taps are ignored during the 0.3 s pulse; otherwise a second one would read the enlarged scale
  // as the resting scale.
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26101004");
  sprayAll();
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(self()));
  float s = getScaleX();
  runAction(act::sequence({act::scaleTo(0.15, s * 1.08f, s * 1.08f), act::scaleTo(0.15, s, s), act::fn([h] {
                             if (auto* n = dynamic_cast<S_fields_sprayer*>(h.get())) n->_isTouch = false;
                           })}));
}

}  // namespace town::diyroom
