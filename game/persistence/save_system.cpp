/*
 * Moves game state between its live owners and the save files by way of static records, using the
 * save table as an array of slots indexed by SaveType. A save fills the record from the owners,
 * turns it into text at once and hands the text, path and a parse test to a background job. A load
 * parses the file, or its backup, into a scratch copy, lets the owners check it, replaces the
 * record and runs the owners' apply steps. Owners are reached through SavePart, so they must be
 * registered before the first save or load. Records, folder path and unreadable flags are shared
 * without locks and belong to the main loop.
 */
#include "game/persistence/save_system.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/product.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/product.h"
#include "game/persistence/save_file_store.h"
#include "game/persistence/save_part.h"
#include "game/persistence/save_text_reader.h"
#include "game/persistence/save_text_writer.h"

namespace beehive {
namespace {

namespace store = save_file_store;

// A function-local static, so the default folder is worked out at the first call, whatever the
// order of static initialisation.
std::string& DataPath() {
  static std::string path = SaveSystem::DefaultPersistentDataPath();
  return path;
}

void NotSaved(const std::string& owner, const char* member) {
  eng::log::Warning(owner + " not found; " + member + " keeps its earlier values");
}
void NotApplied(const std::string& owner, const char* member) {
  eng::log::Warning(owner + " not found; " + member + " is not applied");
}

// Asks each member's owner to fill it.
struct FillMembers {
  // SavePart is keyed by the member's type alone, so members of one type share one owner; name
  // serves only for the log.
  template <class M>
  void operator()(const char* name, M& member) const {
    // An unregistered owner has no function to call, while a registered one with no live instance
    // returns its own name. Either way the member keeps what the record held and the remaining
    // members are still filled.
    if (!SavePart<M>::fill) return NotSaved("the owner of " + std::string(name), name);
    if (std::string missing = SavePart<M>::fill(member); !missing.empty()) NotSaved(missing, name);
  }
};

// Asks each member's owner whether a loaded member can be used; the first refusal, with its key path.
struct CheckMembers {
  std::string& error;
  template <class M>
  void operator()(const char* name, const M& member) const {
    // The first refusal wins and later members are not asked. A member without a registered check
    // counts as accepted.
    if (!error.empty() || !SavePart<M>::check) return;
    // For a member "hero" whose check returns "level: too high", the error becomes "hero.level:
    // too high".
    if (std::string why = SavePart<M>::check(member); !why.empty()) error = std::string(name) + "." + why;
  }
};

// One member's apply step, run when its turn comes.
struct ApplyStep {
  // The member pointer is untyped so that steps for different member types fit in one vector. It
  // points into the record, which must outlive the step.
  const char* name;
  std::string (*apply)(const void* member, eng::Task<>& task);  // nullptr: no owner registered
  const void* member;
};

struct ListApplySteps {
  std::vector<ApplyStep>& steps;
  template <class M>
  void operator()(const char* name, const M& member) const {
    // The cast back is valid because the lambda and the stored pointer come from the same M. The
    // unary plus turns the lambda into a function pointer, which the conditional needs to share a
    // type with nullptr.
    auto apply = [](const void* m, eng::Task<>& task) { return SavePart<M>::apply(*static_cast<const M*>(m), task); };
    steps.push_back({name, SavePart<M>::apply ? +apply : nullptr, &member});
  }
};

// The steps are taken by value so that the list lives in the coroutine frame across the awaits. A
// missing owner skips only its own step.
eng::Task<> ApplySteps(std::vector<ApplyStep> steps, SaveLoadRun run) {
  for (const ApplyStep& step : steps) {
    if (!step.apply) {
      NotApplied("the owner of " + std::string(step.name), step.name);
      continue;
    }
    eng::Task<> task;
    if (std::string missing = step.apply(step.member, task); !missing.empty()) {
      NotApplied(missing, step.name);
      continue;
    }
    // An invalid task means the owner finished loading inside the call, so there is nothing to
    // await.
    if (!task.IsValid()) continue;
    // A forgotten task may still be running when the next step starts and when this coroutine
    // ends.
    if (run == SaveLoadRun::StartEachThenFrame)
      task.Forget();
    else
      co_await AwaitIgnoringCancel(std::move(task));
  }
  if (run != SaveLoadRun::AwaitEach) co_await eng::NextFrame();
}

// A row of the save table with what the save system does with its record.
struct Slot {
  const char* savedMessage;
  const char* loadedMessage;
  std::string (*write)(ReplacedValues* replaced);
  SaveReadResult (*read)(const std::string& text);
  bool (*readsAs)(const std::string& text);
  void (*fill)();
  eng::Task<> (*apply)();
};

// With the record as a template argument, each operation is a plain static function bound to one
// record, so a Slot can hold bare function pointers.
template <class W, W& record, SaveLoadRun run>
struct RecordOps {
  static std::string Write(ReplacedValues* replaced) { return WriteSaveText(record, replaced); }
  // The record changes only when the whole text reads and every member's owner accepts it.
  static SaveReadResult Read(const std::string& text) {
    // Starting from the current record lets members absent from the text keep their values; a
    // default-built scratch would reset them.
    W scratch = record;
    SaveReadResult r = ReadSaveText(text, scratch);
    if (r.ok) {
      std::string refused;
      CheckMembers v{refused};
      W::Members(std::as_const(scratch), v);
      if (!refused.empty()) {
        r.ok = false;
        r.error = refused;
      }
    }
    if (r.ok) record = std::move(scratch);
    return r;
  }
  static bool ReadsAs(const std::string& text) {
    // The scratch is separate from the shared record and no owner is asked, so the background job
    // can use this test. Missing members do not make it fail.
    W scratch;
    return ReadSaveText(text, scratch).ok;
  }
  static void Fill() {
    FillMembers v;
    W::Members(record, v);
  }
  // The steps point into a static record, so they stay valid after this returns. They read it when
  // their turn comes, so a record refilled in between is what the later steps apply.
  static eng::Task<> Apply() {
    std::vector<ApplyStep> steps;
    ListApplySteps v{steps};
    W::Members(std::as_const(record), v);
    return ApplySteps(std::move(steps), run);
  }
};

#define BEEHIVE_SAVE_SLOT(type, file, wrapper, record, saved, loaded, run)                         \
  {saved, loaded, &RecordOps<wrapper, SaveSystem::record, SaveLoadRun::run>::Write,                \
   &RecordOps<wrapper, SaveSystem::record, SaveLoadRun::run>::Read,                                \
   &RecordOps<wrapper, SaveSystem::record, SaveLoadRun::run>::ReadsAs,                             \
   &RecordOps<wrapper, SaveSystem::record, SaveLoadRun::run>::Fill,                                \
   &RecordOps<wrapper, SaveSystem::record, SaveLoadRun::run>::Apply},
// The rows are found by position, so the table must follow the SaveType order exactly; a swapped
// row would pair a type with another type's record.
const Slot kSlots[kSaveTypeCount] = {BEEHIVE_SAVE_TABLE(BEEHIVE_SAVE_SLOT)};
#undef BEEHIVE_SAVE_SLOT

const Slot& SlotOf(SaveType type) {
  if (!IsValidSaveType(type))
    throw std::out_of_range("SaveType " + std::to_string(static_cast<int32_t>(type)) + " is out of range");
  return kSlots[static_cast<int32_t>(type)];
}

// For example, {"a", "b"} gives "a, b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// The result travels back as a value because the worker does not log; the awaiting coroutine
// reports it.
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

struct BatchOutcome {
  bool ok = false;
  // Doubles as the index of the file that failed, since the files are written in order and the
  // first failure ends the batch.
  std::size_t written = 0;
  std::string error;
};

// On the worker: no world, no log.
BatchOutcome WriteFiles(const std::vector<store::FileWrite>& files) {
  BatchOutcome o;
  o.ok = store::WriteAllReplacing(files, o.written, o.error);
  return o;
}

// Parses text into the type's record; reports missing members. False on a damaged text.
bool Apply(SaveType type, const std::string& path, const std::string& text, std::string& error) {
  // The path only labels the warning, so the same call serves a file and its backup. On failure
  // the record is unchanged and error holds the reason.
  SaveReadResult r = SlotOf(type).read(text);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  if (!r.missing.empty())
    eng::log::Warning(path + ": missing " + Joined(r.missing) + "; those keep their current values");
  return true;
}

// The last load of each type found something it could not use and no good backup.
bool& Unreadable(SaveType type) {
  // LoadAsync sets the flag on each load of a valid type, so it stands until the next load of that
  // type.
  static bool flags[kSaveTypeCount] = {};
  return flags[static_cast<int>(type)];
}

// Moves a damaged file aside so no later save replaces it and nothing reads it again.
void SetAside(const std::string& path) {
  // A failed move is only logged; the caller carries on with the backup either way.
  std::string movedTo, error;
  if (store::MoveAside(path, movedTo, error))
    eng::log::Warning(path + " was kept as " + movedTo);
  else
    eng::log::Error(error);
}

}  // namespace

void SaveSystem::SetPersistentDataPath(const std::string& dir) {
  // The table's file names begin with a slash, so trailing ones are dropped here: "/data//"
  // becomes "/data". The size test keeps a lone "/" from becoming empty.
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  DataPath() = d;
}

const std::string& SaveSystem::PersistentDataPath() { return DataPath(); }

std::string SaveSystem::DefaultPersistentDataPath() {
  std::string folder = eng::UserDataFolder(GameProduct().name);
  return folder.empty() ? "save" : folder;
}

std::string SaveSystem::GetFileName(SaveType type) { return DataPath() + SaveFileName(type); }

bool SaveSystem::DataFileExists(SaveType type) {
  // The range test comes first, so an invalid type answers false and never reaches GetFileName,
  // which is documented to throw.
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
    // An invalid type still costs one frame, as a real save does at its end, and writes nothing.
    co_await eng::NextFrame();
    co_return;
  }
  const Slot& slot = SlotOf(type);
  // Nothing is awaited between filling the record and taking its text, so the file holds the state
  // of a single moment even if the game changes during the write.
  slot.fill();
  const std::string path = GetFileName(type);
  ReplacedValues replaced;
  std::string text = slot.write(&replaced);
  if (!replaced.empty())
    eng::log::Warning(path + ": " + Joined(replaced) + " not a finite number; written as 0");
  WriteOutcome out = co_await eng::RunInBackground(&WriteFile, path, std::move(text), slot.readsAs);
  // A failed write is logged and the task still completes normally, unlike WriteAll, which throws.
  if (!out.ok)
    eng::log::Error(path + ": not saved: " + out.error);
  else if (slot.savedMessage)
    eng::log::Message(slot.savedMessage);
  co_await eng::NextFrame();
}

