#ifndef TESTS_SUPPORT_WORKINGDIRECTORY_H
#define TESTS_SUPPORT_WORKINGDIRECTORY_H

#include <filesystem>
#include <string>

namespace test {

// Runs the test from another folder for as long as it lives, for loaders that read fixed relative paths.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

} // namespace test

#endif
