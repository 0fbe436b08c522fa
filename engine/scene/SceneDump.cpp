/*
 * Turns a node tree into nested JSON: dumpNode lets each node fill an object through DumpFields,
 * then recurses into its children in draw order.
 */
#include "engine/scene/SceneDump.h"

#include "engine/scene/DumpNumber.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

void DumpFields::number(std::string_view key, float value) { out_[std::string(key)] = dumpNumber(value); }
void DumpFields::integer(std::string_view key, int value) { out_[std::string(key)] = value; }
void DumpFields::flag(std::string_view key, bool value) { out_[std::string(key)] = value; }
void DumpFields::text(std::string_view key, std::string_view value) { out_[std::string(key)] = value; }
void DumpFields::color(std::string_view key, Color3 value) {
    out_[std::string(key)] = nlohmann::json::array({value.r, value.g, value.b});
}

nlohmann::json dumpNode(const Node& node) {
    nlohmann::json out = nlohmann::json::object();
    DumpFields fields(out);
    node.describe(fields);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.children()) children.push_back(dumpNode(*child));
    // Set after describe(), so this array would replace a field of the same name; a node without
    // children gets an empty array.
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine
