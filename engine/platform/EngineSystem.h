#pragma once

namespace qm {

class GameObject;

// A service that takes part in the frame (physics, navigation, animation, rendering, audio,
// input, interface, web requests, ads). The runtime calls the stages in the frame order:
//  1 PollInput          platform events -> input state; interface pointer events
//  2 PhysicsStep        after every component's FixedUpdate, once per fixed step
//    AfterPhysicsStep   trigger enter/leave and mover contacts, outside the physics library
//  6 AdvanceFrame       navigation agents and animation drivers (scaled frame time)
//  8 Render             draw the frame, mix audio
//    EndFrame           after destruction and any scene load of this frame
//
// The world is held while any system says so (an open full-screen ad, as a phone suspends the
// app under one): such frames run only the PollInput, Render and EndFrame stages of the systems
// that run while held; no component hook, physics step, navigation, sequence or game time moves.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void AfterPhysicsStep() {}
    virtual void AdvanceFrame(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // An object is about to stop being active in the hierarchy, or to be destroyed.
    virtual void OnObjectDeactivating(GameObject& /*obj*/) {}
    // The scene is about to be replaced (surviving objects stay).
    virtual void OnSceneUnloading() {}
    // A new scene finished loading (after its creation hooks, before its start-up hooks).
    virtual void OnSceneLoaded() {}

    // True while this system holds the world still (asked at the start of each frame and after
    // the input stage).
    virtual bool HoldsWorld() const { return false; }
    // Whether the system's PollInput, Render and EndFrame stages run in held frames.
    virtual bool RunsWhileWorldHeld() const { return false; }
    // The world became held (true) or runs again (false); before the stages of that frame.
    virtual void OnWorldHold(bool /*held*/) {}
};

}  // namespace qm
