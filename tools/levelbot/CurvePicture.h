// The picture of a report: win rate by level for the four strategies over the target band, with the hard and
// breather levels marked and the moving average of the normal levels.
#pragma once

#include <string>
#include <vector>

#include "DifficultyCurve.h"

struct CurveSeries {
    std::string name;
    // rates[i] belongs to level firstLevel + i.
    std::vector<double> rates;
    // RGB, 0 to 1.
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double width = 1.0;
    // Levels without a rate (below 0) break the line, unless it bridges them.
    bool bridgesGaps = false;
};

namespace CurvePicture {

// Writes a PNG; false, with a message, when it cannot.
bool write(const std::string& path, const std::string& title, const DifficultyCurve& curve, int firstLevel,
           const std::vector<CurveSeries>& series, const std::vector<double>& movingAverage);

} // namespace CurvePicture
