// The script language of headless runs: one command a line, '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace town {

// A node selector: class name, optionally "#N" (N-th in draw order, from 1) and "@TAG".
struct Selector {
  std::string className;
  int index = 1;
  std::optional<int> tag;
  std::string text;
};
std::optional<Selector> parseSelector(const std::string& s);

struct ScriptCommand {
  enum Kind { Tap, Drag, TapNode, DragNode, Wait, Back, Scroll, Enter, Screenshot, Dump, Fail } kind;
  int line = 0;
  Point a, b;
  float seconds = 0.5f;
  Selector sel, sel2;
  bool toNode = false;
  std::string text;  // scene, file, json or error text
  std::string json;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when parsing failed
};

ScriptParseResult parseScript(const std::string& text);

}  // namespace town
