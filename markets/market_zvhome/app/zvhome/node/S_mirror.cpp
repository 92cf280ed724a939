/*
 * Shows the mirror's own picture and lays the glass and a half-transparent light over it at one
 * point, the light at z 999 with opacity 120.
 */
#include "app/zvhome/node/S_mirror.h"

#include "host/package.h"

namespace town::zvhome {

void S_mirror::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = "zvhome/2/static/mirror/master.png";
  _ignoreDetect = true;
}

void S_mirror::loadOther() {
  wet::picture(this, "zvhome/2/static/mirror/glass.png", Point(75.2f, 72.4f));
  auto light = wet::picture(this, "zvhome/2/static/mirror/light.png", Point(75.2f, 72.4f), 999);
  light->setOpacity(120);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_mirror", S_mirror);

}  // namespace town::zvhome
