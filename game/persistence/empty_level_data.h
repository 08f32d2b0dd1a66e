#pragma once
// The level files with nothing in them yet: "/lvl_beehiveSubLvl_save.save", "/lvl_beehiveFinish_save.save".
namespace beehive {

struct SaveBeehiveSubLvlData {
  template <class Self, class V>
  static void Members(Self&, V&) {}
  bool operator==(const SaveBeehiveSubLvlData&) const = default;
};

struct SaveBeehiveFinishData {
  template <class Self, class V>
  static void Members(Self&, V&) {}
  bool operator==(const SaveBeehiveFinishData&) const = default;
};

}  // namespace beehive
