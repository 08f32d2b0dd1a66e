/*
 * Runs one session, from parsed options to an exit code. Run answers --help and --validate by
 * itself; otherwise it calls Start, then StepFrame until that returns false, then Finish, and
 * tests make the same three calls in that order. A frame feeds the due script steps through the
 * same Fanout as device events, steps the world by a fixed amount, then writes the outputs those
 * steps asked for. Game time comes from the frame count, so the end of a run is judged in game
 * time, not wall time. Fail stores the exit code and message and stops the loop.
 */
#include "engine/platform/app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/content.h"
#include "engine/core/dump.h"
#include "engine/core/product.h"
#include "engine/core/validate.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_hooks.h"
#include "engine/platform/display.h"
#include "engine/platform/engine_systems.h"
#include "engine/platform/recorder.h"
#include "engine/platform/run_env.h"
#include "engine/platform/script_player.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/camera.h"

namespace eng {
namespace {
// Applies only without a script, --seconds and --frames; at the default 1/60 s step it comes to
// 600 frames.
constexpr double kHeadlessDefaultSeconds = 10.0;
constexpr double kScriptTailSeconds = 1.0;
// A headless run gives up on a step whose scene has not loaded this long after the last step that ran.
constexpr double kSceneWaitSeconds = 600.0;

// A steady clock, so changing the system time cannot disturb pacing. Its origin is arbitrary: only
// differences between two readings mean anything.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Every device event goes to the input system, the test observer and the recorder.
class App::Fanout : public InputSink {
 public:
  explicit Fanout(App& app) : app_(app) {}
  void TouchDown(int f, Vec2 p) override { Each([&](InputSink& s, Vec2 q) { s.TouchDown(f, q); }, p); }
  void TouchMove(int f, Vec2 p) override { Each([&](InputSink& s, Vec2 q) { s.TouchMove(f, q); }, p); }
  void TouchUp(int f, Vec2 p) override { Each([&](InputSink& s, Vec2 q) { s.TouchUp(f, q); }, p); }
  void MouseMove(Vec2 p) override { Each([&](InputSink& s, Vec2 q) { s.MouseMove(q); }, p); }
  void MouseButtonEvent(MouseButton b, bool d, Vec2 p) override {
    Each([&](InputSink& s, Vec2 q) { s.MouseButtonEvent(b, d, q); }, p);
  }
  void KeyEvent(const std::string& k, bool d) override { Each([&](InputSink& s, Vec2) { s.KeyEvent(k, d); }, {}); }
  void GamepadButtonEvent(const std::string& n, bool d) override {
    Each([&](InputSink& s, Vec2) { s.GamepadButtonEvent(n, d); }, {});
  }

 private:
  // Looks the receivers up on each event, because the App constructor creates the Fanout before
  // any of them exists and a null one is skipped. Key and gamepad events pass an empty point that
  // their lambdas ignore.
  template <class F>
  void Each(F&& call, Vec2 gamePixels) {
    if (app_.systems_) call(app_.systems_->input(), gamePixels);
    if (app_.observer_) call(*app_.observer_, gamePixels);
    // Recordings are in script coordinates, so they replay at the same --size whatever the window was.
    if (app_.recorder_) call(*app_.recorder_, app_.GameToScript(gamePixels));
  }
  App& app_;
};

// The Fanout exists from here on, so input() can be called before Start.
App::App(AppOptions options, std::string argv0) : options_(std::move(options)), argv0_(std::move(argv0)) {
  fanout_ = std::make_unique<Fanout>(*this);
}

App::~App() {
  if (logOpen_) {
    std::string ignored;
    log::CloseFile(ignored);
  }
  // The subscribed lambda holds a raw pointer to the player, so it has to go before the player
  // does.
  if (world_ && sceneLoads_) world_->sceneLoaded.Unsubscribe(sceneLoads_);
  player_.reset();
  world_.reset();  // facilities give their resources back while the renderer still exists
  systems_.reset();
  display_.reset();
}

InputSink& App::input() { return *fanout_; }
const std::string& App::DataDir() { return eng::DataDir(); }

// Returns false so that a caller can write "return Fail(...)". A later failure replaces the code
// and message of an earlier one.
bool App::Fail(int code, const std::string& message) {
  exitCode_ = code;
  error_ = message;
  running_ = false;
  return false;
}

int App::Run() {
  if (options_.help) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitOk;
  }
  if (options_.validate) {
    std::string dir = FindContentDir(options_.content, argv0_);
    if (dir.empty()) {
      std::fprintf(stderr, "%s: no content folder found (use --content DIR)\n", CurrentProduct().name.c_str());
      return kExitBadUsage;
    }
    auto errors = ValidateContent(dir);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) {
      std::fprintf(stderr, "%s: %zu content error(s) in %s\n", CurrentProduct().name.c_str(), errors.size(), dir.c_str());
      return kExitFailure;
    }
    std::printf("content is valid: %s\n", dir.c_str());
    return kExitOk;
  }
  // After a failed Start, Finish is skipped: no dump, screenshot or recording is written. The log
  // closes before printing because its own failure may replace error_.
  if (!Start()) {
    CloseLog();
    std::fprintf(stderr, "%s: %s\n", CurrentProduct().name.c_str(), error_.c_str());
    return exitCode_;
  }
  while (StepFrame()) {
  }
  int code = Finish();
  if (code != kExitOk) std::fprintf(stderr, "%s: %s\n", CurrentProduct().name.c_str(), error_.c_str());
  return code;
}

