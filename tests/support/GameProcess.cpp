#include "tests/support/GameProcess.h"

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace qm::test {

GameRun RunGame(const std::vector<std::string>& args, const GameRunOptions& options) {
    GameRun run;
    const char* binEnv = std::getenv("QUILLMOOR_BIN");
    if (!binEnv) return run;
    // The run may start in another folder, so the program's path must not be relative to ours.
    const std::string bin = std::filesystem::absolute(binEnv).string();
    std::vector<std::string> all = {bin};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    if (options.offscreen) env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        bool replaced = options.offscreen &&
                        (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) == 0 || std::strncmp(*e, "SDL_AUDIODRIVER=", 16) == 0);
        if (!replaced) env.push_back(*e);
    }
    // A windowed game exits with the GL driver's rasteriser threads still winding down, and the
    // leak checker's stop-the-world tracer sometimes crashes on a thread stack going away (about
    // one windowed run in ten under load), failing a run that did everything right. Leaks are
    // checked by the headless runs and the in-process tests; memory errors stay checked here.
    const bool windowed = std::find(args.begin(), args.end(), "--headless") == args.end();
    if (windowed) env.push_back("LSAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string out = options.outputFile;
    if (out.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quillmoor-run-XXXXXX").string();
        int fd = mkstemp(tmpl.data());
        if (fd >= 0) close(fd);
        out = tmpl;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        bool exited = false;
        for (int i = 0; i < options.limitSeconds * 100 && !exited; ++i) {
            exited = waitpid(pid, &status, WNOHANG) == pid;
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        run.exitCode = exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    run.output = ss.str();
    if (options.outputFile.empty()) std::filesystem::remove(out);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace qm::test
