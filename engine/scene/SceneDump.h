#pragma once

#include "engine/core/Geometry.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class Node;

// The fields of one node in a scene dump, as Node::describe and its overrides write them;
// numbers go through dumpNumber, so a dump reads the same from every build.
class DumpFields {
public:
    explicit DumpFields(nlohmann::json& out) : out_(out) {}

    void number(std::string_view key, float value);
    void integer(std::string_view key, int value);
    void flag(std::string_view key, bool value);
    void text(std::string_view key, std::string_view value);
    // [r, g, b], each 0..255.
    void color(std::string_view key, Color3 value);

private:
    nlohmann::json& out_;
};

// The node tree below `node` as the JSON the scene dump prints.
nlohmann::json dumpNode(const Node& node);

}  // namespace engine
