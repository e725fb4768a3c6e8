// The native methods through which a host's surface drives the engine. All are static natives of the host
// activity class, bound at load to those the class declares (each on its own, so a host may leave some out):
//
//   nativeSurfaceCreated(int width, int height, float density, String resourceDir, String writableDir)
//                                                         (IIFLjava/lang/String;Ljava/lang/String;)V
//       the surface exists, width x height pixels; the first one launches the game from resourceDir (the art
//       folders SD, HD, HDR and the shared files), keeping the player's store and files in writableDir; a
//       later one (the surface made again) only hands the renderer the new surface
//   nativeSurfaceChanged(int width, int height)           (II)V
//   nativeDrawFrame(float seconds)                        (F)V    steps the game by the seconds since the last
//                                                                 frame and draws it
//   nativeTouch(int action, int pointerId, float x, float y)   (IIFF)V   the motion event's masked action
//       (0 down, 1 up, 2 move, 3 cancel, 5 pointer down, 6 pointer up), its pointer id, surface pixels from the
//       top-left corner
//   nativeBackKey()                                       ()V     the back key, pressed and released
//   nativePause(), nativeResume()                         ()V     the activity goes to the background, comes back
//   nativeLowMemory()                                     ()V     drops the caches that can be loaded again
//   nativeScriptLine(String line)                         (Ljava/lang/String;)Ljava/lang/String;
//       runs one line of the game's script (the commands of the desktop's --script), stepping and drawing the
//       frames it needs, and returns the JSON lines it printed, each ending in a newline
//   nativeRepeatableRun(long seed, long clockStart)       (JJ)V   before the first surface: what --seed and
//       --clock do on the desktop (seeded shot colours and jitter, a wall clock that starts at clockStart and
//       moves 1/60 s a frame)
//
// Threads: the host's render thread (a GL surface view's) calls surface created first and is the engine's main
// thread from then on: surface changed, draw a frame and the script line run there. Touches and the back key may
// come from any thread and are queued to the next frame; pause, resume and low memory run at once on the render
// thread and are queued to it from any other (a host queues them to its render thread, as a GL surface view does).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/android/HostSurface.h"

namespace zen::android {

struct SurfaceNatives {
    // The game's script driver: one line in, the JSON lines out.
    using ScriptLine = std::function<std::string(const std::string& line)>;
    using RepeatableRun = std::function<void(std::int64_t seed, std::int64_t clockStart)>;

    // Binds the natives that hostClass declares to `surface` (which lives as long as the library) and returns
    // how many were bound; a class that declares none is left alone.
    static int bind(const std::string& hostClass, HostSurface& surface, ScriptLine scriptLine,
                    RepeatableRun repeatableRun);
};

} // namespace zen::android
