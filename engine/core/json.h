#pragma once
// A thin view over the JSON library so that headers stay light; only json.cpp sees the library.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class JsonDoc;

// Read-only view of a JSON value; a default view is null ("missing").
class JsonView {
 public:
  JsonView() = default;
  bool IsMissing() const { return j_ == nullptr; }
  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;
  // Each getter returns false (and leaves out alone) on a wrong type, a non-finite or out-of-range number.
  bool GetBool(bool& out) const;
  bool GetInt(int& out) const;
  bool GetInt64(long long& out) const;
  bool GetFloat(float& out) const;
  bool GetDouble(double& out) const;
  bool GetString(std::string& out) const;
  std::size_t Size() const;
  JsonView At(std::size_t i) const;
  bool Has(const std::string& key) const;
  JsonView Get(const std::string& key) const;  // missing view when absent
  std::vector<std::string> Keys() const;       // in document order
  std::string TypeName() const;
  std::string Dump() const;

 private:
  friend class JsonDoc;
  friend class JsonOut;
  explicit JsonView(const void* j) : j_(j) {}
  const void* j_ = nullptr;
};

// Writable slot inside a JsonDoc.
class JsonOut {
 public:
  void SetNull();
  void SetBool(bool v);
  void SetInt(long long v);
  void SetFloat(double v);
  void SetString(const std::string& v);
  void Set(JsonView v);  // deep copy
  JsonOut Append();      // turns the slot into an array when needed
  JsonOut Key(const std::string& k);  // turns the slot into an object when needed; keeps insertion order
  void MakeArray();
  void MakeObject();
  JsonView View() const;

 private:
  friend class JsonDoc;
  explicit JsonOut(void* j) : j_(j) {}
  void* j_;
};

// An owned JSON document. Objects keep their keys in insertion order.
class JsonDoc {
 public:
  JsonDoc();
  ~JsonDoc();
  JsonDoc(JsonDoc&&) noexcept;
  JsonDoc& operator=(JsonDoc&&) noexcept;
  // Parses text; on failure returns false and describes the fault in error.
  bool Parse(const std::string& text, std::string& error);
  JsonView Root() const;
  JsonOut RootOut();
  // Pretty-printed with the given indent, or compact when indent < 0.
  std::string Dump(int indent = 2) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace eng
