// The lying-bed base `app.common.s_nodes.S_bed_lateral`: characters released over the bed lie
// down with their mouth at `_sleepMouthPos`; props go where `otherDynamic` puts them.
#pragma once

#include <optional>

#include "host/node/life_node.h"

namespace town {

class S_bed_lateral : public StaticNode {
 public:
  // Results of otherDynamic: the holder (null: not taken), placement and point.
  struct DynamicPlace {
    Node* parent = nullptr;
    PlaceParams params;
    Point pos;
  };

  // `sleepMouthPos` (default: the bed's upper middle) and `bedHeight`.
  void ctor(const Value& params) override;
  // Characters that lie in the bed lie down again.
  void initData() override;
  // A character that can sleep lies down at the mouth point; props go to otherDynamic; else
  // the bed refuses (false).
  bool staticJudgeNode(LifeNode* node) override;
  // A sleeper lifted out gets up.
  void roleTouchBegan(LifeNode* node) override;

  // True for a character (something that can lie down and sleep).
  virtual bool isNodeCanSleep(LifeNode* node);
  // Puts a character that is a child of the bed into its lying pose at `_sleepMouthPos`.
  virtual void initSleepEvnet(LifeNode* node);
  // Lying scale factor by character kind.
  virtual float getRoleSize(LifeNode* node);
  // Offset added to a sleeper's place after placement, by character kind.
  virtual Point getRoleOffset(LifeNode* node);
  // Mouth point of sleeping place `index` (1, 2, ...): 487 units apart.
  virtual void setSleepMouthPosByIndex(int index);
  // The bed's rule for props; a null parent refuses.
  virtual DynamicPlace otherDynamic(LifeNode* node, Point pos, Rect nodeRect, PlaceParams params,
                                    Node* parent);
  bool hasSleeper();
  // Where a character lying in the bed rests (its anchor, the bed's space).
  Point sleepPlace(LifeNode* node);
  // The world point that `local` (the character's own space) would have with the character
  // lying in the bed: turned, at its lying size, at sleepPlace.
  Point lyingPoint(LifeNode* node, const Point& local);

  Point _sleepMouthPos;
  bool _hasSleepMouthPos = false;
  float _originalMouthX = 0;
  float _bedHeight = 0;
  float _sleepAngle = -90;
  int _sleepZ = 4;
  int _sleepTag = 0;
};

}  // namespace town
