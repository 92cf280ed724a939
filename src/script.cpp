/*
 * Turns script text into a list of commands, giving up at the first line it cannot accept. Each
 * line loses its comment and is split into a command word and arguments, which that command's
 * branch checks before the filled command joins the result. Numbers pass through one strict
 * converter and node names through the selector parser, whose empty answer the calling branch
 * turns into a message. No state outlives a call.
 */
#include "src/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace town {

// Coordinates and times beyond these are mistakes, not positions or waits.
static constexpr double kMaxCoordinate = 1e6;
static constexpr double kMaxSeconds = 3600;

static bool toFloat(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // The whole word must be a number, so "12px" is refused. strtod also reads "nan" and "inf"; NaN
  // would slip past the size comparison, hence isfinite. `*out` is untouched on failure.
  if (!end || *end != 0 || !std::isfinite(d) || std::fabs(d) > kMaxCoordinate) return false;
  *out = float(d);
  return true;
}

static bool isSeconds(float s) { return s > 0 && s <= kMaxSeconds; }

// A few dozen characters of `s` (whole UTF-8 characters), "..." after a cut: what a message
// quotes from a script line.
static std::string quotedPart(const std::string& s) {
  constexpr size_t kQuoted = 64;
  if (s.size() <= kQuoted + 3) return s;
  // If byte 64 is inside a character, the cut steps back to that character's first byte. The
  // result is at most 67 bytes, which is why strings up to that length are returned whole.
  size_t cut = kQuoted;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut) + "...";
}

// "S_bed#2@7" gives class "S_bed", index 2 and tag 7; the two suffixes may come in either order.
// Without "#N" the index stays 1, and without "@TAG" the tag stays empty.
std::optional<Selector> parseSelector(const std::string& s) {
  Selector sel;
  sel.text = quotedPart(s);
  size_t i = 0;
  while (i < s.size() && s[i] != '#' && s[i] != '@') ++i;
  sel.className = s.substr(0, i);
  if (sel.className.empty()) return std::nullopt;
  while (i < s.size()) {
    char c = s[i++];
    size_t j = i;
    while (j < s.size() && s[j] != '#' && s[j] != '@') ++j;
    std::string num = s.substr(i, j - i);
    char* end = nullptr;
    long v = std::strtol(num.c_str(), &end, 10);
    // A marker with nothing after it ("S_bed#") or with trailing letters ("S_bed#2x") spoils the
    // whole selector.
    if (num.empty() || !end || *end != 0) return std::nullopt;
    if (c == '#') {
      if (v < 1) return std::nullopt;
      sel.index = int(v);
    } else {
      sel.tag = int(v);
    }
    i = j;
  }
  return sel;
}

