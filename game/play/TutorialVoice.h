// The instructor's voice over the level tutorials: a program-wide switch, and a turn through the four voice
// lines that carries on from panel to panel and level to level. The level controller's
// toggleTutorialAudio(on) is toggle(on). Main thread only.
#pragma once

class TutorialVoice {
public:
    static constexpr int kLineCount = 4;

    static bool isOn() { return on; }
    // Sets the switch; turning it on plays the next voice line.
    static void toggle(bool on);
    // The line the next toggle(true) plays, 0 to 3.
    static int getNextLine() { return nextLine; }
    // Switch off, back to the first line.
    static void reset();

private:
    static bool on;
    static int nextLine;
};