eng::Task<> SaveSystem::SaveAsynchronously(SaveType type) { co_await SaveAsync(type); }

eng::Task<> SaveSystem::SaveAllAsync(std::vector<SaveType> types) { return WriteAll(std::move(types), true); }

eng::Task<> SaveSystem::WriteRecordsAsync(std::vector<SaveType> types) { return WriteAll(std::move(types), false); }

eng::Task<> SaveSystem::WriteAll(std::vector<SaveType> types, bool fill) {
  // Invalid types go first so that types[i] and files[i] stay the same entry; the messages below
  // rely on it.
  std::erase_if(types, [](SaveType t) { return !IsValidSaveType(t); });
  std::vector<store::FileWrite> files;
  files.reserve(types.size());
  for (SaveType type : types) {
    const Slot& slot = SlotOf(type);
    if (fill) slot.fill();
    store::FileWrite& f = files.emplace_back();
    f.path = GetFileName(type);
    ReplacedValues replaced;
    f.text = slot.write(&replaced);
    if (!replaced.empty())
      eng::log::Warning(f.path + ": " + Joined(replaced) + " not a finite number; written as 0");
    f.isGood = slot.readsAs;
  }
  const std::size_t count = files.size();
  // The paths are copied because files is moved into the job, and the error message needs them
  // afterwards.
  std::vector<std::string> paths;
  paths.reserve(count);
  for (const auto& f : files) paths.push_back(f.path);
  BatchOutcome out = co_await eng::RunInBackgroundOver(kSaveAllFrames, &WriteFiles, std::move(files));
  // Messages come before the throw, so files that were written are reported even when a later one
  // fails. With three files and written = 1, the first is logged and paths[1] is named in the
  // error.
  for (std::size_t i = 0; i < out.written && i < count; ++i)
    if (const char* msg = SlotOf(types[i]).savedMessage) eng::log::Message(msg);
  // Every file written but the folder not flushed: the reason names the folder.
  if (!out.ok) throw std::runtime_error(out.written < count ? paths[out.written] + ": not saved: " + out.error : out.error);
}

