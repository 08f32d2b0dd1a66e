#pragma once
// Facts about the current run that game code may ask for: the save folder and the seed.
#include <cstdint>
#include <string>

namespace eng {

// The persistent data folder (save files), without a trailing slash. Set by the app before any scene loads.
const std::string& DataDir();
void SetDataDir(const std::string& dir);
// The per-user default: the product's UserDataFolder (product.h), else SDL's preference path; empty if
// neither works or the app named no product.
std::string DefaultDataDir();
// Creates dir (and parents) when missing; false with a reason when it is not a usable folder.
bool EnsureDir(const std::string& dir, std::string& error);

// Seed for any seeded randomness of the run (--seed; fixed by default so runs repeat).
uint64_t RunSeed();
void SetRunSeed(uint64_t seed);

}  // namespace eng
