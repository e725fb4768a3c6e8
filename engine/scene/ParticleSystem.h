// A particle emitter read from the particle-designer property list: gravity mode (direction, speed, gravity,
// radial and tangential acceleration) or radius mode (particles circling in or out), colours, sizes and
// spins with variances, emission for a duration or for ever. All particles draw as one batch of quads with
// the system's texture and blend mode.
//
// Life: emission stops when the duration has run out or on stopSystem(); live particles then die at the end
// of their own life. The system is finished when emission is over and no particle is left; with auto-remove
// on, it then removes itself from its parent. Position types: Free keeps emitted particles where they were
// emitted in the world, Relative in the parent's space (trails stay behind a moving emitter and move with a
// panned parent), Grouped moves them with the emitter.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace zen {

// A colour with float channels in [0, 1], as the description stores them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color4F&) const = default;
};

// The designer's OpenGL blend factors, kept as read and mapped to the renderer's blend modes.
struct BlendFunc {
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSourceAlpha = 0x0302;
    static constexpr unsigned kOneMinusSourceAlpha = 0x0303;

    unsigned source = kSourceAlpha;
    unsigned destination = kOneMinusSourceAlpha;
    bool operator==(const BlendFunc&) const = default;

    // Destination one adds light; source one with one minus source alpha is premultiplied; the rest is alpha.
    BlendMode blendMode() const;
};

class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;
    // A description asking for more is clamped: nothing the game shows needs more.
    static constexpr int kMaxParticles = 10000;

    // Null, with a log line, when the description does not load or has no usable texture. The description is
    // parsed once (ParticleDescriptionCache); later systems of the same file start from that reading.
    static Ref<ParticleSystem> create(const std::string& plistFile);
    // From a parsed description; texture names resolve next to `folder`.
    static Ref<ParticleSystem> createWithDictionary(const ValueMap& description, const std::string& folder,
                                                    const std::string& sourceName);

    ParticleSystem();

    // Emission.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    // Emission over and no live particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // A duration shorter than the time already emitted stops emission at once.
    void setDuration(float seconds);
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    EmitterMode getEmitterMode() const { return mode_; }
    void setEmitterMode(EmitterMode mode) { mode_ = mode; }

    void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setPosVar(Vec2 variance) { posVar_ = variance; }
    Vec2 getPosVar() const { return posVar_; }
    // The designer's emitter position on its canvas; the game places emitters as nodes instead.
    void setSourcePosition(Vec2 position) { sourcePosition_ = position; }
    Vec2 getSourcePosition() const { return sourcePosition_; }

    // Sizes in points; an end size of -1 keeps the start size.
    static constexpr float kStartSizeEqualToEndSize = -1;
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }

    void setStartColor(Color4F color) { startColor_ = color; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F color) { startColorVar_ = color; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F color) { endColor_ = color; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F color) { endColorVar_ = color; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setBlendFunc(BlendFunc blend) { blendFunc_ = blend; }
    BlendFunc getBlendFunc() const { return blendFunc_; }

    // Gravity mode.
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setRotationIsDir(bool rotate) { rotationIsDir_ = rotate; }
    bool getRotationIsDir() const { return rotationIsDir_; }

    // Radius mode.
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float radius) { startRadiusVar_ = radius; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float radius) { endRadiusVar_ = radius; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position; // in the emitter's space at emission, offset by where the emitter was then
        Vec2 startPosition;
        Color4F color;
        Color4F deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    bool initWithDictionary(const ValueMap& description, const std::string& folder, const std::string& sourceName);
    void addParticle();
    Vec2 emitterPosition() const;

    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool autoRemoveOnFinish_ = false;
    PositionType positionType_ = PositionType::Free;
    EmitterMode mode_ = EmitterMode::Gravity;

    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 posVar_;
    Vec2 sourcePosition_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    BlendFunc blendFunc_;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    bool rotationIsDir_ = false;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    Ref<Texture> texture_;
};

} // namespace zen
