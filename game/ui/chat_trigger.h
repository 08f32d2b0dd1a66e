#pragma once
// The area near a talking character; any body counts. The speech bubble manager with the same id opens
// its chat icon while a body is inside.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class ChatTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ChatTrigger)
 public:
  int id = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
