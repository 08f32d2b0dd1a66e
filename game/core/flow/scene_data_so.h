#pragma once
// One entry of the scene catalogue: a scene's stable key (kept in the game save) and its build index.
// Entries are content files, content/catalogue/<name>.json; fields name them by file name.
#include <string>

#include "engine/core/fields.h"

namespace eng {
class Content;
}

namespace beehive {

struct SceneDataSO {
  std::string UniqueName;
  int SceneIndex = -1;
  // A level or menu that play can go on in; the start scene, the interface and backgrounds are not.
  bool Playable = false;
  std::string asset;  // the catalogue file it came from; empty for an entry written inline

  bool IsSet() const { return !UniqueName.empty(); }
  bool operator==(const SceneDataSO&) const = default;

  static void Declare(eng::FieldTable<SceneDataSO>& t) {
    t.Add("UniqueName", &SceneDataSO::UniqueName);
    t.Add("SceneIndex", &SceneDataSO::SceneIndex);
    t.Add("Playable", &SceneDataSO::Playable);
  }

  // Reads content/catalogue/<name>.json; false with a message naming the file otherwise.
  static bool LoadEntry(eng::Content& content, const std::string& name, SceneDataSO& out, std::string& error);
  static std::string PathOf(const eng::Content& content, const std::string& name);
};

}  // namespace beehive

// Authored as the catalogue entry's name, or inline as {"UniqueName": ..., "SceneIndex": ...}.
template <>
struct eng::FieldTraits<beehive::SceneDataSO> {
  static std::string Name() { return "SceneDataSO"; }
  static bool Read(beehive::SceneDataSO& v, JsonView j, ReadContext& c);
  static void Write(const beehive::SceneDataSO& v, JsonOut o, WriteContext& c);
  static void Copy(const beehive::SceneDataSO& s, beehive::SceneDataSO& d, CopyContext&) { d = s; }
};
