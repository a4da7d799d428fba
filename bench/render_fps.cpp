// Rendered frame rate of a house-sized lit scene: 300 boxes (floor, ceiling and wall pieces and
// furniture), 8 room lights and a spot light, fog, a 256x256 top-down minimap camera and the
// interface, at 1280x720 output, for render scales 1 and 0.5. The camera walks and turns
// through the rooms so every run sees the same mix of views.
//
// Run on two cores of this machine's software GL:
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/bench_render_fps
// (or under xvfb-run -a -s "-screen 0 1280x720x24"). The fps counter is frames per wall-clock
// second including the finish of each frame's GPU work.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include <time.h>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace qm {
namespace {

constexpr int BoxCount = 300;
constexpr float HouseWidth = 32.0f, HouseDepth = 24.0f, RoomSize = 8.0f, WallHeight = 3.0f;

// Ceilings sit on their own layer, which the minimap leaves out to show the floor plan.
constexpr int CeilingLayer = 8;

GameObject* AddBox(glm::vec3 centre, glm::vec3 size, glm::vec3 colour, int& count) {
    GameObject* o = GameObject::Create("Box");
    o->transform().SetPosition(centre);
    o->transform().SetLocalScale(size);
    auto* m = o->AddComponent<MeshRenderer>();
    m->color = glm::vec4(colour, 1.0f);
    ++count;
    return o;
}

// A one-storey house of 4 x 3 rooms: floor and ceiling tiles, walls with door gaps, furniture.
void BuildHouse() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int boxes = 0;
    for (float x = 0; x < HouseWidth; x += RoomSize)
        for (float z = 0; z < HouseDepth; z += RoomSize) {
            glm::vec3 centre(x + RoomSize / 2, 0, z + RoomSize / 2);
            AddBox(centre - glm::vec3(0, 0.1f, 0), {RoomSize, 0.2f, RoomSize}, {0.45f, 0.36f, 0.28f}, boxes);
            AddBox(centre + glm::vec3(0, WallHeight + 0.1f, 0), {RoomSize, 0.2f, RoomSize},
                   {0.6f, 0.6f, 0.58f}, boxes)
                ->layer = CeilingLayer;
        }
    // Walls along each grid line, split in two pieces with a door gap between them.
    glm::vec3 wallColour(0.55f, 0.5f, 0.42f);
    for (float x = 0; x <= HouseWidth; x += RoomSize)
        for (float z = 0; z < HouseDepth; z += RoomSize) {
            AddBox({x, WallHeight / 2, z + 1.5f}, {0.2f, WallHeight, 3.0f}, wallColour, boxes);
            AddBox({x, WallHeight / 2, z + 6.5f}, {0.2f, WallHeight, 3.0f}, wallColour, boxes);
        }
    for (float z = 0; z <= HouseDepth; z += RoomSize)
        for (float x = 0; x < HouseWidth; x += RoomSize) {
            AddBox({x + 1.5f, WallHeight / 2, z}, {3.0f, WallHeight, 0.2f}, wallColour, boxes);
            AddBox({x + 6.5f, WallHeight / 2, z}, {3.0f, WallHeight, 0.2f}, wallColour, boxes);
        }
    // Furniture and crates fill the rest, along the walls of the rooms, leaving their middles free.
    while (boxes < BoxCount) {
        glm::vec3 size(0.4f + unit(rng) * 1.0f, 0.4f + unit(rng) * 1.4f, 0.4f + unit(rng) * 1.0f);
        glm::vec2 inRoom(0.8f + unit(rng) * (RoomSize - 1.6f), 0.8f + unit(rng) * (RoomSize - 1.6f));
        if (glm::all(glm::greaterThan(inRoom, glm::vec2(2.0f))) &&
            glm::all(glm::lessThan(inRoom, glm::vec2(6.0f))))
            continue;
        glm::vec2 room(std::floor(unit(rng) * 4.0f) * RoomSize, std::floor(unit(rng) * 3.0f) * RoomSize);
        glm::vec3 pos(room.x + inRoom.x, size.y / 2, room.y + inRoom.y);
        AddBox(pos, size, {0.3f + unit(rng) * 0.6f, 0.3f + unit(rng) * 0.5f, 0.2f + unit(rng) * 0.4f}, boxes);
    }
    // A ceiling lamp in 8 of the 12 rooms and a spot light.
    int lamp = 0;
    for (float x = 0; x < HouseWidth; x += RoomSize)
        for (float z = 0; z < HouseDepth; z += RoomSize) {
            if (lamp++ % 3 == 2) continue;
            GameObject* o = GameObject::Create("Lamp");
            o->transform().SetPosition({x + RoomSize / 2, WallHeight - 0.4f, z + RoomSize / 2});
            auto* l = o->AddComponent<Light>();
            l->color = {1.0f, 0.9f, 0.75f, 1.0f};
            l->intensity = 1.3f;
            l->range = 9.0f;
        }
    GameObject* spot = GameObject::Create("Spot");
    spot->transform().SetPositionAndRotation({12, 2.8f, 12}, glm::quat(glm::radians(glm::vec3(70, 30, 0))));
    auto* s = spot->AddComponent<Light>();
    s->type = LightType::Spot;
    s->range = 12.0f;
    s->spotAngle = 50.0f;
    s->intensity = 2.0f;

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.06f;
    RenderSettings::fogColor = {0.05f, 0.06f, 0.08f, 1.0f};
    RenderSettings::ambientLight = {0.12f, 0.12f, 0.14f, 1.0f};
}

