#pragma once
// Who the program is, as the app tells the engine before anything starts: the command name (the
// prefix of its messages, the name of its per-user data folder and of its installed content folder)
// and the window title. The engine has no name of its own.
#include <string>

namespace eng {

struct Product {
  std::string name;   // "tool": messages read "tool: ...", files go to ~/.local/share/tool
  std::string title;  // the window's title
};

void SetProduct(Product product);
// Empty names until the app sets them.
const Product& CurrentProduct();

// The per-user folder for a product's files: $XDG_DATA_HOME/<name> when that is an absolute path, else
// $HOME/.local/share/<name>; empty when neither is known or the name is empty.
std::string UserDataFolder(const std::string& productName);

}  // namespace eng
