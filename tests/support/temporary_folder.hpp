#pragma once
// A new empty folder as the current directory for as long as the value
// lives; then the earlier current directory again, and the folder taken
// away with whatever is left in it (read-only or not).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace bluedot::testing {

class TemporaryFolder {
public:
    TemporaryFolder() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("bluedot-files-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) folder_ = candidate;
        }
        if (folder_.empty()) {
            ADD_FAILURE() << "no new folder in " << base.string();
            return;
        }
        std::filesystem::current_path(folder_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (folder_.empty()) return;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

}  // namespace bluedot::testing
