// The cake of the painting pop-up: four erasable parts painted one after another, the part due
// pointed out by a pulsing outline.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/node/base_erase.h"

namespace town::bakery {

class PopupCake;

// One part: a plain cover over the part in the chosen colour; a spread of paint wipes it.
class CakePart : public BaseErase {
 public:
  CakePart() { TAG = "CakePart"; }
  static constexpr int kSpreadSteps = 20;
  static constexpr float kSpreadStep = 0.02f;
  static constexpr float kGrowth = 1.2f;
  static constexpr float kSparkleScale = 15;

  void ctor(const EraseParams& params) override;
  bool assertParameters(const EraseParams&) override { return true; }
  void loadJudeImg() override;
  void loadClippingNode() override;
  void erasure(Point startWorld, Point endWorld) override;
  // The cover fades away (the callback is not called).
  void finish(std::function<void()> callback) override;
  // Paint grows from `pos` (this node's space) until it covers the part.
  void spread(Point pos);
  // Whether a world point lies on the part: an opaque pixel of the hit mask, or the part's own
  // box when the mask picture is missing.
  bool hit(Point world) const;

  Handle<PopupCake> _popup;
  Handle<Sprite> _touchMask;
  std::optional<std::string> _color;
  bool _finish = false;
  int _partIndex = 0;
  std::string _earsePathPre;
  int _spreadAct = 0;
};

class Cake : public Sprite {
 public:
  std::string className() const override { return "Cake"; }
  static constexpr int kParts = 4;

  struct PartPlace {
    Point pos;
    int z;
  };
  // Where each part of cake 1 to 6 stands, and its z.
  static const std::array<std::array<PartPlace, 4>, 6>& partTable();

  void ctor(PopupCake* popup, int cakeId);
  // The whole-cake picture (invisible: it gives the size), then the parts.
  void onRender();
  void assembleCake();
  CakePart* loadCakePart(int partIndex, Point pos, int z, Node* parent = nullptr);
  void loadGuideImg();
  void showGuideLine();
  void hideGuideLine();
  // A part was painted 0.8 s ago with a pigment: a cell colour, or none for pigment 1.
  void finishOnePart(std::optional<Color3> color);

  Handle<PopupCake> _popup;
  std::string _prePath;
  int _cakeId = 1;
  int _curPartId = 1;
  std::vector<Handle<CakePart>> _paintPart;
  Handle<CakePart> _currentPart;
  Handle<Sprite> _guideImg;
  bool rendered_ = false;
};

}  // namespace town::bakery
