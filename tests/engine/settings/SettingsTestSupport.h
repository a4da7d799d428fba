/*
 * Gives each settings test an empty folder and a running log capture, with helpers to plant file
 * contents beforehand and inspect what is left afterwards. The folder path and the capture exist
 * only between SetUp and TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <optional>

#include "tests/support/LogCapture.h"

namespace qm::test {

// A fresh folder under /tmp for each test, removed afterwards; log lines are captured.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/qm-settings-XXXXXX";
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable array, and root is copied
        // only once the call has succeeded.
        ASSERT_NE(mkdtemp(templ), nullptr);
        root = templ;
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        // With an error_code, a failed removal doesn't throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string settingsFile() const { return root + "/settings.json"; }

    static std::vector<std::string>& logLines() { return LogCapture::Lines(); }

    static std::string ReadText(const std::string& file) {
        // A file that can't be opened reads as "", the same as an empty one.
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteText(const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Names in the folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(root)) {
            std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }

    std::string root;
    std::optional<LogCapture> log;
};

}  // namespace qm::test
