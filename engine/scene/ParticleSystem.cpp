/*
 * Reads an emitter description into base values and variances, then emits, moves and draws
 * particles from them. create finds the file and its cached description, and initWithDictionary
 * copies the settings out and finds the texture. Once the node enters, update runs every frame: it
 * emits new particles, ages and moves the living ones, and may take a finished system out of the
 * tree. draw turns each particle into one textured quad. The position type links emission and
 * drawing: it decides in which space addParticle records the starting place and how draw brings
 * that place back.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <zlib.h>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleDescriptionCache.h"

namespace zen {

namespace {

// An embedded texture is a small picture; anything larger is broken or hostile.
constexpr std::size_t kMaxEmbeddedImageBytes = 16 * 1024 * 1024;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Falls back when the key is missing and also when the value is infinite or not a number, so
// neither reaches the particle arithmetic.
float number(const ValueMap& map, const char* key, float fallback = 0)
{
    const Value& value = valueForKey(map, key);
    if (value.isNull()) {
        return fallback;
    }
    const float read = value.asFloat();
    return std::isfinite(read) ? read : fallback;
}

// Whole numbers clamped before the cast: a float past the int range must not be converted as is.
int integer(const ValueMap& map, const char* key, int fallback = 0)
{
    constexpr float kLimit = 1e9f;
    // The limit fits both a float and an int exactly. The cast drops the fraction, so 2.9 becomes
    // 2.
    return static_cast<int>(std::clamp(number(map, key, static_cast<float>(fallback)), -kLimit, kLimit));
}

// The channel name is added to the prefix, so "startColor" reads "startColorRed" and so on. Each
// channel falls back by itself when its key is missing.
Color4F colorFrom(const ValueMap& map, const std::string& prefix, Color4F fallback)
{
    return Color4F{
        number(map, (prefix + "Red").c_str(), fallback.r), number(map, (prefix + "Green").c_str(), fallback.g),
        number(map, (prefix + "Blue").c_str(), fallback.b), number(map, (prefix + "Alpha").c_str(), fallback.a)};
}

// -1 to 1, from the engine's jitter source so that tests can seed it.
float randomMinus1To1()
{
    return static_cast<float>(Random::jitter().nextUnit() * 2.0 - 1.0);
}

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Base64 of a gzip (or zlib) stream of an image file.
std::optional<std::string> inflateEmbedded(const std::string& base64Text, const std::string& sourceName)
{
    // Long base64 text is often wrapped and indented, so white space is dropped before decoding.
    std::string compact;
    for (const char c : base64Text) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
            compact.push_back(c);
        }
    }
    const std::optional<std::string> compressed = base64::decode(compact);
    if (!compressed || compressed->empty()) {
        log::warning("particles: %s: the embedded texture is not base64", sourceName.c_str());
        return std::nullopt;
    }
    z_stream stream{};
    // 15 is the largest window zlib knows, so a stream packed with a smaller one can be read as
    // well.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) { // 32: accept a gzip or a zlib header
        return std::nullopt;
    }
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed->data()));
    stream.avail_in = static_cast<uInt>(compressed->size());
    std::string out;
    char buffer[16384];
    int status = Z_OK;
    // The whole input is offered at once, so the loop just drains output. It ends on Z_STREAM_END
    // or on an error; a stream cut short ends with Z_BUF_ERROR once no progress is possible.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is what inflate left unused, so only the bytes really written are appended.
        out.append(buffer, sizeof(buffer) - stream.avail_out);
        // Tested after every block, so the output passes the limit by at most one buffer. A stream
        // that ends beyond the limit is refused too, since the error replaces Z_STREAM_END.
        if (out.size() > kMaxEmbeddedImageBytes) {
            status = Z_MEM_ERROR;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        log::warning("particles: %s: the embedded texture is damaged or too large", sourceName.c_str());
        return std::nullopt;
    }
    return out;
}

// Tries the texture cache, then the image file, then the picture embedded in the description. An
// embedded picture is cached under the same key, so the next system with this description finds it
// at the first step and skips the decoding.
Texture* textureFor(const ValueMap& description, const std::string& folder, const std::string& sourceName)
{
    const std::string name = valueForKey(description, "textureFileName").asString();
    const bool safeName = FileUtils::staysInFolder(name);
    // A name that leads out of the folder is not used as a path; the key is then made from the
    // description's own name, and only the cache and the embedded picture are tried.
    const std::string key = safeName ? folder + name : sourceName + "#texture";
    if (Texture* cached = TextureCache::shared().textureForKey(key)) {
        return cached;
    }
    if (safeName && FileUtils::shared().isFileExist(key)) {
        // A file that exists but does not load falls through to the embedded picture.
        if (Texture* texture = TextureCache::shared().addImage(key)) {
            return texture;
        }
    }
    const std::string embedded = valueForKey(description, "textureImageData").asString();
    if (embedded.empty()) {
        log::warning("particles: %s: no texture %s and no embedded one", sourceName.c_str(), name.c_str());
        return nullptr;
    }
    const std::optional<std::string> bytes = inflateEmbedded(embedded, sourceName);
    if (!bytes) {
        return nullptr;
    }
    std::optional<Image> image = decodeImage(*bytes, sourceName + " (embedded texture)");
    return image ? TextureCache::shared().addImage(std::move(*image), key) : nullptr;
}

} // namespace

BlendMode BlendFunc::blendMode() const
{
    // Tested before the source, so a source of kOne with a destination of kOne is additive, not
    // premultiplied. Pairs matched by neither test are drawn as Normal.
    if (destination == kOne) {
        return BlendMode::Additive;
    }
    if (source == kOne && destination == kOneMinusSourceAlpha) {
        return BlendMode::Premultiplied;
    }
    return BlendMode::Normal;
}

ParticleSystem::ParticleSystem() = default;

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile)
{
    std::string path = FileUtils::shared().fullPathForName(plistFile);
    if (path.empty()) {
        log::warning("particles: no description %s", plistFile.c_str());
        return nullptr;
    }
    const ValueMap* description = ParticleDescriptionCache::shared().descriptionForPath(path, plistFile);
    if (!description) {
        return nullptr;
    }
    // The description belongs to the cache. The system copies its values out and keeps no pointer
    // to it, so clearing the cache later does not affect systems already made.
    return createWithDictionary(*description, FileUtils::folderOf(path), plistFile);
}

Ref<ParticleSystem> ParticleSystem::createWithDictionary(const ValueMap& description, const std::string& folder,
                                                         const std::string& sourceName)
{
    Ref<ParticleSystem> system = makeRef<ParticleSystem>();
    if (!system->initWithDictionary(description, folder, sourceName)) {
        return nullptr;
    }
    return system;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& folder, const std::string& sourceName)
{
    // Read before emissionRate_, whose default depends on the particle count as clamped here.
    setTotalParticles(integer(d, "maxParticles"));
    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    duration_ = number(d, "duration", kDurationInfinity);
    if (duration_ < 0) {
        duration_ = kDurationInfinity;
    }
    // Negative factors become 0 before the cast, which would otherwise wrap them to huge unsigned
    // values.
    blendFunc_.source = static_cast<unsigned>(std::max(0, integer(d, "blendFuncSource", int(BlendFunc::kSourceAlpha))));
    blendFunc_.destination =
        static_cast<unsigned>(std::max(0, integer(d, "blendFuncDestination", int(BlendFunc::kOneMinusSourceAlpha))));
    startColor_ = colorFrom(d, "startColor", Color4F{1, 1, 1, 1});
    startColorVar_ = colorFrom(d, "startColorVariance", Color4F{0, 0, 0, 0});
    endColor_ = colorFrom(d, "finishColor", Color4F{1, 1, 1, 0});
    endColorVar_ = colorFrom(d, "finishColorVariance", Color4F{0, 0, 0, 0});
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize");
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    sourcePosition_ = Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    posVar_ = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");
    // Only 1 selects Radius; every other number means Gravity. The settings of both modes are read
    // either way, and addParticle uses those of the chosen one.
    mode_ = integer(d, "emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    gravity_ = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");
    rotationIsDir_ = valueForKey(d, "rotationIsDir").asBool();
    // Particles travel from the maximum radius to the minimum one, so "maxRadius" is the start and
    // "minRadius" the end.
    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");
    // The variance is not limited here; addParticle clamps the lifetime after adding it.
    life_ = std::max(0.0f, number(d, "particleLifespan"));
    lifeVar_ = number(d, "particleLifespanVariance");
    const int positionType = integer(d, "positionType");
    positionType_ = positionType == 1   ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;
    // Without a rate of its own, the system emits just enough to stay full: 100 particles living 2
    // seconds give 50 per second. A life of 0 gives rate 0, which avoids the division and emits
    // nothing.
    emissionRate_ = number(d, "emissionRate", life_ > 0 ? float(totalParticles_) / life_ : 0);
    texture_ = textureFor(d, folder, sourceName);
    // A missing texture is the one failure that makes creation return null; a particle count of 0
    // is only logged.
    if (!texture_) {
        return false;
    }
    if (totalParticles_ == 0) {
        log::warning("particles: %s emits no particles (maxParticles 0)", sourceName.c_str());
    }
    return true;
}

void ParticleSystem::setTotalParticles(int count)
{
    totalParticles_ = std::clamp(count, 0, kMaxParticles);
    // Reserving the full count up front means that emitting does not reallocate during play.
    particles_.reserve(static_cast<std::size_t>(totalParticles_));
    if (particles_.size() > static_cast<std::size_t>(totalParticles_)) {
        // Drops particles from the end of the array. These are not necessarily the newest, because
        // update fills gaps with the last particle.
        particles_.resize(static_cast<std::size_t>(totalParticles_));
    }
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Follows the base call so that the node is already running and the timer does not start
    // paused. Scheduling on every entry also brings the timer back after a cleanup has removed it.
    scheduleUpdate();
}

// Ends emission only: living particles stay, and update goes on moving them until their time runs
// out.
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::setDuration(float seconds)
{
    duration_ = std::isfinite(seconds) && seconds >= 0 ? seconds : kDurationInfinity;
    // Shortening the duration below the time already run ends emission at once: setting 2 seconds
    // after 3 have passed stops the system here instead of at the next update.
    if (active_ && duration_ != kDurationInfinity && elapsed_ >= duration_) {
        stopSystem();
    }
}

// The place recorded in a new particle, in the space it should stay fixed to: the world for Free,
// the parent for Relative. Grouped particles need none, since they move with the node.
Vec2 ParticleSystem::emitterPosition() const
{
    switch (positionType_) {
    case PositionType::Free: return convertToWorldSpace(Vec2());
    case PositionType::Relative: return getPosition();
    case PositionType::Grouped: break;
    }
    return Vec2();
}

// Gives a particle its starting values and its rates of change per second. Each value is the base
// plus the variance times a random number from -1 to 1: a life of 2 with variance 0.5 falls
// between 1.5 and 2.5.
void ParticleSystem::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    // An offset from startPosition, not a place in the world. In Radius mode the first update
    // replaces it with a point on the circle.
    p.position = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
    p.startPosition = emitterPosition();

    const Color4F start{clamp01(startColor_.r + startColorVar_.r * randomMinus1To1()),
                        clamp01(startColor_.g + startColorVar_.g * randomMinus1To1()),
                        clamp01(startColor_.b + startColorVar_.b * randomMinus1To1()),
                        clamp01(startColor_.a + startColorVar_.a * randomMinus1To1())};
    const Color4F end{clamp01(endColor_.r + endColorVar_.r * randomMinus1To1()),
                      clamp01(endColor_.g + endColorVar_.g * randomMinus1To1()),
                      clamp01(endColor_.b + endColorVar_.b * randomMinus1To1()),
                      clamp01(endColor_.a + endColorVar_.a * randomMinus1To1())};
    // Only keeps the divisions below from dividing by zero. A particle with no lifetime is removed
    // by the ageing loop of the same update.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    // A steady change that reaches the end colour as the life runs out: alpha from 1 to 0 over 2
    // seconds changes by -0.5 per second.
    p.deltaColor =
        Color4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    if (endSize_ != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }
    const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // In Gravity mode this is the direction of launch; in Radius mode it is the starting place on
    // the circle.
    const float angle = (angle_ + angleVar_ * randomMinus1To1()) * kRadiansPerDegree;
    if (mode_ == EmitterMode::Gravity) {
        const Vec2 unit(std::cos(angle), std::sin(angle));
        p.direction = unit * (speed_ + speedVar_ * randomMinus1To1());
        p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
        if (rotationIsDir_) {
            // Negative because atan2 counts counter-clockwise while rotation counts clockwise: a
            // launch straight up gives -90. This replaces the starting spin, but deltaRotation
            // still applies afterwards.
            p.rotation = -std::atan2(unit.y, unit.x) / kRadiansPerDegree;
        }
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        const float endRadius = endRadius_ + endRadiusVar_ * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Despite its name the field holds radians per second, so that update can add it straight
        // to the angle.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1()) * kRadiansPerDegree;
    }
    particles_.push_back(p);
}

// Emits first, then ages every particle, so one emitted in this frame is already moved by the full
// dt.
void ParticleSystem::update(float dt)
{
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;
        // The counter stands still while the system is full; otherwise the saved-up time would
        // burst out as soon as places came free.
        if (particles_.size() < static_cast<std::size_t>(totalParticles_)) {
            emitCounter_ += dt;
        }
        // Emits as many as the elapsed time calls for and keeps the remainder: at 10 per second a
        // dt of 0.25 emits two and leaves about 0.05 for the next frame.
        while (particles_.size() < static_cast<std::size_t>(totalParticles_) && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) {
            stopSystem();
        }
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the array but does not keep
            // its order. The index stays put, because the particle moved here has not been aged
            // yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == EmitterMode::Gravity) {
            Vec2 radial;
            // A particle exactly at its starting place has no outward direction, and dividing by a
            // length of 0 would give NaN.
            if (p.position.x != 0 || p.position.y != 0) {
                radial = p.position / p.position.length();
            }
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 acceleration = radial * p.radialAccel + tangential + gravity_;
            // direction is a velocity, not a unit vector. It is updated before the position, so
            // the new speed already counts in this step.
            p.direction += acceleration * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The minus signs put angle 0 on the left of the emitter, at (-radius, 0).
            p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        // Colours are not clamped here; draw clamps them when it converts them to bytes.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (autoRemoveOnFinish_ && isFinished() && getParent()) {
        unscheduleUpdate();
        // This may release the last reference to the system, so it has to stay the final step: no
        // member may be used after it.
        removeFromParent();
    }
}

void ParticleSystem::draw(DrawContext& context, const AffineTransform& nodeToWorld)
{
    if (!texture_ || particles_.empty()) {
        return;
    }
    // Particles keep the place they were emitted at, in the world (Free) or the parent's space (Relative):
    // bring that place back into the emitter's space as it stands now.
    const AffineTransform toNode =
        positionType_ == PositionType::Free ? getWorldToNodeTransform() : getParentToNodeTransform();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    const BlendMode blend = blendFunc_.blendMode();
    // Rounds to the nearest byte instead of cutting off: 0.5 gives 127.5, which becomes 128.
    const auto channel = [](float value) { return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255)); };
    for (const Particle& p : particles_) {
        // Cancels the emitter's movement since emission. If a Relative emitter without scale or
        // rotation went from x = 100 to 130, the start maps to -30; an offset of 5 gives -25,
        // which is 105 in the parent's space, as when emitted.
        const Vec2 at =
            positionType_ == PositionType::Grouped ? p.position : p.position + toNode.apply(p.startPosition);
        const float half = p.size / 2;
        // Rotation is clockwise in degrees, while the sine and cosine formula below turns
        // counter-clockwise, hence the sign.
        const float r = -p.rotation * kRadiansPerDegree;
        const float cr = std::cos(r);
        const float sr = std::sin(r);
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const float us[4] = {0, 1, 1, 0};
        // v is 1 at the bottom corners and 0 at the top ones, the reverse of the y axis.
        const float vs[4] = {1, 1, 0, 0};
        Quad quad;
        quad.texture = texture_->id();
        quad.blend = blend;
        quad.color = Color4B{channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a * opacity)};
        for (int i = 0; i < 4; ++i) {
            // The corner turns about the particle's centre before the centre is added, so a
            // spinning particle stays in place. nodeToWorld then applies the scale and rotation of
            // the node and its ancestors, to the quad's size as well.
            const Vec2 local(at.x + corners[i].x * cr - corners[i].y * sr,
                             at.y + corners[i].x * sr + corners[i].y * cr);
            const Vec2 world = nodeToWorld.apply(local);
            quad.vertices[i] = Vertex{world.x, world.y, us[i], vs[i]};
        }
        context.addQuad(quad);
    }
}

} // namespace zen
