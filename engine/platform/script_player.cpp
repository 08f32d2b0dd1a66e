/*
 * Plays a script into an InputSink. Each Advance turns newly loaded scenes into time anchors,
 * moves running drags, sends pending releases and second presses, and only then starts the steps
 * that have come due. Start sends a step's first event at once and queues the rest in timed_ or
 * drags_, so a tap's press and release fall in different Advance calls even when a frame is longer
 * than the hold. Steps start strictly in list order through next_, while screenshots, dumps and
 * quit are only reported to the caller.
 */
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

// A missing resolver counts as a failure too. The caller drops only this step's input; the script
// goes on with the next step.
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

// With a scene loaded at 3.2 s, a step after it with `at` 0.5 is due at 3.7 s.
bool ScriptPlayer::DueAt(const ScriptStep& s, double& due) const {
  if (s.after.empty()) {
    due = s.at;
    return true;
  }
  auto it = anchors_.find(s.after);
  if (it == anchors_.end()) return false;
  due = it->second + s.at;
  return true;
}

const std::string& ScriptPlayer::WaitingFor() const {
  static const std::string none;
  if (next_ >= script_.steps.size()) return none;
  const ScriptStep& s = script_.steps[next_];
  return s.after.empty() || anchors_.count(s.after) ? none : s.after;
}

void ScriptPlayer::Start(const ScriptStep& s, double start, std::vector<Output>& outputs, bool& quit) {
  // A long drag can outlast steps started after it, so the latest end wins.
  end_ = std::max(end_, start + StepTail(s));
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
      timed_.push_back({start + kTapHold, s.index, StepKind::Up, s.device, s.button, s.finger, p});
      if (s.kind == StepKind::DoubleTap) {
        // Started at 1.0 s, a double tap lifts at 1.05, presses again at 1.15 and lifts at 1.20,
        // all at the pixel resolved for the first press.
        timed_.push_back({start + kDoubleTapGap, s.index, StepKind::Down, s.device, s.button, s.finger, p});
        timed_.push_back({start + kDoubleTapGap + kTapHold, s.index, StepKind::Up, s.device, s.button, s.finger, p});
      }
      break;
    case StepKind::Drag: {
      Vec2 to;
      // Both ends are resolved before the press, so a failure leaves nothing held down.
      if (!Resolve(s, s.point, p) || !Resolve(s, s.to, to)) break;
      Press(s.device, s.button, s.finger, p, true);
      // Keeping a pointer to the step relies on script_.steps staying unchanged during playback.
      drags_.push_back({&s, start, p, to});
      break;
    }
    case StepKind::Key:
      sink_.KeyEvent(s.text, true);
      timed_.push_back({start + kTapHold, s.index, StepKind::Key, s.device, s.button, s.finger, {}});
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
  for (const std::string& name : loads_) {
    // A reload overwrites the anchor, so steps not yet started count from the newest load.
    anchors_[name] = now;
    log::Trace(script_.file + ": scene \"" + log::Shorten(name) + "\" loaded; steps after it count from " +
               std::to_string(now) + " s");
  }
  loads_.clear();
  // Drags in progress move once per frame and end exactly on their target.
  for (auto it = drags_.begin(); it != drags_.end();) {
    const ScriptStep& s = *it->step;
    // With start 1.0 and seconds 0.3, a now of 1.15 gives t = 0.5, halfway. A drag without
    // duration ends on its first visit here.
    double t = s.seconds > 0 ? (now - it->start) / s.seconds : 1.0;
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
  // A step waits for the one before it: a segment starts once the one before has started. A step that
  // fell due before the last frame (it waited for its scene or segment) starts now, whole.
  double due = 0;
  while (next_ < script_.steps.size() && DueAt(script_.steps[next_], due) && due <= now + kEps) {
    // With the last frame at 2.000 and now 2.016, a step due at 2.010 starts from 2.010, keeping
    // its exact timing, while one due at 1.5 but held back starts from 2.016, so its tail is not
    // already over.
    Start(script_.steps[next_], due > last_ + kEps ? due : now, outputs, quit);
    ++next_;
  }
  last_ = now;
}

}  // namespace eng
