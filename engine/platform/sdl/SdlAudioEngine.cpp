/*
 * Plays one piece of music and many overlapping effects through SDL_mixer. Music is read whole,
 * kept in memory and decoded while it plays; an effect is decoded on first use and stays in a map
 * by file name until the engine is destroyed. The calls that start or load sound check open_
 * first, so without a device they do nothing. music_ is set only once playback has started, which
 * lets pause, resume and the playing query rely on it.
 */
#include "engine/platform/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace zen {

namespace {

constexpr int kFrequency = 44100;
// In sample frames: 1024 at 44100 Hz is about 23 ms of sound per mixed block.
constexpr int kChunkSize = 1024;

// FileUtils logs its own failures.
std::optional<std::string> readSound(const std::string& file)
{
    return FileUtils::shared().readBytes(file);
}

// Mix_LoadMUS trusts the extension; our files mix ".mp3" and ".MP3", so look at the bytes instead.
Mix_MusicType musicTypeOf(const std::string& bytes)
{
    // compare shortens the range to what the string holds, so a file of under four bytes simply
    // does not match.
    const auto starts = [&](const char* magic) { return bytes.compare(0, std::strlen(magic), magic) == 0; };
    if (starts("OggS")) {
        return MUS_OGG;
    }
    if (starts("RIFF")) {
        return MUS_WAV;
    }
    if (starts("fLaC")) {
        return MUS_FLAC;
    }
    // An MP3 may open with a tag or directly with audio data, so it has no single mark to test and
    // is the fallback.
    return MUS_MP3;
}

} // namespace

struct SdlAudioEngine::Music {
    std::string bytes; // the stream reads from here while it plays
    Mix_Music* music = nullptr;
    ~Music()
    {
        // The destructor body runs before the members go, so the stream is freed while the bytes
        // it reads still exist.
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
    }
};

struct SdlAudioEngine::Effect {
    Mix_Chunk* chunk = nullptr;
    ~Effect()
    {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
};

SdlAudioEngine::SdlAudioEngine()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("audio: SDL audio does not start (%s); playing silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        log::warning("audio: no audio device (%s); playing silently", Mix_GetError());
        // Undone here because the destructor returns early when open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kEffectChannels);
    open_ = true;
}

SdlAudioEngine::~SdlAudioEngine()
{
    if (!open_) {
        return;
    }
    // Channels stop before their chunks are freed, and music and chunks are freed before the mixer
    // closes, since their destructors still call it.
    Mix_HaltChannel(-1);
    music_.reset();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // The old music stops first, so it is silent even when the new file cannot be read or decoded.
    music_.reset();
    paused_ = false;
    if (!open_) {
        return;
    }
    std::optional<std::string> bytes = readSound(file);
    if (!bytes) {
        return;
    }
    auto music = std::make_unique<Music>();
    music->bytes = std::move(*bytes);
    // The stream points into the string without copying it, so the bytes must already be in their
    // final place; moving the unique_ptr later leaves the Music object where it is.
    SDL_RWops* stream = SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
    music->music = Mix_LoadMUSType_RW(stream, musicTypeOf(music->bytes), 1);
    if (!music->music) {
        log::warning("audio: cannot decode music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music->music, loop ? -1 : 1) != 0) {
        log::warning("audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    music_ = std::move(music);
}

void SdlAudioEngine::stopBackgroundMusic()
{
    music_.reset();
    paused_ = false;
}

void SdlAudioEngine::pauseBackgroundMusic()
{
    if (music_ && !paused_) {
        Mix_PauseMusic();
        paused_ = true;
    }
}

void SdlAudioEngine::resumeBackgroundMusic()
{
    if (music_ && paused_) {
        Mix_ResumeMusic();
        paused_ = false;
    }
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const
{
    // Mix_PlayingMusic also reports paused music as playing, hence the separate flag.
    return music_ && !paused_ && Mix_PlayingMusic() != 0;
}

SdlAudioEngine::Effect* SdlAudioEngine::effectFor(const std::string& file)
{
    if (const auto found = effects_.find(file); found != effects_.end()) {
        return found->second.get();
    }
    std::optional<std::string> bytes = readSound(file);
    // A failure is not remembered, so the next request for this file reads it again.
    if (!bytes) {
        return nullptr;
    }
    // Mix_LoadWAV_RW looks at the contents, so MP3, OGG and WAV effects all load whatever their extension.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The chunk holds its own decoded samples, so unlike music the file's bytes may go when this
    // function returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk) {
        log::warning("audio: cannot decode effect %s (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    auto effect = std::make_unique<Effect>();
    effect->chunk = chunk;
    Effect* kept = effect.get();
    effects_[file] = std::move(effect);
    return kept;
}

void SdlAudioEngine::preloadEffect(const std::string& file)
{
    if (open_) {
        effectFor(file);
    }
}

void SdlAudioEngine::playEffect(const std::string& file, float pitch, float pan, float gain)
{
    (void)pitch; // SDL_mixer cannot shift pitch; the game only asks for 1.0
    if (!open_) {
        return;
    }
    Effect* effect = effectFor(file);
    if (!effect) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, effect->chunk, 0);
    if (channel < 0) {
        return; // every channel busy: drop this one rather than cut another
    }
    // Set for every effect because a channel keeps the volume of the one before; a gain of 0.5
    // gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Maps pan from -1..1 to 0..1. With 254 as the full scale the centre is an even 127 on both
    // sides, and a pan of 1 gives left 0, right 254.
    const float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.5f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
}

void SdlAudioEngine::stopAllEffects()
{
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

} // namespace zen
