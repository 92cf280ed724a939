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
// The role bar's record changed outside the place's list: the next flush writes it too.
void markRoleBarChanged();

}  // namespace town
