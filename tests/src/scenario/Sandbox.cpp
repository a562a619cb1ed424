/*
 * Builds a throwaway folder for the scenario runner and plays the game in it as a child process.
 * The constructor mirrors the working folder's dat/ as real folders full of links, then swaps in a
 * configuration with short screen times. put, remove and configure edit the folder before a run.
 * play sets up the script, a pulse pipe and the environment, forks the runner into the folder, and
 * counts pulse bytes until the pipe closes or goes quiet. It then reaps the child and compares the
 * folder's files before and after.
 */
#include "tests/src/scenario/Sandbox.h"

#include "harness/scenario/Driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace scenario {

namespace {

// Short times, so that screens pass in a few frames; every other value is the shipped one.
const std::pair<const char*, const char*> FAST_CONFIG[] = {
    {"SPLASH_TIME", "48"},
    {"SPLASH_SPEED", "20.0"},
    {"FADING_TIME", "48"},
    {"MAINMENU_BLOCK_SPEED", "20000"},
    {"MAINMENU_HOWTO_SPEED", "20.0"},
    {"LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME", "0.05"},
    {"LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED", "40.0"},
    {"LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION", "400.0"},
    {"LEVEL_SCENE_FAILURE_TIME", "100"},
    {"LEVEL_SCENE_NEW_HIGHSCORE_TIME", "100"},
};

// The pattern needs the newline before the key, so "TIME" cannot match inside "SPLASH_TIME". Every
// matching line is rewritten, e.g. "\nSPLASH_TIME=500" becomes "\nSPLASH_TIME = 48". A missing key
// throws instead of silently adding nothing.
std::string withValue(const std::string& config, const std::string& key, const std::string& value) {
    const std::regex line("\n" + key + " *=[^\n]*");
    if (!std::regex_search(config, line))
        throw std::runtime_error("no key " + key + " in dat/config.conf");
    return std::regex_replace(config, line, "\n" + key + " = " + value);
}

std::string fastConfig() {
    // Read relative to the current folder; an unreadable file gives an empty text, and then the
    // first key throws.
    std::string config = readFile("dat/config.conf");
    for (const auto& [key, value] : FAST_CONFIG)
        config = withValue(config, key, value);
    return config;
}

// Folders are made real and only files become links, so new files can be created anywhere in the
// copy without touching the repository.
void mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        if (entry.is_directory())
            mirror(entry.path(), to / entry.path().filename());
        else
            fs::create_symlink(entry.path(), to / entry.path().filename());
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splits on newlines; a trailing newline adds no empty last line, and an empty text gives no
    // lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Files that the game or the test has made: the links to the shipped data are not theirs.
std::set<std::string> madeFiles(const std::string& folder) {
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink() && entry.is_regular_file())
            found.insert(fs::relative(entry.path(), folder).string());
    return found;
}

// The test's environment with the runner's own variables. A small ASan quarantine keeps freed memory
// from counting as resident memory in the sanitizer build; the plain build ignores the variable.
std::vector<std::string> runnerEnvironment(const std::vector<std::pair<std::string, std::string>>& own) {
    std::vector<std::string> env;
    std::string asan = "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // A prefix test; the test's own ASan options (after the 13 characters of "ASAN_OPTIONS=")
        // are kept, with the quarantine settings added behind them.
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            asan = entry.substr(13) + ":" + asan;
        else
            env.push_back(entry);
    }
    env.push_back("ASAN_OPTIONS=" + asan);
    // The runner's variables come last, after the whole inherited environment.
    for (const auto& [name, value] : own)
        env.push_back(name + "=" + value);
    return env;
}

} // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields equal iterators, hence the empty text; binary mode keeps
    // every byte as stored.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// dir is declared before run, so it exists when run takes its path from it.
Sandbox::Sandbox() : run(dir.file("run")) {
    mirror(fs::current_path() / "dat", fs::path(run) / "dat");
    // put removes the link first, so the fast configuration becomes a real file and the shipped
    // one is left alone.
    put("dat/config.conf", fastConfig());
}

void Sandbox::put(const std::string& name, const std::string& content) const {
    // Removing first matters when the name is a link: writing would otherwise go through it into
    // the shipped file.
    remove(name);
    std::ofstream(fs::path(run) / name, std::ios::binary) << content;
}

void Sandbox::remove(const std::string& name) const {
    // Removes a link itself, not its target; a missing name is no error.
    fs::remove(fs::path(run) / name);
}

void Sandbox::configure(const std::string& key, const std::string& value) const {
    // Starts from the folder's current configuration, so earlier configure calls and the fast
    // values are kept.
    put("dat/config.conf", withValue(read("dat/config.conf"), key, value));
}

std::string Sandbox::read(const std::string& name) const {
    return readFile((fs::path(run) / name).string());
}

bool Sandbox::has(const std::string& name) const {
    return fs::exists(fs::path(run) / name);
}

Play Sandbox::play(const std::string& runner, const std::string& script, int stall_seconds,
                   const std::vector<std::string>& arguments,
                   const std::vector<std::pair<std::string, std::string>>& environment) const {
    const std::set<std::string> before = madeFiles(run);
    // The script, record, out and err live in the temporary folder beside run, so they never show
    // up in written.
    dir.write("script", script);
    int pulse[2];
    if (pipe(pulse) != 0)
        throw std::runtime_error("no pipe for the pulse");
    std::vector<std::pair<std::string, std::string>> own = {{"SCENARIO_SCRIPT", dir.file("script")},
                                                            {"SCENARIO_RECORD", dir.file("record")},
                                                            {"SCENARIO_PULSE", std::to_string(pulse[1])}};
    own.insert(own.end(), environment.begin(), environment.end());
    std::vector<std::string> env = runnerEnvironment(own);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string out = dir.file("out");
    const std::string err = dir.file("err");
    std::vector<char*> argv{const_cast<char*>(runner.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + runner);
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        close(pulse[0]);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // 126 means the child could not set up its folder or output, 127 that the runner could not
        // be started; play reports either as status.
        if (chdir(run.c_str()) != 0 || out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
            _exit(126);
        execve(runner.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // Only the child should hold the write end: once it exits, read returns 0 and ends the loop.
    close(pulse[1]);
    Play result;
    for (;;) {
        pollfd watch{pulse[0], POLLIN, 0};
        // Each pulse restarts the wait, so only a gap of stall_seconds without a byte counts as a
        // stall.
        const int ready = poll(&watch, 1, stall_seconds * 1000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            result.stalled = true;
            // A killed child ends by signal, so its status below becomes -1.
            kill(child, SIGKILL);
            break;
        }
        char bytes[256];
        const ssize_t got = ::read(pulse[0], bytes, sizeof bytes);
        if (got <= 0)
            break;
        // Each byte stands for PULSE_FRAMES frames, e.g. a read of 3 bytes adds 3 × PULSE_FRAMES.
        result.frames += static_cast<unsigned long>(got) * PULSE_FRAMES;
    }
    close(pulse[0]);
    int status = 0;
    // Reaps the child before reading its files, so out, err and record are complete.
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    result.record = linesOf(readFile(dir.file("record")));
    const std::set<std::string> after = madeFiles(run);
    // Both sets are sorted, as set_difference needs; a file that existed before and was only
    // rewritten is not listed.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(result.written, result.written.end()));
    return result;
}

} // namespace scenario
