// The beehive command: plays the game, or runs it headless for checks from outside.
#include <cstdio>
#include <string>

#include "engine/core/content.h"
#include "engine/core/dump.h"
#include "engine/core/validate.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

int main(int argc, char** argv) {
  std::string contentDir, scene, dumpPath, logPath;
  bool validate = false;
  int frames = -1;
  double seconds = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--content") contentDir = next();
    else if (a == "--scene") scene = next();
    else if (a == "--dump-state") dumpPath = next();
    else if (a == "--log") logPath = next();
    else if (a == "--validate") validate = true;
    else if (a == "--frames") frames = std::stoi(next());
    else if (a == "--seconds") seconds = std::stod(next());
    else if (a == "--headless") {}
  }
  contentDir = eng::FindContentDir(contentDir, argv[0]);
  if (validate) {
    auto errors = eng::ValidateContent(contentDir);
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty() ? 0 : 1;
  }
  if (!logPath.empty()) eng::log::SetFile(logPath);
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  if (!content->Load(contentDir, errors)) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  eng::World world(content);
  world.LoadScene(scene.empty() ? content->buildList().at(0) : scene);
  if (frames < 0) frames = seconds >= 0 ? static_cast<int>(seconds * 60 + 0.5) : 600;
  world.StepFrames(frames, 1.0f / 60.0f);
  world.Quit();
  if (!dumpPath.empty()) eng::WriteWorldState(world, dumpPath);
  return 0;
}
