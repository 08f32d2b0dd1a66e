#pragma once
// Music loops: instrument tracks playing note patterns, folded so the end runs into the start.
#include <string>
#include <vector>

#include "recipe.h"
#include "synth.h"

namespace sfxgen {

struct Note {
  float beat = 0, beats = 1;
  std::vector<float> freqs;  // empty for a rest; unpitched hits use 1
};

// "C4:2 E4+G4:1 -:1 x:0.5"; false with a message naming the bad token.
bool ParsePattern(const std::string& pattern, bool pitched, std::vector<Note>& out, float& length, std::string& error);
float NoteFrequency(const std::string& name, bool& ok);  // "A4" = 440, "C#5", "Eb3"

// Renders exactly beats × 60 / bpm seconds; the tails past the end are added to the start.
bool RenderMusic(const Music& m, const std::vector<Instrument>& instruments, int rate, Stereo& out, std::string& error);

}  // namespace sfxgen
