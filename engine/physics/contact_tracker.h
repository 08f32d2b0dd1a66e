#pragma once
// Internal: touching collider pairs, fed by Box2D's contact begin/end, and the enter/stay/exit
// callbacks derived from them after each step. Sides are told only what they were told to enter.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Behaviour;
class Collider2D;

class ContactTracker {
 public:
  void Begin(b2Contact* c);
  void End(b2Contact* c);
  // Overlaps found outside Box2D (kinematic and static bodies), recounted every step.
  void ClearManual();
  void AddManual(Collider2D* a, Collider2D* b);
  // Enter, stay and exit for every pair, after a step.
  void Deliver();
  // A collider leaves the simulation: its entered pairs end now, with exits when deliver is set.
  void RemoveCollider(Collider2D* c, bool deliver);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  std::size_t PairCount() const { return index_.size(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint64_t key = 0;
    bool trigger = false;
    bool sentA = false, sentB = false;  // that side got its enter
    bool dead = false;
    int manual = 0;
    std::vector<b2Contact*> contacts;
    int count() const { return static_cast<int>(contacts.size()) + manual; }
  };
  static uint64_t Key(const Collider2D* a, const Collider2D* b, bool trigger);
  Pair& Get(Collider2D* a, Collider2D* b, bool trigger);
  void Send(std::size_t pairIndex, Phase phase);
  void SendSide(std::size_t pairIndex, bool sideA, Phase phase);
  void Compact();
  // The behaviours told about the collider's contacts are its listeners_ (found again when behaviours
  // come or go); returns the contact callbacks they override.
  static uint32_t Listening(Collider2D* c);

  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, std::size_t> index_;
  int depth_ = 0;  // > 0 while delivering
};

}  // namespace eng
