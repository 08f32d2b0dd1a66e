/*
 * Builds a tree from the world's active, enabled renderers and the sorting groups around them,
 * then flattens it into one list in drawing order. Nodes are compared only with their siblings, so
 * everything under a group stays together, and the group's own layer, order and depth place it
 * among its neighbours.
 */
#include "engine/render/draw_order.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/world.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/renderer2d.h"
#include "engine/render/sorting_group.h"

namespace eng {
namespace {

struct Node {
  int layer = 0, order = 0;
  float depth = 0;
  std::size_t seq = 0;
  Renderer2D* renderer = nullptr;
  std::vector<Node*> kids;
};

// The search starts at o itself, so a group's enclosing group has to be looked up from its
// object's parent.
SortingGroup* GroupOf(Object* o) {
  for (; o; o = o->parent())
    for (SortingGroup* g : o->GetBehaviours<SortingGroup>())
      if (g->IsActiveAndEnabled()) return g;
  return nullptr;
}

bool DrawnBefore(const Node* a, const Node* b) {
  if (a->layer != b->layer) return a->layer < b->layer;
  if (a->order != b->order) return a->order < b->order;
  if (a->depth != b->depth) return a->depth > b->depth;  // farther back first
  // seq is the order in which nodes were made, so otherwise equal nodes still have a definite
  // order.
  return a->seq < b->seq;
}

void Flatten(Node* n, std::vector<Renderer2D*>& out) {
  std::stable_sort(n->kids.begin(), n->kids.end(), DrawnBefore);
  for (Node* k : n->kids) {
    if (k->renderer) out.push_back(k->renderer);
    else Flatten(k, out);
  }
}

}  // namespace

std::vector<Renderer2D*> BuildDrawOrder(World& world, std::vector<SortingGroup*>* usedGroups) {
  // A deque keeps its elements in place as it grows at the end; the tree and the groups map hold
  // pointers to them.
  std::deque<Node> store;
  Node root;
  std::map<SortingGroup*, Node*> groups;
  std::size_t seq = 0;
  auto groupNode = [&](auto&& self, SortingGroup* g) -> Node* {
    if (!g) return &root;
    if (auto it = groups.find(g); it != groups.end()) return it->second;
    Node& n = store.emplace_back();
    n.layer = g->sortingLayerIndex();
    n.order = g->sortingOrder;
    n.depth = GraphicsSettings::SortDepth(g->object().position());
    n.seq = seq++;
    groups[g] = &n;
    if (usedGroups) usedGroups->push_back(g);
    // Makes the enclosing groups on the way up to root, so usedGroups lists a new inner group
    // before its new outer one.
    self(self, GroupOf(g->object().parent()))->kids.push_back(&n);
    return &n;
  };
  for (Object* o : world.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (Renderer2D* r : o->GetBehaviours<Renderer2D>()) {
      if (!r->enabled()) continue;
      Node* parent = groupNode(groupNode, GroupOf(o));
      Node& n = store.emplace_back();
      n.layer = r->sortingLayerIndex();
      n.order = r->sortingOrder;
      n.depth = GraphicsSettings::SortDepth(r->SortPosition());
      n.seq = seq++;
      n.renderer = r;
      parent->kids.push_back(&n);
    }
  }
  std::vector<Renderer2D*> out;
  Flatten(&root, out);
  return out;
}

}  // namespace eng
