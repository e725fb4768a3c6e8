// The teaching panels of the first levels carry their lesson in the picture: inside the frame there is drawing
// (dark outlines of the words, the finger and the pinatas), where a plain frame has only its light fill.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "ResourceManifest.h"
#include "engine/render/ImageDecoder.h"

namespace {

using zen::testing::kResources;

// The share of the picture's middle (its frame and rounded ends left out) drawn in dark ink.
double inkInside(const std::string& folder, const std::string& name)
{
    std::ifstream in(kResources / folder / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto image = zen::decodeImage(bytes.str(), name);
    if (!image) {
        ADD_FAILURE() << folder << "/" << name << " does not decode";
        return 0;
    }
    const int x0 = image->width / 6, x1 = image->width - image->width / 6;
    const int y0 = image->height / 5, y1 = image->height - image->height / 5;
    int ink = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &image->pixels[(static_cast<std::size_t>(y) * image->width + x) * 4];
            const double light = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255;
            ink += p[3] > 128 && light < 0.3 ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(ink) / all : 0;
}

TEST(TeachingPanels, TheAimAndSwapPanelsShowTheirLessonAtEveryArtSize)
{
    for (const std::string folder : {"SD", "HD", "HDR"}) {
        SCOPED_TRACE(folder);
        for (const char* name : {"panelAimTutorial.pvr.ccz", "panelSwapTutorial.pvr.ccz"}) {
            EXPECT_GT(inkInside(folder, name), 0.04) << name << " is an empty frame";
        }
        // The measure sees no drawing in a plain frame of the same style.
        EXPECT_LT(inkInside(folder, "panelTutorial.pvr.ccz"), 0.005);
    }
}

} // namespace
