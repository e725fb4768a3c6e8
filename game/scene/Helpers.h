// Display texts shared by every screen: numbers, thousands separators, durations, and text splitting.
#pragma once

#include <string>
#include <vector>

class Helpers {
public:
    // As a default-formatted stream writes them: floats with at most 6 significant digits (2e+06).
    static std::string itos(int number);
    static std::string ltos(long number);
    static std::string ftos(float number);

    // " 1h 2m 5s": each non-zero part with a leading space; -1 gives "Time: 0m", 0 the empty text.
    static std::string timeStringForSeconds(long seconds);
    // "1,234,567"; 0 and below give "0".
    static std::string stringWithCommasFor(int number);

    // Pieces as a line reader with this delimiter reads them: no empty last piece after a final delimiter.
    static std::vector<std::string> split(const std::string& text, char delimiter);
    static std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& into);
};
