#include "com/DataConfigZvhome.h"

#include "host/services/globals.h"
#include "host/services/storage.h"
#include "host/value.h"

namespace town::zvhome {

void DataConfigZvhome::run() {
  for (const char* key : {"MARKET_FIRSET_ENTER_SCENE11", "DRAW_BOARD_INDEX", "ZVHOME_CAKE_INDEX"}) {
    if (!ST.has(key)) ST.setNumber(key, 1);
  }
  // Jigsaw progress lives in memory only and starts over with every run.
  Value boards = Value::table();
  for (int b = 0; b < kPuzzleBoards; ++b) {
    Value pieces = Value::table();
    for (int p = 0; p < kPuzzlePieces; ++p) pieces.push(Value(false));
    boards.push(pieces);
  }
  globals.set("PUZZLES_CONFIG", boards);
}

}  // namespace town::zvhome
