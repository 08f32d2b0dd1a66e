/*
 * Plays a random clip for a requested sound and keeps track of the loops it started. Each
 * category's Play method hands its lists to PlayCategory, which calls PlayRandomClip; that adds
 * one audio source per sound. Loops are stored by clip name in activeSFXAudioSources, while other
 * sounds are removed by DestroyAudioSourceAfterPlaying. The table from Categories ties field
 * names, list members and enumeration sizes together for declaring, loading and checking. Awake
 * loads the lists file, so earlier requests find only what the fields hold.
 */
#include "game/audio/sfx_manager.h"

#include <array>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/validate.h"
#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(SFXManager)

namespace {

// Counts the names registered for E, which stands for the number of sounds; HeroSFX has five
// names, so five lists are expected.
template <class E>
std::size_t ValuesOf() {
  return eng::EnumNames<E>::Names().size();
}

// Stream formatting drops trailing zeros: 0.5 stays 0.5, where std::to_string would give 0.500000.
std::string FormatSeconds(float seconds) {
  std::ostringstream s;
  s << seconds;
  return s.str();
}

}  // namespace

std::span<const SFXManager::Category> SFXManager::Categories() {
  // Built once, on the first call, and shared by all managers, since it holds member pointers and
  // not lists. A position in this table is also the position in the vectors ReadSoundLists fills
  // and in the one CheckLists takes, so those must keep this order.
  static const std::array<Category, 17> table = {{
      {"generalSFXsoundList", &SFXManager::generalSFXsoundList, ValuesOf<GeneralSFX>()},
      {"heroSFXsoundList", &SFXManager::heroSFXsoundList, ValuesOf<HeroSFX>()},
      {"environmentSFXsoundList", &SFXManager::environmentSFXsoundList, ValuesOf<EnvironmentSFX>()},
      {"rovedSFXsoundList", &SFXManager::rovedSFXsoundList, ValuesOf<RovedSFX>()},
      {"blueHandSFXsoundList", &SFXManager::blueHandSFXsoundList, ValuesOf<BlueHandSFX>()},
      {"vezuvizaSFXsoundList", &SFXManager::vezuvizaSFXsoundList, ValuesOf<VezuvizaSFX>()},
      {"deRuruzuSFXsoundList", &SFXManager::deRuruzuSFXsoundList, ValuesOf<DeRuruzuSFX>()},
      {"miscBeesSFXsoundList", &SFXManager::miscBeesSFXsoundList, ValuesOf<MiscBeesSFX>()},
      {"beehivePropsSFXsoundList", &SFXManager::beehivePropsSFXsoundList, ValuesOf<BeehivePropsSFX>()},
      {"beehiveHiveMiniSFXsoundList", &SFXManager::beehiveHiveMiniSFXsoundList, ValuesOf<BeehiveHiveMiniSFX>()},
      {"beehiveBricksSFXsoundList", &SFXManager::beehiveBricksSFXsoundList, ValuesOf<BeehiveBricksSFX>()},
      {"beehiveHiveCellSFXsoundList", &SFXManager::beehiveHiveCellSFXsoundList, ValuesOf<BeehiveHiveCellSFX>()},
      {"beehiveConveyorJarSFXsoundList", &SFXManager::beehiveConveyorJarSFXsoundList,
       ValuesOf<BeehiveConveyorJarSFX>()},
      {"mechSFXsoundList", &SFXManager::mechSFXsoundList, ValuesOf<MechSFX>()},
      {"puzzleActionsSFXsoundList", &SFXManager::puzzleActionsSFXsoundList, ValuesOf<PuzzleActionsSFX>()},
      {"miscSFXsoundList", &SFXManager::miscSFXsoundList, ValuesOf<MiscSFX>()},
      {"uiSFXsoundList", &SFXManager::uiSFXsoundList, ValuesOf<UI_SFX>()},
  }};
  return table;
}

