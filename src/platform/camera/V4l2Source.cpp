/*
 * Captures from a V4L2 node on a thread of its own and passes the converted pictures to the main
 * thread. Start launches Capture, whose Stream lives on that thread's stack, so the device is
 * opened, read and closed there. Capture fills the back buffer of exchange_, publishes it once a
 * picture has converted, and looks at stopRequested_ between waits. Poll takes what was published
 * and otherwise reports failed_, whose reason is kept under failureMutex_. Start and Stop touch
 * thread_ without a lock, so they belong on one thread. Without V4L2, Capture fails at once
 * through the same path.
 */
#include "platform/camera/V4l2Source.h"

#include <utility>

#include "platform/camera/PixelConvert.h"

#if GLASSFUL_HAVE_V4L2
#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#endif

namespace camera {

V4l2Source::V4l2Source(std::filesystem::path path, int width, int height)
    : path_(std::move(path)), width_(width), height_(height) {}

// The thread uses this object's members, and destroying a joinable std::thread ends the program,
// so it is joined first.
V4l2Source::~V4l2Source() { Stop(); }

void V4l2Source::Start() {
  // Stays joinable after Capture has ended by itself, so a failed source needs Stop before it can
  // start again.
  if (thread_.joinable()) return;
  // Both flags are cleared before the thread exists; a stop request left from the last run would
  // end the new one at once.
  stopRequested_ = false;
  failed_ = false;
  thread_ = std::thread([this] { Capture(); });
}

void V4l2Source::Stop() {
  if (!thread_.joinable()) return;
  // The join lasts until Capture sees the flag: up to one poll timeout (100 ms) while it waits for
  // a picture, plus any opening or converting under way.
  stopRequested_ = true;
  thread_.join();
}

PollResult V4l2Source::Poll(CameraFrame& frame) {
  // Pictures go first, so one published just before a failure is still shown and the failure comes
  // with a later Poll.
  if (exchange_.Take(frame)) return PollResult::NewFrame;
  return failed_.load(std::memory_order_acquire) ? PollResult::Failed : PollResult::NoFrame;
}

std::string V4l2Source::failure() const {
  std::lock_guard lock(failureMutex_);
  return failure_;
}

void V4l2Source::Fail(std::string reason) {
  {
    std::lock_guard lock(failureMutex_);
    failure_ = std::move(reason);
  }
  // Set after the reason is stored; the release pairs with the acquire in Poll, so whoever sees
  // Failed finds the reason in place.
  failed_.store(true, std::memory_order_release);
}

#if GLASSFUL_HAVE_V4L2

namespace {

constexpr int kBufferCount = 4;
constexpr int kPollMilliseconds = 100;
// Motion-JPEG cameras send a broken picture now and then; this many in a row is a failure.
constexpr int kMaxBadPictures = 30;

// A signal can interrupt the call before it has done its work; EINTR therefore means try again,
// not failure.
int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do r = ::ioctl(fd, request, arg);
  while (r < 0 && errno == EINTR);
  return r;
}

// Call it right after the failed call, before anything else can change errno.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Says why the stream broke; the value Next returns for it.
int Broken(std::string& error, std::string reason) {
  error = std::move(reason);
  return -1;
}

// MAP_FAILED marks an entry not mapped yet, so the destructor can skip it when MapBuffers gave up
// halfway.
struct MappedBuffer {
  void* start = MAP_FAILED;
  size_t length = 0;
};

// An open, streaming capture node; everything is given back in the destructor.
class Stream {
 public:
  ~Stream() {
    if (fd_ < 0) return;
    // Streaming ends before the buffers are unmapped, and the descriptor closes last because
    // STREAMOFF needs it.
    if (streaming_) {
      v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    }
    for (MappedBuffer& b : buffers_) {
      if (b.start != MAP_FAILED) ::munmap(b.start, b.length);
    }
    ::close(fd_);
  }

  // Opens and starts streaming; on failure returns the reason.
  std::string Open(const std::filesystem::path& path, int width, int height) {
    // Non-blocking, so taking a buffer that is not ready gives EAGAIN instead of holding the
    // thread where it cannot see a stop request.
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return Errno("can't open the device");
    if (std::string e = ChooseFormat(width, height); !e.empty()) return e;
    if (std::string e = MapBuffers(); !e.empty()) return e;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(fd_, VIDIOC_STREAMON, &type) < 0) return Errno("can't start streaming");
    streaming_ = true;
    return {};
  }