// Works once; a further call only reports whether the exit code is still 0. Arguments, content and
// script are checked before the display is created, so bad input ends the run without a window
// appearing.
bool App::Start() {
  if (started_) return exitCode_ == kExitOk;
  started_ = true;
  log::ResetCounts();  // the state dump reports counts of this run only
  if (options_.consoleLogLevel) log::SetConsoleLevel(*options_.consoleLogLevel);
  if (options_.fileLogLevel) log::SetFileLevel(*options_.fileLogLevel);
  if (!options_.logFile.empty()) {
    std::string why;
    if (!log::OpenFile(options_.logFile, why)) return Fail(kExitFailure, "--log: " + why);
    logOpen_ = true;
  }

  std::string dir = FindContentDir(options_.content, argv0_);
  if (dir.empty()) return Fail(kExitBadUsage, "no content folder found (use --content DIR)");
  content_ = std::make_shared<Content>();
  std::vector<std::string> errors;
  if (!content_->Load(dir, errors)) {
    std::string msg = "content cannot be loaded:";
    for (const auto& e : errors) msg += "\n  " + e;
    return Fail(kExitBadUsage, msg);
  }
  if (options_.render && !options_.headless)
    return Fail(kExitBadUsage, "--render: only with --headless (a window draws the frames it shows)");
  if (!options_.scene.empty() && !content_->SceneExists(options_.scene))
    return Fail(kExitBadUsage, "--scene: no scene \"" + log::Shorten(options_.scene) + "\" in " + dir + "/scenes");
  // Matters only without --scene, where LoadFirstScene takes build index 0.
  if (options_.scene.empty() && content_->buildList().empty())
    return Fail(kExitFailure, dir + "/project.json: the build list has no scenes");

  // Held in a local until the world exists, since the player that takes it over resolves its
  // points against world and camera.
  std::unique_ptr<Script> script;
  if (!options_.script.empty()) {
    script = std::make_unique<Script>();
    std::string err;
    if (!LoadScript(options_.script, *script, err)) return Fail(kExitBadUsage, err);
    for (const ScriptStep& s : script->steps)
      if (!s.after.empty() && !content_->SceneExists(s.after))
        return Fail(kExitBadUsage, options_.script + ": step " + std::to_string(s.index) + ": \"after\": no scene \"" +
                                       log::Shorten(s.after) + "\" in " + dir + "/scenes");
  }

  std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::string err;
  if (!EnsureDir(dataDir, err)) return Fail(kExitBadUsage, "data folder: " + err);
  // Folder and seed are set before the world is built, so nothing in the world can see earlier
  // values.
  SetDataDir(dataDir);
  SetRunSeed(options_.seed);

  display_ = options_.headless ? Display::CreateHeadless(options_.width, options_.height, err)
                               : Display::CreateWindow(options_.width, options_.height, err);
  if (!display_) return Fail(kExitFailure, err);
  if (!display_->headless() && !CheckWindowOutput()) return false;
  Camera::SetScreenSize(display_->gameWidth(), display_->gameHeight());

  world_ = std::make_unique<World>(content_);
  systems_ = EngineSystems::Install(*world_, options_);
  systems_->SetRenderTarget(display_->renderer(), display_->gameWidth(), display_->gameHeight());
  systems_->SetDebugDraw(options_.debugDraw);
  if (!display_->headless()) translator_ = std::make_unique<SdlInputTranslator>();
  if (!options_.record.empty()) recorder_ = std::make_unique<Recorder>();

  if (script) {
    scriptEnds_ = true;
    player_ = std::make_unique<ScriptPlayer>(std::move(*script), *fanout_,
                                             [this](const ScriptPoint& p, Vec2& s, std::string& why) {
                                               return ResolvePoint(p, s, why);
                                             });
    ScriptPlayer* player = player_.get();
    // Subscribed before LoadFirstScene, so the player also hears of the first scene, which "after"
    // steps may name.
    sceneLoads_ = world_->sceneLoaded.Subscribe([player](Scene& s, LoadSceneMode) { player->SceneLoaded(s.name); });
  } else if (options_.headless) {
    stopAt_ = kHeadlessDefaultSeconds;
  }
  // --seconds and --frames replace the default end; given both, the earlier one ends the run.
  if (options_.seconds) stopAt_ = *options_.seconds;
  else if (options_.frames) stopAt_ = -1;
  // An explicit end also turns off the scene wait limit in StepFrame, which applies only while the
  // script decides the end. The script's steps are still played.
  if (options_.seconds || options_.frames) scriptEnds_ = false;
  if (!LoadFirstScene()) return false;
  running_ = true;
  // Taken after the scene has loaded, so loading time does not count as lag.
  wallStart_ = WallSeconds();
  return true;
}

