/*
 * Drives the player controller in a built level and checks how stick input, running, jumping,
 * falling and contacts turn into motion and sound. Each test has its own PlayerRig, sets virtual
 * axes or controller fields, advances whole frames, then reads positions, velocities and
 * controller state back. The run table and the push table instead call the controller's methods
 * directly, so no frame runs between their rows. An axis keeps its value until it is set again, so
 * one SetAxis call covers a whole stretch of frames.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

struct RunCase {
    const char* name;
    bool run;
    glm::vec2 stick;     // "Horizontal", "Vertical"
    glm::vec2 expected;  // moveInput after reading
};

// Running replaces the vertical axis with 1 before the length is cut to 1. Stick (-0.5, -1)
// becomes (-0.5, 1), whose length is 1.1180340, giving about (-0.447, 0.894). Walking (0.3, 0.4)
// has length 0.5 and stays as it is, so short inputs are not stretched.
const RunCase kRunCases[] = {
    {"run, stick centred", true, {0.0f, 0.0f}, {0.0f, 1.0f}},
    {"run, stick pulled back", true, {0.0f, -1.0f}, {0.0f, 1.0f}},
    {"run, stick half forward", true, {0.0f, 0.5f}, {0.0f, 1.0f}},
    {"run, strafing right", true, {1.0f, 0.0f}, {0.70710678f, 0.70710678f}},
    {"run, strafing left a little", true, {-0.5f, -1.0f}, {-0.5f / 1.1180340f, 1.0f / 1.1180340f}},
    {"walk follows the stick", false, {0.0f, -1.0f}, {0.0f, -1.0f}},
    {"walk keeps a small input", false, {0.3f, 0.4f}, {0.3f, 0.4f}},
    {"walk diagonal is cut to length 1", false, {1.0f, 1.0f}, {0.70710678f, 0.70710678f}},
};

TEST(MovementTest, RunGoesStraightAheadWhateverTheStickSays) {
    PlayerRig rig;
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        // One rig can serve all rows because each row sets the run flag and both axes again,
        // leaving nothing over from the row before.
        rig.fpc->isRunPressed = c.run;
        VirtualInput::SetAxis("Horizontal", c.stick.x);
        VirtualInput::SetAxis("Vertical", c.stick.y);
        rig.fpc->ReadMoveInput();
        EXPECT_NEAR(rig.fpc->moveInput.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(rig.fpc->moveInput.y, c.expected.y, 1e-5f);
    }
}

TEST(MovementTest, RunningWithTheStickPulledBackStillMovesForward) {
    PlayerRig rig;
    glm::vec3 start = rig.player->transform().position();
    VirtualInput::SetAxis("Vertical", -1.0f);
    rig.fpc->RunButtonDown();
    rig.Frames(30);
    glm::vec3 moved = rig.player->transform().position() - start;
    // 30 frames at 7 m/s would give 3.5 m; the bound leaves half a metre for getting up to speed.
    EXPECT_GT(moved.z, 3.0f);  // about 7 m/s for half a second
    EXPECT_NEAR(moved.x, 0.0f, 0.01f);
}

TEST(MovementTest, WalkingFollowsTheBodyFacing) {
    PlayerRig rig;
    // The added 0.7 is the camera's height over the capsule centre, so the target is level with
    // the eye: the pitch is 0 and the yaw is 90 degrees.
    rig.LookAt(rig.player->transform().position() + glm::vec3(1, 0.7f, 0));  // face +X
    VirtualInput::SetAxis("Vertical", 1.0f);
    glm::vec3 start = rig.player->transform().position();
    rig.Frames(60);
    glm::vec3 moved = rig.player->transform().position() - start;
    EXPECT_GT(moved.x, 3.9f);
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
    EXPECT_NEAR(rig.mover->velocity().x, 4.2f, 0.01f);
}

TEST(MovementTest, CaughtPlayerStopsButStillFalls) {
    // With a half height of 0.9 the capsule's lower end starts 5.1 m above the floor, room enough
    // for the fall of over 1 m checked below.
    PlayerRig rig(RigOptions{.playerPosition = {0, 6, 0}});
    VirtualInput::SetAxis("Vertical", 1.0f);
    // The stick stays pushed forward, so standing still must come from the caught state and not
    // from missing input.
    rig.fpc->GameOver();
    glm::vec3 start = rig.player->transform().position();
    rig.Frames(30);
    glm::vec3 now = rig.player->transform().position();
    EXPECT_FLOAT_EQ(rig.fpc->currentSpeed, 0.0f);
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    EXPECT_NEAR(now.z, start.z, 1e-4f);
    EXPECT_LT(now.y, start.y - 1.0f);
}

TEST(MovementTest, JumpButtonLiftsThePlayerOnceAndLandingEndsTheJump) {
    PlayerRig rig;
    // The capsule starts 0.1 m above the floor; these frames let it settle, so that groundY is a
    // resting height.
    rig.Frames(10);
    ASSERT_TRUE(rig.mover->isGrounded());
    float groundY = rig.player->transform().position().y;
    Input::InjectKey(Key::Space, true);  // the desktop key feeds the same "Jump" button
    rig.Frames(1);
    // The key is down for one frame only; the two seconds run below therefore cannot start a
    // second jump.
    Input::InjectKey(Key::Space, false);
    rig.Frames(6);
    EXPECT_TRUE(rig.fpc->isJumping);
    EXPECT_GT(rig.player->transform().position().y, groundY + 0.2f);
    // Jump and landing share one audio source, so its clip tells which of the two sounds was set
    // last.
    EXPECT_EQ(rig.audio->clip, rig.fpc->m_JumpSound);
    rig.Frames(120);
    EXPECT_FALSE(rig.fpc->isJumping);
    EXPECT_TRUE(rig.mover->isGrounded());
    EXPECT_EQ(rig.audio->clip, rig.fpc->m_LandSound);
}

// Off a ledge without jumping: the ground-hugging speed is dropped once, then gravity builds up.
TEST(MovementTest, SteppingOffALedgeStartsTheFallFromRest) {
    // No start frame yet: the floor has to be lowered and the ledge built first, or the player
    // would begin on the ordinary floor. Its lower end is at y = 2.1, just above the ledge.
    PlayerRig rig(RigOptions{.playerPosition = {0, 3, 0}, .start = false});
    rig.floor->transform().SetPosition({0, -5, 0});
    rig.Box("Ledge", {0, 1.5f, 0}, {2, 1, 2});  // top at y = 2
    rig.Frames(20);
    ASSERT_TRUE(rig.mover->isGrounded());
    VirtualInput::SetAxis("Vertical", 1.0f);
    bool sawZero = false;
    for (int i = 0; i < 60 && !sawZero; ++i) {
        rig.Frames(1);
        // The zero has to be looked for after every frame, since gravity adds to it on the next
        // one. The edge is 1 m ahead, so at walking speed 60 frames are more than enough to pass
        // it.
        if (!rig.mover->isGrounded() && !rig.fpc->isJumping) sawZero = rig.fpc->moveDir.y == 0.0f;
    }
    EXPECT_TRUE(sawZero);
    rig.Frames(6);
    // Six frames are 0.1 s, so the fall must gain more than 15 m/s per second on average.
    EXPECT_LT(rig.fpc->moveDir.y, -1.5f);
}

TEST(MovementTest, WalkingIntoALooseBoxPushesIt) {
    PlayerRig rig;
    // The crate is a 1 m cube resting on the floor. Its near face is at z = 1.0, which leaves the
    // capsule 0.6 m to walk before it touches.
    GameObject* box = rig.Item("Crate", {0, 0.5f, 1.5f}, "Untagged", 1.0f);
    rig.Frames(20);
    VirtualInput::SetAxis("Vertical", 1.0f);
    rig.Frames(60);
    EXPECT_GT(box->transform().position().z, 1.55f);  // a little each contact, against its friction
}

struct PushCase {
    const char* name;
    CollisionFlags lastMove;
    bool kinematic;
    bool pushed;
};

// The first two rows differ only in Sides: Below alone blocks the push, Below with another flag
// does not. A plain test for the Below bit would fail the second row.
const PushCase kPushCases[] = {
    {"standing on it", CollisionFlags::Below, false, false},
    {"walking into it on the floor", CollisionFlags::Below | CollisionFlags::Sides, false, true},
    {"hitting it in the air", CollisionFlags::Sides, false, true},
    {"bumping it from below", CollisionFlags::Above, false, true},
    {"a kinematic body never", CollisionFlags::Sides, true, false},
};

// The contact callback pushes with a tenth of the mover's velocity, unless the last move only
// touched ground.
TEST(MovementTest, ContactPushesLooseBodiesUnlessOnlyStoodOn) {
    PlayerRig rig(RigOptions{.playerPosition = {0, 0.95f, 0}});
    VirtualInput::SetAxis("Vertical", 1.0f);
    rig.Frames(30);
    // No frame runs inside the loop, so the mover keeps this velocity for every row; at about 4.2
    // m/s the expected push is about 0.42 m/s.
    const glm::vec3 moverVelocity = rig.mover->velocity();
    ASSERT_GT(moverVelocity.z, 4.0f);
    for (const PushCase& c : kPushCases) {
        SCOPED_TRACE(c.name);
        // Far from the player and off the floor, so the contact made by hand below is the only
        // one.
        GameObject* crate = rig.Item("Crate", {5, 3, 5}, "Untagged", 1.0f);
        Rigidbody* body = crate->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(c.kinematic);
        rig.fpc->collisionFlags = c.lastMove;
        ControllerColliderHit hit;
        hit.collider = crate->GetComponent<BoxCollider>();
        hit.point = crate->transform().position();
        rig.fpc->OnControllerColliderHit(hit);
        if (c.pushed)
            EXPECT_NEAR(glm::distance(body->velocity(), moverVelocity * 0.1f), 0.0f, 1e-3f);
        else
            EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-6f);
        // Removed at once, because the next row builds its crate at the same place with no frame
        // in between.
        GameObject::DestroyImmediate(crate);
    }
}

TEST(MovementTest, FootstepsAlternateClipsWhileWalking) {
    PlayerRig rig;
    rig.fpc->m_StepInterval = 1.0f;
    VirtualInput::SetAxis("Vertical", 1.0f);
    // Every step taken, whatever clip it played: a step moves the next step's mark on.
    std::vector<std::shared_ptr<AudioClip>> played;
    for (int i = 0; i < 240; ++i) {
        const float mark = rig.fpc->nextStep;
        rig.Frames(1);
        if (rig.fpc->nextStep != mark) played.push_back(rig.fpc->audioSource->clip);
    }
    // About (4.2 + 4.2) m of stride per second over 4 s, one step per metre.
    EXPECT_GT(played.size(), 20u);
    // Starts at 1 because each step is compared with the one before it.
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "step " << i;
    // Two clips taking turns would pass the check above, so each of the rig's three clips must
    // also turn up.
    for (const auto& clip : rig.fpc->m_FootstepSounds)
        EXPECT_NE(std::find(played.begin(), played.end(), clip), played.end()) << "every clip is heard";
}

}  // namespace
}  // namespace qm::test
