// What the aim layer asks of the level controller.
#pragma once

class IAimLayer {
public:
    // True while the Aim Line boost is active in this level.
    virtual bool getUsingAimLinesBoost() = 0;

protected:
    ~IAimLayer() = default;
};