  // Waits for the next picture and converts it into `out`. 1: a picture, 0: none yet or a
  // broken one, -1: the camera failed (`error` says why).
  int Next(CameraFrame& out, std::string& error) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) return Broken(error, Errno("waiting for a picture failed"));
    // A timeout or a signal counts as no picture, which brings Capture back to its stop check.
    if (ready <= 0) return 0;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return Broken(error, "the camera went away");
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_DQBUF, &buf) < 0) {
      if (errno == EAGAIN) return 0;
      return Broken(error, Errno("reading a picture failed"));
    }
    // Converted before the buffer is queued again, since from then on the driver may write over
    // it. A picture that fails to convert still gives its buffer back, or the driver would run
    // out.
    const bool converted = Convert(buf, out);
    if (Ioctl(fd_, VIDIOC_QBUF, &buf) < 0) return Broken(error, Errno("giving a buffer back failed"));
    if (converted) {
      badPictures_ = 0;
      return 1;
    }
    // Counts broken pictures in a row: 29 and then a good one start again from 0, the 30th ends
    // the stream.
    if (++badPictures_ >= kMaxBadPictures) return Broken(error, "the camera's pictures do not decode");
    return 0;
  }

 private:
  bool TrySetFormat(std::uint32_t pixelFormat, int width, int height) {
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = static_cast<std::uint32_t>(width);
    fmt.fmt.pix.height = static_cast<std::uint32_t>(height);
    fmt.fmt.pix.pixelformat = pixelFormat;
    fmt.fmt.pix.field = V4L2_FIELD_NONE;
    // S_FMT may succeed with another size or pixel format than asked. Another pixel format is a
    // refusal; another size is accepted and kept in format_.
    if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != pixelFormat) return false;
    format_ = fmt.fmt.pix;
    return true;
  }

  // YUYV at the wanted size when the camera gives it; Motion-JPEG when YUYV would come
  // smaller (USB webcams often send big pictures only as JPEG); YUYV at any size otherwise.
  std::string ChooseFormat(int width, int height) {
    const bool yuyv = TrySetFormat(V4L2_PIX_FMT_YUYV, width, height);
    // Asked for 1280 × 720, a camera answering 1280 × 960 is taken here, while 640 × 480 goes on
    // to Motion-JPEG.
    if (yuyv && static_cast<int>(format_.width) >= width && static_cast<int>(format_.height) >= height) return {};
    const v4l2_pix_format yuyvFormat = format_;
    if (TrySetFormat(V4L2_PIX_FMT_MJPEG, width, height)) return {};
    // The Motion-JPEG attempt may have changed the device's format, so YUYV is set again at the
    // size it gave before.
    if (yuyv && TrySetFormat(V4L2_PIX_FMT_YUYV, static_cast<int>(yuyvFormat.width), static_cast<int>(yuyvFormat.height))) {
      return {};
    }
    return "the camera offers neither YUYV nor Motion-JPEG pictures";
  }

  std::string MapBuffers() {
    v4l2_requestbuffers req{};
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_REQBUFS, &req) < 0 || req.count == 0) return Errno("the camera gives no stream buffers");
    // The driver may grant another number than asked, so the list follows its count.
    buffers_.resize(req.count);
    for (std::uint32_t i = 0; i < req.count; ++i) {
      v4l2_buffer buf{};
      buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buf.memory = V4L2_MEMORY_MMAP;
      buf.index = i;
      if (Ioctl(fd_, VIDIOC_QUERYBUF, &buf) < 0) return Errno("can't query a stream buffer");
      buffers_[i].length = buf.length;
      buffers_[i].start = ::mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
      if (buffers_[i].start == MAP_FAILED) return Errno("can't map a stream buffer");
      // Each buffer is queued before STREAMON, so the driver has somewhere to put the first
      // pictures.
      if (Ioctl(fd_, VIDIOC_QBUF, &buf) < 0) return Errno("can't queue a stream buffer");
    }
    return {};
  }

  bool Convert(const v4l2_buffer& buf, CameraFrame& out) const {
    if (buf.index >= buffers_.size()) return false;
    const auto* data = static_cast<const std::uint8_t*>(buffers_[buf.index].start);
    // Limits the driver's byte count to the mapped length, so the converters do not read past the
    // mapping.
    const size_t used = std::min<size_t>(buf.bytesused, buffers_[buf.index].length);
    if (format_.pixelformat == V4L2_PIX_FMT_MJPEG) return JpegToRgba(data, used, out);
    const int width = static_cast<int>(format_.width);
    // With no row length from the driver, rows count as unpadded at two bytes per pixel: 1280
    // pixels give 2560.
    const int stride = format_.bytesperline ? static_cast<int>(format_.bytesperline) : width * 2;
    return YuyvToRgba(data, used, width, static_cast<int>(format_.height), stride, out);
  }

  int fd_ = -1;
  bool streaming_ = false;
  v4l2_pix_format format_{};
  std::vector<MappedBuffer> buffers_;
  int badPictures_ = 0;
};

}  // namespace

void V4l2Source::Capture() {
  Stream stream;
  if (std::string e = stream.Open(path_, width_, height_); !e.empty()) return Fail(path_.string() + ": " + e);
  std::string error;
  while (!stopRequested_.load(std::memory_order_relaxed)) {
    // back() is asked for each time because Publish swaps the buffers. After a 0 nothing is
    // published and the same buffer is filled again.
    const int got = stream.Next(exchange_.back(), error);
    if (got < 0) return Fail(path_.string() + ": " + error);
    if (got > 0) exchange_.Publish();
  }
}

#else

void V4l2Source::Capture() {
  Fail(path_.string() + ": this build has no V4L2 support (to capture " + std::to_string(width_) + " x " +
       std::to_string(height_) + ")");
}

#endif

}  // namespace camera