namespace {
// --validate reads every sound-list file: its fields, a list per sound, and a clip file for each name.
[[maybe_unused]] const bool kSoundListValidator = [] {
  // Runs without an SFXManager object, so ReadSoundLists and CheckLists must stay static.
  eng::AddContentValidator([](eng::Content& content, std::vector<std::string>& errors) {
    const std::vector<std::string> dirs = eng::ClipLibrary::DefaultDirs(content.PathOf("audio"));
    auto clipExists = [&dirs](const std::string& name) {
      std::error_code ec;
      for (const auto& d : dirs)
        for (const char* ext : {".wav", ".ogg"})
          if (std::filesystem::is_regular_file(std::filesystem::path(d) / (name + ext), ec)) return true;
      return false;
    };
    eng::CheckContentFiles(
        content, "sounds", ".json",
        [&clipExists](const std::string& file, eng::JsonView root, std::vector<std::string>& errs) {
          std::vector<SFXManager::Lists> lists;
          std::vector<bool> read;
          const std::size_t before = errs.size();
          SFXManager::ReadSoundLists(root, file, lists, read, errs);
          // A file with read errors stops here: a category that failed to read would otherwise be
          // reported again as having too few lists.
          if (errs.size() != before) return;
          std::vector<const SFXManager::Lists*> all;
          // These pointers stay good because lists is not resized after ReadSoundLists. A category
          // the file leaves out is an empty entry, which CheckLists reports, as in 0 lists for 5
          // sounds.
          for (const auto& l : lists) all.push_back(&l);
          for (const std::string& f : SFXManager::CheckLists(all, clipExists)) errs.push_back(file + ": " + f);
        },
        errors);
  });
  return true;
}();
}  // namespace

void SFXManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  for (const Category& c : Categories()) t.Add(c.field, c.lists);
  t.Add("isSFXAllowed", &SFXManager::isSFXAllowed);
  t.Add("soundListsFile", &SFXManager::soundListsFile);
  t.Add("randomSeed", &SFXManager::randomSeed);
}

// With the same randomSeed, the same order of calls picks the same clips again. Categories read
// from the file replace the field values; with no file name the fields stand.
void SFXManager::Awake() {
  random_.seed(static_cast<std::uint32_t>(randomSeed));
  if (!soundListsFile.empty()) LoadSoundLists(soundListsFile);
}

void SFXManager::Start() {
  if (GameEvents* hub = GameEvents::current()) hub->onSFXAllowed.Subscribe(this, &SFXManager::UpdateSFXOptions, eng::Until::Destroyed);
}

void SFXManager::OnDestroy() {
  activeSFXAudioSources.clear();
}

// Gates new sounds only: PlayRandomClip tests the flag, while sounds already playing go on.
void SFXManager::UpdateSFXOptions(bool isAllowed) { isSFXAllowed = isAllowed; }

// A path starting with a slash is used as it is; another goes through the content's PathOf. False
// means that some error was logged, yet the categories that read well have been replaced all the
// same.
bool SFXManager::LoadSoundLists(const std::string& path) {
  const std::string file = !path.empty() && path.front() == '/' ? path : world().content().PathOf(path);
  std::string error;
  const eng::JsonDoc* doc = world().content().Document(file, error);
  if (!doc) {
    eng::log::Error("SFXManager: sound lists file '" + file + "' cannot be read: " + error);
    return false;
  }
  std::vector<std::string> errors;
  std::vector<Lists> lists;
  std::vector<bool> read;
  ReadSoundLists(doc->Root(), file, lists, read, errors);
  // read[i] tells a category the file gave from one it left out or got wrong, whose present lists
  // are kept.
  for (std::size_t i = 0; i < Categories().size(); ++i)
    if (read[i]) this->*(Categories()[i].lists) = std::move(lists[i]);
  for (const std::string& e : errors) eng::log::Error(e);
  return errors.empty();
}

// Sizes both results to the table first, so callers can index them even after an error. A root
// that is no object ends the reading, while an unknown or malformed key is reported and the others
// are still read.
void SFXManager::ReadSoundLists(eng::JsonView root, const std::string& file, std::vector<Lists>& lists,
                                std::vector<bool>& read, std::vector<std::string>& errors) {
  lists.assign(Categories().size(), {});
  read.assign(Categories().size(), false);
  eng::ReadContext c;
  c.file = file;
  c.behaviour = "SFXManager";
  c.errors = &errors;
  if (!root.IsObject()) {
    c.Error("expected an object of sound list arrays, got " + root.TypeName());
    return;
  }
  for (const std::string& key : root.Keys()) {
    c.field = key;
    // The table size, 17, serves as the "not found" mark, since valid positions are 0 to 16.
    std::size_t found = Categories().size();
    for (std::size_t i = 0; i < Categories().size(); ++i)
      if (key == Categories()[i].field) found = i;
    if (found == Categories().size()) {
      c.Error("unknown field");
      continue;
    }
    // Read into a temporary, so a failed read leaves no half-filled lists in the result.
    Lists l;
    if (eng::FieldTraits<Lists>::Read(l, root.Get(key), c)) {
      lists[found] = std::move(l);
      read[found] = true;
    }
  }
}

