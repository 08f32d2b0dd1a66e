#pragma once
// Plays every sound effect: one array of sound lists per category, a random variant per play, a fresh
// audio source per play (one-shots go after the clip's length, loops are kept by clip name).
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"
#include "game/audio/sound_list.h"

namespace beehive {

class SFXManager : public eng::Behaviour {
  ENG_BEHAVIOUR(SFXManager)
 public:
  using Lists = std::vector<SoundList>;

  Lists generalSFXsoundList;
  Lists heroSFXsoundList;
  Lists environmentSFXsoundList;
  Lists rovedSFXsoundList;
  Lists blueHandSFXsoundList;
  Lists vezuvizaSFXsoundList;
  Lists deRuruzuSFXsoundList;
  Lists miscBeesSFXsoundList;
  Lists beehivePropsSFXsoundList;
  Lists beehiveHiveMiniSFXsoundList;
  Lists beehiveBricksSFXsoundList;
  Lists beehiveHiveCellSFXsoundList;
  Lists beehiveConveyorJarSFXsoundList;
  Lists mechSFXsoundList;
  Lists puzzleActionsSFXsoundList;
  Lists miscSFXsoundList;
  Lists uiSFXsoundList;

  std::map<std::string, eng::Ref<eng::AudioSource>> activeSFXAudioSources;
  bool isSFXAllowed = true;
  // A content-relative (or absolute) JSON file whose keys are the array names above; each array it
  // holds replaces the scene's. Empty: only the scene's arrays.
  std::string soundListsFile;
  // Seed of the variant choice, so that runs repeat.
  int randomSeed = 1;

  // One category: its array's field name, the array, and how many sounds its enumeration names.
  struct Category {
    const char* field;
    Lists SFXManager::*lists;
    std::size_t values;
  };
  static std::span<const Category> Categories();

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayGeneralSFX(GeneralSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayHeroSFX(HeroSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayEnvironmentSFX(EnvironmentSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayRovedSFX(RovedSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayBlueHandSFX(BlueHandSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayVezuvizaSFX(VezuvizaSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayDeRuruzuSFX(DeRuruzuSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayMiscBeesSFX(MiscBeesSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayBeehivePropsSFX(BeehivePropsSFX sound, float volume = 1, float pitch = 1, float delay = 0,
                           bool loop = false);
  void PlayBeehiveHiveMiniSFX(BeehiveHiveMiniSFX sound, float volume = 1, float pitch = 1, float delay = 0,
                              bool loop = false);
  void PlayBeehiveBricksSFX(BeehiveBricksSFX sound, float volume = 1, float pitch = 1, float delay = 0,
                            bool loop = false);
  void PlayBeehiveHiveCellSFX(BeehiveHiveCellSFX sound, float volume = 1, float pitch = 1, float delay = 0,
                              bool loop = false);
  void PlayBeehiveConveyorJarSFX(BeehiveConveyorJarSFX sound, float volume = 1, float pitch = 1, float delay = 0,
                                 bool loop = false);
  void PlayMechSFX(MechSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayPuzzleActionsSFX(PuzzleActionsSFX sound, float volume = 1, float pitch = 1, float delay = 0,
                            bool loop = false);
  void PlayMiscSFX(MiscSFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);
  void PlayUISFX(UI_SFX sound, float volume = 1, float pitch = 1, float delay = 0, bool loop = false);

  void StopVezuvizaSFX(VezuvizaSFX sound);
  void StopBeehivePropsSFX(BeehivePropsSFX sound);
  void StopBeehiveHiveMiniSFX(BeehiveHiveMiniSFX sound);
  void StopMechSFX(MechSFX sound);
  void PauseMechSFX(MechSFX sound);
  void ResumeMechSFX(MechSFX sound);

  void PlayRandomClip(const Lists& soundList, int index, float volume, float pitch, float delay, bool loop);
  void StopPlayingClip(const Lists& soundList, int index);
  void PauseClip(const Lists& soundList, int index);
  void ResumeClip(const Lists& soundList, int index);
  // Waits the delay plus the clip's length (and while the source still sounds), then removes a stale
  // map entry of the clip's name and destroys the source.
  eng::Sequence DestroyAudioSourceAfterPlaying(eng::Ref<eng::AudioSource> source, eng::ClipPtr clip, float delay);
  void UpdateSFXOptions(bool isAllowed);

  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }
  // Reads a sound-list file (see soundListsFile); false, with an error naming the file and field of
  // each fault, when it cannot be read or holds bad values.
  bool LoadSoundLists(const std::string& path);
  // One line per category with fewer lists than sounds, per empty list and per clip name the clip
  // library cannot find; empty when everything resolves.
  std::vector<std::string> CheckSoundLists();
  // The reading and checking behind both, on lists held one per category (in Categories() order):
  // `read[i]` tells whether the document named category i.
  static void ReadSoundLists(eng::JsonView root, const std::string& file, std::vector<Lists>& lists,
                             std::vector<bool>& read, std::vector<std::string>& errors);
  static std::vector<std::string> CheckLists(const std::vector<const Lists*>& lists,
                                             const std::function<bool(const std::string&)>& clipExists);

 private:
  template <class E>
  void PlayCategory(const Lists& lists, E sound, float volume, float pitch, float delay, bool loop, bool logId);
  // The list at index, or nullptr after the invalid-index warning.
  const SoundList* ListAt(const Lists& soundList, int index) const;
  const char* FieldOf(const Lists& soundList) const;
  void DiscardSource(eng::AudioSource* source);

  std::mt19937 random_{1};
};

}  // namespace beehive
