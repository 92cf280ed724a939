// JSON text into Value trees: one pass over the bytes, open tables kept on an explicit stack so
// any depth parses without recursion. Never throws; a fault gives its line, column and cause.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/value.h"

namespace town {
namespace {

// Keys "1".."n" written for the list part of a mixed table go back into the list.
void foldListKeys(TableData* t) {
  // Keys are sorted: when the smallest sorts after "1" there is no "1".
  if (t->map.empty() || t->map.begin()->first > "1") return;
  // Counts up from "1" and stops at the first gap: with keys "1", "2" and "4", two values move to
  // the end of the list and "4" stays in the map.
  for (size_t i = 1;; ++i) {
    auto k = t->map.find(std::to_string(i));
    if (k == t->map.end()) break;
    t->list.push_back(std::move(k->second));
    t->map.erase(k);
  }
}

// Compares ranges directly, so the locale has no say and a negative char (a byte of 0x80 or more
// where char is signed) is simply not a digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns 0 to 15, or -1 for any other character, which hex4 in readEscape tests for.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes a code point up to 0x10FFFF that is not a surrogate; readEscape rules the others out
// first. For example 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void appendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
size_t utf8Length(const unsigned char* p, const unsigned char* end) {
  // The bounds test comes before the byte is read, so a sequence cut off by the end of the text
  // gives 0. Only p[0] is read without it: p must be before end.
  auto in = [&](size_t i, unsigned lo, unsigned hi) { return p + i < end && p[i] >= lo && p[i] <= hi; };
  unsigned c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  // The second byte has a narrower range after four lead bytes. E0 80 80 would be an overlong
  // form, ED A0 80 the surrogate U+D800, F0 80 80 80 overlong again, and F4 90 80 80 would lie
  // above U+10FFFF.
  if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  // Stray continuation bytes, C0, C1 and F5 to FF end here. ASCII does too, so the caller must
  // deal with bytes below 0x80 itself.
  return 0;
}

// A cursor over the text, good for one run. Each read method starts at p_ and moves it past what
// it read, or records the fault through fail and returns false, which run passes straight up. Only
// pointers into the text are held, so the string must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& text) : begin_(text.data()), p_(begin_), end_(begin_ + text.size()) {}

  bool run(Value& root);
  const char* errorAt() const { return errorAt_; }
  const std::string& error() const { return error_; }
  const char* begin() const { return begin_; }

 private:
  // A table that is still open. For an object, `key` holds the name already read whose value is
  // still to come; for a list it stays unused.
  struct Frame {
    Value table;
    bool object;
    std::string key;
  };

  // The fault is placed at p_ as it stands now, so a caller that has looked ahead or stepped too
  // far must set p_ first.
  bool fail(std::string what) {
    errorAt_ = p_;
    error_ = std::move(what);
    return false;
  }
  bool atEnd() const { return p_ >= end_; }
  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  // Control and non-ASCII bytes are given by number, since half of a UTF-8 sequence would make the
  // message itself ill-formed.
  std::string unexpected() const {
    if (atEnd()) return "unexpected end of input";
    unsigned char c = static_cast<unsigned char>(*p_);
    if (c < 0x20 || c >= 0x7F) return "unexpected byte " + std::to_string(c);
    return std::string("unexpected '") + char(c) + "'";
  }
  bool readString(std::string& out);
  bool readEscape(std::string& out);
  bool readNumber(Value& out);
  bool readLiteral(Value& out);
  bool readKey(Frame& f);

