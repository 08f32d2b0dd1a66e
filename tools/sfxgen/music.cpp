/*
 * Turns text patterns into timed notes and mixes them into a seamless stereo loop. RenderMusic
 * parses a track's pattern with ParsePattern, which gets its pitches from NoteFrequency, then
 * repeats the notes across the loop and adds them to one long buffer through RenderLayer. That
 * buffer is finally folded onto the loop length and scaled. All tracks of a piece draw from one
 * Rng, so reordering tracks or layers can change the noise and jitter.
 */
#include "music.h"

#include <cmath>
#include <sstream>

namespace sfxgen {

// Counts semitones from C and converts them to a MIDI number, where 69 is A4. "Eb3" gives 4 - 1 =
// 3, then 12 * 4 + 3 = 51, about 155.6 Hz. On failure ok stays false and the result is 0.
float NoteFrequency(const std::string& name, bool& ok) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  ok = false;
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semi = kSemis[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') { ++semi; ++i; }
  else if (name[i] == 'b') { --semi; ++i; }
  if (i >= name.size()) return 0;
  int octave = 0;
  try {
    std::size_t used = 0;
    octave = std::stoi(name.substr(i), &used);
    // Rejects trailing text such as "A4x", which stoi alone would accept.
    if (used != name.size() - i) return 0;
  } catch (...) {
    return 0;
  }
  ok = true;
  int midi = 12 * (octave + 1) + semi;
  return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// Notes are laid end to end: "C4:2 E4+G4:1 -:1" starts them at beats 0, 2 and 3 and gives length
// 4. A token without a colon lasts one beat. Rests are stored too, with no frequencies.
bool ParsePattern(const std::string& pattern, bool pitched, std::vector<Note>& out, float& length, std::string& error) {
  std::istringstream in(pattern);
  std::string tok;
  float beat = 0;
  while (in >> tok) {
    Note n;
    n.beat = beat;
    std::size_t colon = tok.find(':');
    std::string what = tok.substr(0, colon);
    if (colon != std::string::npos) {
      try {
        n.beats = std::stof(tok.substr(colon + 1));
      } catch (...) {
        error = "bad length in '" + tok + "'";
        return false;
      }
    }
    if (n.beats <= 0) {
      error = "bad length in '" + tok + "'";
      return false;
    }
    if (what != "-") {
      std::stringstream parts(what);
      std::string p;
      while (std::getline(parts, p, '+')) {
        if (!pitched) {
          n.freqs.push_back(1);
          continue;
        }
        bool ok = false;
        float f = NoteFrequency(p, ok);
        if (!ok) {
          error = "bad note '" + p + "' in '" + tok + "'";
          return false;
        }
        n.freqs.push_back(f);
      }
    }
    beat += n.beats;
    out.push_back(n);
  }
  length = beat;
  return true;
}

bool RenderMusic(const Music& m, const std::vector<Instrument>& instruments, int rate, Stereo& out, std::string& error) {
  const float spb = 60.f / m.bpm;
  const std::size_t loop = static_cast<std::size_t>(std::lround(m.beats * spb * static_cast<float>(rate)));
  Stereo buf;
  buf.Grow(loop);
  Rng rng(HashName(m.name));
  for (const Track& t : m.tracks) {
    const Instrument* ins = nullptr;
    // LoadRecipes rejects tracks that name an unknown instrument, so a match is expected here.
    for (const Instrument& i : instruments)
      if (i.name == t.instrument) ins = &i;
    std::vector<Note> notes;
    float plen = 0;
    if (!ParsePattern(t.pattern, ins->pitched, notes, plen, error)) {
      error = "music '" + m.name + "' track '" + t.instrument + "': " + error;
      return false;
    }
    // An empty pattern has length 0 and would never advance the repeat loop below.
    if (plen <= 0) continue;
    // The pattern repeats until the loop is full.
    for (float base = 0; base < m.beats; base += plen)
      for (const Note& n : notes) {
        float at = base + n.beat;
        // Notes are in beat order, so the rest of this repeat starts past the end as well.
        if (at >= m.beats) break;
        for (float f : n.freqs)
          for (const Layer& l : ins->layers) {
            // Attack and hold together fill 92% of the note, and the release rings on after it.
            // One beat at 100 bpm with a 0.005 s attack holds for 0.6 * 0.92 - 0.005 = 0.547 s.
            // With -1 the layer keeps its own hold.
            float hold = ins->followLength ? std::max(0.f, n.beats * spb * 0.92f - l.attack) : -1;
            RenderLayer(l, rate, at * spb, ins->pitched ? f : 1.f, hold, t.gain, t.pan, rng, buf);
          }
      }
  }
  out.l.assign(loop, 0);
  out.r.assign(loop, 0);
  // Sample loop + k lands on sample k, so tails that outlast the loop sound over its beginning.
  for (std::size_t i = 0; i < buf.l.size(); ++i) {
    out.l[i % loop] += buf.l[i];
    out.r[i % loop] += buf.r[i];
  }
  Normalize(out, m.peak);
  return true;
}

}  // namespace sfxgen
