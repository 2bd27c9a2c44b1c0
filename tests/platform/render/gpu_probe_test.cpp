// The GPU probe that decides, before any renderer exists, whether a window may need OpenGL.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/gpu_probe.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

TEST(GpuProbe, SeesOnlyGpuDeviceNodes) {
    const struct {
        const char* node;  // made under a fresh /dev; empty: none
        bool gpu;
    } cases[] = {
        {"", false},
        {"dri/by-path/pci-0000:00:02.0-render", false},  // a folder of links is not a device
        {"dri/renderD128", true},
        {"dri/card0", true},
        {"nvidia0", true},
        {"nvidiactl", false},
    };
    for (const auto& c : cases) {
        test::TempDir dev;
        const std::string node = c.node;
        if (!node.empty()) {
            std::filesystem::create_directories((dev / node).parent_path());
            std::ofstream(dev / node).put('\0');
        }
        EXPECT_EQ(GpuDevicePresent(dev.Path()), c.gpu) << "/dev/" << node;
        // Linux's video drivers go by the nodes; any other driver is left to SDL's renderer.
        EXPECT_EQ(GpuLikely("x11", dev.Path()), c.gpu);
        EXPECT_EQ(GpuLikely("wayland", dev.Path()), c.gpu);
        EXPECT_TRUE(GpuLikely("emscripten", dev.Path()));
    }
    EXPECT_FALSE(GpuDevicePresent("/no/such/folder"));
}

}  // namespace
