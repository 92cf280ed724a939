// The eight crafts of the craft pop-up. Each plays a few steps and ends with the finish button:
// `Carpet` (a shape, cut out of paper with the paper-cut scissors, then a pattern), `House`
// (the roof sprayed with the cans, then four nails), `Photo` (a frame, then one nail with the
// small hammer), `Potting` (a plant, trimmed with the potting scissors) and the crafts that
// only choose a look from the bar (`Swing`, `Tent`, `Flowerbed`, `Lamp`).
#pragma once

#include <string>
#include <vector>

#include "app/diyroom02/common/TextureSprite.h"
#include "app/diyroom02/node/Bursh.h"
#include "app/diyroom02/node/Craft.h"
#include "app/diyroom02/node/Erasure.h"
#include "app/diyroom02/node/Hammer.h"

namespace town::diyroom02 {

// A craft whose steps are: choose a look from the bar, press finish.
class LookCraft : public Craft {
 public:
  static constexpr int kLooks = 5;
  void start() override;
  std::optional<CraftItems> loadItem(int step) override;
  void chooseItem(int id) override;
  void enterNextStep() override;
  std::string folder() const { return "diyroom/popup/" + category() + "/"; }
  Handle<Sprite> _preview;
};

class Swing : public LookCraft {
 public:
  Swing() { TAG = "Swing"; }
};
class Tent : public LookCraft {
 public:
  Tent() { TAG = "Tent"; }
};
class Flowerbed : public LookCraft {
 public:
  Flowerbed() { TAG = "Flowerbed"; }
};
class Lamp : public LookCraft {
 public:
  Lamp() { TAG = "Lamp"; }
};

// The paper cut: step 1 a shape (`_shapeId`), step 2 the cut along its outline, step 3 a
// pattern, then done.
class Carpet : public Craft {
 public:
  static constexpr int kShapes = 5;
  static constexpr int kPatterns = 5;
  static constexpr const char* kFolder = "diyroom/static/s_diycarpet/";
  Carpet() { TAG = "Carpet"; }
  void start() override;
  std::optional<CraftItems> loadItem(int step) override;
  void chooseItem(int id) override;
  void enterNextStep() override;
  // The cut line between two world points.
  void draw(Point fromWorld, Point toWorld);
  // The scissors have left after the cut.
  void isFinish();

  int _shapeId = 1;
  int currentPointIndex = 1;
  Handle<Node> _carpet;  // the paper, parent of the scissors while cutting
  Handle<TextureSprite> _paper;
  Handle<Sprite> _shape;
  bool _cutDone = false;
  bool _paperCut = false;  // the paper's check points are erased
};

// The roof painted with spray cans, then four nails hammered.
class House : public Craft, public PaintCraft, public NailHost {
 public:
  static constexpr int kPaints = 5;
  House() { TAG = "House"; }
  void start() override;
  std::optional<CraftItems> loadItem(int step) override;
  void enterNextStep() override;
  // ---- Painting ----
  void beganEven(int id) override;
  void endedEvenAll(int id) override;
  void actionErase(Point from, Point to) override;
  bool detecting(Node* can, int id) override;
  bool isPaintCompleted(int paint) override;
  // ---- Nailing ----
  void startNailing();
  void nailsDone();
  int nailsLeft() const;

  class Nailing : public NailPlay {
   public:
    House* house = nullptr;
    void actionShake(int nail) override;
    void updateBeatCount(Nail* node) override;
    bool updateNailIndex(Nail* node) override;
  };
  Nailing _nailing;
  Handle<Erasure> _roof;
  Handle<Hammer> _hammer;
  bool _painted = false;
};

// A frame chosen from the bar, then its nail hammered with the small hammer.
class Photo : public Craft, public NailHost {
 public:
  static constexpr int kFrames = 5;
  Photo() { TAG = "Photo"; }
  void start() override;
  std::optional<CraftItems> loadItem(int step) override;
  void chooseItem(int id) override;
  void enterNextStep() override;
  void actionNailMove() override;
  Handle<Sprite> _frameLook;
  Handle<Sprite> _nail;
  Handle<Hammer2> _hammer;
};

// A plant chosen from the bar, then trimmed leaf by leaf with the potting scissors.
class Potting : public Craft {
 public:
  static constexpr int kPlants = 5;
  static constexpr int kLeaves = 4;
  Potting() { TAG = "Potting"; }
  void start() override;
  std::optional<CraftItems> loadItem(int step) override;
  void chooseItem(int id) override;
  void enterNextStep() override;
  void toolMoved(Node* tool, Point world) override;
  Handle<Sprite> _plant;
  std::vector<Handle<Sprite>> _leaves;
  int _cut = 0;
};

}  // namespace town::diyroom02
