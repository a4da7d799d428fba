/*
 * Starts a Python web server as a child process, learns its port and stops it again. The
 * constructor turns routes and stalls into command-line arguments, joins the child's stdin and
 * stdout to two pipes and waits for a line with the port. The stdin pipe stays open while the
 * object lives; the destructor closes it to end the server and then reaps the child.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace qm::test {

namespace {

constexpr int startTimeoutMs = 20000;

// Reads until a newline, the end of the pipe, an error or the deadline, and returns what has
// arrived, perhaps nothing or part of a line. The time left is worked out anew before each poll,
// so output in small pieces cannot stretch the wait.
std::string ReadPortLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(startTimeoutMs);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[64];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    return line;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Tls mode, const std::vector<Route>& routes,
                                       const std::vector<std::string>& stalls, const std::string& certDir)
    : tls(mode != Tls::None), certs(certDir) {
    std::vector<std::string> args = {"python3", QUILLMOOR_SOURCE_DIR "/tests/support/loopback_http_server.py",
                                     "--tls",
                                     mode == Tls::None      ? "none"
                                     : mode == Tls::Trusted ? "trusted"
                                                            : "untrusted"};
    if (tls) {
        if (certs.empty()) throw std::invalid_argument("a TLS test server needs a certificate folder");
        args.insert(args.end(), {"--certs", certs});
    }
    for (const Route& r : routes)
        args.insert(args.end(), {"--route", r.path, std::to_string(r.status), r.body});
    for (const std::string& s : stalls) args.insert(args.end(), {"--stall", s});
    // These pointers lead into the strings of args, so args must not change from here on.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2];
    // With close-on-exec the child keeps just the copies on 0 and 1. If it inherited the write end
    // of its own stdin, it would not see that pipe close.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const int rc = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // While this end stayed open here, a server that exits early would not end the read below
    // before the timeout.
    close(out[1]);
    toServer = in[1];
    if (rc != 0) {
        close(out[0]);
        pid = -1;
        throw std::runtime_error("could not start python3 for the test server");
    }
    const std::string line = ReadPortLine(out[0]);
    close(out[0]);
    // "PORT 8123" gives 8123 from its sixth character on; a line with another start leaves
    // listenPort at 0, and the next check throws.
    if (line.rfind("PORT ", 0) == 0) listenPort = std::stoi(line.substr(5));
    if (listenPort <= 0) throw std::runtime_error("test server did not start: " + line);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (toServer >= 0) close(toServer);
    if (pid <= 0) return;
    // 200 checks 10 ms apart give the server about two seconds to end before it is killed.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(listenPort) + path;
}

}  // namespace qm::test
