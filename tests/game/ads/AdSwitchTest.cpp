/*
 * Checks how the controller reads the remote page that turns advertising off. A loopback HTTPS
 * server plays the page, the configuration is pointed at it before the game boots, and frames run
 * until the controller has logged the answer. The tests then compare the log lines and the static
 * adsOff flag. One group varies the body and status of an answer, the other makes the request
 * itself fail.
 */
#include <filesystem>
#include <string>

#include "tests/game/ads/AdsTestWorld.h"
#include "tests/support/ClosedLoopbackPort.h"
#include "tests/support/LoopbackHttpServer.h"

namespace qm::test {
namespace {

using Tls = LoopbackHttpServer::Tls;
// The controller is expected to append this path to the configured host.
const std::string kSwitchPath = "/quillmoor_0202_android.html";

// The remote switch against a real HTTPS server on 127.0.0.1 whose certificate comes from a
// test authority that the configuration trusts.
class AdSwitchTest : public AdsTestWorld {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the chosen name into the array, so this cannot be a pointer to a literal.
        // Each suite built on this fixture runs the set-up itself and gets its own directory.
        char templ[] = "/tmp/qm-switch-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        certDir = templ;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(certDir, ec);
    }
    void PointAt(const LoopbackHttpServer& server) {
        // Has to happen before Boot, which hands the configuration on.
        config.adSwitchHost = "127.0.0.1:" + std::to_string(server.port());
        config.caBundlePath = server.caBundle();
    }
    // Creates the controller and runs frames until the switch has written its log.
    int RunSwitch() {
        Boot();
        CreateController();
        // An empty body is logged as an empty line ahead of "Break", so a last line of "" means
        // that more is to come. The wait also ends after 15 s of real time without an error, which
        // is why callers check the number of lines.
        return FramesUntil([] { return !Lines().empty() && Lines().back() != ""; });
    }
    static inline std::string certDir;
};

// Where a body has to change the switch, `before` is the opposite of `after`, so a flag left
// untouched fails the row.
struct BodyCase {
    const char* name;
    int status;
    std::string body;
    bool before;  // adsOff before the answer
    bool after;
    bool brk;  // "Break" logged
};

class SwitchBodies : public AdSwitchTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(SwitchBodies, JudgeTheBodyOfAnyAnswer) {
    const BodyCase& c = GetParam();
    LoopbackHttpServer server(Tls::Trusted, {{kSwitchPath, c.status, c.body}}, {}, certDir);
    PointAt(server);
    ADSControl::adsOff = c.before;
    Boot();
    CreateController();
    EXPECT_EQ(ADSControl::adSwitchUrl, "https://127.0.0.1:" + std::to_string(server.port()) + kSwitchPath);
    const size_t expectedLines = c.brk ? 2 : 1;
    FramesUntil([&] { return Lines().size() >= expectedLines; });
    // Gives a surplus line or a late change of the flag the chance to appear.
    Frames(2);
    EXPECT_EQ(ADSControl::adsOff, c.after);
    std::vector<std::string> expected{c.body};
    if (c.brk) expected.push_back("Break");
    EXPECT_EQ(Lines(), expected);
}

const std::string kPage = "<!DOCTYPE html>\n<html><body>It works</body></html>\n";

// Only the exact text "off" turns advertising off; a capital, a space or a line break around it
// turns it on. An empty body or a page with a doctype in all upper or all lower case logs "Break",
// even if it also says "off". The status plays no part: a 500 whose body is "off" still counts.
INSTANTIATE_TEST_SUITE_P(Bodies, SwitchBodies,
                         ::testing::Values(BodyCase{"ExactlyOff", 200, "off", false, true, false},
                                           BodyCase{"CapitalOff", 200, "Off", true, false, false},
                                           BodyCase{"OffWithLineBreak", 200, "off\n", true, false, false},
                                           BodyCase{"OffWithLeadingSpace", 200, " off", true, false, false},
                                           BodyCase{"On", 200, "on", true, false, false},
                                           BodyCase{"MixedCaseDocType", 200, "<!DocType html>", true, false,
                                                    false},
                                           BodyCase{"Empty", 200, "", true, true, true},
                                           BodyCase{"HtmlPage", 200, kPage, true, true, true},
                                           BodyCase{"LowerCaseDocTypeInside", 200,
                                                    "off\n<!doctype html><p>off</p>", true, true, true},
                                           BodyCase{"NotFoundPage", 404, kPage, true, true, true},
                                           BodyCase{"ServerErrorPage", 500, kPage, true, true, true},
                                           BodyCase{"ServerErrorSayingOff", 500, "off", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSwitchTest, AMissingPageIsJudgedByTheServersErrorPage) {
    LoopbackHttpServer server(Tls::Trusted, {}, {}, certDir);  // 404 with an HTML page for every path
    PointAt(server);
    ADSControl::adsOff = true;
    RunSwitch();
    // RunSwitch may return as soon as the page itself is logged, so one more frame leaves room for
    // "Break".
    Frames(1);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find("<!DOCTYPE html>"), std::string::npos);
    EXPECT_EQ(Lines()[1], "Break");
    EXPECT_TRUE(ADSControl::adsOff);
}

struct FailureCase {
    const char* name;
    const char* errorPart;
};

class SwitchFailures : public AdSwitchTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SwitchFailures, ANetworkErrorLeavesAdvertisingOn) {
    const std::string name = GetParam().name;
    std::unique_ptr<LoopbackHttpServer> server;
    ClosedLoopbackPort closed;
    if (name == "Refused") {
        config.adSwitchHost = "127.0.0.1:" + std::to_string(closed.port());
    } else if (name == "UnknownHost") {
        config.adSwitchHost = "switch.quillmoor.invalid";
    } else if (name == "UntrustedCertificate") {
        // The page would say "off", but from a peer nobody vouches for.
        server = std::make_unique<LoopbackHttpServer>(
            Tls::Untrusted, std::vector<LoopbackHttpServer::Route>{{kSwitchPath, 200, "off"}},
            std::vector<std::string>{}, certDir);
        PointAt(*server);  // trusting the test authority, which did not sign this server
    } else {
        // The last list names the path that gets no answer, so only the 1 s limit below ends the
        // request.
        server = std::make_unique<LoopbackHttpServer>(Tls::Trusted, std::vector<LoopbackHttpServer::Route>{},
                                                      std::vector<std::string>{kSwitchPath}, certDir);
        PointAt(*server);
        config.adSwitchTimeoutSeconds = 1.0f;
    }
    // Starts as true, so the false checked below shows that the error itself turned advertising
    // back on.
    ADSControl::adsOff = true;
    const int frames = RunSwitch();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find(GetParam().errorPart), std::string::npos) << Lines()[0];
    EXPECT_FALSE(ADSControl::adsOff);
    // A request that blocked the loop for its 1 s would leave only a handful of frames.
    if (name == "Stalled") {
        // The frames went on while the page did not answer.
        EXPECT_GT(frames, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, SwitchFailures,
                         ::testing::Values(FailureCase{"Refused", "Connection refused"},
                                           FailureCase{"UnknownHost", "Could not resolve host"},
                                           FailureCase{"UntrustedCertificate", "certificate"},
                                           FailureCase{"Stalled", "timed out"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::test
