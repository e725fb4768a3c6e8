// A fresh folder under the build tree for one test, named after the test so that runs never share files.
// Includes the log capture, which the tests that write files nearly always want too.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/engine/base/LogCapture.h"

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

} // namespace zen::testing
