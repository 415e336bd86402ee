// Which OpenGL renderers count as running on the CPU, by the names Mesa and the drivers give
// GL_RENDERER: on those the pictures are drawn with mpv's software render.
#include "VideoRenderChoice.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

struct Renderer
{
    const char* name;
    bool onTheCpu;
};

class RenderChoice : public ::testing::TestWithParam<Renderer>
{
};

TEST_P(RenderChoice, SoftwareWhereOpenGLRunsOnTheCpu)
{
    EXPECT_EQ(rendersOnTheCpu(GetParam().name), GetParam().onTheCpu) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, RenderChoice,
    ::testing::Values(Renderer{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      Renderer{"softpipe", true}, Renderer{"Software Rasterizer", true},
                      Renderer{"", true}, // no OpenGL at all
                      Renderer{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      Renderer{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                      Renderer{"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
                      Renderer{"virgl (Mesa Intel(R) UHD Graphics 620)", false}));

} // namespace
