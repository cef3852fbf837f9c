/*
 * Builds skerry's engine profile by starting from the shared defaults and overriding the video,
 * audio and hook settings that differ. It fills the model and texture tables and wires the music
 * and drawing hooks into skerry's own functions. applyOptions runs last, so the options file
 * decides sound, multisampling and windowing. It can be called again later for the same three
 * fields.
 */
#include "games/skerry/skerry_profile.h"

#include <string>

#include "shared/skerry_paint/skerry_paint.h"
#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"
#include "games/skerry/skerry_draw.h"
#include "games/skerry/skerry_frame.h"
#include "games/skerry/skerry_sound.h"

namespace skerry {

namespace {

// The table is sized to kSkerryCubeModel + 1, so every model constant used here must be at most
// that value. Any slot not set here keeps a default ModelInfo. Entries either name a file with no
// builder, or have an empty name and a build function.
std::vector<ModelInfo> modelTable() {
    std::vector<ModelInfo> t(kSkerryCubeModel + 1);
    t[kSkerrySphereModel] = {"sphere", {}};
    t[kSkerrySpikesModel] = {"spikes", {}};
    t[kSkerryMouseModel] = {"mouse", {}};
    t[kSkerryCerealModel] = {"cereal", {}};
    t[kSkerryDartModel] = {"", buildDartModel};
    t[kSkerrySlabModel] = {"", buildSlabModel};
    t[kSkerryCubeModel] = {"", buildUnitCube};
    return t;
}

// Sized to kSkerryWaitRings + 1, so the other two ring constants must not exceed it.
std::vector<TextureInfo> textureTable() {
    std::vector<TextureInfo> t(kSkerryWaitRings + 1);
    t[kSkerryIdleRings] = {"idle", 15, kPngFormat};
    t[kSkerryWandRings] = {"wand", 1, kPngFormat};
    t[kSkerryWaitRings] = {"wait", 1, kPngFormat};
    return t;
}

}  // namespace

EngineProfile skerryProfile() {
    // Only the fields below differ from defaultProfile(); everything else keeps its shared
    // default.
    EngineProfile p = defaultProfile();
    EngineSettings& s = p.settings;
    s.video.caption = "Quarn-Velligrade Skerry J";
    s.video.modelTable = modelTable();
    s.video.textureTable = textureTable();

    VideoSettings& v = s.video;
    v.windowedMaxWidth = 1024;
    v.windowedMaxHeight = 768;
    v.swapControl = false;
    v.lineScaleFrom = LineScaleFrom::One;
    v.font = FontVariant::Glyphs79;
    v.orthoDepth = 10;
    v.screenshotFormat = ScreenshotFormat::Tga;

    AudioSettings& a = s.audio;
    a.voiceSlots = 32;
    a.delayLineLength = 58800;
    a.musicBeatLength = kBeatSamples;
    a.easeMix = false;
    a.startMixLevels = {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f};
    a.noteFrequencies.clear();
    // Seven entries, in this order, are scale degrees 0 to 6, which degreePitch and the tone notes
    // index with d % 7.
    for (int32_t k : {-10, -8, -7, -5, -3, -2, 1}) a.noteFrequencies.push_back(pitchByRatioPower(k));
    a.toneTwoPi = 6.2831855f;
    a.firstSampleId = 12;
    a.sampleNames = {"RX5bd01", "RX5bd02", "RX5bd03", "RX5bd04", "RX5bd05", "RX5bd06"};
    // Six drum names plus bass0 to bass6 make thirteen samples. Starting at firstSampleId 12, they
    // become instruments 12 to 24, the numbers skerry_sound uses for kDrum1 and kBass0 (12 + 6 =
    // 18).
    for (int k = 0; k < 7; ++k) a.sampleNames.push_back("bass" + std::to_string(k));
    a.sampleFiles = SampleFiles::Wav;
    a.preloadSamples = true;
    a.instrumentMap.clear();
    a.centreUnpannable = true;

    p.hooks.audio.idleMusicBeat = musicBeat;
    p.hooks.video.afterVideo = prepareSkerryGl;
    // The jitter hook reads the live game's tick count, or 0 when no game exists yet.
    p.hooks.video.jitterTicks = [] {
        const Game* g = currentGame();
        return g ? g->tickCount : 0u;
    };
    // Runs after everything above, so kDefaultOptions decides sound, multisample and windowing.
    applyOptions(p, kDefaultOptions);
    return p;
}

void applyOptions(EngineProfile& p, const Options& options) {
    p.settings.audio.enabled = options.sound;
    p.settings.video.multisample = options.multisample;
    p.settings.video.windowed = options.windowed;
}

}  // namespace skerry
