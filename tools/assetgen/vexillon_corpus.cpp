// vexillon's corpus: the lines that build the tower and keep falling onto it. Mostly
// single words, so that a typed word often finds its twin on the tower and links to it;
// between them short phrases of the tower, its flags and its weather. Plain ASCII from the
// game's font, at most 20 characters a line.
#include <string>
#include <vector>

#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/vexillon_assets.h"

namespace assetgen {

namespace {

// Builds the corpus as one string with one entry per line: the fixed words, the fixed phrases and
// 450 generated adjective-noun phrases, all drawn in shuffled order from a single generator seeded
// with "grit". Words come out in runs with a phrase between them, and now and then a line short
// enough for the game to skip is slipped in. The arrays here are data only: vexillonCorpusText
// copies them into vectors and shuffles the copies, so the arrays themselves are never reordered.
// An entry listed more than once in kWords is written once per listing.
const char* const kWords[] = {
    // the tower and its stones
    "tower", "stone", "brick", "mortar", "ladder", "stair", "landing", "rampart", "parapet", "turret",
    "spire", "beacon", "lantern", "window", "shutter", "gable", "rafter", "girder", "column", "pillar",
    "arch", "vault", "keystone", "lintel", "cornice", "gutter", "chimney", "flue", "cellar", "attic",
    "balcony", "railing", "banister", "plinth", "footing", "bedrock", "gravel", "granite", "basalt", "marble",
    "slate", "chalk", "flint", "quartz", "cement", "plaster", "timber", "beam", "plank", "scaffold",
    "pulley", "winch", "rope", "chain", "hook", "anchor", "rivet", "bolt", "hinge", "latch",
    "threshold", "doorway", "corridor", "chamber", "hall", "gallery", "terrace", "courtyard", "gate", "wall",
    "moat", "bridge", "bastion", "citadel", "fortress", "keep", "storey", "level", "floor", "roof",
    // flags and signals
    "flag", "banner", "pennant", "ensign", "standard", "streamer", "bunting", "halyard", "mast", "pole",
    "colours", "stripe", "chevron", "saltire", "canton", "field", "emblem", "crest", "badge", "motto",
    "signal", "semaphore", "herald", "bugle", "trumpet", "drum", "fanfare", "parade", "march", "salute",
    "wave", "flutter", "ripple", "unfurl", "hoist", "lower", "fold", "furl", "fray", "tatter",
    // weather and sky
    "wind", "gust", "gale", "breeze", "squall", "storm", "thunder", "lightning", "rain", "drizzle",
    "hail", "sleet", "snow", "frost", "thaw", "fog", "mist", "haze", "cloud", "vapour",
    "dawn", "dusk", "noon", "midnight", "twilight", "evening", "morning", "season", "winter", "summer",
    "autumn", "spring", "solstice", "equinox", "moon", "star", "comet", "planet", "orbit", "zenith",
    "horizon", "sky", "heaven", "aurora", "rainbow", "sunset", "sunrise", "shadow", "shade", "glare",
    // land and water
    "river", "delta", "estuary", "harbour", "quay", "jetty", "pier", "shore", "beach", "dune",
    "cliff", "ridge", "valley", "canyon", "plateau", "meadow", "marsh", "swamp", "forest", "grove",
    "orchard", "garden", "hedge", "furrow", "harvest", "barley", "wheat", "millet", "clover", "thistle",
    "nettle", "bramble", "willow", "birch", "alder", "cedar", "spruce", "larch", "maple", "linden",
    "ocean", "tide", "current", "eddy", "whirl", "surge", "swell", "spray", "foam", "brine",
    "island", "skerry", "reef", "lagoon", "fjord", "glacier", "iceberg", "tundra", "steppe", "desert",
    // creatures
    "raven", "crow", "magpie", "swallow", "swift", "heron", "crane", "gull", "tern", "falcon",
    "hawk", "owl", "wren", "finch", "lark", "sparrow", "pigeon", "starling", "moth", "beetle",
    "spider", "wasp", "hornet", "cricket", "locust", "snail", "eel", "herring", "salmon", "trout",
    "otter", "badger", "weasel", "stoat", "ferret", "hare", "rabbit", "mole", "vole", "shrew",
    "wolf", "fox", "lynx", "bear", "elk", "stag", "boar", "goat", "sheep", "horse",
    // people and trades
    "mason", "builder", "carpenter", "smith", "weaver", "dyer", "tanner", "miller", "baker", "brewer",
    "sailor", "pilot", "keeper", "warden", "guard", "sentry", "watchman", "scribe", "clerk", "typist",
    "printer", "binder", "reader", "writer", "poet", "singer", "dancer", "player", "climber", "stranger",
    "neighbour", "friend", "rival", "captain", "general", "soldier", "pilgrim", "hermit", "monk", "abbot",
    // letters and typing
    "letter", "word", "line", "page", "book", "ledger", "journal", "diary", "record", "archive",
    "alphabet", "vowel", "syllable", "sentence", "phrase", "verse", "stanza", "chapter", "margin", "column",
    "ink", "quill", "pencil", "paper", "parchment", "scroll", "tablet", "stamp", "seal", "signet",
    "type", "typing", "keyboard", "keys", "space", "return", "escape", "shift", "caret", "cursor",
    "spelling", "grammar", "comma", "period", "question", "answer", "echo", "rhyme", "riddle", "cipher",
    // things made and kept
    "bell", "clock", "gear", "spring", "pendulum", "compass", "sextant", "telescope", "lens", "mirror",
    "candle", "torch", "flame", "ember", "cinder", "ash", "smoke", "soot", "coal", "furnace",
    "anvil", "hammer", "chisel", "trowel", "plumb", "level", "square", "ruler", "measure", "scale",
    "kettle", "cauldron", "bucket", "barrel", "basket", "sack", "crate", "chest", "coffer", "casket",
    "needle", "thread", "spindle", "loom", "shuttle", "cloth", "linen", "wool", "silk", "canvas",
    "coin", "silver", "copper", "bronze", "iron", "steel", "lead", "tin", "gold", "brass",
    // doing
    "build", "climb", "carry", "lift", "raise", "stack", "pile", "heap", "balance", "brace",
    "hold", "grip", "bind", "link", "join", "knot", "weave", "stitch", "mend", "patch",
    "sink", "fall", "drop", "tumble", "topple", "crumble", "collapse", "shatter", "scatter", "vanish",
    "drift", "float", "hover", "circle", "orbit", "spin", "turn", "sway", "tilt", "lean",
    "watch", "listen", "wait", "remember", "forget", "whisper", "shout", "call", "answer", "sing",
    "write", "read", "spell", "count", "number", "name", "mark", "sign", "trace", "copy",
    "begin", "start", "finish", "end", "close", "open", "leave", "return", "arrive", "depart",
    "wander", "travel", "journey", "voyage", "venture", "return", "linger", "rest", "sleep", "wake",
    // qualities
    "tall", "high", "steep", "sheer", "narrow", "broad", "heavy", "light", "solid", "hollow",
    "brittle", "sturdy", "ancient", "older", "newer", "quiet", "loud", "still", "restless", "patient",
    "bright", "dark", "pale", "vivid", "faded", "golden", "silver", "scarlet", "crimson", "azure",
    "indigo", "violet", "amber", "ochre", "umber", "sable", "ivory", "ashen", "russet", "olive",
    "cold", "warm", "bitter", "sweet", "sharp", "blunt", "rough", "smooth", "jagged", "crooked",
    "lonely", "gentle", "fierce", "brave", "weary", "hungry", "thirsty", "sleepy", "dizzy", "giddy",
    // monsters and ruin
    "monster", "beast", "creature", "shape", "spectre", "phantom", "ghost", "wraith", "shade", "husk",
    "claw", "fang", "talon", "horn", "scale", "spine", "spike", "maw", "jaw", "tooth",
    "ruin", "rubble", "wreck", "debris", "dust", "splinter", "shard", "fragment", "remnant", "relic",
    "siege", "assault", "raid", "breach", "defend", "repel", "retreat", "rally", "survive", "endure",
    // numbers and time
    "zero", "one", "two", "three", "four", "five", "seven", "eight", "nine", "eleven",
    "twelve", "twenty", "hundred", "thousand", "first", "second", "third", "last", "once", "twice",
    "hour", "minute", "moment", "instant", "while", "always", "never", "again", "already", "still",
    "today", "tomorrow", "yesterday", "tonight", "forever", "sometime", "someday", "nowhere", "somewhere", "elsewhere",
    // small words that read well alone
    "yes", "no", "maybe", "perhaps", "hello", "goodbye", "please", "thanks", "sorry", "welcome",
    "here", "there", "above", "below", "beyond", "within", "without", "between", "around", "through",
    "upward", "downward", "inward", "outward", "onward", "homeward", "skyward", "seaward", "windward", "leeward",
    "quit", "stay", "more", "less", "enough", "almost", "nearly", "barely", "only", "even",
};

// Short lines in the tower's voice.
const char* const kPhrases[] = {
    "hold the line", "raise the flag", "the wind is up", "one more storey", "mind the gap",
    "stone upon stone", "word upon word", "the tower leans", "it is getting late", "who goes there",
    "all is well", "keep typing", "do not look down", "higher still", "the rope holds",
    "the rope frays", "a bell rings", "somebody knocks", "the stairs creak", "lights in the fog",
    "flags at half mast", "the gate is shut", "bring more bricks", "mortar is drying", "the mason sleeps",
    "count the steps", "four hundred steps", "the view is fine", "gulls overhead", "rain again",
    "the tide turns", "the moon is full", "no stars tonight", "the clock stopped", "ink on my hands",
    "letters fall", "a word for it", "say it again", "spell it out", "in capitals",
    "lower case", "between the lines", "read the margins", "a blank page", "the last page",
    "who built this", "why so tall", "how far down", "is anyone there", "what was that",
    "something moves", "they are coming", "shapes at sea", "close the shutters", "bar the door",
    "the walls hold", "the walls crack", "keep the fire lit", "feed the beacon", "watch the north",
    "watch the south", "east is quiet", "west is burning", "ring the bell", "sound the horn",
    "fall back", "stand fast", "not one step", "hold together", "link by link",
    "thread by thread", "the knot holds", "tie it tight", "let it go", "let it fall",
    "it sinks slowly", "gone below", "nothing remains", "only words", "only stones",
    "the flag still flies", "a quiet morning", "frost on the rail", "smoke in the hall", "ash on the stair",
    "tea is ready", "bread and salt", "a warm coat", "cold hands", "long night",
    "first light", "last light", "the end of it", "and then again", "from the top",
    "page one", "line two", "chapter three", "verse four", "take five",
    "high tide", "low tide", "north wind", "south wind", "east wind",
    "west wind", "still air", "heavy rain", "thin ice", "deep snow",
    "quick brown fox", "lazy dog", "typing tower", "words all the way", "the top is near",
    "the top is far", "keep going", "nearly there", "almost done", "never done",
    "try again", "well done", "good night", "good morning", "see you soon",
};

// Words that pair with the nouns below into short lines.
const char* const kAdjectives[] = {
    "tall", "grey", "red", "blue", "green", "white", "black", "old", "new", "cold",
    "warm", "wet", "dry", "bent", "broken", "silent", "distant", "narrow", "tired", "hollow",
    "golden", "iron", "stone", "paper", "windy", "quiet", "lost", "last", "first", "little",
};
// This list and kAdjectives both have 30 entries, so the pair table in vexillonCorpusText has 30 x
// 30 = 900 slots, indexed adjective * 30 + noun. Asking for 450 pairs, below that total, is what
// lets the pair loop finish.
const char* const kNouns[] = {
    "tower", "flag", "stair", "window", "bell", "gate", "wall", "roof", "beacon", "banner",
    "ladder", "bridge", "river", "harbour", "mast", "lantern", "clock", "letter", "word", "page",
    "raven", "gull", "storm", "cloud", "moon", "field", "road", "door", "hall", "keep",
};

}  // namespace

// Rebuilds the text from the arrays on each call. The result holds every word and phrase entry
// plus the 450 pairs, one per line, with short lines scattered between them.
std::string vexillonCorpusText() {
    std::vector<std::string> words(std::begin(kWords), std::end(kWords));
    std::vector<std::string> phrases(std::begin(kPhrases), std::end(kPhrases));
    // Every pick below comes from this one generator in call order: the pair loop draws first,
    // then the layout loop. Adding, removing or reordering any draw changes every later choice,
    // and with it the whole text.
    Rng rng("grit");
    // Adjective and noun pairs, each at most once, until there are 450 of them.
    std::vector<bool> used(std::size(kAdjectives) * std::size(kNouns), false);
    // Rejection sampling: a pair that is already taken is drawn again without being counted. Half
    // of the 900 pairs are wanted, so with even picks about one draw in two is a repeat near the
    // end. Raising the target towards 900 makes the loop slower, and above 900 it never ends.
    for (int made = 0; made < 450;) {
        const int a = rng.below(int(std::size(kAdjectives)));
        const int n = rng.below(int(std::size(kNouns)));
        // For example, adjective 2 with noun 5 is slot 2 * 30 + 5 = 65.
        if (used[a * std::size(kNouns) + n]) continue;
        // The slot is marked before the line is built, so any later draw of the same pair is
        // rejected at the check above.
        used[a * std::size(kNouns) + n] = true;
        const std::string line = std::string(kAdjectives[a]) + " " + kNouns[n];
        // When below(4) returns 0 the pair gets a leading "the ", so "red bell" may become "the
        // red bell". The longest possible result, "the distant harbour", is 19 characters.
        phrases.push_back(rng.below(4) == 0 ? "the " + line : line);
        // made counts only accepted pairs, so rejected draws do not shorten the list.
        ++made;
    }
    // Words in runs of one to six, a phrase between the runs, now and then a line too
    // short to use (the game skips lines under four characters).
    std::string text;
    // w and p split each vector: entries before the index are already written, and entries from it
    // on are still to be drawn. This is a Fisher-Yates shuffle done one pick at a time.
    size_t w = 0, p = 0;
    // Filler lines. "" is listed twice, so it is the likeliest pick if below draws evenly.
    const char* const shortLines[] = {"", "", "a", "to", "an", "...", "ok", "the"};
    // Rounds go on while either list has entries left. Once one list is used up its step is
    // skipped, so the last rounds draw from the other list alone, still with the occasional short
    // line.
    while (w < words.size() || p < phrases.size()) {
        // A run asks for one to six words but stops early when the words run out. The run length
        // is drawn even in rounds where no words remain.
        for (int run = 1 + rng.below(6); run > 0 && w < words.size(); --run) {
            // The loop guard keeps words.size() - w at least 1, so the range handed to below is
            // never empty. Picking from the unwritten tail and swapping the pick into slot w
            // writes each entry exactly once.
            const size_t pick = w + size_t(rng.below(int(words.size() - w)));
            std::swap(words[w], words[pick]);
            text += words[w++] + "\n";
        }
        if (p < phrases.size()) {
            // The same partial shuffle for phrases, one phrase per round, picked from those not
            // yet written.
            const size_t pick = p + size_t(rng.below(int(phrases.size() - p)));
            std::swap(phrases[p], phrases[pick]);
            text += phrases[p++] + "\n";
        }
        // When below(8) returns 0 a line from shortLines is added, and a second draw picks which
        // of the eight. Every entry is at most three characters, so each one falls under the
        // game's skip limit.
        if (rng.below(8) == 0) text += std::string(shortLines[rng.below(int(std::size(shortLines)))]) + "\n";
    }
    // Every line, the last one included, ends in a newline.
    return text;
}

}  // namespace assetgen
