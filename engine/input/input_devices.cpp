/*
 * Turns touch, mouse, keyboard and gamepad events into new values on the controls that the
 * constructor creates. Each event method writes through Set, which stamps real changes and gathers
 * them, and returns that list, empty when nothing changed. Touch and mouse both drive the Pointer
 * controls, so their handlers check each other's state before releasing the shared press. Movement
 * deltas stay set until ResetDeltas clears them or a touch ends. Find looks up one exact path,
 * while Match resolves a binding path with wildcards or usages to a list of controls.
 */
#include "engine/input/input_devices.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// '*' matches any run of characters within the text.
bool Glob(const char* pat, const char* s) {
  if (*pat == 0) return *s == 0;
  if (*pat == '*') return Glob(pat + 1, s) || (*s && Glob(pat, s + 1));
  return *s && *pat == *s && Glob(pat + 1, s + 1);
}

// The first column is the name an event may carry, the second the control name; GamepadButton
// accepts both. The constructor creates one control per row.
const char* const kGamepadButtons[][2] = {
    {"South", "buttonSouth"}, {"East", "buttonEast"},     {"West", "buttonWest"},
    {"North", "buttonNorth"}, {"Start", "start"},         {"Back", "select"},
    {"LeftShoulder", "leftShoulder"}, {"RightShoulder", "rightShoulder"},
    {"DPadUp", "dpad/up"},    {"DPadDown", "dpad/down"},  {"DPadLeft", "dpad/left"},
    {"DPadRight", "dpad/right"},
};

}  // namespace

// The order of creation is also the order in which Match lists its results.
InputDevices::InputDevices() {
  for (int i = 0; i < kTouchSlots; ++i) {
    std::string t = "touch" + std::to_string(i) + "/";
    slots_[i].position = Add("Touchscreen", t + "position", ControlType::Vector2);
    slots_[i].press = Add("Touchscreen", t + "press", ControlType::Button);
    slots_[i].delta = Add("Touchscreen", t + "delta", ControlType::Vector2);
  }
  primaryPos_ = Add("Touchscreen", "primaryTouch/position", ControlType::Vector2);
  primaryPress_ = Add("Touchscreen", "primaryTouch/press", ControlType::Button);
  primaryDelta_ = Add("Touchscreen", "primaryTouch/delta", ControlType::Vector2);
  touchPress_ = Add("Touchscreen", "press", ControlType::Button);
  touchPos_ = Add("Touchscreen", "position", ControlType::Vector2);
  mousePos_ = Add("Mouse", "position", ControlType::Vector2);
  mouseDelta_ = Add("Mouse", "delta", ControlType::Vector2);
  mouseLeft_ = Add("Mouse", "leftButton", ControlType::Button);
  mouseRight_ = Add("Mouse", "rightButton", ControlType::Button);
  mouseMiddle_ = Add("Mouse", "middleButton", ControlType::Button);
  mousePress_ = Add("Mouse", "press", ControlType::Button);
  pointerPos_ = Add("Pointer", "position", ControlType::Vector2);
  pointerDelta_ = Add("Pointer", "delta", ControlType::Vector2);
  pointerPress_ = Add("Pointer", "press", ControlType::Button);
  for (auto& b : kGamepadButtons) {
    std::string n = b[1];
    std::vector<std::string> usages;
    if (n == "buttonSouth") usages = {"Submit"};
    if (n == "buttonEast") usages = {"Cancel"};
    Add("Gamepad", n, ControlType::Button, usages);
  }
  Add("Keyboard", "enter", ControlType::Button, {"Submit"});
  Add("Keyboard", "numpadEnter", ControlType::Button, {"Submit"});
  Add("Keyboard", "space", ControlType::Button, {"Submit"});
  Add("Keyboard", "escape", ControlType::Button, {"Cancel"});
  for (const char* k : {"tab", "backspace", "upArrow", "downArrow", "leftArrow", "rightArrow"})
    Add("Keyboard", k, ControlType::Button);
  for (char c = 'a'; c <= 'z'; ++c) Add("Keyboard", std::string(1, c), ControlType::Button);
  for (char c = '0'; c <= '9'; ++c) Add("Keyboard", std::string(1, c), ControlType::Button);
  Add("Keyboard", "anyKey", ControlType::Button);
}

InputControl* InputDevices::Add(const std::string& device, const std::string& name, ControlType t,
                                std::vector<std::string> usages) {
  controls_.push_back(InputControl{device, name, t, std::move(usages), {}, 0});
  // This address is kept in the path index, the delta list and the members, so controls_ must not
  // move its elements as it grows.
  InputControl* c = &controls_.back();
  byPath_[Lower(c->path())] = c;
  // The size test keeps the subtraction from wrapping on names shorter than "delta". Every Vector2
  // control whose name ends that way is cleared by ResetDeltas.
  if (c->type == ControlType::Vector2 && c->name.size() >= 5 && c->name.compare(c->name.size() - 5, 5, "delta") == 0)
    deltas_.push_back(c);
  return c;
}

