/*
 * Defines the settings record and the two wrappers that hold it, one for the player's settings and
 * one for the defaults. Members hands a visitor each field with its key.
 */
#pragma once
// The two settings files: "/settings_save.save" and "/settings_default_save.save".
#include <string>

namespace beehive {

struct GameSettingsData {
  // A fresh record has music and sound off, while a fresh settings manager has both on.
  bool isMusicOn = false;
  bool isSoundOn = false;
  std::string language;

  // Self is deduced, so one list serves both const and mutable records.
  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("isMusicOn", s.isMusicOn);
    v("isSoundOn", s.isSoundOn);
    v("language", s.language);
  }
  bool operator==(const GameSettingsData&) const = default;
};

struct SaveGameSettingsData {
  // Qualified because the member has the same name as its type.
  beehive::GameSettingsData GameSettingsData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("GameSettingsData", s.GameSettingsData);
  }
  bool operator==(const SaveGameSettingsData&) const = default;
};

struct SaveDefaultGameSettingsData {
  GameSettingsData GameDefaultSettingsData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("GameDefaultSettingsData", s.GameDefaultSettingsData);
  }
  bool operator==(const SaveDefaultGameSettingsData&) const = default;
};

}  // namespace beehive
