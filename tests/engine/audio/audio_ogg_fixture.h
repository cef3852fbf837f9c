// Ogg Vorbis bytes made in the test with libvorbisenc, with a fixed stream serial so the
// same call always gives the same file: frames x channels of a sine, or a long silence
// made small.
#pragma once
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// The setup header packet (codebooks, floors, residues, modes) as libvorbis wrote it; a
// test may change it before it goes into the stream.
using SetupEdit = void (*)(std::string& setup);

// One encoder at quality 0.4, its three headers already in `bytes`; the caller hands it
// audio, or packets of its own, and takes the pages.
class TestOggEncoder {
public:
    TestOggEncoder(int channels, int rate, SetupEdit edit) {
        vorbis_info_init(&info);
        ok = vorbis_encode_init_vbr(&info, channels, rate, 0.4f) == 0;
        if (!ok) return;
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 4242);
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        std::string setup(reinterpret_cast<char*>(codeHeader.packet), codeHeader.bytes);
        if (edit) edit(setup);
        codeHeader.packet = reinterpret_cast<unsigned char*>(setup.data());
        codeHeader.bytes = static_cast<long>(setup.size());
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        flushPages();
    }
    ~TestOggEncoder() {
        if (ok) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
    TestOggEncoder(const TestOggEncoder&) = delete;
    TestOggEncoder& operator=(const TestOggEncoder&) = delete;

    // Encodes what has been written to the analysis buffer; each packet goes to `take`
    // (into the stream, unless take says otherwise by returning false).
    template <typename Take>
    void encode(Take take) {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                if (take(packet)) put(packet);
            }
        }
    }
    void put(ogg_packet& packet) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page)) append(page);
    }
    void flushPages() {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) append(page);
    }

    bool ok = false;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    std::string bytes;

private:
    void append(const ogg_page& page) {
        bytes.append(reinterpret_cast<char*>(page.header), page.header_len)
            .append(reinterpret_cast<char*>(page.body), page.body_len);
    }
};

inline std::string encodeTestOgg(int channels, int frames, int rate = 44100, SetupEdit edit = nullptr) {
    TestOggEncoder encoder(channels, rate, edit);
    if (!encoder.ok) return {};
    // Channel c is a sine of 440 x (c + 1) Hz, its sign flipped on odd channels.
    for (int done = 0; done <= frames;) {
        const int n = std::min(1024, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&encoder.dsp, n);
            for (int c = 0; c < channels; ++c) {
                for (int i = 0; i < n; ++i) {
                    const double s = 0.5 * std::sin(2 * M_PI * 440 * (c + 1) * (done + i) / rate);
                    buffer[c][i] = static_cast<float>(c % 2 ? -s : s);
                }
            }
        }
        vorbis_analysis_wrote(&encoder.dsp, n);  // 0 marks the end
        encoder.encode([](ogg_packet&) { return true; });
        if (n <= 0) break;
        done += n;
    }
    encoder.flushPages();
    return encoder.bytes;
}

// A small file holding `seconds` of stereo silence at 44100 Hz: one encoded long block of
// silence repeated, each adding 1024 frames. A few tens of KB make ten minutes, as a file
// made to exhaust a loader would.
inline std::string longSilenceOgg(int seconds) {
    TestOggEncoder encoder(2, 44100, nullptr);
    if (!encoder.ok) return {};
    // Encode a second of silence and keep one of its long blocks.
    const int frames = 44100;
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, frames);
    for (int c = 0; c < 2; ++c) std::fill(buffer[c], buffer[c] + frames, 0.0f);
    vorbis_analysis_wrote(&encoder.dsp, frames);
    vorbis_analysis_wrote(&encoder.dsp, 0);
    std::string silentBlock;
    encoder.encode([&](ogg_packet& packet) {
        if (silentBlock.empty() && packet.packetno > 4 &&
            vorbis_packet_blocksize(&encoder.info, &packet) == 2048)
            silentBlock.assign(reinterpret_cast<char*>(packet.packet), packet.bytes);
        return false;
    });
    const int64_t count = int64_t{seconds} * 44100 / 1024 + 2;
    for (int64_t i = 0; i < count && !silentBlock.empty(); ++i) {
        ogg_packet p{};
        p.packet = reinterpret_cast<unsigned char*>(silentBlock.data());
        p.bytes = static_cast<long>(silentBlock.size());
        p.e_o_s = i + 1 == count;
        p.granulepos = i * 1024;
        p.packetno = 3 + i;
        encoder.put(p);
    }
    encoder.flushPages();
    return encoder.bytes;
}
