/*
 * Builds the default profile and copies a profile's parts into each layer's installed globals;
 * installProfile installs the settings first, then the frame, video and audio hooks.
 */
#include "engine/frame/engine_profile.h"

#include <cstdlib>

EngineProfile defaultProfile() {
    EngineProfile p;
    p.hooks.frame.exitProgram = [](int status) { std::exit(status); };
    return p;
}

// Starts from the default hooks, so exitProgram is std::exit before any installProfile.
FrameHooks frameHooks = defaultProfile().hooks.frame;
InputSettings inputSettings;
StateSettings stateSettings;

void installSettings(const EngineSettings& s) {
    videoSettings = s.video;
    audioSettings = s.audio;
    inputSettings = s.input;
    stateSettings = s.states;
}

void installProfile(const EngineProfile& p) {
    installSettings(p.settings);
    frameHooks = p.hooks.frame;
    videoHooks = p.hooks.video;
    audioHooks = p.hooks.audio;
}
