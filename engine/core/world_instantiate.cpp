// Creating object trees at run time: from content templates and by copying live objects.
#include <unordered_map>

#include "engine/core/registry.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

namespace {
Scene* TargetScene(World& w, Object* parent) {
  if (parent) return parent->scene();
  return w.activeScene();  // may be null: NewObject then opens an empty scene
}
}  // namespace

Object* World::Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation, Object* parent) {
  if (!tmpl.IsSet()) {
    log::Error("Instantiate: no template given");
    return nullptr;
  }
  if (parent && (!parent->IsAlive() || parent->IsDestroying())) {
    log::Error("Instantiate \"" + tmpl.name + "\": the parent is destroyed");
    return nullptr;
  }
  LoadReport report;
  SceneBuilder builder(*this, report);
  Object* o = builder.BuildTemplate(tmpl.name, TargetScene(*this, parent), parent);
  builder.ReadFields();
  for (const auto& e : report.errors) log::Error(e);
  if (!o) return nullptr;
  // The template root's own pose is replaced by the one asked for (world space), its scale kept.
  o->SetPositionAndRotation(position, rotation);
  ActivateTree(o);
  return o;
}

Object* World::Clone(const Object& original, Vec3 position, float rotation, Object* parent) {
  if (!original.IsAlive() || original.IsDestroying()) {
    log::Error("Clone: the original is destroyed");
    return nullptr;
  }
  if (parent && (!parent->IsAlive() || parent->IsDestroying())) {
    log::Error("Clone \"" + original.name + "\": the parent is destroyed");
    return nullptr;
  }
  // Structure first (parents before children), then field values, so that references inside the
  // copied tree can be redirected to the copies.
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<const Object*, Object*>> order;
  struct Item {
    const Object* src;
    Object* dstParent;
  };
  std::vector<Item> stack{{&original, parent}};
  Scene* scene = TargetScene(*this, parent);
  Object* root = nullptr;
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    if (it.src->destroying_) continue;
    Object* c = NewObject(it.src->name, it.dstParent ? nullptr : scene, it.dstParent);
    if (!root) {
      root = c;
      scene = c->scene_;
    }
    c->tag = it.src->tag;
    c->layer = it.src->layer;
    c->activeSelf_ = it.src->activeSelf_;
    Object::HierarchyChanged();
    c->localPosition_ = it.src->localPosition_;
    c->localRotation_ = it.src->localRotation_;
    c->localScale_ = it.src->localScale_;
    for (auto& b : it.src->behaviours_) {
      if (b->destroying_) continue;
      Behaviour* nb = NewBehaviour(*c, b->Type());
      if (nb) nb->enabled_ = b->enabled_;
    }
    remap[it.src] = c;
    order.emplace_back(it.src, c);
    for (auto ch = it.src->children_.rbegin(); ch != it.src->children_.rend(); ++ch) stack.push_back({*ch, c});
  }
  CopyContext cc;
  cc.remap = &remap;
  for (auto& [src, dst] : order) {
    std::size_t j = 0;
    for (auto& b : src->behaviours_) {
      if (b->destroying_ || !b->Type().create) continue;
      if (j >= dst->behaviours_.size()) break;
      CopyFields(b->Type().fields, *b, *dst->behaviours_[j], cc);
      ++j;
    }
  }
  root->SetPositionAndRotation(position, rotation);
  ActivateTree(root);
  return root;
}

}  // namespace eng
