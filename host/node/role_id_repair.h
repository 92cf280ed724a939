// Stored characters keep one id each across the town's stores.
#pragma once

namespace town {

// Two stored characters with one id (a damaged or hand-edited store) become two ids: every
// stored record is read in one order (the places' records by key, then the drop list, then
// the role bar) and the later of two characters with one id gets a new id past the highest
// (`issueRoleId`), its record written again, one log line for each (rare). Answers how many were
// renamed. Cheap when no id text occurs twice: the records' texts are only scanned.
int giveSharedRoleIdsNewOnes();

}  // namespace town
