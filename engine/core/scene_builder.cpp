/*
 * Builds a tree of objects from JSON in two passes. BuildObject makes an object, applies its plain
 * settings, creates its behaviours and recurses into its children, going through
 * InstantiateTemplate when the entry names a template. Behaviour fields are not read on the way
 * but queued, and ReadFields works through the queue once the objects exist. A Scope travels along
 * to say which file errors belong to and where object paths start. Errors are collected in the
 * report, and building goes on wherever it can.
 */
#include "engine/core/scene_builder.h"

#include "engine/core/registry.h"
#include "engine/log/log.h"

namespace eng {
namespace {
constexpr int kMaxDepth = 64;

// Writes out only after every number has been read, so a bad vector changes nothing. With two
// numbers, z becomes defaultZ.
bool ReadVec3(JsonView j, Vec3& out, float defaultZ) {
  if (!j.IsArray() || j.Size() < 2 || j.Size() > 3) return false;
  float x, y, z = defaultZ;
  if (!j.At(0).GetFloat(x) || !j.At(1).GetFloat(y)) return false;
  if (j.Size() == 3 && !j.At(2).GetFloat(z)) return false;
  out = {x, y, z};
  return true;
}

bool IsOneOf(const std::string& k, std::initializer_list<const char*> keys) {
  for (const char* x : keys)
    if (k == x) return true;
  return false;
}
}  // namespace

void SceneBuilder::Error(const Scope& scope, const std::string& objectPath, const std::string& message) {
  report_.errors.push_back(scope.file + ": " + (objectPath.empty() ? "" : objectPath + ": ") + message);
}

// Inside a template, paths start below its root, and "" or "." is the root itself. In a scene the
// first name picks a root, and roots sharing that name are tried in turn until one holds the rest
// of the path.
Object* SceneBuilder::Resolve(const Scope& scope, const std::string& path) const {
  if (scope.templateRoot) {
    if (path.empty() || path == ".") return scope.templateRoot;
    return scope.templateRoot->Find(path);
  }
  if (!scope.scene) return nullptr;
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Object* r : scope.scene->roots) {
    if (r->name != head) continue;
    if (slash == std::string::npos) return r;
    if (Object* f = r->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

void SceneBuilder::BuildScene(JsonView doc, Scene* scene, const std::string& file) {
  Scope scope{scene, nullptr, file};
  if (!doc.IsObject()) {
    Error(scope, "", "a scene file must hold a JSON object, not " + doc.TypeName());
    return;
  }
  // An unknown key is reported but does not stop the build.
  for (const auto& k : doc.Keys())
    if (!IsOneOf(k, {"objects", "comment"})) Error(scope, "", "unknown key \"" + k + "\"");
  JsonView objs = doc.Get("objects");
  if (objs.IsMissing()) return;
  if (!objs.IsArray()) {
    Error(scope, "", "\"objects\" must be an array");
    return;
  }
  for (std::size_t i = 0; i < objs.Size(); ++i)
    if (Object* o = BuildObject(objs.At(i), scene, nullptr, scope, 0)) roots_.push_back(o);
}

Object* SceneBuilder::BuildTemplate(const std::string& name, Scene* scene, Object* parent) {
  Scope scope{scene, nullptr, "templates/" + name};
  Object* o = InstantiateTemplate(name, scene, parent, scope, 0);
  // Only an instance without a parent counts as a root.
  if (o && !parent) roots_.push_back(o);
  return o;
}

Object* SceneBuilder::InstantiateTemplate(const std::string& name, Scene* scene, Object* parent, const Scope& outer,
                                          int depth) {
  std::string path = world_.content().TemplatePath(name);
  std::string err;
  const JsonDoc* doc = world_.content().Document(path, err);
  if (!doc) {
    // Reported against the outer scope, so the message names the file that asked for the template.
    Error(outer, parent ? parent->Path() : "", "template \"" + name + "\" cannot be read: " + err);
    return nullptr;
  }
  // The template root is left null here because it does not exist yet; BuildObject fills it in
  // with the first object it makes under this scope.
  Scope inner{scene, nullptr, "templates/" + name + ".json", true};
  Object* o = BuildObject(doc->Root(), scene, parent, inner, depth + 1);
  return o;
}

// Also used for overrides, so a missing key leaves the object's present value alone instead of
// resetting it.
void SceneBuilder::ApplyCommon(Object* o, JsonView desc, const Scope& scope) {
  const std::string where = o->Path();
  for (const auto& k : desc.Keys()) {
    if (!IsOneOf(k, {"name", "tag", "layer", "active", "position", "rotation", "scale", "behaviours", "children",
                     "template", "overrides", "comment"}))
      Error(scope, where, "unknown key \"" + k + "\"");
  }
  if (JsonView t = desc.Get("tag"); !t.IsMissing()) {
    std::string tag;
    if (!t.GetString(tag)) Error(scope, where, "\"tag\" must be a string");
    else if (!world_.content().TagExists(tag)) Error(scope, where, "unknown tag \"" + tag + "\"");
    else o->tag = tag;
  }
  if (JsonView l = desc.Get("layer"); !l.IsMissing()) {
    std::string ln;
    int li;
    if (l.GetString(ln)) {
      int idx = world_.content().LayerIndex(ln);
      if (idx < 0) Error(scope, where, "unknown layer \"" + ln + "\"");
      else o->layer = idx;
    } else if (l.GetInt(li) && li >= 0 && li < 32) {
      o->layer = li;
    } else {
      Error(scope, where, "\"layer\" must be a layer name or an index 0..31");
    }
  }
  if (JsonView a = desc.Get("active"); !a.IsMissing()) {
    bool act;
    // Sets the flag without SetActive, so the world is not told of a change in the middle of
    // building. The epoch still has to move, or cached active states would be stale.
    if (!a.GetBool(act)) Error(scope, where, "\"active\" must be true or false");
    else o->activeSelf_ = act, Object::HierarchyChanged();
  }
  Vec3 v;
  if (JsonView p = desc.Get("position"); !p.IsMissing()) {
    // The current z is the default, so [3, 4] on a template instance keeps the z the template gave
    // it.
    if (!ReadVec3(p, v, o->localPosition_.z)) Error(scope, where, "\"position\" must be [x, y] or [x, y, z]");
    else o->localPosition_ = v;
  }
  if (JsonView r = desc.Get("rotation"); !r.IsMissing()) {
    float deg;
    if (!r.GetFloat(deg)) Error(scope, where, "\"rotation\" must be a number of degrees");
    else o->localRotation_ = deg;
  }
  if (JsonView s = desc.Get("scale"); !s.IsMissing()) {
    if (!ReadVec3(s, v, o->localScale_.z)) Error(scope, where, "\"scale\" must be [x, y] or [x, y, z]");
    else o->localScale_ = v;
  }
}

// With overrideExisting, entries change the behaviours the object already has and add one only
// where no match is left. Without it, each valid entry adds a new behaviour.
void SceneBuilder::ApplyBehaviours(Object* o, JsonView list, const Scope& scope, bool overrideExisting) {
  if (list.IsMissing()) return;
  const std::string where = o->Path();
  if (!list.IsArray()) {
    Error(scope, where, "\"behaviours\" must be an array");
    return;
  }
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    JsonView b = list.At(i);
    std::string type;
    if (!b.IsObject() || !b.Get("type").GetString(type)) {
      Error(scope, where, "behaviour #" + std::to_string(i) + " needs a \"type\" string");
      continue;
    }
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info || !info->create) {
      Error(scope, where, "unknown behaviour \"" + type + "\"");
      continue;
    }
    Behaviour* target = nullptr;
    if (overrideExisting) {
      // Pairs the nth entry of a type with the nth existing behaviour of that type. For the second
      // entry want is 1: the first match lowers it to 0 and is passed over, the second is taken.
      // Other types do not count, since the name is compared first.
      int want = seen[type]++;
      for (auto& existing : o->behaviours_)
        if (existing->Type().name == type && want-- == 0) { target = existing.get(); break; }
    }
    if (!target) target = world_.NewBehaviour(*o, *info);
    if (JsonView e = b.Get("enabled"); !e.IsMissing()) {
      bool en;
      if (!e.GetBool(en)) Error(scope, where + ": " + type, "\"enabled\" must be true or false");
      else target->enabled_ = en;
    }
    // A template's own entries are queued before those of the instance using it, so the instance's
    // fields are read later, on top of the template's.
    pending_.push_back({Ref<Behaviour>(target), b, scope, where});
  }
}

Object* SceneBuilder::BuildObject(JsonView desc, Scene* scene, Object* parent, const Scope& scope, int depth) {
  // A template that contains itself would otherwise recurse without end; each instantiation adds
  // one to the depth, so it stops here.
  if (depth > kMaxDepth) {
    Error(scope, parent ? parent->Path() : "", "objects nest too deeply (a template that uses itself?)");
    return nullptr;
  }
  if (!desc.IsObject()) {
    Error(scope, parent ? parent->Path() : "", "an object must be a JSON object, not " + desc.TypeName());
    return nullptr;
  }
  std::string name;
  JsonView n = desc.Get("name");
  std::string tmpl;
  JsonView t = desc.Get("template");
  if (!t.IsMissing() && !t.GetString(tmpl)) Error(scope, parent ? parent->Path() : "", "\"template\" must be a string");
  if (!n.IsMissing() && !n.GetString(name)) Error(scope, parent ? parent->Path() : "", "\"name\" must be a string");

  Object* o = nullptr;
  // A copy, because it may gain a template root that the caller's scope must not see. The entry's
  // children are built with this copy and so resolve paths from that root.
  Scope own = scope;  // the scope for what this entry says
  if (!tmpl.empty()) {
    o = InstantiateTemplate(tmpl, scene, parent, scope, depth);
    if (!o) return nullptr;
    // Renamed before anything is applied, so that errors from this entry show the instance's name.
    // Without a name, the template's is kept.
    if (!name.empty()) o->name = name;
    // Covers a template file whose root is itself an instance of another template.
    if (own.templateFile && !own.templateRoot) own.templateRoot = o;
    ApplyCommon(o, desc, own);
    ApplyBehaviours(o, desc.Get("behaviours"), own, true);
    // The template's children exist by now, but those this entry lists under "children" do not, so
    // overrides reach only the former.
    if (JsonView ov = desc.Get("overrides"); !ov.IsMissing()) {
      if (!ov.IsObject()) {
        Error(own, o->Path(), "\"overrides\" must map child paths to changes");
      } else {
        for (const auto& path : ov.Keys()) {
          Object* child = o->Find(path);
          JsonView c = ov.Get(path);
          if (!child) {
            Error(own, o->Path(), "override names no child \"" + path + "\"");
          } else if (!c.IsObject()) {
            Error(own, child->Path(), "an override must be an object");
          } else {
            ApplyCommon(child, c, own);
            ApplyBehaviours(child, c.Get("behaviours"), own, true);
          }
        }
      }
    }
  } else {
    // Reported, yet the object is still built as "Object", so that problems in its behaviours and
    // children show up in the same run.
    if (name.empty()) Error(scope, parent ? parent->Path() : "", "an object needs a \"name\"");
    o = world_.NewObject(name.empty() ? "Object" : name, scene, parent);
    if (own.templateFile && !own.templateRoot) own.templateRoot = o;
    ApplyCommon(o, desc, own);
    ApplyBehaviours(o, desc.Get("behaviours"), own, false);
    if (desc.Has("overrides")) Error(own, o->Path(), "\"overrides\" only applies to template instances");
  }
  // Runs for template instances too, adding to the children the template brought.
  if (JsonView ch = desc.Get("children"); !ch.IsMissing()) {
    if (!ch.IsArray()) {
      Error(scope, o->Path(), "\"children\" must be an array");
    } else {
      for (std::size_t i = 0; i < ch.Size(); ++i) BuildObject(ch.At(i), scene, o, own, depth + 1);
    }
  }
  return o;
}

void SceneBuilder::ReadFields() {
  // Takes the queue away first, so entries are not read a second time.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    Behaviour* b = p.behaviour.get();
    // The behaviour may have gone since it was queued.
    if (!b) continue;
    ReadContext c;
    c.file = p.scope.file;
    c.objectPath = p.objectPath;
    c.behaviour = b->Type().name;
    c.errors = &report_.errors;
    Scope scope = p.scope;
    // Captures its own copy of the scope, so each behaviour resolves paths from where its entry
    // was written: an instance's entry in a scene starts at the scene's roots, the template's own
    // entry at the template root.
    c.resolveObject = [this, scope](const std::string& path) { return Resolve(scope, path); };
    Content* content = &world_.content();
    c.templateExists = [content](const std::string& n) { return content->TemplateExists(n); };
    c.sceneExists = [content](const std::string& n) { return content->SceneExists(n); };
    // "type" and "enabled" are not fields; ApplyBehaviours has already used them.
    eng::ReadFields(b->Type().fields, *b, p.fields, c, {"type", "enabled", "comment"});
  }
}

}  // namespace eng
