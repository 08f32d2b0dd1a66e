#pragma once
// Start-up hook after the first scene load: sprites of equal sorting order are drawn by height.
namespace beehive {

class TransparencySortGraphicsHelper {
 public:
  TransparencySortGraphicsHelper() = delete;
  static void OnLoad();
};

}  // namespace beehive
