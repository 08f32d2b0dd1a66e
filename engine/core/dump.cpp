/*
 * Turns the running world into one JSON text: time, scenes, objects with their behaviours, static
 * fields by type, and log counts. Fields are written through the type's field table, so a declared
 * field appears without changes here; DumpExtra adds what the table lacks. WriteWorldState sends
 * the same text to a file.
 */
#include "engine/core/dump.h"

#include <fstream>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/log/output_file.h"

namespace eng {

namespace {
void WriteVec3(JsonOut o, Vec3 v) {
  o.MakeArray();
  o.Append().SetFloat(v.x);
  o.Append().SetFloat(v.y);
  o.Append().SetFloat(v.z);
}
}  // namespace

std::string DumpWorldState(const World& world) {
  // The cast is there to call the world's accessors; the dump itself assigns nothing in it.
  World& w = const_cast<World&>(world);
  JsonDoc doc;
  JsonOut root = doc.RootOut();
  root.Key("frame").SetInt(w.time.frameCount);
  root.Key("time").SetFloat(w.time.time);
  JsonOut scenes = root.Key("scenes");
  scenes.MakeArray();
  for (Scene* s : w.LoadedScenes()) {
    JsonOut e = scenes.Append();
    e.Key("name").SetString(s->name);
    e.Key("buildIndex").SetInt(s->buildIndex);
    e.Key("active").SetBool(s == w.activeScene());
  }
  WriteContext wc;
  // References to objects are written with the scene name in front, so equal paths in two scenes
  // stay apart; an object without a scene gets the bare path.
  wc.pathOf = [](const Object* o) { return (o->scene() ? o->scene()->name + ":" : std::string()) + o->Path(); };
  JsonOut objs = root.Key("objects");
  objs.MakeArray();
  for (Object* o : w.AllObjects()) {
    JsonOut e = objs.Append();
    e.Key("path").SetString(o->Path());
    e.Key("scene").SetString(o->scene() ? o->scene()->name : "");
    e.Key("name").SetString(o->name);
    e.Key("tag").SetString(o->tag);
    // A layer without a name is shown by its number, so unnamed layer 7 gives "7".
    e.Key("layer").SetString(w.content().LayerName(o->layer).empty() ? std::to_string(o->layer)
                                                                     : w.content().LayerName(o->layer));
    e.Key("active").SetBool(o->activeInHierarchy());
    e.Key("activeSelf").SetBool(o->activeSelf());
    WriteVec3(e.Key("position"), o->position());
    e.Key("rotation").SetFloat(o->rotation());
    WriteVec3(e.Key("scale"), o->lossyScale());
    JsonOut bs = e.Key("behaviours");
    bs.MakeArray();
    for (auto& b : o->behaviours()) {
      JsonOut be = bs.Append();
      be.Key("type").SetString(b->Type().name);
      be.Key("enabled").SetBool(b->enabled());
      std::string st = b->StateName();
      // Behaviours that are not state machines return an empty name and get no "state" key.
      if (!st.empty()) be.Key("state").SetString(st);
      WriteFields(b->Type().fields, *b, be.Key("fields"), wc);
      // Writes into the behaviour's own entry, beside "fields", so its keys share a level with
      // "type" and "enabled".
      b->DumpExtra(be, wc);
    }
  }
  JsonOut statics = root.Key("statics");
  statics.MakeObject();
  for (const TypeInfo* t : TypeRegistry::Get().All()) {
    if (t->statics.Items().empty()) continue;
    JsonOut ts = statics.Key(t->name);
    ts.MakeObject();
    for (auto& s : t->statics.Items()) s.write(ts.Key(s.name));
  }
  JsonOut logs = root.Key("log");
  // Only the number of lines logged at each level is written, not their text.
  for (LogLevel l : {LogLevel::Trace, LogLevel::Message, LogLevel::Warning, LogLevel::Error})
    logs.Key(log::LevelName(l)).SetInt(static_cast<long long>(log::Count(l)));
  return doc.Dump(2);
}

// For callers that need only success or failure; the error text is dropped.
bool WriteWorldState(const World& world, const std::string& path) {
  std::string ignored;
  return WriteWorldState(world, path, ignored);
}

bool WriteWorldState(const World& world, const std::string& path, std::string& error) {
  return WriteOutputFile(path, DumpWorldState(world) + '\n', error);
}

}  // namespace eng
