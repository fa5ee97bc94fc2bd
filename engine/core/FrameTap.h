#pragma once
// A look into the frame at fixed points, for the tools that record a run and play one back (the replays). At
// most one tap is set at a time; the frame calls it, nothing in the game does. Every call is made whether or not
// anything happened, so a recording can note "nothing" as cheaply as "something".
namespace engine {

class FrameTap {
public:
    virtual ~FrameTap() = default;
    // Step 2, after the input was sampled and the UI handled the pointer and the keys.
    virtual void inputHandled() {}
    // Step 4, after every update and after the presses asked for during it were carried out.
    virtual void updatesDone() {}
    // Step 9, before the removals and a scene change: the frame's last look at the scene as it played.
    virtual void beforeRemovals() {}
    // The end of the frame, after the scene change.
    virtual void frameEnded() {}
};

}  // namespace engine
