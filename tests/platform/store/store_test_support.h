/*
 * Helpers the store tests share: a log whose captured lines can be counted, and binary reading,
 * writing and comparing of whole files.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "support/temp_folder.h"

namespace store_test {

using platform::testing::TempFolder;

/// A log whose lines the test reads.
struct CapturedLog {
    platform::Log log;
    // Initialized before the constructor body runs, so AddSink gets a live capture.
    std::shared_ptr<platform::LogCapture> capture = std::make_shared<platform::LogCapture>();
    CapturedLog() { log.AddSink(capture); }
    [[nodiscard]] int Errors() const { return capture->CountLevel(platform::LogLevel::Error); }
};

// A file that cannot be opened reads as an empty string, so this cannot tell missing from empty.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Compares file contents without printing kilobytes of binary on a mismatch.
inline testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "contents differ: " << actual.size() << " bytes, expected " << expected.size();
}

// Replaces any earlier content. A failed open or write is not reported, and the parent folder must
// already exist.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace store_test
