#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace brontavo::test {

// A save folder of its own for the running test.
inline std::filesystem::path TestSaveDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / ("brontavo-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace brontavo::test
