/*
 * Holds the one audio backend of the process and hands it out by reference, starting with a null
 * backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioEngine.h"

namespace zen {

namespace {

std::unique_ptr<AudioEngine>& installed()
{
    static std::unique_ptr<AudioEngine> engine = std::make_unique<NullAudioEngine>();
    return engine;
}

} // namespace

AudioEngine& AudioEngine::shared()
{
    return *installed();
}

std::unique_ptr<AudioEngine> AudioEngine::install(std::unique_ptr<AudioEngine> engine)
{
    // Taking the old backend out first keeps it alive for the caller, who then owns it.
    std::unique_ptr<AudioEngine> previous = std::move(installed());
    installed() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
    return previous;
}

} // namespace zen