bool App::CheckWindowOutput() {
  std::string driver = display_->videoDriver();
  log::Message("window: video driver \"" + driver + "\", renderer \"" + display_->rendererName() + "\" (" +
               (display_->gpu() ? "GPU" : "software") + ")");
  if (!display_->invisible()) return true;
  // Asked for by name (tests, capture tools): the run goes on, it just cannot be seen.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && driver == asked) {
    log::Warning("window: the \"" + driver + "\" video driver shows nothing (SDL_VIDEODRIVER)");
    return true;
  }
  // The driver name is a copy, so the message below can still use it once the display is gone.
  display_.reset();
  return Fail(kExitBadUsage, "no visible window: SDL fell back to the \"" + driver +
                                 "\" video driver (no display?); use --headless to run without one");
}

// The hooks enclose the load: the second set runs only if a scene came back.
bool App::LoadFirstScene() {
  AppHooks::RunBeforeFirstSceneLoad(*world_);
  Scene* s = options_.scene.empty() ? world_->LoadScene(0) : world_->LoadScene(options_.scene);
  if (!s) {
    // front() has an entry here, because Start refuses an empty build list when no scene is named.
    std::string name = options_.scene.empty() ? content_->buildList().front() : options_.scene;
    return Fail(kExitFailure, "scene \"" + log::Shorten(name) + "\" cannot be loaded (see the log)");
  }
  AppHooks::RunAfterFirstSceneLoad(*world_);
  return true;
}

// Script points are relative to the --size given, game points to the actual game picture. With
// 1280x720 asked for and a 1920x1080 picture, (640, 360) becomes (960, 540); GameToScript turns it
// back.
Vec2 App::ScriptToGame(Vec2 p) const {
  if (!display_) return p;
  return {p.x * static_cast<float>(display_->gameWidth()) / static_cast<float>(options_.width),
          p.y * static_cast<float>(display_->gameHeight()) / static_cast<float>(options_.height)};
}

Vec2 App::GameToScript(Vec2 p) const {
  if (!display_) return p;
  return {p.x * static_cast<float>(options_.width) / static_cast<float>(display_->gameWidth()),
          p.y * static_cast<float>(options_.height) / static_cast<float>(display_->gameHeight())};
}

// Turns a script point into game pixels. Screen points are only scaled; world points and objects
// go through the main camera as it is at the time of the call. On false, why holds the reason and
// screen is untouched.
bool App::ResolvePoint(const ScriptPoint& p, Vec2& screen, std::string& why) {
  if (p.kind == ScriptPoint::Kind::Screen) {
    screen = ScriptToGame(p.xy);
    return true;
  }
  Vec2 worldPoint = p.xy;
  if (p.kind == ScriptPoint::Kind::Object) {
    Object* o = world_->FindObject(p.object);
    if (!o || !o->activeInHierarchy()) {
      why = "no active object \"" + log::Shorten(p.object) + "\"";
      return false;
    }
    // Without a collider centre to aim at, the object's own position is used.
    if (!systems_->ColliderCentre(*o, worldPoint)) worldPoint = o->position().xy();
  }
  Camera* cam = Camera::Main();
  if (!cam) {
    why = "no main camera to see the point through";
    return false;
  }
  screen = cam->WorldToScreenPoint(Vec3(worldPoint));
  return true;
}

