// A test with a scratch folder of its own, named after the test and removed afterwards: for
// tests that write files (content roots, data directories, scripts) and read back what was
// written. `WithScratchDir<Fixture>` adds the folder to another fixture (an engine test).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

template <class Base = ::testing::Test>
class WithScratchDir : public Base {
protected:
    explicit WithScratchDir(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        Base::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("hiddencats-" + prefix_ + "-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Base::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;

private:
    std::string prefix_;
};

using ScratchDirTest = WithScratchDir<>;
