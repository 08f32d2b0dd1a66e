/*
 * Reads the JSON recipe file into the Recipes model and checks it on the way. LoadRecipes walks
 * sounds, instruments and music in that order, while the helpers read single fields, names and
 * layers. A helper reports a problem by throwing Fault with the place in its text; LoadRecipes
 * catches it, puts the path in front and returns false. Absent optional fields keep the defaults
 * of the model's structs.
 */
#include "recipe.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sfxgen {
namespace {

using nlohmann::json;

// Carries a message from the helpers up to LoadRecipes, which turns it into the error string, so
// it does not leave that function.
struct Fault {
  std::string what;
};

// An absent key leaves out untouched, which is how the struct defaults survive. A present key of
// an unconvertible type throws Fault with the entry and key named.
template <class T>
void Opt(const json& j, const char* key, T& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const json::exception&) {
    throw Fault{where + ": field '" + key + "' has the wrong type"};
  }
}

// An absent name and an empty one are rejected alike, so later lookups by name can treat an empty
// string as no match.
std::string Name(const json& j, const std::string& where) {
  if (!j.is_object()) throw Fault{where + ": must be an object"};
  std::string n;
  Opt(j, "name", n, where);
  if (n.empty()) throw Fault{where + ": missing field 'name'"};
  return n;
}

// Reads one layer for a sound or an instrument. The range checks at the end protect the arithmetic
// in RenderLayer, which divides by the release and by the start frequency.
Layer ReadLayer(const json& j, const std::string& where) {
  if (!j.is_object()) throw Fault{where + ": must be an object"};
  // A new layer field must be added here as well as read below, or files using it are refused. The
  // list catches misspelt keys, which Opt would silently treat as absent.
  static const char* known[] = {"wave", "freq", "ratio", "freqEnd", "linearSweep", "start", "attack", "hold",
                                "release", "linearRelease", "gain", "pan", "duty", "lowpass", "lowpassEnd",
                                "highpass", "vibrato", "tremolo", "fm", "detune", "repeat", "every",
                                "repeatPitch", "repeatGain", "jitter"};
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (const char* n : known) ok = ok || k == n;
    if (!ok) throw Fault{where + ": unknown field '" + k + "'"};
  }
  Layer l;
  Opt(j, "wave", l.wave, where);
  // Osc picks the waveform by its first letter and falls back to noise, so other names have to be
  // stopped here.
  if (l.wave != "sine" && l.wave != "square" && l.wave != "saw" && l.wave != "triangle" && l.wave != "noise")
    throw Fault{where + ": field 'wave' is '" + l.wave + "'"};
  Opt(j, "freq", l.freq, where);
  // Shares its target with "freq"; when both are present, "ratio" wins because it is read later.
  Opt(j, "ratio", l.freq, where);
  Opt(j, "freqEnd", l.freqEnd, where);
  Opt(j, "linearSweep", l.linearSweep, where);
  Opt(j, "start", l.start, where);
  Opt(j, "attack", l.attack, where);
  Opt(j, "hold", l.hold, where);
  Opt(j, "release", l.release, where);
  Opt(j, "linearRelease", l.linearRelease, where);
  Opt(j, "gain", l.gain, where);
  Opt(j, "pan", l.pan, where);
  Opt(j, "duty", l.duty, where);
  Opt(j, "lowpass", l.lowpass, where);
  Opt(j, "lowpassEnd", l.lowpassEnd, where);
  Opt(j, "highpass", l.highpass, where);
  std::vector<float> pair;
  // Opt leaves the vector alone when the key is absent, so without the clear a vibrato pair would
  // carry over into tremolo or fm. Only a list of exactly two numbers takes effect.
  pair.clear(); Opt(j, "vibrato", pair, where);
  if (pair.size() == 2) { l.vibratoRate = pair[0]; l.vibratoDepth = pair[1]; }
  pair.clear(); Opt(j, "tremolo", pair, where);
  if (pair.size() == 2) { l.tremoloRate = pair[0]; l.tremoloDepth = pair[1]; }
  pair.clear(); Opt(j, "fm", pair, where);
  if (pair.size() == 2) { l.fmRatio = pair[0]; l.fmIndex = pair[1]; }
  Opt(j, "detune", l.detune, where);
  Opt(j, "repeat", l.repeat, where);
  Opt(j, "every", l.every, where);
  Opt(j, "repeatPitch", l.repeatPitch, where);
  Opt(j, "repeatGain", l.repeatGain, where);
  Opt(j, "jitter", l.jitter, where);
  // Zero attack and zero hold are allowed, but the release must be positive. Copies are limited to
  // 1 to 64.
  if (l.freq <= 0 || l.attack < 0 || l.hold < 0 || l.release <= 0 || l.repeat < 1 || l.repeat > 64)
    throw Fault{where + ": freq, attack, hold, release or repeat out of range"};
  return l;
}