std::vector<std::string> SFXManager::CheckSoundLists() {
  eng::ClipLibrary& clips = eng::AudioSystem::Of(world()).clips();
  std::vector<const Lists*> lists;
  for (const Category& cat : Categories()) lists.push_back(&(this->*(cat.lists)));
  return CheckLists(lists, [&clips](const std::string& name) { return clips.Find(name) != nullptr; });
}

// Expects the pointers in table order. Fewer lists than sounds is a fault: three lists for HeroSFX
// give "heroSFXsoundList: 3 lists for 5 sounds". Surplus lists are accepted, but their clips are
// checked like the rest.
std::vector<std::string> SFXManager::CheckLists(const std::vector<const Lists*>& all,
                                                const std::function<bool(const std::string&)>& clipExists) {
  std::vector<std::string> faults;
  for (std::size_t c = 0; c < Categories().size() && c < all.size(); ++c) {
    const Category& cat = Categories()[c];
    const Lists& lists = *all[c];
    if (lists.size() < cat.values)
      faults.push_back(std::string(cat.field) + ": " + std::to_string(lists.size()) + " lists for " +
                       std::to_string(cat.values) + " sounds");
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const std::string at = std::string(cat.field) + "[" + std::to_string(i) + "]";
      if (lists[i].sounds.empty()) faults.push_back(at + ": no clips");
      for (const std::string& name : lists[i].sounds)
        if (!clipExists(name)) faults.push_back(at + ": clip '" + name + "' not found");
    }
  }
  return faults;
}

// Compares addresses, not contents, so soundList must be this manager's own member; a copy would
// get the fallback name.
const char* SFXManager::FieldOf(const Lists& soundList) const {
  for (const Category& cat : Categories())
    if (&(this->*(cat.lists)) == &soundList) return cat.field;
  return "sound list";
}

// Returns a pointer into the caller's vector, good until those lists are replaced. A non-null
// result has at least one clip name, which PlayRandomClip relies on.
const SoundList* SFXManager::ListAt(const Lists& soundList, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= soundList.size() ||
      soundList[static_cast<std::size_t>(index)].sounds.empty()) {
    eng::log::Warning("Invalid sound index " + std::to_string(index) + " or empty sound list.");
    return nullptr;
  }
  return &soundList[static_cast<std::size_t>(index)];
}

// Does not touch activeSFXAudioSources; a caller that found the source there erases the entry
// itself.
void SFXManager::DiscardSource(eng::AudioSource* source) {
  if (!source) return;
  source->Stop();
  world().Destroy(source);
}

