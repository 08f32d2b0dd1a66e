#pragma once
// Checks every scene and template of a content folder without running any behaviour.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Content;

// Extra checks for other kinds of content (sound lists, input assets, ...), added by facilities.
using ContentValidator = std::function<void(Content&, std::vector<std::string>& errors)>;
void AddContentValidator(ContentValidator v);

// Every problem found, each naming the file, object, behaviour and field.
std::vector<std::string> ValidateContent(const std::string& contentDir);

}  // namespace eng
