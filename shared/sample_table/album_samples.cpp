/*
 * Lists the album's sample names in id order: the name at position i belongs to id 14 + i, as the
 * trailing comments show. The 63 entries run from id 14 to id 76 and match kAlbumSampleCount. A
 * new vector is built on each call, so callers may keep or change it freely.
 */
#include "shared/sample_table/album_samples.h"

std::vector<std::string> albumSampleNames() {
    // Adding or removing a name shifts the id of every name after it, and kAlbumSampleCount has to
    // follow the new count.
    return {
        "bd", "sd", "hh", "growl", "baby",                                       // 14-18
        "dl_dist0", "dl_dist1", "dl_dist2",                                      // 19-21
        "breath",                                                                // 22
        "vb_explode", "vb_chord", "vb_click",                                    // 23-25
        "vb_drum0", "vb_drum1", "vb_drum2", "vb_drum3", "vb_drum4",              // 26-30
        "vb_drum5", "vb_drum6", "vb_drum7", "vb_drum8", "vb_drum9",              // 31-35
        "vb_synth0", "vb_synth1", "vb_synth2", "vb_synth3", "vb_synth4",         // 36-40
        "vb_synth5",                                                             // 41
        "vb_dist0", "vb_dist1", "vb_dist2", "vb_dist3", "vb_dist4",              // 42-46
        "r_bd01", "r_bd02", "r_bd03", "r_bd04", "r_bd05", "r_bd06",              // 47-52
        "key0", "key1", "key2", "key3", "key4", "key5",                          // 53-58
        "key6", "key7", "key8", "key9", "keyA", "keyB",                          // 59-64
        "bass0", "bass1", "bass2", "bass3", "bass4", "bass5",                    // 65-70
        "bass6", "bass7", "bass8", "bass9", "bassA", "bassB",                    // 71-76
    };
}