// A box of the level interface: top-left corner at (x, y) canvas units from the top-left.
GameObject* UiBox(Transform& canvas, const char* name, float x, float y, float w, float h) {
    GameObject* o = GameObject::Create(name, &canvas);
    UIRect* r = o->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = {0.0f, 1.0f};
    r->pivot = {0.0f, 1.0f};
    r->anchoredPosition = {x, -y};
    r->sizeDelta = {w, h};
    return o;
}

// The level interface: minimap, task texts in three scripts, stamina bar, throw slider, the
// look and move pads and the context buttons.
void BuildInterface(std::shared_ptr<RenderTexture> minimap) {
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    Transform& c = canvas->gameObject().transform();
    Image* map = UiBox(c, "Minimap", 1010, 20, 250, 250)->AddComponent<Image>();
    map->renderTexture = std::move(minimap);
    const char* lines[] = {"Find the key and open the lock", "Найди ключ и открой замок",
                           "Βρες το κλειδί και άνοιξε την κλειδαριά", "Food: 3   Keys: 1"};
    for (int i = 0; i < 4; ++i) {
        Text* t = UiBox(c, "Task", 20, 20 + 40.0f * i, 700, 36)->AddComponent<Text>();
        t->text = lines[i];
        t->fontSize = 28;
    }
    Image* stamina = UiBox(c, "Stamina", 20, 190, 300, 18)->AddComponent<Image>();
    stamina->color = {0.3f, 0.8f, 0.3f, 0.9f};
    stamina->SetFillAmount(0.7f);
    Slider* power = UiBox(c, "Throw power", 20, 220, 300, 24)->AddComponent<Slider>();
    power->SetValue(0.4f);
    Image* movePad = UiBox(c, "Move pad", 60, 440, 240, 240)->AddComponent<Image>();
    movePad->color = {1, 1, 1, 0.25f};
    Image* lookPad = UiBox(c, "Look pad", 980, 440, 240, 240)->AddComponent<Image>();
    lookPad->color = {1, 1, 1, 0.15f};
    const char* buttons[] = {"Pick", "Door", "Hide", "Pause"};
    for (int i = 0; i < 4; ++i) {
        GameObject* b = UiBox(c, buttons[i], 760, 300 + 90.0f * i, 180, 70);
        b->AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 0.7f};
        Text* t = UiBox(b->transform(), "Label", 20, 18, 140, 36)->AddComponent<Text>();
        t->text = buttons[i];
        t->fontSize = 30;
    }
}

struct World {
    std::unique_ptr<Window> window;
    std::unique_ptr<Runtime> runtime;
    Renderer* renderer = nullptr;
    Transform* eye = nullptr;
    Transform* minimap = nullptr;
};

