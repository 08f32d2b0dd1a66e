#pragma once
// The recipe model: sounds made of synth layers, instruments made of layers, music loops made of
// instrument tracks playing note patterns.
#include <string>
#include <vector>

namespace sfxgen {

struct Layer {
  std::string wave = "sine";  // sine, square, saw, triangle, noise
  float freq = 440;           // Hz; for instruments a multiple of the note ("ratio")
  float freqEnd = 0;          // sweep target (0: no sweep)
  bool linearSweep = false;
  float start = 0;            // seconds from the sound's start
  float attack = 0.005f, hold = 0, release = 0.1f;
  bool linearRelease = false;
  float gain = 1, pan = 0, duty = 0.5f;
  float lowpass = 0, lowpassEnd = 0, highpass = 0;  // Hz, 0 is off
  float vibratoRate = 0, vibratoDepth = 0;           // Hz, semitones
  float tremoloRate = 0, tremoloDepth = 0;           // Hz, 0..1
  float fmRatio = 0, fmIndex = 0;                    // phase modulation by a sine at freq × ratio
  float detune = 0;                                  // cents; adds a second, detuned oscillator
  int repeat = 1;                                    // copies of the layer ...
  float every = 0.1f;                                // ... this many seconds apart
  float repeatPitch = 0;                             // semitones added per copy
  float repeatGain = 1;                              // gain factor per copy
  float jitter = 0;                                  // random pitch per copy, semitones
  float Length() const { return attack + hold + release; }
};

struct Sound {
  std::string name;
  float peak = 0.8f;  // the rendered sound is scaled to this peak
  float loop = 0;     // seconds; a looping sound is cut to this length with its end crossfaded into its start
  std::vector<Layer> layers;
};

struct Instrument {
  std::string name;
  bool pitched = true;       // layers' freq multiplies the note's frequency
  bool followLength = true;  // the hold stretches to the note's length
  std::vector<Layer> layers;
};

struct Track {
  std::string instrument;
  float gain = 1, pan = 0;
  std::string pattern;  // "C4:2 E4+G4:1 -:1 ..." (note or chord : beats, '-' rests)
};

struct Music {
  std::string name;
  float bpm = 100;
  float beats = 64;  // loop length
  float peak = 0.7f;
  std::vector<Track> tracks;
};

struct Recipes {
  int sampleRate = 48000;
  std::vector<Sound> sounds;
  std::vector<Instrument> instruments;
  std::vector<Music> music;
};

// Reads the recipe file; false with a message naming the entry and field on a fault.
bool LoadRecipes(const std::string& path, Recipes& out, std::string& error);

}  // namespace sfxgen
