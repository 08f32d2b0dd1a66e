/*
 * Reads JSON save text into a wrapper record. ReadSaveText parses the text and starts a Reader on
 * a copy; each record's Members calls the Reader back per key, and nested records recurse through
 * Object. The Reader tracks the current node and key path, notes absent keys and stops at the
 * first wrong type. The caller's record is assigned only after a complete read.
 */
#include "game/persistence/save_text_reader.h"

#include <utility>

#include "engine/core/json.h"
#include "game/persistence/save_records.h"

namespace beehive {
namespace {

class Reader {
 public:
  explicit Reader(SaveReadResult& result) : result_(result) {}

  template <class R>
  void Object(eng::JsonView j, R& record) {
    if (!j.IsObject()) return Fail("an object", j);
    // Restored afterwards so that keys following a nested record are looked up in its parent
    // again.
    eng::JsonView saved = node_;
    node_ = j;
    R::Members(record, *this);
    node_ = saved;
  }

  template <class V>
  void operator()(const char* key, V& value) {
    if (failed()) return;
    // The path grows for this key and is cut back afterwards: inside "pos", key "x" gives "pos.x",
    // then "pos" again.
    std::size_t mark = path_.size();
    path_ += path_.empty() ? "" : ".";
    path_ += key;
    eng::JsonView j = node_.Get(key);
    // An absent key is no failure; an absent record is listed once, without its inner keys.
    if (j.IsMissing())
      result_.missing.push_back(path_);
    else
      Value(j, value);
    path_.resize(mark);
  }

  bool failed() const { return !result_.error.empty(); }

 private:
  // Gives Vec3 the Members form that Object needs; the references write straight into the vector.
  struct Vec3Ref {
    float &x, &y, &z;
    template <class Self, class Rd>
    static void Members(Self& s, Rd& r) {
      r("x", s.x);
      r("y", s.y);
      r("z", s.z);
    }
  };

  void Value(eng::JsonView j, bool& v) {
    if (!j.GetBool(v)) Fail("true or false", j);
  }
  void Value(eng::JsonView j, int& v) {
    if (!j.GetInt(v)) Fail(j.IsNumber() ? "a whole number in 32-bit range" : "a number", j);
  }
  void Value(eng::JsonView j, float& v) {
    if (!j.GetFloat(v)) Fail(j.IsNumber() ? "a finite number in float range" : "a number", j);
  }
  void Value(eng::JsonView j, std::string& v) {
    if (!j.GetString(v)) Fail("a string", j);
  }
  void Value(eng::JsonView j, eng::Vec3& v) {
    Vec3Ref r{v.x, v.y, v.z};
    Object(j, r);
  }
  template <class R>
    requires requires(R& r, Reader& rd) { R::Members(r, rd); }
  void Value(eng::JsonView j, R& record) {
    Object(j, record);
  }

  void Fail(const char* expected, eng::JsonView found) {
    if (failed()) return;
    double d = 0;
    std::string what = !found.IsNumber() ? found.TypeName() : found.GetDouble(d) ? found.Dump() : "a number out of range";
    result_.error = (path_.empty() ? std::string("top level") : path_) + ": expected " + expected + ", found " + what;
  }

  SaveReadResult& result_;
  eng::JsonView node_;
  std::string path_;
};

}  // namespace

template <class W>
SaveReadResult ReadSaveText(const std::string& text, W& wrapper) {
  SaveReadResult result;
  eng::JsonDoc doc;
  std::string parseError;
  if (!doc.Parse(text, parseError)) {
    result.error = "not valid JSON: " + parseError;
    return result;
  }
  W copy = wrapper;
  Reader reader(result);
  reader.Object(doc.Root(), copy);
  if (reader.failed()) {
    // A failed read stops partway, so its list of missing keys would be incomplete.
    result.missing.clear();
    return result;
  }
  wrapper = std::move(copy);
  result.ok = true;
  return result;
}

// The template's body is only in this file, so each wrapper in the table is instantiated here for
// other files to link against.
#define BEEHIVE_INSTANTIATE(type, file, W, ...) template SaveReadResult ReadSaveText<W>(const std::string&, W&);
BEEHIVE_SAVE_TABLE(BEEHIVE_INSTANTIATE)
#undef BEEHIVE_INSTANTIATE

}  // namespace beehive