  const char* begin_;
  const char* p_;
  const char* end_;
  const char* errorAt_ = nullptr;
  std::string error_;
  std::vector<Frame> stack_;
};

bool Reader::readEscape(std::string& out) {
  ++p_;  // the backslash
  if (atEnd()) return fail("unexpected end of input in a string");
  char c = *p_++;
  switch (c) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    // Steps back so that the reported place is the wrong letter and not the character after it.
    default: --p_; return fail("invalid escape in a string");
  }
  // Moves p_ only when all four digits are good; otherwise the fault is placed where the digits
  // should begin.
  auto hex4 = [&](unsigned& v) {
    if (end_ - p_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      int d = hexDigit(p_[i]);
      if (d < 0) return false;
      v = v * 16 + unsigned(d);
    }
    p_ += 4;
    return true;
  };
  unsigned cp;
  if (!hex4(cp)) return fail("invalid \\u escape in a string");
  if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("invalid string: a low surrogate without a high one");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    unsigned low;
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("invalid string: a high surrogate without a low one");
    p_ += 2;
    if (!hex4(low)) return fail("invalid \\u escape in a string");
    if (low < 0xDC00 || low > 0xDFFF) return fail("invalid string: a high surrogate without a low one");
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  appendUtf8(out, cp);
  return true;
}

// Copies each run of plain ASCII in one append and stops only at a quote, a backslash, a control
// character or a byte of 0x80 and up. After a failure `out` may hold part of the string.
bool Reader::readString(std::string& out) {
  ++p_;  // the opening quote
  out.clear();
  for (;;) {
    const char* q = p_;
    while (q < end_) {
      unsigned char c = static_cast<unsigned char>(*q);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++q;
    }
    out.append(p_, q);
    p_ = q;
    if (atEnd()) return fail("unexpected end of input in a string");
    unsigned char c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      ++p_;
      return true;
    }
    if (c == '\\') {
      if (!readEscape(out)) return false;
      continue;
    }
    if (c < 0x20) return fail("invalid string: control character " + std::to_string(c) + " must be escaped");
    size_t n = utf8Length(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
    if (n == 0) return fail("invalid string: ill-formed UTF-8 byte");
    out.append(p_, n);
    p_ += n;
  }
}

// The grammar is checked by hand before the conversion, because from_chars would also take "inf",
// "nan" or "01". For "01" this reads just the 0, and run then refuses the 1.
bool Reader::readNumber(Value& out) {
  const char* start = p_;
  const char* q = p_;
  // Moves p_ to the character that broke the grammar: for "-x" the fault is placed at the x.
  auto bad = [&] {
    p_ = q;
    return fail("invalid number");
  };
  if (q < end_ && *q == '-') ++q;
  if (q >= end_ || !isDigit(*q)) return bad();
  if (*q == '0') {
    ++q;
  } else {
    while (q < end_ && isDigit(*q)) ++q;
  }
  if (q < end_ && *q == '.') {
    ++q;
    if (q >= end_ || !isDigit(*q)) return bad();
    while (q < end_ && isDigit(*q)) ++q;
  }
  if (q < end_ && (*q == 'e' || *q == 'E')) {
    ++q;
    if (q < end_ && (*q == '+' || *q == '-')) ++q;
    if (q >= end_ || !isDigit(*q)) return bad();
    while (q < end_ && isDigit(*q)) ++q;
  }
  double d = 0;
  auto r = std::from_chars(start, q, d);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero as JSON readers do; too big is not a number a double can hold.
    std::string token(start, q);
    // strtod needs a terminated string, hence the copy. It turns 1e-400 into 0 and 1e400 into
    // infinity, which is refused with p_ still at the start of the number.
    d = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(d)) return fail("number overflow parsing '" + token + "'");
  } else if (r.ec != std::errc() || r.ptr != q) {
    return bad();
  }
  p_ = q;
  // Whole numbers are doubles too, so above 2^53 the last digits can change: 9007199254740993
  // becomes 9007199254740992.
  out = Value(d);
  return true;
}

bool Reader::readLiteral(Value& out) {
  // Matches a prefix only. "truex" reads as true here, and run then faults the x.
  auto word = [&](const char* w, size_t n) {
    if (size_t(end_ - p_) < n || std::string_view(p_, n) != std::string_view(w, n)) return false;
    p_ += n;
    return true;
  };
  if (word("true", 4)) {
    out = Value(true);
  } else if (word("false", 5)) {
    out = Value(false);
  } else if (word("null", 4)) {
    out = Value();
  } else {
    return fail("invalid literal");
  }
  return true;
}

