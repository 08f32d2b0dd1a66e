#pragma once
// A JSON picture of the whole world, for --dump-state and tools outside the tests.
#include <string>

namespace eng {
class World;
std::string DumpWorldState(const World& world);
bool WriteWorldState(const World& world, const std::string& path);
// false: error names the file and the reason; no partial file is left.
bool WriteWorldState(const World& world, const std::string& path, std::string& error);
}  // namespace eng
