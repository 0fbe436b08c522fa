#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One member of a JSON object as written: the key decoded, the value as its exact text.
struct JsonMember {
    std::string key;
    std::string_view valueText;
};

// The top-level members of `text`, in the order written, each value's text exactly as it
// stands (numbers keep their spelling, nested values their spacing). `text` must already be
// known to be a valid JSON object; anything else gives an empty list.
std::vector<JsonMember> topLevelMembers(std::string_view text);

}  // namespace engine
