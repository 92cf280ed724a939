// The postcard box on the wall: a tap opens the postcard pop-up; a finished card comes back as
// a small postcard prop that drops to the floor in front of the box. At most 12 postcards of
// a visit stay (the 13th removes the first of the visit with its picture), and at most 48
// postcards lie in the cottage in all (a new one beyond that removes the lowest-numbered).
#pragma once

#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town::christmashouse {

class S_postCard : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_postCard";
  static constexpr int kVisitLimit = 12;
  static constexpr int kPlaceLimit = 48;
  static constexpr const char* kCardFolder = "/drawCard/";

  void ctor(const Value& params) override;
  // Mirrored: x scale minus its size.
  void onRender() override;
  // Registers as the layer's `_postCard`; the shadow and the decorations.
  void loadOther() override;
  // The guiding light, handed to the layer's glow.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // A finished card: the postcard prop of picture `path` (file number n) drops in front of the
  // box 1/60 s later, or at once when `now` (the place is being left).
  void loadFinshCard(const std::string& path, int n, bool now = false);

  // The picture file of card n (inside the picture folder), when the folder is set.
  static std::optional<std::string> cardPath(int n);
  // The card number of a postcard picture path, or 0 when it is no card picture.
  static int cardNumberOf(const std::string& path);

  bool _canTouch = true;
  int _imgIndex = 0;

 private:
  void dropCard(const Value& entry, int n, bool now);
  // Takes a postcard out of the place with its picture file.
  static void removeCard(LifeNode* prop, int n);
  void capPlace();
};

}  // namespace town::christmashouse
