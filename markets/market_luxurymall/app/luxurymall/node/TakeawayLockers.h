// The robot restaurant's takeaway lockers: a cabinet of six compartments with a scanner on its
// front, and the six doors before it. A takeaway card released over the scanner opens the door
// of its number; a tap on an open door closes it.
#pragma once

#include <map>
#include <string>

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_takeaway_door;

class S_takeaway_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The front layers, the scanner and its light; registers as `_takeawayCabinet`.
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  // Flashes the scanner light; false while it flashes.
  bool scannering();
  // Opens a closed door; true only when the door's event ran.
  bool openDoor(int tag);
  // The door of a compartment, when registered and alive.
  S_takeaway_door* door(int tag) const;
  // A takeaway card released over the scanner: a scan and the door of its number.
  bool scanCard(LifeNode* card);

  std::map<int, Handle<S_takeaway_door>> _doorList;
  Handle<Sprite> _scanner;
  Handle<Sprite> _scanerRed;
  bool _isScan = false;
};

class S_takeaway_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}

  void doorEvent();
  void openDoor();
  void closeDoor();

  std::string _imgNamePre = "luxurymall/3/static/cabinet_door/";
  bool _isFilpX = false;
  Point _closePos;
  Point _openPos;
  float _notAlphaHeight = 0;
  Handle<Sprite> _icon;
  bool _isDoorMove = false;

 private:
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

}  // namespace town::luxurymall
