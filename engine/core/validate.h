#pragma once
// Checks every scene and template of a content folder without running any behaviour.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace eng {

class Content;

// Extra checks for other kinds of content (sound lists, input assets, ...), added by facilities.
using ContentValidator = std::function<void(Content&, std::vector<std::string>& errors)>;
void AddContentValidator(ContentValidator v);

// For validators: every "<folder>/*<suffix>" file of the content, in name order, parsed; `check` gets
// the path relative to the content folder ("animation/jar.controller.json") and the document's root.
// A file that cannot be read or is not JSON is reported without calling `check`.
using ContentFileCheck = std::function<void(const std::string& file, JsonView root, std::vector<std::string>& errors)>;
void CheckContentFiles(Content& content, const std::string& folder, const std::string& suffix,
                       const ContentFileCheck& check, std::vector<std::string>& errors);
// True when the document holds, at any depth, a behaviour entry {"type": type}.
bool DocumentUsesBehaviour(JsonView root, const std::string& type);
// The first scene or template file (relative path) using the behaviour type; empty when none does.
std::string FirstFileUsingBehaviour(Content& content, const std::string& type);
// The content file's path relative to the content folder, for messages.
std::string ContentRelative(const Content& content, const std::string& path);

// Every problem found, each naming the file, object, behaviour and field.
std::vector<std::string> ValidateContent(const std::string& contentDir);

}  // namespace eng
