#pragma once
// Save records to JSON text: members in declaration order, one per line, four-space indent.
#include <string>
#include <vector>

namespace beehive {

// Key paths whose value could not be written as it stood (a non-finite float, written as 0).
using ReplacedValues = std::vector<std::string>;

template <class W>
std::string WriteSaveText(const W& wrapper, ReplacedValues* replaced = nullptr);

}  // namespace beehive
