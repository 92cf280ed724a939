/*
 * Sizes and clips one bar of the drawing pad from a single picture: loadDisplay takes the bar's
 * size from ui/bar.png, and loadClippingNode then uses that size for the cell spacing, the stencil
 * and the clip area.
 */
#include "app/zvhome/node/draw/DrawScrollview.h"

#include "app/zvhome/node/draw/DrawPopup.h"
#include "engine/clip.h"
#include "host/package.h"

namespace town::zvhome {

std::shared_ptr<DrawScrollview> DrawScrollview::create(const ScrollviewParams& params) {
  auto s = std::make_shared<DrawScrollview>();
  s->ctor(params);
  return s;
}

void DrawScrollview::loadDisplay() {
  auto probe = Sprite::create(DrawPopup::pic("ui/bar.png"));
  Size s = probe->getContentSize();
  // A picture with no size leaves the size set earlier in place.
  if (s.width > 0 && s.height > 0) {
    _contentSize = s;
    setContentSize(s);
  }
}

void DrawScrollview::loadClippingNode() {
  // A spacing set beforehand is kept; otherwise a height of 380 with 4 cells in view gives 95.
  if (_itemsSpace <= 0) _itemsSpace = _contentSize.height / float(_showNum);
  auto stencil = Sprite::create(DrawPopup::pic("ui/bar.png"));
  stencil->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->setContentSize(_contentSize);
  clip->to(this, 5);
  clip->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_NO_SWALLOWS); },
                   nullptr, nullptr, nullptr});
  _mclip = clip;
}

TOWN_PACKAGE_CLASS("zvhome", DrawScrollview::kModule, DrawScrollview);

}  // namespace town::zvhome
