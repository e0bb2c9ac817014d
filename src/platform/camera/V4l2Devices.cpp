/*
 * Finds webcams in a device folder: file names are filtered and sorted by number, then each node
 * is opened and asked whether it captures and streams, and those that do are returned with a
 * distinct name and a guessed facing. No node stays open between calls. A folder that cannot be
 * opened gives an empty list, and a node that cannot be opened or queried is left out.
 */
#include "platform/camera/V4l2Devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <charconv>
#include <system_error>

#if GLASSFUL_HAVE_V4L2
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#endif

namespace camera {

namespace {

// The N of "videoN", or -1 for any other name.
int VideoNumber(const std::string& file) {
  constexpr std::string_view prefix = "video";
  if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) return -1;
  int n = -1;
  const char* first = file.data() + prefix.size();
  const char* last = file.data() + file.size();
  auto [ptr, ec] = std::from_chars(first, last, n);
  // The whole suffix must be a number that fits an int: "video12" gives 12, while "video1a" stops
  // before the end and gives -1.
  return (ec == std::errc() && ptr == last) ? n : -1;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

#if GLASSFUL_HAVE_V4L2
// The card name of a node that captures and streams video, or empty.
std::string CaptureCardName(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  v4l2_capability cap{};
  std::string name;
  if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
    // capabilities covers the whole device, which may span several nodes; device_caps, when filled
    // in, covers this node alone, so a webcam's metadata node is not taken for a capture node.
    const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) {
      // card is a fixed-size array, so the search for its end is bounded by that size.
      name.assign(reinterpret_cast<const char*>(cap.card), strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
      if (name.empty()) name = path.filename().string();
    }
  }
  ::close(fd);
  return name;
}
#else
std::string CaptureCardName(const std::filesystem::path&) { return {}; }
#endif

}  // namespace

bool NameSaysFrontFacing(const std::string& name) {
  const std::string lower = Lower(name);
  return lower.find("front") != std::string::npos || lower.find("user") != std::string::npos;
}

std::vector<V4l2Node> ListV4l2Nodes(const std::filesystem::path& folder) {
  std::vector<std::pair<int, std::filesystem::path>> numbered;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const int n = VideoNumber(entry.path().filename().string());
    if (n >= 0) numbered.emplace_back(n, entry.path());
  }
  // Pairs compare by number first, so video10 comes after video2 whatever order the folder lists
  // them in.
  std::sort(numbered.begin(), numbered.end());

  std::vector<V4l2Node> nodes;
  for (const auto& [n, path] : numbered) {
    std::string name = CaptureCardName(path);
    if (name.empty()) continue;
    // Two cameras of one model share a card name; the node tells them apart.
    const bool taken = std::any_of(nodes.begin(), nodes.end(), [&](const V4l2Node& o) { return o.name == name; });
    if (taken) name += " (" + path.filename().string() + ")";
    nodes.push_back({name, path, NameSaysFrontFacing(name)});
  }
  return nodes;
}

bool CanOpenNode(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace camera
