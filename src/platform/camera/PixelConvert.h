#pragma once
// Camera pixel formats to the RGBA8 rows a texture takes.
#include <cstddef>
#include <cstdint>

#include "platform/camera/FrameSource.h"

namespace camera {

// YUYV 4:2:2 (Y0 U Y1 V per two pixels, BT.601 video range) into `out`, sized to
// width × height. `stride` is the bytes per source row. False when `size` is too small.
bool YuyvToRgba(const std::uint8_t* yuyv, std::size_t size, int width, int height, int stride, CameraFrame& out);

// One JPEG picture (a Motion-JPEG frame) into `out`. False when it does not decode.
bool JpegToRgba(const std::uint8_t* jpeg, std::size_t size, CameraFrame& out);

}  // namespace camera
