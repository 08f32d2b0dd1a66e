#pragma once
// The game application: options in, a World running the authored content, outputs at the end.
// The program's main is a thin wrapper that names the product (engine/core/product.h); tests drive the
// same class.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/platform/app_options.h"
#include "engine/platform/input_sink.h"
#include "engine/platform/script.h"

namespace eng {

class World;
class Content;
class Display;
class EngineSystems;
class Recorder;
class ScriptPlayer;
class SdlInputTranslator;

class App {
 public:
  explicit App(AppOptions options, std::string argv0 = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs the whole session and returns the exit code (also --help and --validate).
  int Run();

  // The same in parts, for tests: Start loads everything up to the first scene (false: see exitCode()
  // and error()); StepFrame runs one frame and returns false once the run is over; Finish writes the
  // outputs, tells the world it quits and returns the exit code.
  bool Start();
  bool StepFrame();
  int Finish();

  World* world() const { return world_.get(); }
  EngineSystems* systems() const { return systems_.get(); }
  // Where injected input goes (through the recorder when recording).
  InputSink& input();
  // Also sends every device event of the run to extra (tests); nullptr removes it.
  void SetInputObserver(InputSink* extra) { observer_ = extra; }
  const AppOptions& options() const { return options_; }
  const std::string& error() const { return error_; }
  int exitCode() const { return exitCode_; }
  double clock() const { return clock_; }
  long long frames() const { return frameCount_; }

  // The persistent data folder of the running app (the save system reads it from here).
  static const std::string& DataDir();

  // Draws the current frame and writes it as a PNG.
  bool Screenshot(const std::string& path);
  bool Dump(const std::string& path);

 private:
  bool Fail(int code, const std::string& message);
  bool SetUpOutputsAndInputs();
  bool LoadFirstScene();
  // Logs the window's video driver and renderer; false (exit 2) when the window cannot be seen.
  bool CheckWindowOutput();
  void CloseLog();
  void RunOneFixedFrame();
  bool StopConditionReached() const;
  // One pass of the windowed loop: events, the frames that are due, one picture.
  void WindowFrame();
  void ResetPacing();
  void RenderFrame();
  bool ResolvePoint(const ScriptPoint& point, Vec2& screen, std::string& why);
  Vec2 ScriptToGame(Vec2 p) const;
  Vec2 GameToScript(Vec2 p) const;

  AppOptions options_;
  std::string argv0_;
  std::string error_;
  int exitCode_ = kExitOk;
  bool started_ = false;
  bool finished_ = false;
  bool running_ = false;
  bool minimised_ = false;
  bool drawnThisFrame_ = false;
  bool logOpen_ = false;
  double clock_ = 0;           // run clock: seconds of game frames since start
  long long frameCount_ = 0;
  double stopAt_ = -1;         // run clock at which the run ends; < 0: never (window)
  bool scriptEnds_ = false;    // the run ends a second after the script's last step
  double wallStart_ = 0;       // pacing
  double wallBehind_ = 0;
  std::shared_ptr<Content> content_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<World> world_;
  std::unique_ptr<EngineSystems> systems_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<ScriptPlayer> player_;
  Connection sceneLoads_;  // world scene loads -> player_
  std::unique_ptr<SdlInputTranslator> translator_;
  InputSink* observer_ = nullptr;
  class Fanout;
  std::unique_ptr<Fanout> fanout_;
};

}  // namespace eng
