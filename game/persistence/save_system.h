#pragma once
// Writes and reads the game's save files. Every operation runs on the main loop; only the file write
// runs on the background worker, and the flow goes on on the main loop when it is done.
//
//   SaveSystem::SetPersistentDataPath(dir);              // once at start-up (--data-dir)
//   co_await SaveSystem::SaveAsynchronously(SaveType::Hero);
//   if (SaveSystem::DataFileExists(SaveType::Game)) co_await SaveSystem::LoadAsync(SaveType::Game);
//
// Damaged files never stop the game: a file that is not JSON or holds a member of the wrong type is
// reported (file and key path), moved aside as "<file>.corrupt-<n>", and its backup "<file>.bak" is
// used when that one reads; otherwise the load acts as for a missing file and WasUnreadable tells so.
// A folder or other entry in place of a file is handled the same way (and never opened). Members
// missing from a file keep their current values, with a warning naming them.
#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "game/persistence/save_records.h"
#include "game/persistence/save_type.h"

namespace beehive {

class SaveSystem {
 public:
  SaveSystem() = delete;

  // The folder the files live in. Paths are this folder plus the fixed file names, nothing else.
  static void SetPersistentDataPath(const std::string& dir);
  static const std::string& PersistentDataPath();
  // The game's per-user folder (eng::UserDataFolder), or ./save when there is none.
  static std::string DefaultPersistentDataPath();

  // Folder path + file name; throws std::out_of_range for values outside the table.
  static std::string GetFileName(SaveType type);
  static bool DataFileExists(SaveType type);
  // Something is at the file's path: a file, or a folder or other entry that is no save file. Only a
  // path with nothing there at all counts as "no file".
  static bool DataFilePresent(SaveType type);
  // The last LoadAsync of the type found something it could not use (damaged, not a file, or a game file
  // naming no level or menu) and no good backup: it was reported and set aside where that was possible.
  static bool WasUnreadable(SaveType type);
  // Removes the file and its backup; a missing file is fine.
  static void DeleteDataFile(SaveType type);

  // Fills the type's record from the live managers, takes its text now and writes it off the main loop.
  // Saves of one file are written one after the other in the order they were started.
  static eng::Task<> SaveAsync(SaveType type);
  static eng::Task<> SaveAsynchronously(SaveType type);
  // Saves several types as one write, in the order given: every record is filled and its text taken
  // now, one background job writes the files one after the other and flushes the folder once, and the
  // flow goes on kSaveAllFrames frames later (in a window as soon as the job is done). Each saved type
  // logs its message. The first file that cannot be written ends the write there: the files after it
  // keep their earlier contents and the task fails with a message naming the file and the reason.
  static constexpr int kSaveAllFrames = 20;
  static eng::Task<> SaveAllAsync(std::vector<SaveType> types);
  // As SaveAllAsync, but writes the records as they stand without asking their owners: for files made
  // where those owners are not loaded (the menu preparing the files a level is entered with).
  static eng::Task<> WriteRecordsAsync(std::vector<SaveType> types);
  // Reads the file (on the main loop), fills the type's record and hands it to the managers.
  static eng::Task<> LoadAsync(SaveType type);

  // The records, holding the last values saved or loaded (_saveHeroData, _saveCompanionData, ...).
#define BEEHIVE_SAVE_RECORD(type, file, wrapper, record, ...) static inline wrapper record;
  BEEHIVE_SAVE_TABLE(BEEHIVE_SAVE_RECORD)
#undef BEEHIVE_SAVE_RECORD

  // Save handlers: the members' owners copy live state into the record.
  static void HandleSaveHeroData();
  static void HandleSaveCompanionData();
  static void HandleSaveGameData();
  static void HandleSaveGameSettingsData();
  static void HendleSaveDefaultGameSettingsData();
  static void HandleSaveControlActivatorsPanelData();
  static void HandleSaveBeehiveBeginningData();
  static void HandleSaveBeehiveShaftConveyorData();
  static void HandleSaveBeehiveSubLvlData();
  static void HandleSaveBeehiveFinishData();

  // Load handlers: the members' owners apply the record.
  static eng::Task<> HandleLoadHeroDataAsync();
  static eng::Task<> HandleLoadCompanionDataAsync();
  static eng::Task<> HandleLoadGameDataAsync();
  static eng::Task<> HandleLoadGameSettingsDataAsync();
  static eng::Task<> HandleLoadDefaultGameSettingsDataAsync();
  static eng::Task<> HandleLoadControlActivatorsPanelDataAsync();
  static eng::Task<> HandleLoadBeehiveBeginningDataAsync();
  static eng::Task<> HandleLoadBeehiveShaftConveyorDataAsync();
  static eng::Task<> HandleLoadBeehiveSubLvlDataAsync();
  static eng::Task<> HandleLoadBeehiveFinishDataAsync();

 private:
  static eng::Task<> WriteAll(std::vector<SaveType> types, bool fill);
};

}  // namespace beehive
