/*
 * Chooses the film's picture again after it is built, placed in a node or put on the floor, since
 * its holder may have changed.
 */
#include "host/props/ct_film.h"

#include "host/package.h"
#include "host/props/prop_catalogue.h"

namespace town {

void D_ct_film::loadOther() {
  GenericProp::loadOther();
  cheackCtImage();
}

LifeNode* D_ct_film::placeNode(Node* parent, const PlaceParams& params) {
  LifeNode* out = GenericProp::placeNode(parent, params);
  if (!isNodeGone(this)) cheackCtImage();
  return out;
}

void D_ct_film::placeFloor(std::optional<Point> point) {
  GenericProp::placeFloor(point);
  if (!isNodeGone(this)) cheackCtImage();
}

void D_ct_film::cheackCtImage() {
  auto* box = asLife(getParent());
  bool lit = box && box->_categoryName == "s_ct_view" && box->_status == 1;
  // An unchanged state skips the redraw, except when no picture is set yet.
  if (lit == _lit && !getPicture().empty()) return;
  _lit = lit;
  std::string base = picturePath(1);
  display(lit ? lookPicture(base, 2) : base);
}

}  // namespace town
