/*
 * Measures an SVG from its root start tag alone. ReadSvgSize has RootTag cut that tag out,
 * Attribute look up values in it by name, and Length or ViewBoxSize turn them into numbers. The
 * helpers hand on views into the caller's text, so nothing is copied until a message is built. A
 * missing or unreadable value comes back as nullopt or false, and ReadSvgSize alone words the
 * reason.
 */
#include "platform/render/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/engine/NumberText.h"

namespace render {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The text of the root element's start tag, after "<svg" up to its closing '>' (quoted
// values may hold a '>'), or nullopt when there is none.
std::optional<std::string_view> RootTag(std::string_view svg) {
  for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
    const size_t start = at + 4;
    // A longer name such as "<svgfoo" is another element, so the search goes on behind it.
    if (start < svg.size() && !IsSpace(svg[start]) && svg[start] != '>' && svg[start] != '/') continue;
    char quote = 0;
    for (size_t i = start; i < svg.size(); ++i) {
      const char c = svg[i];
      // Holds the quote character that opened the value, so an apostrophe inside double quotes
      // does not end it.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return svg.substr(start, i - start);
      }
    }
    // A root tag that never closes ends the search; a later "<svg" is not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

// The value of attribute `name` in the tag, or nullopt.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    const size_t nameStart = i;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
    const std::string_view attribute = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      // The name is empty here at a '/', which no loop above steps over; without this step the
      // scan would stay on it forever.
      if (i == nameStart) ++i;  // a stray character: step over it
      continue;
    }
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    // A value without quotes is not returned: the scan resumes at its text and reads that as a
    // name.
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i++];
    const size_t valueStart = i;
    while (i < tag.size() && tag[i] != quote) ++i;
    const std::string_view value = tag.substr(valueStart, i - valueStart);
    ++i;
    if (attribute == name) return value;
  }
  return std::nullopt;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A plain decimal number ("12", "0.5", "1e3") at the start of `text`; the rest is left in it.
std::optional<double> Number(std::string_view& text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const std::size_t used = NumberText::ReadDouble(text, value);
  if (used == 0) return std::nullopt;
  text.remove_prefix(used);
  return value;
}

// NaN fails both comparisons and so is refused too.
bool UsableSide(double side) { return side >= kSmallestSvgSide && side <= kLargestSvgSide; }

// A length in pixels: a number with no unit or "px".
std::optional<double> Length(std::optional<std::string_view> attribute) {
  if (!attribute) return std::nullopt;
  std::string_view text = Trim(*attribute);
  const auto value = Number(text);
  // Number has consumed the digits, so "12px" leaves "px" and passes, while "50%" leaves "%" and
  // gives nullopt.
  if (!value || !(Trim(text).empty() || Trim(text) == "px")) return std::nullopt;
  return value;
}

bool ViewBoxSize(std::optional<std::string_view> attribute, double& width, double& height) {
  if (!attribute) return false;
  std::string_view text = *attribute;
  double v[4];
  // Separators may be spaces, commas or both: "0 0 24,32" gives 24 by 32. Text after the fourth
  // number is ignored.
  for (double& value : v) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    const auto number = Number(text);
    if (!number) return false;
    value = *number;
  }
  width = v[2];
  height = v[3];
  return true;
}

std::string SideText(double w, double h) {
  return std::to_string(w) + " x " + std::to_string(h) + " (sides from " + std::to_string(kSmallestSvgSide) +
         " to " + std::to_string(kLargestSvgSide) + " pixels)";
}

}  // namespace

bool ReadSvgSize(std::string_view svg, Vector2& size, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  const auto tag = RootTag(svg);
  if (!tag) return fail("no <svg> element");
  double width = 0, height = 0;
  const auto w = Length(Attribute(*tag, "width")), h = Length(Attribute(*tag, "height"));
  // One side alone is not enough: with width="100%" and height="50" both sides come from the
  // viewBox. A readable "0" does count as a size and is refused below.
  if (w && h) {
    width = *w;
    height = *h;
  } else if (!ViewBoxSize(Attribute(*tag, "viewBox"), width, height)) {
    return fail("no size: width and height in pixels, or a viewBox");
  }
  if (!UsableSide(width) || !UsableSide(height)) return fail("an unusable size " + SideText(width, height));
  // Written on success only; after a failure the caller's value is untouched.
  size = {static_cast<float>(width), static_cast<float>(height)};
  return true;
}

}  // namespace render
