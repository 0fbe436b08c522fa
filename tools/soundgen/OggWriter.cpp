/*
 * Turns a Clip into a finished Ogg Vorbis file through libvorbis and libogg. writeOggVorbis opens
 * the output, builds one Encoder and passes both to writeHeaders and then to submit, which feeds
 * samples in and calls drainBlocks to move ready packets into pages. The Encoder holds all the
 * state between those calls, including a part-filled page, so headers must come first and samples
 * must follow in order. A failed open or write and refused settings throw std::runtime_error.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace soundgen {
namespace {

// libvorbis's encoder state, cleared in the order its documentation gives.
struct Encoder {
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    Encoder(int channels, float quality, std::uint32_t serial) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, kRate, quality) != 0)
            throw std::runtime_error("libvorbis refused the encoder settings");
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // The mask drops the top bit, so the signed serial number is never negative.
        ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would make two destructors clear the same libvorbis memory.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// fclose's result is dropped here, which is why writeOggVorbis flushes and checks before the file
// closes.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void writePage(std::FILE* out, const ogg_page& page) {
    if (std::fwrite(page.header, 1, std::size_t(page.header_len), out) != std::size_t(page.header_len) ||
        std::fwrite(page.body, 1, std::size_t(page.body_len), out) != std::size_t(page.body_len))
        throw std::runtime_error("could not write an Ogg page");
}

void writeHeaders(Encoder& e, std::FILE* out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    // A decoder needs the three header packets in exactly this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The audio starts on a fresh page, as the format asks.
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);
}

void drainBlocks(Encoder& e, std::FILE* out) {
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: the block goes through the bitrate manager, which hands packets
        // out below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(out, page);
        }
    }
}

void submit(Encoder& e, const Clip& clip, int channels, std::FILE* out) {
    // A one-second clip of 48000 frames goes in as 11 chunks of 4096 and a last one of 2944.
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < clip.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, clip.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
        for (std::size_t i = 0; i < n; ++i) {
            buffer[0][i] = clip.left[at + i];
            // libvorbis gives one row per channel, so a mono encoder has no buffer[1] to fill.
            if (channels == 2) buffer[1][i] = clip.right[at + i];
        }
        vorbis_analysis_wrote(&e.dsp, int(n));
        drainBlocks(e, out);
    }
    // Without this zero, libvorbis would keep waiting for more samples and the clip's tail would
    // stay in its buffer.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    drainBlocks(e, out);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);
}

}  // namespace

void writeOggVorbis(const std::filesystem::path& path, const Clip& clip, int channels, float quality,
                    std::uint32_t serial) {
    File out(std::fopen(path.c_str(), "wb"));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    Encoder e(channels, quality, serial);
    writeHeaders(e, out.get());
    submit(e, clip, channels, out.get());
    if (std::fflush(out.get()) != 0) throw std::runtime_error("could not finish " + path.string());
}

}  // namespace soundgen