// Writing the value a control already has leaves its stamp alone and reports nothing. A control
// set twice in one event gets two stamps but appears once in the list.
void InputDevices::Set(Changed& out, InputControl* c, Vec2 v) {
  if (c->value == v) return;
  c->value = v;
  c->stamp = ++stamp_;
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// A freed slot keeps its old finger number, so the active flag has to be tested as well.
int InputDevices::SlotOf(long long finger) const {
  for (int i = 0; i < kTouchSlots; ++i)
    if (slots_[i].active && slots_[i].finger == finger) return i;
  return -1;
}

// An unknown or lifted finger gives the zero vector, the same as a finger at the origin.
Vec2 InputDevices::FingerPosition(long long finger) const {
  int slot = SlotOf(finger);
  return slot < 0 ? Vec2{} : slots_[slot].position->value;
}

int InputDevices::touchCount() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.active ? 1 : 0;
  return n;
}

InputDevices::Changed InputDevices::TouchDown(long long finger, Vec2 p) {
  // A repeated down for a finger already held counts as a move, so it never takes a second slot.
  if (SlotOf(finger) >= 0) return TouchMove(finger, p);
  Changed out;
  int slot = -1;
  for (int i = 0; i < kTouchSlots && slot < 0; ++i)
    if (!slots_[i].active) slot = i;
  if (slot < 0) return out;  // more fingers than slots: ignored
  // Must be counted before the slot becomes active; afterwards the count would be at least 1 and
  // no touch could become the primary one.
  bool first = touchCount() == 0;
  Slot& s = slots_[slot];
  s.active = true;
  s.finger = finger;
  Set(out, s.position, p);
  Set(out, s.press, {1, 0});
  if (first) {
    // A new primary touch only starts when no other finger is down.
    primarySlot_ = slot;
    Set(out, primaryPos_, p);
    Set(out, touchPos_, p);
    Set(out, primaryPress_, {1, 0});
    Set(out, touchPress_, {1, 0});
    Set(out, pointerPos_, p);
    Set(out, pointerPress_, {1, 0});
  }
  return out;
}

InputDevices::Changed InputDevices::TouchMove(long long finger, Vec2 p) {
  Changed out;
  int slot = SlotOf(finger);
  if (slot < 0) return out;
  Slot& s = slots_[slot];
  // Measured from this finger's last known position: from (10, 10) to (13, 14) gives (3, 4).
  Vec2 d = p - s.position->value;
  if (d == Vec2{}) return out;
  Set(out, s.position, p);
  Set(out, s.delta, d);
  if (slot == primarySlot_) {
    Set(out, primaryPos_, p);
    Set(out, touchPos_, p);
    Set(out, primaryDelta_, d);
    Set(out, pointerPos_, p);
    Set(out, pointerDelta_, d);
  }
  return out;
}

InputDevices::Changed InputDevices::TouchUp(long long finger, Vec2 p) {
  Changed out;
  int slot = SlotOf(finger);
  if (slot < 0) return out;
  Slot& s = slots_[slot];
  // The final position is taken over without a delta, even if the finger moved since the last
  // report.
  Set(out, s.position, p);
  Set(out, s.press, {});
  Set(out, s.delta, {});
  s.active = false;
  if (slot == primarySlot_) {
    // The primary role is not handed to another finger still down; it stays vacant until all are
    // lifted and a new touch begins.
    primarySlot_ = -1;
    Set(out, primaryPos_, p);
    Set(out, touchPos_, p);
    Set(out, primaryPress_, {});
    Set(out, primaryDelta_, {});
    Set(out, pointerPos_, p);
    Set(out, pointerDelta_, {});
    // A held left mouse button keeps the pointer pressed after the touch ends; the button's own
    // release then clears it.
    if (!mouseLeft_->IsPressed()) Set(out, pointerPress_, {});
  }
  // Tested after the slot was freed. With two fingers down, lifting the primary releases
  // primaryTouch/press, but the plain press stays 1 until the second finger goes up.
  if (touchCount() == 0) Set(out, touchPress_, {});
  return out;
}

InputDevices::Changed InputDevices::MouseMove(Vec2 p) {
  Changed out;
  Vec2 d = p - mousePos_->value;
  // A first report at the origin also has a zero difference, yet must pass so that the flag gets
  // set.
  if (d == Vec2{} && mouseMovedFirst_) return out;
  // The very first position report is where the mouse is, not a movement.
  if (!mouseMovedFirst_) d = {};
  mouseMovedFirst_ = true;
  Set(out, mousePos_, p);
  Set(out, mouseDelta_, d);
  Set(out, pointerPos_, p);
  Set(out, pointerDelta_, d);
  return out;
}

