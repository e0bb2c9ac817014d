// Which OpenGL implementations count as drawing on the CPU, and the names of the drawing ways.
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace {

struct GlName {
  const char* glRenderer;
  bool software;
};

TEST(WindowRenderer, SoftwareRasterisersAreToldFromGpus) {
  const GlName cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa swrast", true},
      {"Apple Software Renderer", true},
      {"GDI Generic", true},
      {"LLVMPIPE (LLVM 17.0.0, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) UHD Graphics)", false},
      {"", false},
  };
  for (const GlName& c : cases) EXPECT_EQ(render::NamesSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(WindowRenderer, DrawingWaysAreParsedByName) {
  struct Case {
    const char* text;
    bool known;
    render::WindowDrawing drawing;
  };
  const Case cases[] = {
      {"auto", true, render::WindowDrawing::Auto},
      {"cpu", true, render::WindowDrawing::Cpu},
      {"gpu", true, render::WindowDrawing::Gpu},
      {"CPU", false, render::WindowDrawing::Gpu},
      {"", false, render::WindowDrawing::Gpu},
  };
  for (const Case& c : cases) {
    render::WindowDrawing drawing = render::WindowDrawing::Gpu;
    EXPECT_EQ(render::ParseWindowDrawing(c.text, drawing), c.known) << c.text;
    EXPECT_EQ(drawing, c.drawing) << c.text;
  }
}


// The device folder holds what the machine has; a folder of that name counts as a node too.
TEST(WindowRenderer, GraphicsDevicesAreFoundByTheirNodes) {
  struct Case {
    const char* node;  // made in an otherwise empty device folder; empty: nothing made
    bool found;
  };
  const Case cases[] = {
      {"", false},        {"null", false},    {"video0", false},   {"dri/renderD128", true}, {"dri/card0", true},
      {"nvidiactl", true}, {"nvidia0", true}, {"mali0", true},     {"kgsl-3d0", true},       {"galcore", true},
  };
  for (const Case& c : cases) {
    testsupport::TempDir devices;
    if (*c.node) devices.Write(c.node, "");
#ifdef __linux__
    EXPECT_EQ(render::HasGraphicsDevice(devices.path()), c.found) << c.node;
#else
    EXPECT_TRUE(render::HasGraphicsDevice(devices.path())) << c.node;
#endif
  }
}

}  // namespace