// The early returns all come before a source is added or a loop silenced, so a sound that is not
// allowed, has no list or lacks its clip leaves running sounds alone.
void SFXManager::PlayRandomClip(const Lists& soundList, int index, float volume, float pitch, float delay,
                                bool loop) {
  if (!isSFXAllowed) return;
  const SoundList* list = ListAt(soundList, index);
  if (!list) return;
  const int count = static_cast<int>(list->sounds.size());
  // Both bounds are included, so three clips give 0 to 2; ListAt has ruled out a count of 0, for
  // which the range would be invalid.
  const int pick = std::uniform_int_distribution<int>(0, count - 1)(random_);
  const std::string& name = list->sounds[static_cast<std::size_t>(pick)];
  eng::ClipPtr clip = eng::AudioSystem::Of(world()).clips().Find(name);
  if (!clip) {
    eng::log::Warning("SFXManager: " + std::string(FieldOf(soundList)) + "[" + std::to_string(index) +
                      "] names clip '" + name + "', which was not found; nothing plays");
    return;
  }

  auto* source = object().AddBehaviour<eng::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(clip);
  source->pitch = pitch;
  source->volume = volume;
  source->loop = loop;
  // The category is told by the address of its lists, so callers must pass the member itself and
  // not a copy.
  source->outputAudioMixerGroup = &soundList == &uiSFXsoundList ? "UI" : "SFX";

  // Starting a clip silences any looping copy of the same clip.
  if (auto it = activeSFXAudioSources.find(name); it != activeSFXAudioSources.end()) {
    // Only loops are in the map, so one-shots of the same clip may overlap. The old entry goes
    // before a new loop takes the name.
    DiscardSource(it->second.get());
    activeSFXAudioSources.erase(it);
  }

  // A loop starts at once whatever delay says, and gets no clean-up sequence: it plays on until it
  // is stopped or its clip is started again.
  if (loop) {
    source->Play();
    activeSFXAudioSources[name] = source;
    eng::log::Message("Looping clip '" + name + "' started immediately.");
  } else if (delay > 0) {
    source->PlayDelayed(delay);
    eng::StartSequence(this, DestroyAudioSourceAfterPlaying(source, clip, delay));
    eng::log::Message("Playing clip '" + name + "' after " + FormatSeconds(delay) + " seconds delay.");
  } else {
    source->PlayOneShot(clip, volume);
    eng::StartSequence(this, DestroyAudioSourceAfterPlaying(source, clip, 0));
    eng::log::Message("Playing clip '" + name + "' immediately.");
  }
}

eng::Sequence SFXManager::DestroyAudioSourceAfterPlaying(eng::Ref<eng::AudioSource> source, eng::ClipPtr clip,
                                                         float delay) {
  co_await eng::WaitSeconds(delay + clip->length());
  // A pitch below 1 plays longer than the clip's length.
  while (source && source->isPlaying()) co_await eng::NextFrame();
  auto it = activeSFXAudioSources.find(clip->name());
  // Only a stale entry goes: a loop started after this one-shot must stay stoppable.
  if (it != activeSFXAudioSources.end() && !(it->second && (it->second->isPlaying() || it->second->isPaused())))
    activeSFXAudioSources.erase(it);
  if (source) DiscardSource(source.get());
}

// Which clip was picked is not recorded per sound, so all names of the list are looked up and each
// loop found is stopped. One-shots are not in the map and play on.
void SFXManager::StopPlayingClip(const Lists& soundList, int index) {
  const SoundList* list = ListAt(soundList, index);
  if (!list) return;
  for (const std::string& name : list->sounds) {
    auto it = activeSFXAudioSources.find(name);
    if (it == activeSFXAudioSources.end() || !it->second) continue;
    eng::AudioSource* source = it->second.get();
    // A paused loop is stopped too, or it could never be silenced.
    if (!source->isPlaying() && !source->isPaused()) continue;
    DiscardSource(source);
    activeSFXAudioSources.erase(it);
    eng::log::Message("Stopped playing clip: " + name);
  }
}

// The entry stays in the map, so ResumeClip and StopPlayingClip can still find the paused loop.
void SFXManager::PauseClip(const Lists& soundList, int index) {
  const SoundList* list = ListAt(soundList, index);
  if (!list) return;
  for (const std::string& name : list->sounds) {
    auto it = activeSFXAudioSources.find(name);
    if (it != activeSFXAudioSources.end() && it->second && it->second->isPlaying()) it->second->Pause();
  }
}

void SFXManager::ResumeClip(const Lists& soundList, int index) {
  const SoundList* list = ListAt(soundList, index);
  if (!list) return;
  for (const std::string& name : list->sounds) {
    auto it = activeSFXAudioSources.find(name);
    if (it != activeSFXAudioSources.end() && it->second && !it->second->isPlaying()) it->second->UnPause();
  }
}

// The enumeration value becomes the list index here. While sounds are allowed, the id is logged
// even when PlayRandomClip found nothing to play.
template <class E>
void SFXManager::PlayCategory(const Lists& lists, E sound, float volume, float pitch, float delay, bool loop,
                              bool logId) {
  PlayRandomClip(lists, static_cast<int>(sound), volume, pitch, delay, loop);
  if (logId && isSFXAllowed) eng::log::Message("sound id: " + std::string(eng::EnumName(sound)));
}

