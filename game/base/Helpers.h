// Display texts shared by every screen: numbers, thousands separators, durations, text splitting. The store
// packs' price texts join them under the same name in game/meta/PriceTexts.h.
#pragma once

#include <string>
#include <vector>

namespace Helpers {

// As a default-formatted stream writes them: floats with at most 6 significant digits (2e+06).
std::string itos(int number);
std::string ltos(long number);
std::string ftos(float number);

// " 1h 2m 5s": each non-zero part with a leading space; -1 gives "Time: 0m", 0 the empty text.
std::string timeStringForSeconds(long seconds);
// "1,234,567"; 0 and below give "0".
std::string stringWithCommasFor(int number);

// Pieces as a line reader with this delimiter reads them: no empty last piece after a final delimiter.
std::vector<std::string> split(const std::string& text, char delimiter);
std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& into);

} // namespace Helpers
