// A program's engine profile as named facts ("audio.delayLineLength" -> "117600"), so each
// program's test states what its engine is as one table of the values that program runs
// on, and a wrong or missing value shows by name. Floats print with up to six significant
// digits, lists space-separated.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/frame/engine_profile.h"

namespace profile_facts {

// Prints with %g, which gives up to six significant digits and drops trailing zeros. So 117600
// gives "117600", 0.5 gives "0.5" and 1234567 gives "1.23457e+06", and a table must state that
// form.
inline std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Joins num of each value with single spaces; an empty list gives an empty string, with no lone
// separator.
template <typename List>
std::string nums(const List& values) {
    std::string out;
    for (const auto& v : values) out += (out.empty() ? "" : " ") + num(v);
    return out;
}

// Pitches to a hundredth of a hertz, as a listener would name them.
inline std::string hertz(const std::vector<float>& values) {
    std::string out;
    char buf[32];
    for (float v : values) {
        // Always two decimals: 440 prints as "440.00", and two pitches that differ by less than a
        // hundredth read the same.
        std::snprintf(buf, sizeof buf, "%.2f", v);
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

inline std::string yes(bool b) { return b ? "yes" : "no"; }

// No value prints as "unchanged"; a value prints its delay, then its interval, through num, so 250
// and 30 give "250/30".
inline std::string repeat(const std::optional<KeyRepeat>& r) {
    if (!r) return "unchanged";
    return num(r->delayMs) + "/" + num(r->intervalMs);
}

// Menu is checked first, so it wins even when an own mix is present. Any other target without
// ownMix prints "unchanged"; otherwise the own mix's levels print space-separated.
inline std::string mix(const LeaveSteps& leave) {
    if (leave.mix == LeaveMix::Menu) return "menu";
    if (leave.mix == LeaveMix::Unchanged || !leave.ownMix) return "unchanged";
    return nums(leave.ownMix->level);
}

inline std::string textureFormat(int32_t f) {
    // Codes other than the two known formats print as their number, so an unexpected format still
    // shows in the fact.
    return f == kPngFormat ? "png" : f == kJpegFormat ? "jpg" : num(f);
}

inline std::map<std::string, std::string> facts(const EngineProfile& p) {
    const EngineSettings& s = p.settings;
    const VideoSettings& v = s.video;
    const StateSettings& st = s.states;
    const AudioSettings& a = s.audio;
    // Every key below is set on each call, some perhaps to an empty string, so a table row for any
    // of these names finds its fact.
    std::map<std::string, std::string> f;
    f["caption"] = s.video.caption;

    // Rows by asset id; empty rows (no file, no builder) left out. A built model's builder
    // may be registered later by the program's code.
    std::string models, textures;
    for (size_t id = 0; id < s.video.modelTable.size(); ++id) {
        const ModelInfo& m = s.video.modelTable[id];
        // An id is skipped only when it has neither a file name nor a builder. A builder alone
        // gives "id:built", for example "3:built", and a name gives id:name whether or not a
        // builder is set too.
        if (m.name.empty() && !m.builder) continue;
        models += (models.empty() ? "" : " ") + std::to_string(id) + ":" + (m.name.empty() ? "built" : m.name);
    }
    for (size_t id = 0; id < s.video.textureTable.size(); ++id) {
        const TextureInfo& t = s.video.textureTable[id];
        // Only the name decides whether a texture row shows. A row reads id, name, frame count and
        // format, so one PNG frame ends the row in ":1:png".
        if (t.name.empty()) continue;
        textures += (textures.empty() ? "" : " ") + std::to_string(id) + ":" + t.name + ":" + num(t.frameCount) + ":" +
                    textureFormat(t.format);
    }
    f["modelTable"] = models;
    f["textureTable"] = textures;

    f["video.windowed"] = yes(v.windowed);
    f["video.multisample"] = yes(v.multisample);
    f["video.windowedMax"] = num(v.windowedMaxWidth) + "x" + num(v.windowedMaxHeight);
    f["video.swapControl"] = yes(v.swapControl);
    f["video.cursorShownAtStart"] = yes(v.cursorShownAtStart);
    f["video.noiseTexture"] = yes(v.noiseTexture);
    f["video.startClearMode"] = num(v.startClearMode);
    f["video.startTrailAlpha"] = num(v.startTrailAlpha);
    f["video.trailClearsDepth"] = yes(v.trailClearsDepth);
    f["video.clearEnablesBlend"] = yes(v.clearEnablesBlend);
    // Each three-way choice prints its last label for any value not matched before it: here every
    // setting other than Height and Width reads "one".
    f["video.lineScaleFrom"] = v.lineScaleFrom == LineScaleFrom::Height ? "height"
                               : v.lineScaleFrom == LineScaleFrom::Width ? "width"
                                                                         : "one";
    f["video.font"] = v.font == FontVariant::Glyphs82 ? "82 glyphs"
                      : v.font == FontVariant::Glyphs81 ? "81 glyphs"
                                                        : "79 glyphs";
    f["video.orthoDepth"] = num(v.orthoDepth);
    f["video.screenshotFormat"] = v.screenshotFormat == ScreenshotFormat::Png ? "png" : "tga";
    f["input.keyRepeatAtStart"] = repeat(s.input.keyRepeatAtStart);

    f["states.menuEntryCount"] = num(st.menuEntryCount);
    f["audio.tickBeatLength"] = num(a.tickBeatLength);
    f["states.tickRunner"] = st.tickRunner == TickRunnerMode::BeatThenUpdate ? "beat then update" : "update runs clock";
    // The third branch covers every other value and appends finishedScreen, for example "screen
    // 4".
    f["states.onFinished"] = st.onFinished == OnFinished::PlayThrough  ? "play through"
                             : st.onFinished == OnFinished::BackToTitle ? "back to title"
                                                                        : "screen " + num(st.finishedScreen);
    f["states.copyCamera"] = yes(st.copyCamera);
    f["start.clearModeZero"] = yes(st.start.clearModeZero);
    f["start.tempoFromGame"] = yes(st.start.tempoFromGame);
    f["start.musicRestart"] = st.start.musicRestart == MusicRestart::Preset0     ? "preset 0"
                              : st.start.musicRestart == MusicRestart::ClockOnly ? "clock only"
                                                                                 : "none";
    f["start.copyCamera"] = yes(st.start.copyCamera);
    f["leave.clear"] = yes(st.leave.clear);
    f["leave.keyRepeat"] = repeat(st.leave.keyRepeat);
    f["leave.menuScale"] = yes(st.leave.menuScale);
    f["leave.mixTarget"] = mix(st.leave);
    f["leave.fogOff"] = yes(st.leave.fogOff);
    // trailAlpha is optional: no value reads "unchanged", and a value prints through num.
    f["leave.trailAlpha"] = st.leave.trailAlpha ? num(*st.leave.trailAlpha) : "unchanged";

    f["audio.enabled"] = yes(a.enabled);
    f["audio.voiceSlots"] = num(a.voiceSlots);
    f["audio.delayLineLength"] = num(a.delayLineLength);
    f["audio.tempo"] = num(a.tempo);
    f["audio.musicBeatLength"] = num(a.musicBeatLength);
    f["audio.quantiseStep"] = num(a.quantiseStep);
    f["audio.easeMix"] = yes(a.easeMix);
    f["audio.startMixLevels"] = nums(a.startMixLevels);
    f["audio.startScale"] = nums(a.startScale);
    // An empty list prints albumNoteFrequencies() in its place, so a profile that leaves the list
    // empty shows the same pitches as one that spells out that table.
    f["audio.noteFrequencies"] = hertz(a.noteFrequencies.empty() ? albumNoteFrequencies() : a.noteFrequencies);
    // The comparisons are exact. 2π rounded to float and then widened differs from the double
    // constant in its later digits, so the two are told apart; any other value prints through num
    // at six digits.
    f["audio.toneTwoPi"] = a.toneTwoPi == static_cast<double>(6.2831855f) ? "float" : a.toneTwoPi == 6.283185307179586 ? "double" : num(a.toneTwoPi);
    f["audio.firstSampleId"] = num(a.firstSampleId);
    std::string names;
    for (const std::string& n : a.sampleNames) names += (names.empty() ? "" : " ") + n;
    f["audio.sampleNames"] = names;
    f["audio.sampleFiles"] = a.sampleFiles == SampleFiles::Ogg ? "ogg" : "wav";
    f["audio.preloadSamples"] = yes(a.preloadSamples);
    std::string mapping;
    for (const InstrumentMapping& m : a.instrumentMap) {
        // Each entry reads like "2 -> 10 + (note + 0) mod 12". Entries are joined by a comma and a
        // space because each entry holds spaces itself.
        mapping += (mapping.empty() ? "" : ", ") + num(m.instrument) + " -> " + num(m.firstSample) + " + (note + " +
                   num(m.noteShift) + ") mod " + num(m.wrap);
    }
    f["audio.instrumentMap"] = mapping;
    // INT32_MAX stands for no hook and prints as "none".
    f["audio.voiceEndHookFrom"] = a.voiceEndHookFrom == INT32_MAX ? "none" : num(a.voiceEndHookFrom);
    f["audio.centreUnpannable"] = yes(a.centreUnpannable);

    const FrameHooks& h = p.hooks.frame;
    const VideoHooks& vh = p.hooks.video;
    const AudioHooks& ah = p.hooks.audio;
    // bool of a hook is true when it holds something to call. The fact lists the hooks that are
    // set in this array's order, so a table must give them in that order.
    const std::pair<const char*, bool> hooks[] = {
        {"drawMenu", bool(h.drawMenu)},         {"menuKey", bool(h.menuKey)},
        {"screenEscape", bool(h.screenEscape)}, {"createGame", bool(h.createGame)},
        {"stateFinished", bool(h.stateFinished)}, {"stateMusicBeat", bool(ah.stateMusicBeat)},
        {"idleMusicBeat", bool(ah.idleMusicBeat)}, {"loadSample", bool(ah.loadSample)},
        {"voiceEnded", bool(ah.voiceEnded)},     {"afterVideo", bool(vh.afterVideo)},
        {"glyphVertex", bool(vh.glyphVertex)},   {"jitterTicks", bool(vh.jitterTicks)},
    };
    std::string set;
    for (const auto& [name, on] : hooks) {
        if (on) set += (set.empty() ? "" : " ") + std::string(name);
    }
    f["hooks"] = set;
    return f;
}

using Table = std::vector<std::pair<std::string, std::string>>;

// Every row of the table against the profile's facts; a row naming no fact fails too.
inline void expectFacts(const char* program, const EngineProfile& p, const Table& table) {
    // The facts are built once. A row whose name is not among them fails and the loop goes on, so
    // one misspelt row does not hide the rest; facts the table does not name go unchecked.
    const auto f = facts(p);
    for (const auto& [name, expected] : table) {
        const auto it = f.find(name);
        if (it == f.end()) {
            ADD_FAILURE() << program << ": no fact " << name;
            continue;
        }
        EXPECT_EQ(it->second, expected) << program << ": " << name;
    }
}

// Numbered names: prefix0 .. prefix(count-1), space-separated.
inline std::string numbered(const std::string& prefix, int count, int from = 0) {
    std::string out;
    // Counts from from up to from + count - 1: numbered("s", 3, 2) gives "s2 s3 s4", and a count
    // of 0 or less gives an empty string.
    for (int i = from; i < from + count; ++i) out += (out.empty() ? "" : " ") + prefix + std::to_string(i);
    return out;
}

}  // namespace profile_facts