InputDevices::Changed InputDevices::MouseButton(int button, bool down, Vec2 p) {
  Changed out;
  // A click can arrive at a place no move has reported. The position is brought up to date first,
  // without a delta, and this also counts as the first position report.
  if (mousePos_->value != p || !mouseMovedFirst_) {
    mouseMovedFirst_ = true;
    Set(out, mousePos_, p);
    Set(out, pointerPos_, p);
  }
  Vec2 v = down ? Vec2{1, 0} : Vec2{};
  if (button == 1) {
    Set(out, mouseLeft_, v);
    Set(out, mousePress_, v);
    // Releasing the left button while the primary touch is down leaves the pointer pressed;
    // TouchUp releases it later.
    if (down || primarySlot_ < 0) Set(out, pointerPress_, v);
  } else if (button == 2) {
    Set(out, mouseMiddle_, v);
  } else if (button == 3) {
    Set(out, mouseRight_, v);
  }
  return out;
}

// Each name returned here needs a keyboard control from the constructor, because Key passes the
// result of Find straight to Set, which dereferences it. Unknown keys give an empty name.
std::string InputDevices::KeyControlName(const std::string& sdlName) {
  std::string k = Lower(sdlName);
  if (k == "return" || k == "enter") return "enter";
  if (k == "keypad enter") return "numpadEnter";
  if (k == "space") return "space";
  if (k == "escape") return "escape";
  if (k == "tab") return "tab";
  if (k == "backspace") return "backspace";
  if (k == "up") return "upArrow";
  if (k == "down") return "downArrow";
  if (k == "left") return "leftArrow";
  if (k == "right") return "rightArrow";
  if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) return k;
  return {};
}

InputDevices::Changed InputDevices::Key(const std::string& name, bool down) {
  Changed out;
  std::string n = KeyControlName(name);
  if (!n.empty()) Set(out, Find("<Keyboard>/" + n), down ? Vec2{1, 0} : Vec2{});
  // Computed from all keys instead of from this event, so releasing one of two held keys leaves
  // anyKey at 1. anyKey itself is left out, or it would hold itself down.
  bool any = false;
  for (InputControl& c : controls_)
    if (c.device == "Keyboard" && c.name != "anyKey" && c.IsPressed()) any = true;
  Set(out, Find("<Keyboard>/anyKey"), any ? Vec2{1, 0} : Vec2{});
  return out;
}

InputDevices::Changed InputDevices::GamepadButton(const std::string& name, bool down) {
  Changed out;
  for (auto& b : kGamepadButtons)
    if (Lower(name) == Lower(b[0]) || Lower(name) == Lower(b[1]))
      Set(out, Find(std::string("<Gamepad>/") + b[1]), down ? Vec2{1, 0} : Vec2{});
  return out;
}

// Returns the controls that went back to zero, so that actions bound to a delta can see the
// movement end.
InputDevices::Changed InputDevices::ResetDeltas() {
  Changed out;
  for (InputControl* c : deltas_) Set(out, c, {});
  return out;
}

InputControl* InputDevices::Find(const std::string& path) {
  auto it = byPath_.find(Lower(path));
  return it == byPath_.end() ? nullptr : it->second;
}

std::vector<InputControl*> InputDevices::Match(const std::string& bindingPath) {
  std::vector<InputControl*> out;
  std::string p = Lower(bindingPath);
  std::size_t slash = p.find('/');
  // Only the first slash separates device from control; later ones belong to the control name. A
  // path without a slash matches nothing.
  if (slash == std::string::npos) return out;
  std::string dev = p.substr(0, slash), rest = p.substr(slash + 1);
  if (dev != "*") {
    // The device must be in angle brackets with at least one character inside. "<*>" is reduced to
    // "*" below and so matches every device too.
    if (dev.size() < 3 || dev.front() != '<' || dev.back() != '>') return out;
    dev = dev.substr(1, dev.size() - 2);
  }
  bool usage = rest.size() > 2 && rest.front() == '{' && rest.back() == '}';
  std::string usageName = usage ? rest.substr(1, rest.size() - 2) : "";
  for (InputControl& c : controls_) {
    if (dev != "*" && Lower(c.device) != dev) continue;
    bool hit = false;
    if (usage) {
      for (const std::string& u : c.usages) hit = hit || Lower(u) == usageName;
    } else {
      hit = Glob(rest.c_str(), Lower(c.name).c_str());
    }
    if (hit) out.push_back(&c);
  }
  return out;
}

}  // namespace eng