ScriptParseResult parseScript(const std::string& text) {
  ScriptParseResult res;
  // Editors may begin a UTF-8 file with a byte-order mark; it is no part of the first command.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](std::string msg) {
    // What the message quotes from the line is cut to a few dozen characters, however long
    // the line (every message ends with what it quotes).
    if (msg.size() > 80) msg = quotedPart(msg) + (msg.back() == '\'' ? "'" : "");
    res.error = "line " + std::to_string(lineNo) + ": " + msg;
    res.commands.clear();
    return res;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    if (auto h = line.find('#'); h != std::string::npos) {
      // '#' inside a selector (S_bed#2) is not a comment: only a '#' at the start or after a space.
      size_t pos = 0;
      // In "tapnode S_bed#2 # open" the first '#' follows a letter and is passed over; the second
      // follows a space and ends the line. This happens before the command is known, so it also
      // applies to the JSON of enter and the text of fail.
      while ((pos = line.find('#', pos)) != std::string::npos) {
        if (pos == 0 || line[pos - 1] == ' ' || line[pos - 1] == '\t') {
          line = line.substr(0, pos);
          break;
        }
        ++pos;
      }
    }
    std::istringstream ls(line);
    std::string cmd;
    // Blank and comment-only lines yield no command but have already been counted, so messages
    // match the file's own line numbers.
    if (!(ls >> cmd)) continue;
    std::vector<std::string> w;
    std::string t;
    while (ls >> t) w.push_back(t);
    ScriptCommand c{};
    c.line = lineNo;
    auto nums = [&](size_t from, size_t count, float* out) {
      if (w.size() < from + count) return false;
      for (size_t k = 0; k < count; ++k)
        if (!toFloat(w[from + k], &out[k])) return false;
      return true;
    };
    if (cmd == "tap") {
      float v[2];
      if (w.size() != 2 || !nums(0, 2, v)) return fail("tap needs X Y");
      c.kind = ScriptCommand::Tap;
      c.a = Point(v[0], v[1]);
    } else if (cmd == "drag") {
      float v[5];
      // The word count is tested first, so nums never writes beyond the five floats of `v`.
      if ((w.size() != 4 && w.size() != 5) || !nums(0, w.size(), v)) return fail("drag needs X1 Y1 X2 Y2 [SECONDS]");
      c.kind = ScriptCommand::Drag;
      c.a = Point(v[0], v[1]);
      c.b = Point(v[2], v[3]);
      if (w.size() == 5) c.seconds = v[4];
      if (!isSeconds(c.seconds)) return fail("drag needs a time above 0 and at most 3600 seconds");
    } else if (cmd == "tapnode") {
      if (w.size() != 1) return fail("tapnode needs a selector");
      auto s = parseSelector(w[0]);
      if (!s) return fail("bad selector '" + w[0] + "'");
      c.kind = ScriptCommand::TapNode;
      c.sel = *s;
    } else if (cmd == "dragnode") {
      if (w.size() < 2 || w.size() > 4) return fail("dragnode needs SEL (SEL | X Y) [SECONDS]");
      auto s = parseSelector(w[0]);
      if (!s) return fail("bad selector '" + w[0] + "'");
      c.kind = ScriptCommand::DragNode;
      c.sel = *s;
      float v[3];
      // Two numbers after the selector mean a point: "dragnode A 100 200" ends at (100, 200). In
      // "dragnode A B 2" the word B is no number, so B is the target node and 2 the seconds.
      if (w.size() >= 3 && nums(1, 2, v)) {
        c.b = Point(v[0], v[1]);
        if (w.size() == 4) {
          if (!toFloat(w[3], &c.seconds) || !isSeconds(c.seconds)) return fail("bad drag time");
        }
      } else {
        auto s2 = parseSelector(w[1]);
        if (!s2) return fail("bad target '" + w[1] + "'");
        c.sel2 = *s2;
        c.toNode = true;
        if (w.size() == 3 && (!toFloat(w[2], &c.seconds) || !isSeconds(c.seconds))) return fail("bad drag time");
        if (w.size() == 4) return fail("dragnode needs SEL (SEL | X Y) [SECONDS]");
      }
    } else if (cmd == "wait") {
      float v[1];
      if (w.size() != 1 || !nums(0, 1, v) || v[0] < 0 || v[0] > kMaxSeconds)
        return fail("wait needs SECONDS (0 to 3600)");
      c.kind = ScriptCommand::Wait;
      c.seconds = v[0];
    } else if (cmd == "back") {
      if (!w.empty()) return fail("back takes no argument");
      c.kind = ScriptCommand::Back;
    } else if (cmd == "scroll") {
      float v[1];
      if (w.size() != 1 || !nums(0, 1, v)) return fail("scroll needs X");
      c.kind = ScriptCommand::Scroll;
      c.a = Point(v[0], 0);
    } else if (cmd == "enter") {
      if (w.empty()) return fail("enter needs a scene");
      c.kind = ScriptCommand::Enter;
      c.text = w[0];
      // The rest of the line is the JSON parameter table.
      auto pos = line.find(w[0], line.find("enter") + 5);
      // Cut from the line, not rebuilt from the words, so spacing inside the JSON survives. The
      // search for the scene began after "enter", so a scene named "e" is not found inside the
      // command word.
      std::string rest = line.substr(pos + w[0].size());
      auto first = rest.find_first_not_of(" \t");
      c.json = first == std::string::npos ? "" : rest.substr(first);
    } else if (cmd == "screenshot" || cmd == "dump") {
      if (w.size() != 1) return fail(cmd + " needs a file");
      c.kind = cmd == "dump" ? ScriptCommand::Dump : ScriptCommand::Screenshot;
      c.text = w[0];
    } else if (cmd == "fail") {
      c.kind = ScriptCommand::Fail;
      auto pos = line.find("fail");
      std::string rest = line.substr(pos + 4);
      auto first = rest.find_first_not_of(" \t");
      c.text = first == std::string::npos ? "" : rest.substr(first);
      // getline leaves the '\r' of a CRLF line in place, and this text comes straight from the
      // line, so it is trimmed here.
      auto last = c.text.find_last_not_of(" \t\r");
      c.text = last == std::string::npos ? "" : c.text.substr(0, last + 1);
    } else {
      return fail("unknown command '" + cmd + "'");
    }
    res.commands.push_back(c);
  }
  return res;
}

}  // namespace town