World& TheWorld() {
    static World* world = [] {
        // A virtual display when there is one (xvfb-run), else SDL's offscreen driver.
        if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto* w = new World;
        w->window = std::make_unique<Window>(WindowOptions{"render fps", 1280, 720, false});
        RuntimeOptions o;
        o.headless = false;
        w->runtime = std::make_unique<Runtime>(o);
        w->runtime->AddSystem(std::make_unique<UISystem>());
        w->renderer = &w->runtime->AddSystem(Renderer::Create(w->window.get()));
        w->runtime->AddSystem(std::make_unique<WindowSystem>(*w->window));
        BuildHouse();
        GameObject* eye = GameObject::Create("Player camera");
        eye->tag = "MainCamera";
        Camera* cam = eye->AddComponent<Camera>();
        cam->backgroundColor = RenderSettings::fogColor;
        cam->farClipPlane = 60.0f;
        w->eye = &eye->transform();
        GameObject* map = GameObject::Create("Minimap camera");
        map->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        Camera* mapCam = map->AddComponent<Camera>();
        mapCam->orthographic = true;
        mapCam->orthographicSize = 12.0f;
        mapCam->farClipPlane = 200.0f;
        mapCam->fog = false;
        mapCam->cullingMask = ~(1u << CeilingLayer);
        mapCam->targetTexture = std::make_shared<RenderTexture>(256, 256);
        w->minimap = &map->transform();
        BuildInterface(mapCam->targetTexture);
        return w;
    }();
    return *world;
}

// The walk: three seconds in the middle of each room in turn, looking round half a circle.
void PlaceCamera(World& w, double t) {
    int room = static_cast<int>(t / 3.0) % 12;
    glm::vec3 pos((room % 4 + 0.5f) * RoomSize, 1.6f, (room / 4 + 0.5f) * RoomSize);
    float yaw = static_cast<float>(t * 60.0);
    w.eye->SetPositionAndRotation(pos, glm::quat(glm::radians(glm::vec3(8.0f, yaw, 0.0f))));
    w.minimap->SetPosition(pos + glm::vec3(0, 110, 0));
}

void BM_RenderedFrame(benchmark::State& state) {
    World& w = TheWorld();
    w.renderer->SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    using Clock = std::chrono::steady_clock;
    double gameTime = 0.0;
    float frameTime = 1.0f / 60.0f;
    for (int i = 0; i < 10; ++i) w.runtime->Frame(frameTime);  // shaders built, targets sized
    glFinish();
    auto processCpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    };
    double cpuStart = processCpu();
    for (auto _ : state) {
        auto start = Clock::now();
        PlaceCamera(w, gameTime);
        w.runtime->Frame(frameTime);
        glFinish();  // the frame is done only when the rasteriser threads are
        frameTime = std::chrono::duration<float>(Clock::now() - start).count();
        gameTime += frameTime;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // CPU time of all the process's threads (main and rasteriser) per frame: steadier than wall
    // time when other programs share the cores.
    state.counters["cpu_ms"] = (processCpu() - cpuStart) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draws"] = w.renderer->stats().draws;
    state.counters["ui_quads"] = w.renderer->stats().uiQuads;
}
// Peak resident memory of the process so far, in MiB (VmHWM).
double PeakRssMiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double kib = 0.0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
    std::fclose(f);
    return kib / 1024.0;
}

// The same walk as the game runs it: no finish after each frame, only the renderer's own bound
// on frames in flight between the CPU and the rasteriser. Shows whether frames queue up (memory
// grows, single frames stall) or stay paced.
void BM_PacedFrame(benchmark::State& state) {
    World& w = TheWorld();
    w.renderer->SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    using Clock = std::chrono::steady_clock;
    double gameTime = 0.0;
    float frameTime = 1.0f / 60.0f, longest = 0.0f;
    for (auto _ : state) {
        auto start = Clock::now();
        PlaceCamera(w, gameTime);
        w.runtime->Frame(frameTime);
        frameTime = std::chrono::duration<float>(Clock::now() - start).count();
        longest = std::max(longest, frameTime);
        gameTime += frameTime;
    }
    glFinish();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["max_frame_ms"] = longest * 1000.0;
    state.counters["peak_rss_mib"] = PeakRssMiB();
}
BENCHMARK(BM_PacedFrame)->ArgName("scale%")->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

BENCHMARK(BM_RenderedFrame)
    ->ArgName("scale%")
    ->Arg(100)
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
