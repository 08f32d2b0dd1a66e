// The beehive command: plays the game in a window, or headless for checks, replays and screenshots.
#include <cstdio>

#include "engine/platform/app.h"
#include "engine/platform/app_options.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/product.h"

int main(int argc, char** argv) {
  eng::SetProduct(beehive::GameProduct());
  eng::OptionsResult parsed = eng::ParseOptions(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "%s: %s\n", eng::CurrentProduct().name.c_str(), parsed.error.c_str());
    return eng::kExitBadUsage;
  }
  beehive::GameStartUp::Install();
  eng::App app(parsed.options, argc > 0 ? argv[0] : "");
  return app.Run();
}
