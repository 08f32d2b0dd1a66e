/*
 * Turns a skeleton's JSON into a SkeletonData, or stops at the first fault with a message naming
 * the file and field. Sections are read in dependency order: parts refer to bones, animations to
 * both, skins to parts and mixes to animations. Bone and part names in timelines become list
 * indices here, so playback needs no name lookup. The same parser serves loading and content
 * validation.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/fields.h"
#include "engine/core/validate.h"

namespace eng {

const SkeletonClip* SkeletonData::FindAnimation(const std::string& animation) const {
  auto it = animations.find(animation);
  return it == animations.end() ? nullptr : &it->second;
}

// Returns -1 when the name is absent. The parser also calls this while the list is still growing,
// where it sees just the bones read so far.
int SkeletonData::FindBone(const std::string& bone) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

// The first match wins if two parts share a name; -1 means none.
int SkeletonData::FindPart(const std::string& part) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == part) return static_cast<int>(i);
  return -1;
}

// Pairs are directional: with a default of 0.15 and walk to idle set to 0.3, idle to walk still
// gives 0.15.
float SkeletonData::GetMix(const std::string& from, const std::string& to) const {
  auto it = mixes.find({from, to});
  return it == mixes.end() ? defaultMix : it->second;
}

namespace {

// Fills `d` section by section. Each reader returns false once a fault is recorded in `error`, and
// the caller must then stop.
struct Parser {
  SkeletonData& d;
  std::string& error;

  bool Fail(const std::string& field, const std::string& message) {
    error = d.file + ": " + field + ": " + message;
    return false;
  }
  // A missing value is no fault: `out` keeps the default it came with, such as a scale of 1, 1.
  // Col and Num work the same way.
  bool Vec(JsonView j, Vec2& out, const std::string& field) {
    if (j.IsMissing()) return true;
    ReadContext c;
    if (!FieldTraits<Vec2>::Read(out, j, c)) return Fail(field, "expected [x, y]");
    return true;
  }
  bool Col(JsonView j, Color& out, const std::string& field) {
    if (j.IsMissing()) return true;
    ReadContext c;
    if (!FieldTraits<Color>::Read(out, j, c)) return Fail(field, "expected a colour \"#rrggbb[aa]\"");
    return true;
  }
  bool Num(JsonView j, float& out, const std::string& field) {
    if (j.IsMissing() || j.GetFloat(out)) return true;
    return Fail(field, "expected a number");
  }

  bool Bones(JsonView list) {
    if (!list.IsArray() || list.Size() == 0) return Fail("bones", "expected a non-empty array");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string w = "bones[" + std::to_string(i) + "]";
      BoneData b;
      if (!j.Get("name").GetString(b.name) || b.name.empty()) return Fail(w + ".name", "missing");
      if (d.FindBone(b.name) >= 0) return Fail(w + ".name", "duplicate bone \"" + b.name + "\"");
      std::string parent;
      if (j.Get("parent").GetString(parent)) {
        // The bone itself is not in the list yet, so a parent is found only if it came earlier.
        // That keeps each parent index below its child's, which Skeleton::UpdateWorldTransform
        // depends on. Without a parent the index stays -1, a root.
        b.parent = d.FindBone(parent);
        if (b.parent < 0) return Fail(w + ".parent", "unknown bone \"" + parent + "\" (parents come first)");
      }
      if (!Vec(j.Get("position"), b.position, w + ".position") || !Num(j.Get("rotation"), b.rotation, w + ".rotation") ||
          !Vec(j.Get("scale"), b.scale, w + ".scale"))
        return false;
      d.bones.push_back(b);
    }
    return true;
  }

  bool Parts(JsonView list) {
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return Fail("parts", "expected an array");
    static const std::pair<const char*, PartShape> kShapes[] = {
        {"ellipse", PartShape::Ellipse}, {"circle", PartShape::Circle},   {"capsule", PartShape::Capsule},
        {"roundedRect", PartShape::RoundedRect}, {"polygon", PartShape::Polygon}, {"line", PartShape::Line}};
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string w = "parts[" + std::to_string(i) + "]";
      PartData p;
      // By default parts draw in list order. An authored order competes with these indices: in a
      // list of three, giving the last part order 0 draws it after the first and before the
      // second, as the painter's sort is stable.
      p.order = static_cast<int>(i);
      if (!j.Get("name").GetString(p.name) || p.name.empty()) return Fail(w + ".name", "missing");
      std::string bone, shape = "ellipse";
      // The index is stored inside the condition, so p.bone is valid for the painter once this
      // check passes.
      if (!j.Get("bone").GetString(bone) || (p.bone = d.FindBone(bone)) < 0)
        return Fail(w + ".bone", "unknown bone \"" + bone + "\"");
      j.Get("shape").GetString(shape);
      bool known = false;
      for (auto& [n, s] : kShapes)
        if (shape == n) { p.shape = s; known = true; }
      if (!known) return Fail(w + ".shape", "unknown shape \"" + shape + "\"");
      if (!Vec(j.Get("center"), p.center, w + ".center") || !Vec(j.Get("size"), p.size, w + ".size") ||
          !Num(j.Get("radius"), p.radius, w + ".radius") || !Vec(j.Get("a"), p.a, w + ".a") ||
          !Vec(j.Get("b"), p.b, w + ".b") || !Num(j.Get("width"), p.width, w + ".width") ||
          !Num(j.Get("rotation"), p.rotation, w + ".rotation") || !Col(j.Get("color"), p.color, w + ".color") ||
          !Col(j.Get("outline"), p.outline, w + ".outline") ||
          !Num(j.Get("outlineWidth"), p.outlineWidth, w + ".outlineWidth") || !Num(j.Get("alpha"), p.alpha, w + ".alpha"))
        return false;
      if (j.Has("gradient")) {
        p.gradient = true;
        if (!Col(j.Get("gradient"), p.gradientColor, w + ".gradient")) return false;
      }
      // Has separates an absent order, which keeps the list index, from one of the wrong type,
      // which is a fault.
      if (j.Has("order") && !j.Get("order").GetInt(p.order)) return Fail(w + ".order", "expected an integer");
      JsonView pts = j.Get("points");
      for (std::size_t k = 0; pts.IsArray() && k < pts.Size(); ++k) {
        Vec2 v;
        if (!Vec(pts.At(k), v, w + ".points[" + std::to_string(k) + "]")) return false;
        p.points.push_back(v);
      }
      // Points that are absent or not an array leave the list empty, which is a fault for a
      // polygon alone.
      if (p.shape == PartShape::Polygon && p.points.size() < 3) return Fail(w + ".points", "a polygon needs 3 points");
      d.parts.push_back(std::move(p));
    }
    return true;
  }

  bool Track(JsonView j, int dims, KeyTrack& out, KeyEase ease, const std::string& field) {
    if (j.IsMissing()) return true;
    out.ease = ease;
    std::string e;
    if (!ReadKeyTrack(j, dims, out, e)) return Fail(field, e);
    return true;
  }

  bool Animations(JsonView map) {
    if (!map.IsObject()) return Fail("animations", "expected an object of named animations");
    for (const auto& name : map.Keys()) {
      JsonView j = map.Get(name);
      std::string w = "animations." + name;
      SkeletonClip clip;
      clip.name = name;
      // One ease serves all bone tracks of the animation. Part alpha tracks do not use it; they
      // are read as linear.
      std::string easeName = "smooth";
      j.Get("ease").GetString(easeName);
      KeyEase ease;
      if (!ParseKeyEase(easeName, ease)) return Fail(w + ".ease", "unknown ease \"" + easeName + "\"");
      float end = 0;
      JsonView bones = j.Get("bones");
      for (const auto& bone : bones.IsObject() ? bones.Keys() : std::vector<std::string>{}) {
        BoneTimeline t;
        std::string bw = w + ".bones." + bone;
        // Resolved to an index now, so a clip fits only the skeleton it was parsed with.
        if ((t.bone = d.FindBone(bone)) < 0) return Fail(bw, "unknown bone");
        JsonView bj = bones.Get(bone);
        if (!Track(bj.Get("rotate"), 1, t.rotate, ease, bw + ".rotate") ||
            !Track(bj.Get("translate"), 2, t.translate, ease, bw + ".translate") ||
            !Track(bj.Get("scale"), 2, t.scale, ease, bw + ".scale"))
          return false;
        // Collects the latest end time over all tracks, as the fallback duration.
        end = std::max({end, t.rotate.EndTime(), t.translate.EndTime(), t.scale.EndTime()});
        clip.bones.push_back(std::move(t));
      }
      JsonView parts = j.Get("parts");
      for (const auto& part : parts.IsObject() ? parts.Keys() : std::vector<std::string>{}) {
        PartTimeline t;
        std::string pw = w + ".parts." + part;
        if ((t.part = d.FindPart(part)) < 0) return Fail(pw, "unknown part");
        if (!Track(parts.Get(part).Get("alpha"), 1, t.alpha, KeyEase::Linear, pw + ".alpha")) return false;
        end = std::max(end, t.alpha.EndTime());
        clip.parts.push_back(std::move(t));
      }
      clip.duration = end;
      // Num leaves the value alone when the field is absent. Tracks ending at 0.6 and 0.5 give
      // 0.6, while an authored 1.2 replaces that and holds the animation longer.
      if (!Num(j.Get("duration"), clip.duration, w + ".duration")) return false;
      if (clip.duration < 0) return Fail(w + ".duration", "must not be negative");
      d.animations.emplace(name, std::move(clip));
    }
    return true;
  }

  bool Skins(JsonView map) {
    if (map.IsMissing()) return true;
    if (!map.IsObject()) return Fail("skins", "expected an object");
    for (const auto& skin : map.Keys()) {
      JsonView s = map.Get(skin);
      // Creates the entry even if the skin lists no parts, so an empty skin still counts as
      // existing.
      auto& colours = d.skins[skin];
      for (const auto& part : s.IsObject() ? s.Keys() : std::vector<std::string>{}) {
        if (d.FindPart(part) < 0) return Fail("skins." + skin + "." + part, "unknown part");
        if (!Col(s.Get(part), colours[part], "skins." + skin + "." + part)) return false;
      }
    }
    return true;
  }

  bool Mix(JsonView j) {
    if (j.IsMissing()) return true;
    if (!Num(j.Get("default"), d.defaultMix, "mix.default")) return false;
    JsonView pairs = j.Get("pairs");
    for (std::size_t i = 0; pairs.IsArray() && i < pairs.Size(); ++i) {
      std::string w = "mix.pairs[" + std::to_string(i) + "]", from, to;
      float dur = 0;
      JsonView p = pairs.At(i);
      if (!p.Get("from").GetString(from) || !d.FindAnimation(from)) return Fail(w + ".from", "unknown animation \"" + from + "\"");
      if (!p.Get("to").GetString(to) || !d.FindAnimation(to)) return Fail(w + ".to", "unknown animation \"" + to + "\"");
      if (!p.Get("duration").GetFloat(dur) || dur < 0) return Fail(w + ".duration", "expected seconds >= 0");
      // A later pair with the same two names replaces the earlier one.
      d.mixes[{from, to}] = dur;
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<const SkeletonData> ParseSkeletonData(const std::string& name, const std::string& file, JsonView root,
                                                      std::string& error) {
  auto d = std::make_shared<SkeletonData>();
  d->name = name;
  d->file = file;
  Parser p{*d, error};
  if (!root.IsObject()) {
    p.Fail("(root)", "expected an object");
    return nullptr;
  }
  // The order matters, since each section looks up names from those before it. On failure the
  // partly filled data is dropped and `error` holds the message.
  if (!p.Bones(root.Get("bones")) || !p.Parts(root.Get("parts")) || !p.Animations(root.Get("animations")) ||
      !p.Skins(root.Get("skins")) || !p.Mix(root.Get("mix")))
    return nullptr;
  return d;
}

namespace {
// --validate reads every skeleton of the content.
[[maybe_unused]] const bool kValidatorAdded = [] {
  // Initialising the constant is what registers the check; its value is not used.
  AddContentValidator([](Content& content, std::vector<std::string>& errors) {
    CheckContentFiles(
        content, "animation", ".skeleton.json",
        [](const std::string& file, JsonView root, std::vector<std::string>& errs) {
          // Drops the first folder and the suffix: "animation/hero.skeleton.json" becomes "hero",
          // the form LoadSkeletonData takes.
          std::string name = file.substr(file.find('/') + 1);
          name.resize(name.size() - std::string(".skeleton.json").size());
          std::string error;
          if (!ParseSkeletonData(name, file, root, error)) errs.push_back(error);
        },
        errors);
  });
  return true;
}();
}  // namespace

// Each successful call parses the document again and returns a separate SkeletonData.
std::shared_ptr<const SkeletonData> LoadSkeletonData(Content& content, const std::string& name, std::string& error) {
  std::string file = content.PathOf("animation/" + name + ".skeleton.json");
  const JsonDoc* doc = content.Document(file, error);
  if (!doc) return nullptr;
  return ParseSkeletonData(name, file, doc->Root(), error);
}

}  // namespace eng
