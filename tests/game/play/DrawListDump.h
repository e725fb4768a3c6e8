// The last frame's draw list as text, one line per sprite quad (what it shows, where, how big, turned, faded
// or tinted) and one line per run of particle or glyph quads, so that a golden file says what a frame showed
// in words a reader can check. Names come from the resource manifest of the built tree.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"

namespace playtest {

class DrawListDump {
public:
    // Learns the names of everything the manifest lists, as loaded now.
    DrawListDump();

    std::string dump(const zen::DrawList& list) const;

private:
    void learnTexture(const std::string& path, const std::string& name, bool picture);

    struct Texture {
        std::string name;
        int width = 0, height = 0;
        bool picture = false; // a standalone picture: each quad is a sprite
    };
    std::map<zen::TextureId, Texture> textures;
    std::map<std::tuple<zen::TextureId, int, int, int, int>, std::string> frames;
};

// True when ZAMBORA_UPDATE_GOLDENS=1 is in the environment: goldens are written instead of compared.
bool updatingGoldens();
// Compares text with tests/fixtures/play/<name>.txt, line by line (a difference fails the test), or writes the
// file when updating. The text is also written under the build folder for a look. True when it matched.
bool expectMatchesGolden(const std::string& text, const std::string& name);

} // namespace playtest
