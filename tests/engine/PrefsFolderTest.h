#pragma once
// A scratch folder for the preference store, with the store closed before each case and
// after it, and the folder removed afterwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "support/ScratchFiles.h"

namespace prefs_test {

using testing_support::ReadFile;
using testing_support::WriteFile;

class PrefsFolderTest : public ::testing::Test {
protected:
    // The folder is named prefix and six random characters.
    explicit PrefsFolderTest(std::string prefix) : prefix(std::move(prefix)) {}
    void SetUp() override {
        engine::PlayerPrefs::Close();
        dir = testing_support::MakeScratchFolder(prefix);
        EXPECT_FALSE(dir.empty()) << "a scratch folder for the store";
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        testing_support::RemoveScratchFolder(dir);
    }
    std::string dir;

private:
    std::string prefix;
};

}  // namespace prefs_test
