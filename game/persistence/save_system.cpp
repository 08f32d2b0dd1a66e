#include "game/persistence/save_system.h"

#include <cstdlib>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/persistence/save_file_store.h"
#include "game/persistence/save_text_reader.h"
#include "game/persistence/save_text_writer.h"

namespace beehive {
namespace {

namespace store = save_file_store;

std::string& DataPath() {
  static std::string path = SaveSystem::DefaultPersistentDataPath();
  return path;
}

// Calls f with the type's record.
template <class F>
decltype(auto) WithRecord(SaveType type, F&& f) {
  switch (type) {
    case SaveType::Hero: return f(SaveSystem::_saveHeroData);
    case SaveType::Companion: return f(SaveSystem::_saveCompanionData);
    case SaveType::Game: return f(SaveSystem::_saveGameData);
    case SaveType::GameSettings: return f(SaveSystem::_saveGameSettingsData);
    case SaveType::GameDefaultSettings: return f(SaveSystem::_saveDefaultGameSettingsData);
    case SaveType::ControlActivatorsPanel: return f(SaveSystem::_saveControlActivatorsPanelData);
    case SaveType::BeehiveBeginningLvl: return f(SaveSystem::_saveBeehiveBeginningData);
    case SaveType::BeehiveShaftConveyorLvl: return f(SaveSystem::_saveBeehiveShaftConveyorData);
    case SaveType::BeehiveSubLvl: return f(SaveSystem::_saveBeehiveSubLvlData);
    case SaveType::BeehiveFinish: return f(SaveSystem::_saveBeehiveFinishData);
  }
  throw std::out_of_range("SaveType " + std::to_string(static_cast<int32_t>(type)) + " is out of range");
}

template <class W>
bool ReadsAs(const std::string& text) {
  W scratch;
  return ReadSaveText(text, scratch).ok;
}

// Used on the worker: decides whether the file being replaced is good enough to become the backup.
bool (*GoodCheck(SaveType type))(const std::string&) {
  return WithRecord(type, []<class W>(W&) -> bool (*)(const std::string&) { return &ReadsAs<W>; });
}

const char* SavedMessage(SaveType type) {
  switch (type) {
    case SaveType::Hero: return "Hero data saved!";
    case SaveType::Companion: return nullptr;
    case SaveType::Game: return "Game data saved!";
    case SaveType::GameSettings: return "Game settings saved!";
    case SaveType::GameDefaultSettings: return "Game default settings saved!";
    case SaveType::ControlActivatorsPanel: return "Control Activators Panel data saved!";
    case SaveType::BeehiveBeginningLvl: return "Beehive Beginning Level data saved!";
    case SaveType::BeehiveShaftConveyorLvl: return "Beehive Shaft Conveyor Level data saved!";
    case SaveType::BeehiveSubLvl: return "Beehive sub Level data saved!";
    case SaveType::BeehiveFinish: return "Beehive Finish data saved!";
  }
  return nullptr;
}

const char* LoadedMessage(SaveType type) {
  switch (type) {
    case SaveType::Hero: return "Hero data loaded!";
    case SaveType::Companion: return "Companion data Loaded!";
    case SaveType::Game: return "Game data loaded!";
    case SaveType::GameSettings: return "Game settings data loaded!";
    case SaveType::GameDefaultSettings: return "Game settings data loaded!";
    case SaveType::ControlActivatorsPanel: return "Game Control Activators Panel data loaded!";
    case SaveType::BeehiveBeginningLvl: return "Beehive Beginning Level data loaded!";
    case SaveType::BeehiveShaftConveyorLvl: return "Beehive Shaft Conveyor Level data loaded!";
    case SaveType::BeehiveSubLvl: return "Beehive sub lvl data loaded!";
    case SaveType::BeehiveFinish: return "Beehive Finish data loaded!";
  }
  return nullptr;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

struct WriteOutcome {
  bool ok = false;
  std::string error;
};

// On the worker: no world, no log.
WriteOutcome WriteFile(const std::string& path, const std::string& text, bool (*isGood)(const std::string&)) {
  WriteOutcome o;
  o.ok = store::WriteReplacing(path, text, isGood, o.error);
  return o;
}

// The last load of each type found a file it could not use (damaged, not a file, no good backup).
bool& Unreadable(SaveType type) {
  static bool flags[kSaveTypeCount] = {};
  return flags[static_cast<int>(type)];
}

// Parses text into the type's record; reports missing members. False on a damaged text. The record
// keeps its earlier values when the text is refused.
bool Apply(SaveType type, const std::string& path, const std::string& text, std::string& error) {
  SaveReadResult r = WithRecord(type, [&](auto& record) {
    auto scratch = record;
    SaveReadResult read = ReadSaveText(text, scratch);
    if (read.ok) {
      if constexpr (std::is_same_v<std::decay_t<decltype(record)>, SaveGameData>) {
        if (!SaveSystem::IsContinuableScene(scratch.SceneSaveData.SceneID)) {
          read.ok = false;
          read.error = "SceneSaveData.SceneID: \"" + scratch.SceneSaveData.SceneID +
                       "\" is not a level or menu of the scene catalogue";
        }
      }
    }
    if (read.ok) record = scratch;
    return read;
  });
  if (!r.ok) {
    error = r.error;
    return false;
  }
  if (!r.missing.empty())
    eng::log::Warning(path + ": missing " + Joined(r.missing) + "; those keep their current values");
  return true;
}

// Moves a damaged file aside so no later save replaces it and nothing reads it again.
void SetAside(const std::string& path) {
  std::string movedTo, error;
  if (store::MoveAside(path, movedTo, error))
    eng::log::Warning(path + " was kept as " + movedTo);
  else
    eng::log::Error(error);
}

}  // namespace

void SaveSystem::SetPersistentDataPath(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  DataPath() = d;
}

const std::string& SaveSystem::PersistentDataPath() { return DataPath(); }

std::string SaveSystem::DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/beehive";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.local/share/beehive";
  return "save";
}

std::string SaveSystem::GetFileName(SaveType type) { return DataPath() + SaveFileName(type); }

bool SaveSystem::DataFileExists(SaveType type) {
  return IsValidSaveType(type) && store::Exists(GetFileName(type));
}

bool SaveSystem::DataFilePresent(SaveType type) {
  return IsValidSaveType(type) && store::Present(GetFileName(type));
}

bool SaveSystem::WasUnreadable(SaveType type) { return IsValidSaveType(type) && Unreadable(type); }

void SaveSystem::DeleteDataFile(SaveType type) {
  if (!IsValidSaveType(type)) return;
  std::string error;
  if (!store::Remove(GetFileName(type), error)) eng::log::Error(error);
}

eng::Task<> SaveSystem::SaveAsync(SaveType type) {
  if (!IsValidSaveType(type)) {
    co_await eng::NextFrame();
    co_return;
  }
  RunSaveHandler(type);
  const std::string path = GetFileName(type);
  ReplacedValues replaced;
  std::string text = WithRecord(type, [&](const auto& record) { return WriteSaveText(record, &replaced); });
  if (!replaced.empty())
    eng::log::Warning(path + ": " + Joined(replaced) + " not a finite number; written as 0");
  auto isGood = GoodCheck(type);
  WriteOutcome out = co_await eng::RunInBackground(&WriteFile, path, std::move(text), isGood);
  if (!out.ok)
    eng::log::Error(path + ": not saved: " + out.error);
  else if (const char* msg = SavedMessage(type))
    eng::log::Message(msg);
  co_await eng::NextFrame();
}

eng::Task<> SaveSystem::SaveAsynchronously(SaveType type) { co_await SaveAsync(type); }

bool SaveSystem::ReadRecord(SaveType type, const std::string& path) {
  std::string text, error;
  // Never opened unless it is a file: a folder cannot be read and a pipe would wait for good.
  if (!store::Exists(path)) error = "not a regular file";
  else if (store::Read(path, text, error) && Apply(type, path, text, error)) return true;
  eng::log::Error(path + ": " + error);
  SetAside(path);

  const std::string backup = store::BackupPath(path);
  if (!store::Exists(backup)) return false;
  std::string backupText, backupError;
  if (store::Read(backup, backupText, backupError) && Apply(type, backup, backupText, backupError)) {
    eng::log::Warning(path + ": continuing from the backup " + backup);
    std::string writeError;
    if (!store::WriteReplacing(path, backupText, nullptr, writeError)) eng::log::Error(writeError);
    return true;
  }
  eng::log::Error(backup + ": " + backupError);
  SetAside(backup);
  return false;
}

eng::Task<> SaveSystem::LoadAsync(SaveType type) {
  if (!IsValidSaveType(type)) {
    co_await eng::NextFrame();
    co_return;
  }
  const std::string path = GetFileName(type);
  const bool present = store::Present(path);
  Unreadable(type) = present && !ReadRecord(type, path);
  if (!present || Unreadable(type)) {
    eng::log::Warning(std::string(SaveTypeName(type)) + " save file does not exist.");
    co_await eng::NextFrame();
    co_return;
  }
  co_await RunLoadHandler(type);
  eng::log::Message(LoadedMessage(type));
}

void SaveSystem::RunSaveHandler(SaveType type) {
  switch (type) {
    case SaveType::Hero: return HandleSaveHeroData();
    case SaveType::Companion: return HandleSaveCompanionData();
    case SaveType::Game: return HandleSaveGameData();
    case SaveType::GameSettings: return HandleSaveGameSettingsData();
    case SaveType::GameDefaultSettings: return HendleSaveDefaultGameSettingsData();
    case SaveType::ControlActivatorsPanel: return HandleSaveControlActivatorsPanelData();
    case SaveType::BeehiveBeginningLvl: return HandleSaveBeehiveBeginningData();
    case SaveType::BeehiveShaftConveyorLvl: return HandleSaveBeehiveShaftConveyorData();
    case SaveType::BeehiveSubLvl: return HandleSaveBeehiveSubLvlData();
    case SaveType::BeehiveFinish: return HandleSaveBeehiveFinishData();
  }
}

eng::Task<> SaveSystem::RunLoadHandler(SaveType type) {
  switch (type) {
    case SaveType::Hero: return HandleLoadHeroDataAsync();
    case SaveType::Companion: return HandleLoadCompanionDataAsync();
    case SaveType::Game: return HandleLoadGameDataAsync();
    case SaveType::GameSettings: return HandleLoadGameSettingsDataAsync();
    case SaveType::GameDefaultSettings: return HandleLoadDefaultGameSettingsDataAsync();
    case SaveType::ControlActivatorsPanel: return HandleLoadControlActivatorsPanelDataAsync();
    case SaveType::BeehiveBeginningLvl: return HandleLoadBeehiveBeginningDataAsync();
    case SaveType::BeehiveShaftConveyorLvl: return HandleLoadBeehiveShaftConveyorDataAsync();
    case SaveType::BeehiveSubLvl: return HandleLoadBeehiveSubLvlDataAsync();
    case SaveType::BeehiveFinish: return HandleLoadBeehiveFinishDataAsync();
  }
  return eng::Task<>::FromResult();
}

}  // namespace beehive
