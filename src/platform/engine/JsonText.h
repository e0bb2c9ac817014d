#pragma once
// Reading the text of a JSON file (scenes, templates, data assets, sprite tables) into a tree.
// Every way the text can be wrong ends in a message, never an exception: bad syntax, a
// number beyond the range of a double, text that is not UTF-8.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace JsonText {

// False with `error` set to "valid JSON (what went wrong and where)" when the text is no JSON.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace JsonText