// These wrappers pair an enumeration with its own lists. A mismatch would still compile, as all
// categories share one list type, and would play another category's sound.
void SFXManager::PlayGeneralSFX(GeneralSFX s, float v, float p, float d, bool l) {
  PlayCategory(generalSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayHeroSFX(HeroSFX s, float v, float p, float d, bool l) {
  PlayCategory(heroSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayEnvironmentSFX(EnvironmentSFX s, float v, float p, float d, bool l) {
  PlayCategory(environmentSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayRovedSFX(RovedSFX s, float v, float p, float d, bool l) {
  PlayCategory(rovedSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayBlueHandSFX(BlueHandSFX s, float v, float p, float d, bool l) {
  PlayCategory(blueHandSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayVezuvizaSFX(VezuvizaSFX s, float v, float p, float d, bool l) {
  PlayCategory(vezuvizaSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayDeRuruzuSFX(DeRuruzuSFX s, float v, float p, float d, bool l) {
  PlayCategory(deRuruzuSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayMiscBeesSFX(MiscBeesSFX s, float v, float p, float d, bool l) {
  PlayCategory(miscBeesSFXsoundList, s, v, p, d, l, false);
}
// This category, the other beehive ones and the mech sounds pass true, so their ids are logged.
void SFXManager::PlayBeehivePropsSFX(BeehivePropsSFX s, float v, float p, float d, bool l) {
  PlayCategory(beehivePropsSFXsoundList, s, v, p, d, l, true);
}
void SFXManager::PlayBeehiveHiveMiniSFX(BeehiveHiveMiniSFX s, float v, float p, float d, bool l) {
  PlayCategory(beehiveHiveMiniSFXsoundList, s, v, p, d, l, true);
}
void SFXManager::PlayBeehiveBricksSFX(BeehiveBricksSFX s, float v, float p, float d, bool l) {
  PlayCategory(beehiveBricksSFXsoundList, s, v, p, d, l, true);
}
void SFXManager::PlayBeehiveHiveCellSFX(BeehiveHiveCellSFX s, float v, float p, float d, bool l) {
  PlayCategory(beehiveHiveCellSFXsoundList, s, v, p, d, l, true);
}
void SFXManager::PlayBeehiveConveyorJarSFX(BeehiveConveyorJarSFX s, float v, float p, float d, bool l) {
  PlayCategory(beehiveConveyorJarSFXsoundList, s, v, p, d, l, true);
}
void SFXManager::PlayMechSFX(MechSFX s, float v, float p, float d, bool l) {
  PlayCategory(mechSFXsoundList, s, v, p, d, l, true);
}
void SFXManager::PlayPuzzleActionsSFX(PuzzleActionsSFX s, float v, float p, float d, bool l) {
  PlayCategory(puzzleActionsSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayMiscSFX(MiscSFX s, float v, float p, float d, bool l) {
  PlayCategory(miscSFXsoundList, s, v, p, d, l, false);
}
void SFXManager::PlayUISFX(UI_SFX s, float v, float p, float d, bool l) {
  PlayCategory(uiSFXsoundList, s, v, p, d, l, false);
}

// Stopping takes the same value as the play call and affects only loops.
void SFXManager::StopVezuvizaSFX(VezuvizaSFX s) { StopPlayingClip(vezuvizaSFXsoundList, static_cast<int>(s)); }
void SFXManager::StopBeehivePropsSFX(BeehivePropsSFX s) {
  StopPlayingClip(beehivePropsSFXsoundList, static_cast<int>(s));
}
void SFXManager::StopBeehiveHiveMiniSFX(BeehiveHiveMiniSFX s) {
  StopPlayingClip(beehiveHiveMiniSFXsoundList, static_cast<int>(s));
}
void SFXManager::StopMechSFX(MechSFX s) { StopPlayingClip(mechSFXsoundList, static_cast<int>(s)); }
void SFXManager::PauseMechSFX(MechSFX s) { PauseClip(mechSFXsoundList, static_cast<int>(s)); }
void SFXManager::ResumeMechSFX(MechSFX s) { ResumeClip(mechSFXsoundList, static_cast<int>(s)); }

}  // namespace beehive
