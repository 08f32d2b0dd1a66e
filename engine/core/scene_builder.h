#pragma once
// Turns scene and template documents into objects: structure first, then field values (so that
// references can point anywhere in the document), then activation by the caller.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class SceneBuilder {
 public:
  SceneBuilder(World& world, LoadReport& report) : world_(world), report_(report) {}
  // Every object of a scene document ({"objects": [...]}) as roots of scene.
  void BuildScene(JsonView doc, Scene* scene, const std::string& file);
  // One instance of a template; nullptr when it cannot be read.
  Object* BuildTemplate(const std::string& name, Scene* scene, Object* parent);
  // Reads every field recorded while building. Call once, after all building.
  void ReadFields();
  const std::vector<Object*>& roots() const { return roots_; }

 private:
  struct Scope {
    Scene* scene = nullptr;
    Object* templateRoot = nullptr;  // nullptr: paths start at the scene's roots
    std::string file;
    bool templateFile = false;  // paths are relative to the template's root
  };
  struct PendingRead {
    Ref<Behaviour> behaviour;
    JsonView fields;
    Scope scope;
    std::string objectPath;
  };
  Object* BuildObject(JsonView desc, Scene* scene, Object* parent, const Scope& scope, int depth);
  Object* InstantiateTemplate(const std::string& name, Scene* scene, Object* parent, const Scope& outer, int depth);
  void ApplyCommon(Object* o, JsonView desc, const Scope& scope);
  void ApplyBehaviours(Object* o, JsonView list, const Scope& scope, bool overrideExisting);
  void Error(const Scope& scope, const std::string& objectPath, const std::string& message);
  Object* Resolve(const Scope& scope, const std::string& path) const;

  World& world_;
  LoadReport& report_;
  std::vector<PendingRead> pending_;
  std::vector<Object*> roots_;
};

}  // namespace eng
