// The one step by which a thing changes its holder in the running place.
#pragma once

#include "host/value.h"

namespace town {

class LifeNode;

// The node's entry leaves every store of the running place that holds it (the place's list on
// any floor, a hand or holder kept in the role bar's record) and joins `to` (a holder's child
// list or the place's list; nil: nowhere, the thing leaves play). `toHolder` is the node whose
// list `to` is, if any. The stores it touched are written together at the next flush
// (`LifeTool.flushPlace`, which `saveData` and `removeData` make). An entry already in `to`
// keeps its place there. False when it was held nowhere and goes nowhere.
bool moveEntry(LifeNode* node, Value to, const LifeNode* toHolder = nullptr);
// The node's entry is filed on floor `floor` of place `sceneId` (its flags `sceneId` and
// `nowIndex` set on the node's entry): it leaves every store of the running place and joins that
// floor's saved list (its arrivals while the list is empty), written together at once. The node
// may still show here while it rides: until it is taken back (into the role bar, or flagged for
// somewhere else) what moves it changes the filed copy, not this place. A floor of the running
// place keeps it in the place's list, flagged, as before (false).
bool sendEntry(LifeNode* node, int sceneId, int floor);
// The role bar's record changed outside the place's list: the next flush writes it too.
void markRoleBarChanged();

}  // namespace town
