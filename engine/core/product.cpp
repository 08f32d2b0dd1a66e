/*
 * Holds the one product record of the process and derives a per-user folder path from the
 * environment.
 */
#include "engine/core/product.h"

#include <cstdlib>
#include <utility>

namespace eng {
namespace {
Product& Current() {
  static Product p;
  return p;
}
}  // namespace

void SetProduct(Product product) { Current() = std::move(product); }
// The reference stays valid, but a later SetProduct changes what it shows.
const Product& CurrentProduct() { return Current(); }

// Only composes the path; nothing is created on disk.
std::string UserDataFolder(const std::string& productName) {
  if (productName.empty()) return {};
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + productName;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::string(home) + "/.local/share/" + productName;
  return {};
}

}  // namespace eng
