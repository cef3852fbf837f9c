// What one program's sound differs in: the audio settings and the audio hooks. Audio code
// reads only these; the frame installs them from a program's profile
// (engine/frame/engine_profile.h) before initEngine, and tests reset them between cases.
// The defaults are the engine in its latest state with no program data: no samples and
// no instrument mapping (the album's are in album/album_settings.h).
#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Sample;

// What the voice-end hook learns of the voice that ended.
struct EndedVoice {
    int32_t instrument;  // after the instrument mapping: a sample id for a sample voice
    // Frames the voice sounded after its delay: 0 for a sample that was never loaded (an
    // empty clip).
    uint32_t soundedFrames;
};

// Where sample files come from.
enum class SampleFiles {
    Ogg,  // "dat/samples/<name>.ogg" (the album, lanterndrone, ferrite)
    Wav,  // "dat/samples/<name>.wav", 16-bit PCM (skerry, vexillon, scorchpile)
};

// (instrument, note) -> a sample: instrument becomes firstSample + (note + noteShift),
// taken modulo `wrap` (integer remainder, sign of the dividend) when wrap is not 0.
struct InstrumentMapping {
    int32_t instrument;
    int32_t firstSample;
    int32_t noteShift;
    int32_t wrap;
};

// Values the audio engine reads when the mixer is prepared (initAudio) and, as said, on
// the audio thread.
struct AudioSettings {
    // No device, no samples, no music; notes start nothing (vorn; skerry with its sound
    // option off).
    bool enabled = true;
    int voiceSlots = 64;               // fixed voice slots before the overflow list; 32 in skerry, vexillon, scorchpile
    int delayLineLength = 88200;       // frames of the effect delay line; 58800 to 117600 in the older states
    // Beats per minute at device open (lanterndrone 420, ferrite, vorn and scorchpile
    // 180): the music beat is 2646000 / tempo frames and the quantise grid half of it,
    // both followed at once when setTempo changes it. 0: the fixed lengths below.
    int32_t tempo = 0;
    // Two beats, both audio's: the music beat (output frames between music hook calls)
    // and the tick runner's beat (samples of the game clock between GameState::beat
    // calls). A tempo makes them one length; without one they are fixed apart, because
    // skerry's and vexillon's music steps run on their own beat (7350 and 14700) while
    // their games tick on 11025.
    uint32_t musicBeatLength = 11025;
    uint32_t tickBeatLength = 11025;
    uint32_t quantiseStep = 5512;      // grid of quantised note starts without a tempo
    bool easeMix = true;  // mix levels ease toward mixTarget per buffer; fixed where off
    // Delay-line levels at start (fixed for the whole run when easeMix is off).
    std::array<float, 9> startMixLevels{0.2f, 0.3f, 0.25f, 0.3f, 0.5f, 0.3f, 0.25f, 0.35f, 0.3f};
    // The scale set before the device starts, so the first beat already plays in it:
    // lanterndrone's 8, 10, 11, 13, 15, 16, 19. The menu scale elsewhere.
    std::vector<int32_t> startScale{0, 2, 4, 7, 9};
    // The pitch of each note (at most 12), each with a tone buffer: skerry's, vexillon's
    // and scorchpile's 7 scale degrees, computed by the formula each names (scales.h:
    // pitchByPowerOfTwo, pitchByRatioPower, pitchByRepeatedRatio). Empty, the 12 equal
    // pitch classes (scales.h), which audio computes.
    std::vector<float> noteFrequencies;
    // The 2 pi the tone buffers' phase is computed with: the double value, or the float
    // 6.2831855 of skerry and vexillon.
    double toneTwoPi = 6.283185307179586;

    // The sample table: ids from firstSampleId, one per name; every instrument from
    // firstSampleId on plays the sample of its id. The default is the first id after the
    // synthesized instruments; the album's start at 14 (past its key and bass
    // instruments), skerry's and vexillon's at 12, scorchpile's at 13.
    int32_t firstSampleId = 12;
    std::vector<std::string> sampleNames;
    SampleFiles sampleFiles = SampleFiles::Ogg;
    // Every sample of the table loaded by initAudio before the device opens and kept for
    // the whole run; useSamples then does nothing (lanterndrone, skerry, vexillon,
    // scorchpile).
    bool preloadSamples = false;
    // Instruments that pick a sample by note: the album's key (12) and bass (13) samples;
    // lanterndrone's at 20 and 32; scorchpile's key samples 13 + note; none by default.
    std::vector<InstrumentMapping> instrumentMap;
    // Voices of this instrument or above run the voiceEnded hook when they end
    // (lanterndrone: 61, its mono clips).
    int32_t voiceEndHookFrom = INT32_MAX;
    // A positional voice with no direction to pan by (at the listener, or straight above
    // or below it) sounds in the centre (skerry); the album's engine leaves its frames
    // silent.
    bool centreUnpannable = false;
    // Samples are outside input, and decoding one costs main-thread time and 4 bytes a
    // frame: a file longer than maxSampleFrames, or one that would take the samples of a
    // working set (or of the preloaded table) together past sampleSetFrames, is refused.
    // Several times the longest sample any program has (2.5 s, the album's) and twice the
    // largest set (lanterndrone's whole table, 150 s; the album's 63 together are 61 s):
    // 53 MB decoded at most. A program with more sound sets its own.
    uint32_t maxSampleFrames = 10 * 44100;
    uint64_t sampleSetFrames = 300 * 44100;
};

// Code of the program's own that the audio engine calls. Unset hooks fall back as each
// says.
struct AudioHooks {
    // The music step while a game runs (stateMusicRuns), with the beat number. Audio
    // thread, under the audio lock, at every music beat (the music beat length of output
    // frames).
    std::function<void(int beat)> stateMusicBeat;
    // The music step while no game runs; unset, the engine's title music plays. Audio
    // thread, as stateMusicBeat. lanterndrone and scorchpile bring their own.
    std::function<void(int beat)> idleMusicBeat;
    // Loads a sample by name. Main thread, from useSamples or the preload, outside the
    // audio lock; unset, the file of sampleFiles beside the program is decoded.
    std::function<Sample(const std::string& name)> loadSample;
    // A voice whose instrument is voiceEndHookFrom or above has ended. Audio thread,
    // under the audio lock, from the mixer once the voice's last frame is rendered and
    // before the voice is freed (a note the hook starts takes another slot). musicClock is
    // then at the next frame, where the notes it starts begin, so quantised ones land on
    // the grid; a chain of empty clips therefore moves on at most one clip a frame and
    // never spins inside one buffer. lanterndrone starts its next mono clip here.
    std::function<void(const EndedVoice& voice)> voiceEnded;
};

// The installed values: the program's, or the defaults.
extern AudioSettings audioSettings;
extern AudioHooks audioHooks;
