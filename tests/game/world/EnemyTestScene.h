#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIController.h"
#include "game/world/EnemyControl.h"
#include "game/world/SoundContr.h"
#include "tests/game/world/WorldTestScene.h"

namespace qm::test {

// A flat 80 x 80 hall (floor top at y = 0) with a navigation mesh, a player and an enemy built
// as the level's prefabs build them: pivots at the feet, the player's capsule standing on its
// pivot, the enemy with a solid capsule, a kinematic body and a trigger sphere for thrown items.
class EnemyFixture : public WorldFixture {
protected:
public:
    static constexpr int kGlassLayer = 6;   // a layer the tests let rays pass through
    static constexpr int kPlayerLayer = 3;  // a layer the tests move the player onto

protected:
    EnemyFixture() {
        nav = &world.runtime().AddSystem(std::make_unique<NavSystem>());
        static TempDir cache;  // each distinct hall is baked once per program
        nav->cacheFolders = {cache.path()};
        nav->storeFolder = cache.path();
        MakeBox("Ground", {0, -0.25f, 0}, {80, 0.5f, 80});
    }

    // Call after every wall is placed: walls cut the navigation mesh.
    void Bake() { ASSERT_TRUE(nav->Build()) << nav->lastBuild().error; }

    FirstPersonController* MakePlayer(const glm::vec3& feet, int layer = 0) {
        playerObj = GameObject::Create("Player");
        playerObj->tag = "Player";
        playerObj->layer = layer;  // before the collider joins the world
        playerObj->transform().SetPosition(feet);
        auto* cc = playerObj->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->center = {0, 0.9f, 0};
        cc->Refresh();
        playerAudio = playerObj->AddComponent<AudioSource>();
        playerAudio->playOnAwake = false;
        player = playerObj->AddComponent<FirstPersonController>();
        GameObject* music = GameObject::Create("Music", &playerObj->transform());
        auto* musicSource = music->AddComponent<AudioSource>();
        musicSource->playOnAwake = false;
        sound = music->AddComponent<SoundContr>();
        sound->musicClip = AudioClip::Tone(220.0f, 4.0f, 0.5f, "normal");
        sound->catchClip = AudioClip::Tone(440.0f, 2.0f, 0.5f, "chase");
        return player;
    }

    // The interface pieces the caught sequence hides and shows, wired into the player after
    // its own start-up (which finds no level interface in a test world).
    void WireCaughtInterface() {
        GameObject* ui = GameObject::Create("UI");
        auto* c = ui->AddComponent<UIController>();
        for (Ref<GameObject>* g : {&c->hudGroup1, &c->hudGroup2, &c->hudGroup3, &c->hudGroup4, &c->hudGroup5,
                                   &c->hudGroup6, &c->hudGroup7, &c->gameOverWindow})
            *g = GameObject::Create("Hud", &ui->transform());
        c->gameOverWindow->SetActive(false);
        player->uiController = c;
        player->audioSource = playerAudio;
        player->caughtSound = AudioClip::Tone(300.0f, 6.0f, 0.5f, "caught");
        ui_ = c;
    }

    EnemyControl* MakeEnemy(const glm::vec3& feet, float yawDegrees = 0.0f,
                            std::vector<glm::vec3> patrol = {}) {
        enemyObj = GameObject::Create("Enemy");
        enemyObj->tag = "Enemy";
        enemyObj->transform().SetPosition(feet);
        enemyObj->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        auto* body = enemyObj->AddComponent<CapsuleCollider>();
        body->radius = 0.4f;
        body->height = 2.4f;
        body->center = {0, 1.2f, 0};
        body->Refresh();
        auto* stun = enemyObj->AddComponent<SphereCollider>();
        stun->isTrigger = true;
        stun->radius = 0.9f;
        stun->center = {0, 1.2f, 0};
        stun->Refresh();
        enemyObj->AddComponent<Rigidbody>()->SetIsKinematic(true);
        agent = enemyObj->AddComponent<NavMeshAgent>();
        agent->speed = 3.5f;  // the first decision sets 2 or 5
        agent->acceleration = 12.0f;
        agent->angularSpeed = 0.0f;  // keeps the facing the tests give it
        agent->stoppingDistance = 0.3f;
        anim = enemyObj->AddComponent<Animator>();
        footsteps = enemyObj->AddComponent<AudioSource>();
        footsteps->playOnAwake = false;
        footsteps->volume = 0.8f;
        enemy = enemyObj->AddComponent<EnemyControl>();
        enemy->footstepClip = AudioClip::Tone(90.0f, 0.5f, 0.5f, "step");
        enemy->catchObject = GameObject::Create("CatchObject", &enemyObj->transform());
        for (const glm::vec3& p : patrol) {
            GameObject* point = GameObject::Create("PatrolPoint");
            point->transform().SetPosition(p);
            enemy->patrolPoints.emplace_back(point);
        }
        return enemy;
    }

    // A closed room of glass-like walls (kGlassLayer) around a point: the enemy sees in but
    // cannot walk in, so it chases without ever reaching the catch range.
    void GlassRoom(const glm::vec3& centre, float half = 4.0f) {
        for (int side = 0; side < 4; ++side) {
            bool alongX = side < 2;
            float offset = (side % 2 == 0) ? half : -half;
            glm::vec3 pos = centre + (alongX ? glm::vec3(0, 1.5f, offset) : glm::vec3(offset, 1.5f, 0));
            glm::vec3 size =
                alongX ? glm::vec3(2 * half + 0.2f, 3, 0.2f) : glm::vec3(0.2f, 3, 2 * half + 0.2f);
            MakeBox("Glass", pos, size, false, nullptr, kGlassLayer);
        }
    }

    // Position at the given angle from the enemy's facing (+Z for yaw 0) and distance.
    static glm::vec3 AtAngle(const glm::vec3& from, float yawDegrees, float angleDegrees, float distance) {
        float a = glm::radians(yawDegrees + angleDegrees);
        return from + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * distance;
    }

    // A thrown item: a ball starting just outside the enemy's trigger sphere, flying at it.
    Rigidbody* Throw(float speed, bool gravity = true, const std::string& tag = "Pick") {
        glm::vec3 centre = enemyObj->transform().position() + glm::vec3(0, 1.2f, 0);
        Rigidbody* item = MakeItem(centre + glm::vec3(-1.2f, 0, 0), gravity, tag);
        item->SetVelocity({speed, 0, 0});
        return item;
    }

    AudioSource* Music() const { return sound->musicSource.get(); }
    bool MusicIs(const char* clipName) const {
        return Music() && Music()->isPlaying() && Music()->clip && Music()->clip->name == clipName;
    }

    NavSystem* nav = nullptr;
    GameObject* playerObj = nullptr;
    FirstPersonController* player = nullptr;
    AudioSource* playerAudio = nullptr;
    SoundContr* sound = nullptr;
    UIController* ui_ = nullptr;
    GameObject* enemyObj = nullptr;
    EnemyControl* enemy = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* anim = nullptr;
    AudioSource* footsteps = nullptr;
};

}  // namespace qm::test
