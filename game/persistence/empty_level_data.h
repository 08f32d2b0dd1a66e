#pragma once
// The level file with nothing in it yet: "/lvl_beehiveFinish_save.save".
namespace beehive {

struct SaveBeehiveFinishData {
  template <class Self, class V>
  static void Members(Self&, V&) {}
  bool operator==(const SaveBeehiveFinishData&) const = default;
};

}  // namespace beehive
