/*
 * Sends real requests to loopback servers and checks how each one ends. Any HTTP answer, 404 and
 * 500 included, counts as a success of the transport, while a refused connection, a rejected
 * certificate, an oversized body, a timeout or a stopped service ends in a network error. Requests
 * advance when a NetSystem is polled, so the tests send one, poll until it is done and then read
 * the result. HttpRequest::Get() is given no service: the newest NetSystem takes the request, so
 * one has to exist before the call.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/NetSystem.h"
#include "tests/support/ClosedLoopbackPort.h"
#include "tests/support/LoopbackHttpServer.h"

namespace qm::test {
namespace {

using Tls = LoopbackHttpServer::Tls;

// Requests run against servers of this test on 127.0.0.1; certificates live in a folder
// shared by the suite (made once, removed at the end).
class HttpRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char templ[] = "/tmp/qm-net-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        certDir = templ;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The overload with an error code keeps a failed removal from throwing out of the
        // teardown.
        std::filesystem::remove_all(certDir, ec);
    }

    // Polls like the frame loop does, one poll per simulated frame, for at most 15 s.
    int PollUntilDone(const HttpRequest& request) {
        int frames = 0;
        // The deadline keeps a hung request from blocking the suite. The loop also ends when time
        // runs out, so callers still have to check isDone() themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            net.Poll();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    static inline std::string certDir;
    NetSystem net;
};

// One request and its expected end. For a network error the status is 0 and the body empty, even
// if the server had begun to answer.
struct AnswerCase {
    const char* name;
    Tls tls;
    const char* path;
    bool trustTestAuthority;
    size_t maxBodyBytes;
    bool networkError;
    long status;
    const char* body;
    const char* errorPart;  // expected within error() for network errors
};

// Compared as a whole with the body received, so it must match the server's page to the byte,
// final newline included.
const char* const kHtml404 =
    "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>Not Found</body></html>\n";

class HttpAnswers : public HttpRequestTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpAnswers, StatusAndBodyOrNetworkError) {
    const AnswerCase& c = GetParam();
    LoopbackHttpServer server(
        c.tls,
        {{"/page", 200, "hello from the loopback"}, {"/broken", 500, "off"}, {"/ten", 200, "0123456789"}}, {},
        certDir);
    HttpOptions options;
    options.maxBodyBytes = c.maxBodyBytes;
    // Trust is given per request. Without the bundle even the server with the trusted certificate
    // is refused, which is the HttpsAuthorityNotInSystemStore case.
    if (c.trustTestAuthority) options.caBundlePath = server.caBundle();
    auto request = HttpRequest::Get(server.Url(c.path), options);
    EXPECT_FALSE(request->isDone());  // never completes inside the call that sends it
    PollUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->isNetworkError(), c.networkError) << request->error();
    EXPECT_EQ(request->responseCode(), c.status);
    EXPECT_EQ(request->text(), c.body);
    if (c.networkError)
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    else
        EXPECT_EQ(request->error(), "");
    // A finished request leaves the service's count although the test still holds it.
    EXPECT_EQ(net.activeRequests(), 0);
}

// The two body limit rows mark the boundary: "/ten" sends 10 bytes, which pass with a limit of 10
// and fail with 9. The limit itself is therefore still allowed.
INSTANTIATE_TEST_SUITE_P(
    Loopback, HttpAnswers,
    ::testing::Values(
        AnswerCase{"Http200WithBody", Tls::None, "/page", false, 1024, false, 200, "hello from the loopback",
                   ""},
        AnswerCase{"Http404WithHtml", Tls::None, "/missing", false, 1024, false, 404, kHtml404, ""},
        AnswerCase{"Http500IsAnAnswer", Tls::None, "/broken", false, 1024, false, 500, "off", ""},
        AnswerCase{"HttpsTrustedAuthority", Tls::Trusted, "/page", true, 1024, false, 200,
                   "hello from the loopback", ""},
        AnswerCase{"Https404WithHtml", Tls::Trusted, "/missing", true, 1024, false, 404, kHtml404, ""},
        AnswerCase{"HttpsSelfSignedPeer", Tls::Untrusted, "/page", true, 1024, true, 0, "", "certificate"},
        AnswerCase{"HttpsAuthorityNotInSystemStore", Tls::Trusted, "/page", false, 1024, true, 0, "",
                   "certificate"},
        AnswerCase{"BodyAtTheLimit", Tls::None, "/ten", false, 10, false, 200, "0123456789", ""},
        AnswerCase{"BodyOverTheLimit", Tls::None, "/ten", false, 9, true, 0, "", "larger than 9 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpRequestTest, ConnectionRefusedIsANetworkError) {
    ClosedLoopbackPort closed;
    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/page");
    PollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    // No HTTP answer arrived, and 0 stands for the missing status.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_NE(request->error().find("refused"), std::string::npos) << request->error();
}

TEST_F(HttpRequestTest, UnknownHostFailsWithoutLeavingTheMachine) {
    // The .invalid top-level domain is reserved and never resolves, so the failure does not depend
    // on anyone's real host.
    auto request = HttpRequest::Get("https://switch.quillmoor.invalid/page");
    EXPECT_FALSE(request->isDone());
    PollUntilDone(*request);
    ASSERT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Could not resolve host: switch.quillmoor.invalid");
}

TEST_F(HttpRequestTest, OnlyWebSchemesAreFetched) {
    auto request = HttpRequest::Get("file:///etc/hostname");
    PollUntilDone(*request);
    EXPECT_TRUE(request->isNetworkError());
    // The empty text matters as much as the error: nothing of the local file may reach the caller.
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpRequestTest, StalledServerTimesOutWhileFramesKeepRunning) {
    LoopbackHttpServer server(Tls::None, {}, {"/stall"});
    HttpOptions options;
    // Half a second, far below the 15 s that PollUntilDone() allows, so the request's own timeout
    // is what ends the wait.
    options.totalTimeout = 0.5f;
    auto request = HttpRequest::Get(server.Url("/stall"), options);
    const int frames = PollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    // A poll that waited for the answer would have taken the whole half second at once.
    EXPECT_GT(frames, 20);
}

TEST_F(HttpRequestTest, DroppingAnUnfinishedRequestCancelsIt) {
    LoopbackHttpServer server(Tls::None, {}, {"/stall"});
    auto request = HttpRequest::Get(server.Url("/stall"));
    net.Poll();
    EXPECT_EQ(net.activeRequests(), 1);
    // This drops the test's reference, and the count must fall at once, before another poll. The
    // service therefore must not keep the request alive by itself, and the last Poll() has to cope
    // with its absence.
    request.reset();
    EXPECT_EQ(net.activeRequests(), 0);
    net.Poll();
}

TEST_F(HttpRequestTest, StoppingTheServiceEndsRequestsWithANetworkError) {
    LoopbackHttpServer server(Tls::None, {}, {"/stall"});
    std::shared_ptr<HttpRequest> request;
    {
        // The inner block destroys this service while the test still holds the request. Nothing
        // polls it afterwards, so the shutdown itself has to mark it done and set the error.
        NetSystem own;  // the newest service takes new requests
        request = HttpRequest::Get(server.Url("/stall"));
        own.Poll();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->error().empty());
}

}  // namespace
}  // namespace qm::test
