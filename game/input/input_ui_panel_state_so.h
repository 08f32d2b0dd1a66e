#pragma once
// A settings asset holding whether an on-screen panel is shown; a button can flip it.
namespace beehive {

class InputUIPanelStateSO {
 public:
  bool isUIPanelActive = false;

  void ToggleUIPanel() { isUIPanelActive = !isUIPanelActive; }
};

}  // namespace beehive
