#pragma once
// The system's cameras through V4L2: every /dev/videoN node that captures video and streams.
// Metadata and output nodes are left out; so is everything when the build has no V4L2.
#include <filesystem>
#include <string>
#include <vector>

namespace camera {

struct V4l2Node {
  std::string name;           // the driver's card name, made unique in the list
  std::filesystem::path path;  // /dev/videoN
  bool isFrontFacing = false;
};

// The capture nodes in `folder` (by default /dev), ordered by their number.
std::vector<V4l2Node> ListV4l2Nodes(const std::filesystem::path& folder = "/dev");

// V4L2 does not say where a camera faces. A name that says "front" or "user" faces the
// player; every other webcam counts as a back (world-facing) camera, so a desktop's only
// webcam plays without mirroring.
bool NameSaysFrontFacing(const std::string& name);

// True when the node opens for reading and writing.
bool CanOpenNode(const std::filesystem::path& path);

}  // namespace camera
