/*
 * Encodes a Sound as Ogg Vorbis with libvorbis and libogg. The three header packets go out on
 * their own pages. Audio is then fed in 4096-frame chunks, and after each chunk it is drained
 * through analysis, bitrate management and paging. An empty write marks the end before the final
 * flush. encodeOggVorbisWithin wraps this in a loop that decodes the result with stb_vorbis and
 * measures its peak.
 */
#include "tools/assetgen/ogg_writer.h"

#include <cstdlib>
#include <stdexcept>

#include <vorbis/vorbisenc.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace assetgen {

namespace {

const int kStreamSerial = 0x5A11D0;

void appendPage(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes encodeOggVorbis(const Sound& sound, float quality, int channels) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only info has been set up, so only info is cleared before throwing.
    if (vorbis_encode_init_vbr(&info, channels, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder setup failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    Bytes out;
    ogg_page page;
    ogg_packet packet, commentPacket, codebookPacket;
    vorbis_analysis_headerout(&dsp, &comment, &packet, &commentPacket, &codebookPacket);
    ogg_stream_packetin(&stream, &packet);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebookPacket);
    // Audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Takes every block the analyser has ready and pages out only full pages; the rest stay
    // buffered until the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
            }
        }
    };
    const size_t chunk = 4096;
    for (size_t start = 0; start < sound.frames(); start += chunk) {
        size_t n = std::min(chunk, sound.frames() - start);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i) {
            buffer[0][i] = sound.left[start + i];
            if (channels > 1) buffer[1][i] = sound.right[start + i];
        }
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Writing zero frames tells the encoder the stream is over, so its remaining partial blocks
    // come out in the drain that follows.
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Teardown runs in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

Bytes encodeOggVorbisWithin(Sound sound, double maxPeak, int channels) {
    for (int attempt = 0;; ++attempt) {
        // Quality stays fixed at 0.5; only the gain changes between attempts.
        Bytes file = encodeOggVorbis(sound, 0.5f, channels);
        int channels = 0, rate = 0;
        short* decoded = nullptr;
        int frames = stb_vorbis_decode_memory(file.data(), int(file.size()), &channels, &rate, &decoded);
        if (frames <= 0) throw std::runtime_error("encoded sample does not decode");
        int peak = 0;
        // The peak is taken over every interleaved 16-bit sample of all decoded channels.
        for (long i = 0; i < long(frames) * channels; ++i) peak = std::max(peak, std::abs(int(decoded[i])));
        std::free(decoded);
        double limit = maxPeak * 32767.0;
        // There are at most five encodes; the fifth result is returned even if it is still above
        // the limit.
        if (peak <= limit || attempt == 4) return file;
        // Aims 2% under the limit. For example, maxPeak 0.9 gives a limit of 29490.3, and a
        // measured peak of 31000 then gives g ≈ 0.932.
        double g = 0.98 * limit / peak;
        for (size_t i = 0; i < sound.frames(); ++i) {
            sound.left[i] = float(sound.left[i] * g);
            sound.right[i] = float(sound.right[i] * g);
        }
    }
}

}  // namespace assetgen
