#include "platform/engine/JsonText.h"

namespace JsonText {

bool Parse(std::string_view text, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // Parse errors say where they are; a number too large for a double says which number.
    error = std::string("valid JSON (") + e.what() + ")";
    return false;
  }
}

}  // namespace JsonText
