/*
 * Checks that a component's sequence can await an HTTP request while frames go on, and that
 * destroying the object drops the request. Fetcher sends the request from its sequence, and its
 * Update() watches the same request, so the two recorded frame numbers can be compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/NetSystem.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// Fetches a page in a sequence and notes the frames: when the request was first seen done by a
// per-frame hook, and when the sequence went on.
class Fetcher : public Component {
public:
    std::string url;
    std::shared_ptr<HttpRequest> request;
    // -1 means "not yet"; the test loop and Update() both rely on it.
    int64_t doneFrame = -1, resumedFrame = -1;
    int framesWhileWaiting = 0;
    std::string body;

    void Start() override { StartSequence(Fetch()); }
    void Update() override {
        if (request && request->isDone() && doneFrame < 0) doneFrame = Time::frameCount();
        if (resumedFrame < 0) ++framesWhileWaiting;
    }
    Sequence Fetch() {
        // Kept in a member so that Update() can watch it while the sequence is suspended.
        request = HttpRequest::Get(url);
        co_await request->Wait();
        resumedFrame = Time::frameCount();
        body = request->text();
    }
};

TEST(RequestAwaitTest, ASequenceWakesInTheFrameItsRequestFinishedWhileFramesRunOn) {
    LoopbackHttpServer server(LoopbackHttpServer::Tls::None, {{"/page", 200, "awaited"}});
    TestWorld world;
    world.runtime().AddSystem(std::make_unique<NetSystem>());
    Fetcher* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    // Set after AddComponent(), which works because Start() reads it in a later frame.
    f->url = server.Url("/page");
    // Bounded at 5000 frames, at least 5 s with the sleeps, so a lost wake-up fails the test
    // instead of hanging it.
    for (int i = 0; i < 5000 && f->resumedFrame < 0; ++i) {
        world.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(f->resumedFrame, 0);
    EXPECT_EQ(f->body, "awaited");
    EXPECT_EQ(f->resumedFrame, f->doneFrame);
    EXPECT_GE(f->framesWhileWaiting, 1);
}

TEST(RequestAwaitTest, AWaitingSequenceStopsWithItsObjectAndTheRequestIsDropped) {
    LoopbackHttpServer server(LoopbackHttpServer::Tls::None, {}, {"/stall"});
    TestWorld world;
    NetSystem& net = world.runtime().AddSystem(std::make_unique<NetSystem>());
    Fetcher* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    f->url = server.Url("/stall");
    // Enough frames for Start() to run and the request to become active.
    world.Frames(3);
    EXPECT_EQ(net.activeRequests(), 1);
    GameObject::Destroy(&f->gameObject());
    // Gives the destruction time to take effect, which releases the component's reference and its
    // suspended sequence.
    world.Frames(2);
    EXPECT_EQ(net.activeRequests(), 0);
}

}  // namespace
}  // namespace qm::test
