// Ogg Vorbis bytes made in the test with libvorbisenc: frames x channels of a sine, with a
// fixed stream serial so the same call always gives the same file.
#pragma once
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <string>

inline std::string encodeTestOgg(int channels, int frames, int rate = 44100) {
    vorbis_info info;
    vorbis_info_init(&info);
    std::string bytes;
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return bytes;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4242);
    ogg_page page;
    ogg_packet packet;
    auto append = [&] { bytes.append(reinterpret_cast<char*>(page.header), page.header_len)
                            .append(reinterpret_cast<char*>(page.body), page.body_len); };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) append();

    // Channel c is a sine of 440 x (c + 1) Hz, its sign flipped on odd channels.
    for (int done = 0; done <= frames;) {
        const int n = std::min(1024, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int c = 0; c < channels; ++c) {
                for (int i = 0; i < n; ++i) {
                    const double s = 0.5 * std::sin(2 * M_PI * 440 * (c + 1) * (done + i) / rate);
                    buffer[c][i] = static_cast<float>(c % 2 ? -s : s);
                }
            }
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append();
            }
        }
        if (n <= 0) break;
        done += n;
    }
    while (ogg_stream_flush(&stream, &page)) append();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}
