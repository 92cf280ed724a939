// The ice-cream maker pop-up: a display window with a cone and a nozzle, three tabs (cones,
// flavours, toppings) each with its choice bar. One choice plays at a time; on closing, a
// picture of the finished cone goes into the machine's next picture slot and the machine hands
// out an ice cream showing it. Nothing of the pop-up is saved.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "host/popup/base_popup.h"
#include "host/services/sound.h"

namespace town::snackstreet {

class IceCreamScrollview;

// A tab button down the right side of the frame.
class IceCreamTab : public Sprite {
 public:
  std::string className() const override { return "IceCreamTab"; }
  int _id = 1;
  Point _pos;
  std::shared_ptr<IceCreamScrollview> _bar;
  bool _isPitchOn = false;
  bool _ispreview = false;
};

class IceCreamPopup : public BasePopup {
 public:
  static constexpr const char* kDir = "snackstreet/static/popup/";
  static constexpr float kShotW = 65, kShotH = 88;
  static constexpr Point kShotCentre{0, -138};
  static constexpr float kShotScale = 0.35f;
  static constexpr float kConeY = -180;
  static constexpr int kCloseTag = 9050;
  // Variants of each topping's pieces.
  static constexpr int kDecorateVariants[6] = {3, 2, 1, 4, 3, 3};

  IceCreamPopup() { TAG = "IceCreamPopup"; }

  // ---- Building ----
  void onRender() override;
  void onEnterTransitionFinish() override;
  void startEnter() override;
  void afterEnter() override {}
  void startQuit() override {}
  void afterQuit() override;
  void playPopupSnd(bool isEnd) override;
  void loadFrameContent();
  std::shared_ptr<ClipNode> createClippingNode(Node* node, const std::string& img, Point pos);
  void loadUi();
  std::vector<std::shared_ptr<class IceCreamItem>> loadItem(int index);
  void loadOutput();
  void loadCone();
  void loadConeClik(int tag = 1);

  // ---- Tabs ----
  void touchUi(IceCreamTab* ui);
  void touchUiEvent(IceCreamTab* ui, bool isEnter = false);

  // ---- Choices ----
  void outPutIn();
  void determineEvent(int id, int tag);
  void determineEvent1(int tag, std::function<void()> callBack);
  void determineEvent2(int tag, std::function<void()> callBack);
  void determineEvent3(int tag, std::function<void()> callBack);
  void changeConeEvent(int tag);
  void coneFeekBacke();
  void outputFeekBack(std::function<void()> callBack);
  void outputIceEvent(int tag, std::function<void()> callBack);
  void loadOverflow(int tag, float time);
  Point getPosInCone() const;
  Point getPosOverflow() const;
  void openOutputDecorate(int tag);
  void stopOutputDecorate();
  void outputDecorate(int tag);
  void createDecorate(int num, int tag);
  void placeToIce();

  // ---- Closing ----
  // Writes the cone's picture into slot `index` ("icecream/<index>.png" under the picture
  // folder); the path, or nothing without a swirl.
  std::optional<std::string> shotIce(int index = 0);

  // ---- Fields ----
  Handle<Node> _layerMask;  // the touch mask the main layer put up for this pop-up
  std::vector<std::shared_ptr<IceCreamTab>> _uis;
  bool _isDetermine = false;
  std::vector<Handle<Sprite>> _decorates;
  bool _isOut = false;
  std::shared_ptr<ClipNode> _clip;
  std::shared_ptr<Sprite> _output;
  // The cone and what it carries.
  std::shared_ptr<Sprite> _cone;
  int _coneId = 1;
  std::shared_ptr<Sprite> _front;
  std::shared_ptr<ClipNode> _coneMask;
  Handle<Sprite> _ice;
  int _flavor = 0;
  Handle<Sprite> _overflow;
  int _outputDecorateSch = -1;
  SoundHandle _sound;
  bool _hasSound = false;
};

}  // namespace town::snackstreet
