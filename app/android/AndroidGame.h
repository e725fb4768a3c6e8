// The game inside the Android host: the host's surface launches the shared start-up (GameApp) with the JNI host
// bridge installed at load and the host's sound, and the script native drives it as --script drives the
// desktop program. Bound at load to the host activity class.
#pragma once

#include <string>

class AndroidGame {
public:
    // Binds the surface natives the host class declares; the game itself starts with the first surface.
    static void bind(const std::string& hostClass);
};
