#include "app/android/AndroidScript.h"

#include <filesystem>
#include <memory>

#include "app/zambora/JsonFields.h"
#include "app/zambora/SeededSources.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"

namespace {

// A line may run this many frames at most (autoplay of a long level takes some thousands).
constexpr int kFrameLimit = 1'000'000;

} // namespace

void AndroidScript::makeRepeatable(std::uint64_t seed, std::int64_t clockStart)
{
    seed_ = seed;
    seedRandomSources(seed);
    auto frameClock = std::make_unique<FrameClock>(clockStart);
    clock_ = frameClock.get();
    zen::Clock::install(std::move(frameClock));
}

FrameClock& AndroidScript::clock()
{
    if (!clock_) {
        // The wall clock goes on from now: the frames already run are counted in from the start.
        const auto framesSeconds =
            static_cast<std::int64_t>(double(zen::Director::shared().getTotalFrames()) * FrameClock::kFrameSeconds);
        auto frameClock = std::make_unique<FrameClock>(zen::Clock::current().wallSeconds() - framesSeconds);
        clock_ = frameClock.get();
        zen::Clock::install(std::move(frameClock));
    }
    return *clock_;
}

bool AndroidScript::writeScreenshot(const std::string& path) const
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const zen::android::SurfaceRenderer* renderer = surface_.renderer();
    const std::optional<zen::Image> picture = renderer ? renderer->readPixels() : std::nullopt;
    return picture && zen::png::writeFile(*picture, path);
}

std::string AndroidScript::runLine(const std::string& line)
{
    if (!surface_.launched()) {
        JsonFields error;
        error.addText("op", "error").addNumber("line", 0LL).addText("reason", "the game has not launched");
        return error.text() + "\n";
    }
    if (!driver_) {
        game_ = std::make_unique<ScriptGameState>(seed_);
        driver_ = std::make_unique<ScriptDriver>(input_, output_, *surface_.application(), *game_, clock(), true);
    }
    input_.clear(); // the last line's end of input, which would refuse the new one
    input_ << line << '\n';
    driver_->scriptGrew();
    const zen::FrameDriver::Screenshot screenshot = [this](const std::string& path) { return writeScreenshot(path); };
    for (int frame = 0; driver_->afterFrame(screenshot) && driver_->isBusy() && frame < kFrameLimit; ++frame) {
        surface_.drawFrame(static_cast<float>(FrameClock::kFrameSeconds));
    }
    std::string printed = output_.str();
    output_.str({});
    return printed;
}
