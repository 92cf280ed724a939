// The cake under decoration in the cake-decorating pop-up: one of six shapes, a body colour
// poured from a bowl, blobs of cream piped onto the shape's cream places and decorations set
// down on its top. When the pop-up closes the cake photographs itself into a picture file and
// hands picture and design to the kitchen's cake stand.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/value.h"

namespace town::zvhome {

class CakePopup;
class CakeMove;

// A cream place of the cake; `_creamFrame` is its blinking hint and hit area.
class CreamSlot : public Sprite {
 public:
  std::string className() const override { return "CreamSlot"; }
  int _id = 0;  // cream colour 1..6, 0 empty
  bool _isShow = false;
  Handle<Sprite> _creamFrame;
};

struct CreamRecord {
  int index = 0;  // slot number, from 1
  int id = 0;     // cream colour
};

struct DecorationRecord {
  Handle<CakeMove> node;  // the decoration shown while the pop-up is open
  int id = 0;
  Point pos;  // bottom centre in the cake's space
  int z = 0;
};

struct CakeParams {
  CakePopup* popup = nullptr;
  Node* layer = nullptr;  // where copies and falling decorations go (the main layer)
  Value id;               // shape 1..6; anything else: a random shape
  Value colorId;          // 1..6, 0 plain
  Value creamInfoTb;      // [{index, id}, ...]
  Value decInfoTb;        // [{id, pos, z}, ...]
  float size = 1;
};

class Cake : public Sprite {
 public:
  static constexpr const char* kFolder = "zvhome/1/static/popup/cake/";
  static constexpr int kShapes = 6;
  static constexpr int kColors = 6;
  // Cake props kept with their pictures before the oldest goes.
  static constexpr size_t kKeptCakes = 4;
  std::string className() const override { return "Cake"; }

  // Builds the cake from the design (no sound or animation).
  static std::shared_ptr<Cake> create(const CakeParams& params);

  // ---- Driven by the pop-up and its bars ----
  void changeCake(int id);
  void changeCakeColor(int colorId, CakeMove* moveItem);
  bool judgeCream(CakeMove* moveItem, std::function<void()> callback);
  void creamStartShow();
  void creamStopShow();
  // Fit test of a decoration whose bottom centre is `pos` (cake space).
  std::pair<bool, Point> judgeEdgeInside(Node* node, Point pos);
  void removeDecFormeTb(Node* node);
  // Finishes: photograph at once, the stand served 0.1 s later.
  void cakeOver();
  // Serves the stand now if the finish has not done so yet (a pop-up closed on leaving).
  void deliverIfPending();

  // ---- Design and pictures ----
  // {cakeType, cakeColorId, cakeCreamInfoTb, cakeDecInfoTb} as saved with the cake prop.
  Value designTable() const;
  static std::string plainPicture(int shape);
  static std::string colorPicture(int color, int shape);
  std::string bodyPicture() const;
  static const std::vector<Point>& creamPoints(int shape);
  static const Polygon& decorationArea(int shape);

  // ---- Fields ----
  int _id = 1;
  int _colorId = 0;
  float _size = 1;
  Handle<CakePopup> _popup;
  Handle<Node> _layer;
  bool _isOver = false;
  std::vector<Handle<CreamSlot>> _creamTb;
  std::vector<CreamRecord> _creamInfoTb;
  std::vector<DecorationRecord> _decInfoTb;
  Polygon _edgePoly;
  int _creamEffect = 1;
  Handle<Sprite> _base;
  Handle<Sprite> _moveItem;
  Handle<Sprite> _colorChangeCake;
  Handle<Sprite> _colorChangeCream;
  Handle<ParticleSystem> _colorParticle;
  Handle<ParticleSystem> _cakeParticle;
  // The picture written at the finish and its number.
  std::string _photoPath;
  int _photoNumber = 0;

 private:
  void build(const CakeParams& params);
  void makeSlots();
  void removeSlots();
  void pipe(CreamSlot* slot, int index, int id);
  void dropDecorations();
  void removePour();
  void pourArrived(int colorId, Sprite* bowl);
  void pourShown(int colorId, Sprite* bowl);
  // Settles every running animation to its end state (finished cream, landed decorations).
  void settle();
  int pictureNumber();
  std::string photograph(int number);
  void serveStand();
  void removeOldestCake();
  bool delivered_ = true;
};

// Deletes cake picture number `n` (and drops its cached picture) when it exists.
void deleteCakePicture(int n);

}  // namespace town::zvhome
