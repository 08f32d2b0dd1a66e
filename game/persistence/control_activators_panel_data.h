/*
 * Describes the saved panel state and the container around it. The container hands the panel
 * record to the visitor as one named part, and the panel record hands over its three fields the
 * same way.
 */
#pragma once
// The control panel file: "/settings_controlActivatorsPanel_save.save".
#include <string>

namespace beehive {

struct ControlActivatorsPanelData {
  bool isPanelActive = false;
  // May be blank; the panel's manager then looks up the "Hero" map.
  std::string activeActionMapName;
  std::string clickedTag;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("isPanelActive", s.isPanelActive);
    v("activeActionMapName", s.activeActionMapName);
    v("clickedTag", s.clickedTag);
  }
  bool operator==(const ControlActivatorsPanelData&) const = default;
};

struct SaveControlActivatorsPanelData {
  beehive::ControlActivatorsPanelData ControlActivatorsPanelData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("ControlActivatorsPanelData", s.ControlActivatorsPanelData);
  }
  bool operator==(const SaveControlActivatorsPanelData&) const = default;
};

}  // namespace beehive
