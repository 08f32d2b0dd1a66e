/*
 * Implements the JSON wrapper on top of nlohmann::ordered_json. A JsonDoc owns the tree, while
 * JsonView and JsonOut are bare pointers to nodes inside it, valid only as long as the document
 * lives and the node stays where it is. Adding an element or key can move its siblings in memory.
 * The getters check type and range before assigning their output, and a missing view answers each
 * query with a failure or an empty result.
 */
#include "engine/core/json.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {
using J = nlohmann::ordered_json;
namespace {
// The casts rely on the pointer having come from a J. Null is not checked here, so the JsonView
// methods test for it first.
const J& C(const void* p) { return *static_cast<const J*>(p); }
J& M(void* p) { return *static_cast<J*>(p); }
}  // namespace

// A missing view is not null in the JSON sense: each of these queries returns false for it.
bool JsonView::IsNull() const { return j_ && C(j_).is_null(); }
bool JsonView::IsBool() const { return j_ && C(j_).is_boolean(); }
bool JsonView::IsNumber() const { return j_ && C(j_).is_number(); }
// False for 3.0, which is held as a float, although GetInt accepts it.
bool JsonView::IsInteger() const { return j_ && C(j_).is_number_integer(); }
bool JsonView::IsString() const { return j_ && C(j_).is_string(); }
bool JsonView::IsArray() const { return j_ && C(j_).is_array(); }
bool JsonView::IsObject() const { return j_ && C(j_).is_object(); }

bool JsonView::GetBool(bool& out) const {
  if (!IsBool()) return false;
  out = C(j_).get<bool>();
  return true;
}
bool JsonView::GetInt64(long long& out) const {
  if (!j_) return false;
  const J& j = C(j_);
  // Unsigned comes first because is_number_integer is true for unsigned values as well;
  // 18446744073709551615 would otherwise wrap to -1.
  if (j.is_number_unsigned()) {
    auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(v);
    return true;
  }
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 3.0 is accepted as an integer; 3.5, NaN and huge values are not.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}
bool JsonView::GetInt(int& out) const {
  long long v;
  if (!GetInt64(v)) return false;
  // 2147483648 fits in long long but not in int, so it is refused and not truncated.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}
bool JsonView::GetDouble(double& out) const {
  if (!IsNumber()) return false;
  // Integers are converted, so 3 reads as 3.0.
  double d = C(j_).get<double>();
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}
bool JsonView::GetFloat(float& out) const {
  double d;
  if (!GetDouble(d)) return false;
  // 1e39 is a valid double but exceeds the largest float, about 3.4e38.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}
bool JsonView::GetString(std::string& out) const {
  if (!IsString()) return false;
  out = C(j_).get<std::string>();
  return true;
}
std::size_t JsonView::Size() const {
  if (!j_) return 0;
  const J& j = C(j_);
  // Scalars count as 0 here, whereas the library's own size() gives 1 for them.
  return (j.is_array() || j.is_object()) ? j.size() : 0;
}
JsonView JsonView::At(std::size_t i) const {
  // A bad index gives a missing view, so lookups can be chained and tested once at the end.
  if (!IsArray() || i >= C(j_).size()) return JsonView();
  return JsonView(&C(j_)[i]);
}
bool JsonView::Has(const std::string& key) const { return IsObject() && C(j_).contains(key); }
JsonView JsonView::Get(const std::string& key) const {
  if (!IsObject()) return JsonView();
  auto it = C(j_).find(key);
  if (it == C(j_).end()) return JsonView();
  return JsonView(&*it);
}
std::vector<std::string> JsonView::Keys() const {
  std::vector<std::string> out;
  if (!IsObject()) return out;
  for (auto it = C(j_).begin(); it != C(j_).end(); ++it) out.push_back(it.key());
  return out;
}
std::string JsonView::TypeName() const { return j_ ? std::string(C(j_).type_name()) : "missing"; }
std::string JsonView::Dump() const { return j_ ? C(j_).dump() : "<missing>"; }

void JsonOut::SetNull() { M(j_) = nullptr; }
void JsonOut::SetBool(bool v) { M(j_) = v; }
void JsonOut::SetInt(long long v) { M(j_) = v; }
void JsonOut::SetFloat(double v) {
  // JSON has no NaN or infinity; write null rather than an unreadable file.
  if (std::isfinite(v)) M(j_) = v; else M(j_) = nullptr;
}
void JsonOut::SetString(const std::string& v) { M(j_) = v; }
// A missing view is stored as null, the value of a default J.
void JsonOut::Set(JsonView v) { M(j_) = v.IsMissing() ? J() : C(v.j_); }
JsonOut JsonOut::Append() {
  J& j = M(j_);
  if (!j.is_array()) j = J::array();
  // The null is a placeholder for the caller to fill. Finish with the returned slot before the
  // next Append, which may reallocate the array and leave it dangling.
  j.push_back(nullptr);
  return JsonOut(&j.back());
}
JsonOut JsonOut::Key(const std::string& k) {
  J& j = M(j_);
  if (!j.is_object()) j = J::object();
  // A new key starts as null; an existing key gives the slot of its present value.
  return JsonOut(&j[k]);
}
// An existing array keeps its elements. The call matters for empty lists, which would otherwise
// come out as null and not [].
void JsonOut::MakeArray() { if (!M(j_).is_array()) M(j_) = J::array(); }
void JsonOut::MakeObject() { if (!M(j_).is_object()) M(j_) = J::object(); }
JsonView JsonOut::View() const { return JsonView(j_); }

struct JsonDoc::Impl {
  J root;
};
JsonDoc::JsonDoc() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
JsonDoc::~JsonDoc() = default;
// A moved-from document has no Impl, so it may only be destroyed or assigned to.
JsonDoc::JsonDoc(JsonDoc&&) noexcept = default;
JsonDoc& JsonDoc::operator=(JsonDoc&&) noexcept = default;

bool JsonDoc::Parse(const std::string& text, std::string& error) {
  try {
    impl_->root = J::parse(text);
    return true;
  } catch (const J::exception& e) {
    error = e.what();
    // Clears any earlier content, so a failed parse leaves a null document.
    impl_->root = J();
    return false;
  }
}
JsonView JsonDoc::Root() const { return JsonView(&impl_->root); }
JsonOut JsonDoc::RootOut() { return JsonOut(&impl_->root); }
std::string JsonDoc::Dump(int indent) const {
  // Invalid UTF-8 in strings is replaced rather than aborting the dump.
  return impl_->root.dump(indent, ' ', false, J::error_handler_t::replace);
}

bool ReadTextFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  // An empty file sets failbit on ss and not on f, so it still succeeds with an empty string.
  ss << f.rdbuf();
  if (f.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace eng