// Returns true when the record was replaced, from the file or from its backup. An owner's refusal
// counts as damage, just like text that does not parse.
static bool ReadRecord(SaveType type, const std::string& path) {
  std::string text, error;
  // Never opened unless it is a file: a folder cannot be read and a pipe would wait for good.
  if (!store::Exists(path)) error = "not a regular file";
  else if (store::Read(path, text, error) && Apply(type, path, text, error)) return true;
  eng::log::Error(path + ": " + error);
  // This must come before the backup is written back to the same path, or the damaged file would
  // be replaced instead of kept.
  SetAside(path);

  const std::string backup = store::BackupPath(path);
  if (!store::Exists(backup)) return false;
  std::string backupText, backupError;
  if (store::Read(backup, backupText, backupError) && Apply(type, backup, backupText, backupError)) {
    eng::log::Warning(path + ": continuing from the backup " + backup);
    // The backup text has just been read successfully, so no parse test is passed. A failed write
    // is only logged, because the record is already loaded.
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
  // Taken once before reading, because ReadRecord may move the file away. When nothing is there,
  // the flag is cleared rather than set.
  const bool present = store::Present(path);
  Unreadable(type) = present && !ReadRecord(type, path);
  if (!present || Unreadable(type)) {
    eng::log::Warning(std::string(SaveTypeName(type)) + " save file does not exist.");
    co_await eng::NextFrame();
    co_return;
  }
  const Slot& slot = SlotOf(type);
  // The loaded message waits for the owners' steps, except those started without being awaited. It
  // is logged without a null test, so each row needs one.
  co_await slot.apply();
  eng::log::Message(slot.loadedMessage);
}

// The handlers, each over its row of the table.
void SaveSystem::HandleSaveHeroData() { SlotOf(SaveType::Hero).fill(); }
// These change only the record. WriteRecordsAsync writes it as it stands, while SaveAsync and
// SaveAllAsync fill it again first.
void SaveSystem::HandleSaveCompanionData() { SlotOf(SaveType::Companion).fill(); }
void SaveSystem::HandleSaveGameData() { SlotOf(SaveType::Game).fill(); }
void SaveSystem::HandleSaveGameSettingsData() { SlotOf(SaveType::GameSettings).fill(); }
void SaveSystem::HendleSaveDefaultGameSettingsData() { SlotOf(SaveType::GameDefaultSettings).fill(); }
void SaveSystem::HandleSaveControlActivatorsPanelData() { SlotOf(SaveType::ControlActivatorsPanel).fill(); }
void SaveSystem::HandleSaveBeehiveBeginningData() { SlotOf(SaveType::BeehiveBeginningLvl).fill(); }
void SaveSystem::HandleSaveBeehiveShaftConveyorData() { SlotOf(SaveType::BeehiveShaftConveyorLvl).fill(); }
void SaveSystem::HandleSaveBeehiveSubLvlData() { SlotOf(SaveType::BeehiveSubLvl).fill(); }
void SaveSystem::HandleSaveBeehiveFinishData() { SlotOf(SaveType::BeehiveFinish).fill(); }

// These apply the record as it stands, without reading a file or running the owners' checks.
eng::Task<> SaveSystem::HandleLoadHeroDataAsync() { return SlotOf(SaveType::Hero).apply(); }
eng::Task<> SaveSystem::HandleLoadCompanionDataAsync() { return SlotOf(SaveType::Companion).apply(); }
eng::Task<> SaveSystem::HandleLoadGameDataAsync() { return SlotOf(SaveType::Game).apply(); }
eng::Task<> SaveSystem::HandleLoadGameSettingsDataAsync() { return SlotOf(SaveType::GameSettings).apply(); }
eng::Task<> SaveSystem::HandleLoadDefaultGameSettingsDataAsync() { return SlotOf(SaveType::GameDefaultSettings).apply(); }
eng::Task<> SaveSystem::HandleLoadControlActivatorsPanelDataAsync() {
  return SlotOf(SaveType::ControlActivatorsPanel).apply();
}
eng::Task<> SaveSystem::HandleLoadBeehiveBeginningDataAsync() { return SlotOf(SaveType::BeehiveBeginningLvl).apply(); }
eng::Task<> SaveSystem::HandleLoadBeehiveShaftConveyorDataAsync() {
  return SlotOf(SaveType::BeehiveShaftConveyorLvl).apply();
}
eng::Task<> SaveSystem::HandleLoadBeehiveSubLvlDataAsync() { return SlotOf(SaveType::BeehiveSubLvl).apply(); }
eng::Task<> SaveSystem::HandleLoadBeehiveFinishDataAsync() { return SlotOf(SaveType::BeehiveFinish).apply(); }

// Only cancellation is swallowed, so the steps after it still run; any other exception leaves this
// function.
eng::Task<> AwaitIgnoringCancel(eng::Task<> task) {
  try {
    co_await std::move(task);
  } catch (const eng::TaskCanceled&) {
  }
}

}  // namespace beehive