// Reads the key and its colon, leaving p_ where the value should start. It also runs after each
// comma in an object, so {"a":1,} fails here on the closing brace.
bool Reader::readKey(Frame& f) {
  skipSpace();
  if (atEnd() || *p_ != '"') return fail(unexpected() + ", expected a key");
  if (!readString(f.key)) return false;
  skipSpace();
  if (atEnd() || *p_ != ':') return fail(unexpected() + ", expected ':'");
  ++p_;
  return true;
}

// The outer loop reads a scalar or opens a table; the inner loop stores a finished value and
// closes tables as far as it can. `root` is written only on success.
bool Reader::run(Value& root) {
  stack_.reserve(32);
  if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;  // a byte-order mark
  std::string text;
  for (;;) {
    // A value is expected here.
    skipSpace();
    if (atEnd()) return fail("unexpected end of input");
    Value v;
    char c = *p_;
    if (c == '{' || c == '[') {
      ++p_;
      stack_.push_back({Value::table(), c == '{', {}});
      skipSpace();
      char close = c == '{' ? '}' : ']';
      if (atEnd() || *p_ != close) {
        // A table with content stays on the stack, and the outer loop goes on to its first value;
        // an object needs its first key before that.
        if (c == '{' && !readKey(stack_.back())) return false;
        continue;
      }
      ++p_;
      // An empty table is complete at once and is stored like a scalar. {} and [] both give the
      // same empty table.
      v = std::move(stack_.back().table);
      stack_.pop_back();
    } else if (c == '"') {
      if (!readString(text)) return false;
      v = Value(std::move(text));
    } else if (c == '-' || isDigit(c)) {
      if (!readNumber(v)) return false;
    } else if (c == 't' || c == 'f' || c == 'n') {
      if (!readLiteral(v)) return false;
    } else {
      return fail(unexpected() + ", expected a value");
    }
    // A value is complete: it goes into the table that is open, which may then close in turn.
    for (;;) {
      if (stack_.empty()) {
        skipSpace();
        if (!atEnd()) return fail(unexpected() + ", expected the end of input");
        root = std::move(v);
        return true;
      }
      // This reference lasts until the stack is pushed or popped, so each turn of the loop takes
      // it anew.
      Frame& f = stack_.back();
      TableData* t = f.table.tablePtr();
      // The end is only a hint: unsorted keys still land in the right place, just more slowly.
      // With a repeated key the last value wins.
      if (f.object)  // written keys come sorted: the end is where each one goes
        t->map.insert_or_assign(t->map.end(), std::move(f.key), std::move(v));
      else
        t->list.push_back(std::move(v));
      skipSpace();
      if (!atEnd() && *p_ == ',') {
        ++p_;
        if (f.object && !readKey(f)) return false;
        break;  // the next value
      }
      if (!atEnd() && *p_ == (f.object ? '}' : ']')) {
        ++p_;
        // Waits for the closing brace because keys may come in any order: {"2":"b","1":"a"} still
        // becomes the list a, b.
        if (f.object) foldListKeys(t);
        // The closed table is now the finished value for the one around it. In [[1]] the inner
        // list goes into the outer one on the next turn, which then closes the same way.
        v = std::move(f.table);
        stack_.pop_back();
        continue;
      }
      return fail(unexpected() + (f.object ? ", expected ',' or '}'" : ", expected ',' or ']'"));
    }
  }
}

}  // namespace

// The text "null" also gives nil. `error` is written only on failure, so a caller who must tell
// the two apart should pass in an empty string and look at it.
Value Value::parse(const std::string& text, std::string* error) {
  Reader r(text);
  Value root;
  if (r.run(root)) return root;
  if (error) {
    // Counted from the start of the text, and only once there is a fault to report. Columns start
    // at 1 and count bytes: a two-byte character takes two, and a byte-order mark adds three to
    // the first line.
    size_t line = 1, col = 1;
    for (const char* c = r.begin(); c < r.errorAt(); ++c) {
      if (*c == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    *error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + r.error();
  }
  return {};
}

}  // namespace town
