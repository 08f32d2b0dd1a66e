#pragma once
// What a tapped hive hex controller calls on the cell behaviour beside it.
namespace beehive {

class IHexInteractions {
 public:
  virtual ~IHexInteractions() = default;
  virtual void OnOpening() = 0;
};

}  // namespace beehive
