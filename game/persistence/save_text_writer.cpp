/*
 * Turns a save record into JSON text by letting the record walk its own members. WriteSaveText
 * builds a Writer over an output string and passes it the wrapper; Object opens a brace and hands
 * the Writer to the record's Members, which calls it back with a key and a value. Value picks the
 * text form by type and goes back into Object for nested records and vectors. Depth, comma flag
 * and key path are shared through that recursion, so each level must leave them as its parent
 * expects.
 */
#include "game/persistence/save_text_writer.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "game/persistence/save_records.h"

namespace beehive {
namespace {

constexpr int kIndent = 4;

// Invalid UTF-8 would make the file unreadable; each bad byte becomes U+FFFD.
void AppendUtf8Escaped(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // The lead byte gives the sequence length. Stray continuation bytes (0x80 to 0xBF) and the
    // always overlong 0xC0 and 0xC1 get 0 and count as bad; the size test keeps the loop below
    // from reading past the end.
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    bool ok = len != 0 && c <= 0xF4 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && len == 3) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
    }
    if (ok && len == 4) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);  // overlong, above U+10FFFF
    }
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Only the bad byte is skipped, so the next one is judged afresh: E2 41 gives U+FFFD and
      // then "A".
      ++i;
    }
  }
  out += '"';
}

class Writer {
 public:
  Writer(std::string& out, ReplacedValues* replaced) : out_(out), replaced_(replaced) {}

  template <class R>
  void Object(const R& record) {
    out_ += '{';
    first_ = true;
    ++depth_;
    R::Members(record, *this);
    --depth_;
    // Still true here only when the record listed no members; such a record is written as {} on
    // one line.
    if (!first_) {
      out_ += '\n';
      Indent();
    }
    out_ += '}';
    first_ = false;
  }

  template <class V>
  void operator()(const char* key, const V& value) {
    if (!first_) out_ += ',';
    out_ += '\n';
    Indent();
    AppendUtf8Escaped(out_, key);
    out_ += ": ";
    // The path grows by one key for the time of the value and is cut back to the mark afterwards,
    // so siblings start from the same parent path.
    std::size_t mark = path_.size();
    path_ += path_.empty() ? "" : ".";
    path_ += key;
    Value(value);
    path_.resize(mark);
    first_ = false;
  }

 private:
  // Gives a vector the Members shape of a record, so it takes the same route through Object and
  // its parts get paths such as "Position.x".
  struct Vec3View {
    float x, y, z;
    template <class Self, class W>
    static void Members(Self& s, W& w) {
      w("x", s.x);
      w("y", s.y);
      w("z", s.z);
    }
  };

  void Value(bool v) { out_ += v ? "true" : "false"; }
  void Value(int v) { out_ += std::to_string(v); }
  void Value(float v) {
    // JSON has no NaN or infinity. The path is noted if the caller asked for it, and the text
    // becomes 0.0.
    if (!std::isfinite(v)) {
      if (replaced_) replaced_->push_back(path_);
      v = 0;
    }
    char buf[32];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float; 32 characters are ample for that.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out_ += text;
    // Keeps floats recognisable as floats in the text: 10 is written 10.0.
    if (text.find_first_of(".eE") == std::string_view::npos) out_ += ".0";
  }
  void Value(const std::string& v) { AppendUtf8Escaped(out_, v); }
  void Value(const eng::Vec3& v) { Object(Vec3View{v.x, v.y, v.z}); }
  template <class R>
    requires requires(const R& r, Writer& w) { R::Members(r, w); }
  void Value(const R& record) {
    Object(record);
  }

  void Indent() { out_.append(static_cast<std::size_t>(depth_ * kIndent), ' '); }

  std::string& out_;
  ReplacedValues* replaced_;
  std::string path_;
  int depth_ = 0;
  // True while the object being written has no member yet; decides about the comma.
  bool first_ = true;
};

}  // namespace

template <class W>
std::string WriteSaveText(const W& wrapper, ReplacedValues* replaced) {
  std::string out;
  Writer w(out, replaced);
  w.Object(wrapper);
  out += '\n';
  return out;
}

// The template's body is in this source file, so each wrapper in the save table is instantiated
// here; another type would compile against the header but fail to link.
#define BEEHIVE_INSTANTIATE(type, file, W, ...) template std::string WriteSaveText<W>(const W&, ReplacedValues*);
BEEHIVE_SAVE_TABLE(BEEHIVE_INSTANTIATE)
#undef BEEHIVE_INSTANTIATE

}  // namespace beehive
