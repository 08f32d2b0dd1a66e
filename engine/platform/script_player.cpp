#include "engine/platform/script_player.h"

#include <algorithm>

#include "engine/log/log.h"

namespace eng {
namespace {
// Run-clock times are sums of frame steps; allow for their rounding.
constexpr double kEps = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(Script script, InputSink& sink, PointResolver resolve)
    : script_(std::move(script)), sink_(sink), resolve_(std::move(resolve)) {}

bool ScriptPlayer::Resolve(const ScriptStep& s, const ScriptPoint& p, Vec2& out) {
  std::string why;
  if (resolve_ && resolve_(p, out, why)) return true;
  log::Error(script_.file + ": step " + std::to_string(s.index) + " (" + StepKindName(s.kind) +
             ") skipped: " + (why.empty() ? "point cannot be resolved" : why));
  return false;
}

void ScriptPlayer::Press(InputDevice d, MouseButton b, int finger, Vec2 p, bool down) {
  if (d == InputDevice::Mouse) {
    sink_.MouseMove(p);
    sink_.MouseButtonEvent(b, down, p);
  } else if (down) {
    sink_.TouchDown(finger, p);
  } else {
    sink_.TouchUp(finger, p);
  }
}

void ScriptPlayer::Start(const ScriptStep& s, std::vector<Output>& outputs, bool& quit) {
  Vec2 p;
  switch (s.kind) {
    case StepKind::Down:
    case StepKind::Up:
      if (Resolve(s, s.point, p)) Press(s.device, s.button, s.finger, p, s.kind == StepKind::Down);
      break;
    case StepKind::Move:
      if (!Resolve(s, s.point, p)) break;
      if (s.device == InputDevice::Mouse) sink_.MouseMove(p);
      else sink_.TouchMove(s.finger, p);
      break;
    case StepKind::Tap:
    case StepKind::DoubleTap:
      if (!Resolve(s, s.point, p)) break;
      Press(s.device, s.button, s.finger, p, true);
      timed_.push_back({s.at + kTapHold, s.index, StepKind::Up, s.device, s.button, s.finger, p});
      if (s.kind == StepKind::DoubleTap) {
        timed_.push_back({s.at + kDoubleTapGap, s.index, StepKind::Down, s.device, s.button, s.finger, p});
        timed_.push_back({s.at + kDoubleTapGap + kTapHold, s.index, StepKind::Up, s.device, s.button, s.finger, p});
      }
      break;
    case StepKind::Drag: {
      Vec2 to;
      if (!Resolve(s, s.point, p) || !Resolve(s, s.to, to)) break;
      Press(s.device, s.button, s.finger, p, true);
      drags_.push_back({&s, p, to});
      break;
    }
    case StepKind::Key:
      sink_.KeyEvent(s.text, true);
      timed_.push_back({s.at + kTapHold, s.index, StepKind::Key, s.device, s.button, s.finger, {}});
      break;
    case StepKind::Screenshot:
    case StepKind::Dump:
      outputs.push_back({s.kind, s.text, s.index});
      break;
    case StepKind::Quit:
      quit = true;
      break;
  }
}

void ScriptPlayer::Advance(double now, std::vector<Output>& outputs, bool& quit) {
  // Drags in progress move once per frame and end exactly on their target.
  for (auto it = drags_.begin(); it != drags_.end();) {
    const ScriptStep& s = *it->step;
    double t = s.seconds > 0 ? (now - s.at) / s.seconds : 1.0;
    bool done = t + kEps >= 1.0;
    float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    Vec2 p = done ? it->to : it->from + (it->to - it->from) * f;
    if (s.device == InputDevice::Mouse) sink_.MouseMove(p);
    else sink_.TouchMove(s.finger, p);
    if (done) {
      Press(s.device, s.button, s.finger, p, false);
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }
  // Pending halves of taps and keys, in time order; ties keep the order they were scheduled in.
  std::stable_sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
  while (!timed_.empty() && timed_.front().at <= now + kEps) {
    Timed t = timed_.front();
    timed_.erase(timed_.begin());
    if (t.op == StepKind::Key) {
      const ScriptStep* s = nullptr;
      for (const auto& st : script_.steps)
        if (st.index == t.index) s = &st;
      if (s) sink_.KeyEvent(s->text, false);
    } else {
      Press(t.device, t.button, t.finger, t.screen, t.op == StepKind::Down);
    }
  }
  while (next_ < script_.steps.size() && script_.steps[next_].at <= now + kEps) {
    Start(script_.steps[next_], outputs, quit);
    ++next_;
  }
}

}  // namespace eng
