// Applies the test program's environment (ZEN_TEST_ENVIRONMENT: VAR=value lines) before main, so that every
// test of the program, discovered or run by hand, sees the same drivers and options.
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const bool environmentApplied = [] {
    std::istringstream lines(ZEN_TEST_ENVIRONMENT);
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
        }
    }
    return true;
}();

} // namespace