// Adds the index to the place, so a message can read "sound 'pop' layers[2]: unknown field
// 'gian'".
std::vector<Layer> ReadLayers(const json& j, const std::string& where) {
  auto it = j.find("layers");
  if (it == j.end() || !it->is_array() || it->empty()) throw Fault{where + ": field 'layers' must be a non-empty array"};
  std::vector<Layer> out;
  for (std::size_t i = 0; i < it->size(); ++i) out.push_back(ReadLayer((*it)[i], where + " layers[" + std::to_string(i) + "]"));
  return out;
}

}  // namespace

// Entries are appended to out as they are read, so after a failure it may hold those before the
// fault. Callers should use it only when the result is true.
bool LoadRecipes(const std::string& path, Recipes& out, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = path + ": cannot open";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  // The third argument turns parse exceptions off; malformed text then comes back as a discarded
  // value, tested next.
  json root = json::parse(ss.str(), nullptr, false, true);  // comments allowed
  if (root.is_discarded() || !root.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  try {
    Opt(root, "sampleRate", out.sampleRate, "recipes");
    for (const auto& j : root.value("sounds", json::array())) {
      Sound s;
      s.name = Name(j, "sound");
      Opt(j, "peak", s.peak, "sound '" + s.name + "'");
      Opt(j, "loop", s.loop, "sound '" + s.name + "'");
      s.layers = ReadLayers(j, "sound '" + s.name + "'");
      out.sounds.push_back(std::move(s));
    }
    // Instruments have to be read before music, because tracks are checked against the list built
    // here.
    for (const auto& j : root.value("instruments", json::array())) {
      Instrument in;
      in.name = Name(j, "instrument");
      Opt(j, "pitched", in.pitched, "instrument '" + in.name + "'");
      Opt(j, "followLength", in.followLength, "instrument '" + in.name + "'");
      in.layers = ReadLayers(j, "instrument '" + in.name + "'");
      out.instruments.push_back(std::move(in));
    }
    for (const auto& j : root.value("music", json::array())) {
      Music m;
      m.name = Name(j, "music");
      std::string where = "music '" + m.name + "'";
      Opt(j, "bpm", m.bpm, where);
      Opt(j, "beats", m.beats, where);
      Opt(j, "peak", m.peak, where);
      // RenderMusic divides by bpm and needs a loop of positive length.
      if (m.bpm <= 0 || m.beats <= 0) throw Fault{where + ": bpm and beats must be positive"};
      for (const auto& t : j.value("tracks", json::array())) {
        Track tr;
        Opt(t, "instrument", tr.instrument, where);
        Opt(t, "gain", tr.gain, where);
        Opt(t, "pan", tr.pan, where);
        Opt(t, "pattern", tr.pattern, where);
        bool known = false;
        for (const Instrument& in : out.instruments) known = known || in.name == tr.instrument;
        // Also catches a track with no instrument field, since its name stays empty and no
        // instrument has an empty name. RenderMusic relies on this check when it looks the
        // instrument up.
        if (!known) throw Fault{where + ": unknown instrument '" + tr.instrument + "'"};
        m.tracks.push_back(tr);
      }
      out.music.push_back(std::move(m));
    }
  } catch (const Fault& fault) {
    error = path + ": " + fault.what;
    return false;
  } catch (const json::exception& e) {
    // A list or field of the wrong kind ("sounds": 3) is a fault of the file, not of the program.
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace sfxgen
