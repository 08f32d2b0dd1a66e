#pragma once
// The game file: "/game_save.save", the scene to continue in.
#include <string>

namespace beehive {

struct SceneSaveData {
  std::string SceneID;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("SceneID", s.SceneID);
  }
  bool operator==(const SceneSaveData&) const = default;
};

struct SaveGameData {
  beehive::SceneSaveData SceneSaveData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("SceneSaveData", s.SceneSaveData);
  }
  bool operator==(const SaveGameData&) const = default;
};

}  // namespace beehive
