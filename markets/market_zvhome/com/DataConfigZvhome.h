// First-run defaults of the home package and the in-memory jigsaw progress.
#pragma once

namespace town::zvhome {

struct DataConfigZvhome {
  static constexpr int kPuzzleBoards = 5;
  static constexpr int kPuzzlePieces = 12;
  // Writes each default key that is still absent and clears the jigsaw progress
  // (`PUZZLES_CONFIG`: five lists of twelve flags, all false).
  static void run();
};

}  // namespace town::zvhome
