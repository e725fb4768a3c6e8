// A fresh folder under the build tree for one test, and a capture of the log lines it writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace zen::testing {

class ScratchFolder {
public:
    ScratchFolder()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(ZEN_BINARY_DIR) / "scratch" / test->test_suite_name() / test->name();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }

    std::string path(const std::string& relative = "") const { return (path_ / relative).string(); }

    std::string write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

class LogCapture {
public:
    LogCapture()
    {
        log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

} // namespace zen::testing