// The frame limit is tested first and works beside the time limit, so whichever comes first ends
// the run. The 1e-9 absorbs rounding: a clock a hair under 10.0 after 600 frames must not cost a
// 601st.
bool App::StopConditionReached() const {
  if (options_.frames && frameCount_ >= *options_.frames) return true;
  if (scriptEnds_) return player_->Finished() && clock_ + 1e-9 >= player_->EndTime() + kScriptTailSeconds;
  return stopAt_ >= 0 && clock_ + 1e-9 >= stopAt_;
}

void App::RenderFrame() {
  display_->BeginDraw();
  systems_->Render(*world_);
  drawnThisFrame_ = true;
}

bool App::Screenshot(const std::string& path) {
  if (!world_ || !display_) return false;
  // A picture already drawn for this frame is reused. On failure, Fail also clears running_, so a
  // failed screenshot step in a script ends the run.
  if (!drawnThisFrame_) RenderFrame();
  std::string err;
  if (display_->SavePng(path, err)) return true;
  log::Error("screenshot: " + err);
  Fail(kExitFailure, "screenshot: " + err);
  return false;
}

bool App::Dump(const std::string& path) {
  // Preset for the case where the null world keeps WriteWorldState from being called.
  std::string err = path + ": no world to dump";
  if (world_ && WriteWorldState(*world_, path, err)) return true;
  log::Error("state dump: " + err);
  Fail(kExitFailure, "state dump: " + err);
  return false;
}

void App::CloseLog() {
  if (!logOpen_) return;
  // Cleared first, so the destructor does not close the file a second time.
  logOpen_ = false;
  std::string err;
  // Written last, so that it holds every output's report; its own failure is the run's last word.
  if (!log::CloseFile(err)) Fail(kExitFailure, "--log: " + err);
}

// The order matters: the recorder gets the frame's start time before the player emits events, and
// the input arrives before the world steps, so this very step can react to it. Outputs follow the
// step and show its result, and a scripted quit comes after them.
void App::RunOneFixedFrame() {
  if (recorder_) recorder_->SetClock(clock_);
  std::vector<ScriptPlayer::Output> outputs;
  bool quit = false;
  if (player_) player_->Advance(clock_, outputs, quit);
  // In a window the picture is drawn by the loop's render phase into the game picture.
  display_->BeginDraw();
  world_->Step(static_cast<float>(options_.frameStep));
  drawnThisFrame_ = systems_->drawsEveryFrame();
  ++frameCount_;
  // From the frame count, not a running sum, so long runs do not drift.
  clock_ = static_cast<double>(frameCount_) * options_.frameStep;
  for (const auto& o : outputs) {
    if (o.kind == StepKind::Screenshot) Screenshot(o.file);
    else Dump(o.file);
  }
  if (quit) world_->RequestQuit();
}

bool App::StepFrame() {
  if (!running_ || !world_) return false;
  if (display_->headless()) {
    RunOneFixedFrame();
    if (options_.realtime) {
      // The due time counts from the start of the run, not from the last frame, so one late frame
      // is made up by shorter sleeps. After 60 frames the clock is 1.0 and the next frame waits
      // until wallStart_ + 1.0.
      double due = wallStart_ + clock_;
      double now = WallSeconds();
      if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    }
  } else {
    WindowFrame();
  }
  if (world_->quitRequested() || StopConditionReached()) running_ = false;
  // Without this limit a script waiting for a scene that never loads would keep a headless run
  // going for good. A window has no such limit, as a user can close it.
  if (running_ && scriptEnds_ && display_->headless() && !player_->WaitingFor().empty() &&
      clock_ >= player_->EndTime() + kSceneWaitSeconds) {
    std::string why = options_.script + ": scene \"" + log::Shorten(player_->WaitingFor()) +
                      "\" has not loaded " + std::to_string(static_cast<int>(kSceneWaitSeconds)) +
                      " s after the last step; its steps never ran";
    log::Error(why);
    Fail(kExitFailure, why);
    running_ = false;
  }
  return running_;
}

// Writes the outputs once; a further call returns the same code. A failed output does not stop the
// next ones, but it sets the exit code. Without a world there is only the log to close.
int App::Finish() {
  if (finished_) return exitCode_;
  finished_ = true;
  running_ = false;
  if (!world_) {
    CloseLog();
    return exitCode_;
  }
  // Outputs first: quitting lets behaviours tear themselves down.
  if (!options_.dumpState.empty()) Dump(options_.dumpState);
  if (!options_.screenshot.empty()) Screenshot(options_.screenshot);
  world_->Quit();
  std::string err;
  if (recorder_ && !recorder_->Write(options_.record, err)) {
    log::Error("--record: " + err);
    Fail(kExitFailure, "--record: " + err);
  }
  CloseLog();
  return exitCode_;
}

}  // namespace eng
