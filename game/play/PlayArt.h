// The pictures, frames, particle descriptions and fonts that the level's layers name themselves (the pinata
// faces come from TextureHelper, the animations from AnimationHelper), in one place so that the resource check
// can ask for every one of them.
#pragma once

#include <array>

namespace PlayArt {

inline constexpr const char* kPanelDialogLarge = "panelDialogLarge.pvr.ccz";
inline constexpr const char* kSky = "skyPlain.pvr.ccz";
inline constexpr const char* kShadow = "fxShadow.pvr.ccz";
inline constexpr const char* kLargeBubblePulse = "fxLargeBubblePulse.pvr.ccz";
inline constexpr const char* kRainbowParticle = "fxRainbowParticleFull.pvr.ccz";

inline constexpr const char* kConieImpact = "divize-conie-aim.png";
inline constexpr const char* kKarlBoomImpact = "divize-karlboom-aim.png";
inline constexpr const char* kDoubleFishLeft = "divize-double-left.png";
inline constexpr const char* kDoubleFishRight = "divize-double-right.png";
inline constexpr const char* kStarsMeterBack = "starsMeterBack.png";
inline constexpr const char* kStarsMeterBar = "starsMeterBar.png";
inline constexpr const char* kStarsMeterFront = "starsMeterFront.png";

inline constexpr const char* kSwapParticles = "Particles/swapParticles.plist";
inline constexpr const char* kPopParticles = "Particles/divizePop.plist";
inline constexpr const char* kCandiedPopParticles = "Particles/candiedDivizePop.plist";
inline constexpr const char* kGoalPopParticles = "Particles/divizePopGoal.plist";
inline constexpr const char* kPaperTrail = "Particles/paperTrail.plist";
inline constexpr const char* kStarBurst = "Particles/starBurst.plist";

inline constexpr const char* kPointsFont = "arialTealStroke-96.fnt";

inline constexpr std::array kPictures = {kPanelDialogLarge, kSky, kShadow, kLargeBubblePulse, kRainbowParticle};
inline constexpr std::array kFrames = {kConieImpact,    kKarlBoomImpact, kDoubleFishLeft, kDoubleFishRight,
                                       kStarsMeterBack, kStarsMeterBar,  kStarsMeterFront};
inline constexpr std::array kParticles = {kSwapParticles,    kPopParticles, kCandiedPopParticles,
                                          kGoalPopParticles, kPaperTrail,   kStarBurst};
inline constexpr std::array kFonts = {kPointsFont};

} // namespace PlayArt
