// Sound file writers of the asset generator: WAV through libsndfile, Ogg Vorbis.
#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "assetgen.hpp"

namespace qor::assetgen {

namespace {

// libsndfile writes through these callbacks into a growing byte buffer.
struct MemFile {
    Bytes data;
    // Read, write and seek share this one byte offset. It may lie past the end of data: a seek
    // doesn't grow the buffer, only a later write does.
    sf_count_t pos = 0;
};

sf_count_t mem_length(void* user) { return static_cast<sf_count_t>(static_cast<MemFile*>(user)->data.size()); }
sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemFile*>(user);
    switch (whence) {
    case SEEK_SET: m->pos = offset; break;
    case SEEK_CUR: m->pos += offset; break;
    // The offset is added to the end, so with 1000 bytes held, -4 gives position 996.
    case SEEK_END: m->pos = static_cast<sf_count_t>(m->data.size()) + offset; break;
    default: break;
    }
    return m->pos;
}
sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemFile*>(user);
    // A position beyond the end would make this negative; raised to 0, it leads to a read of
    // nothing, and pos stays put.
    const sf_count_t avail = std::max<sf_count_t>(0, static_cast<sf_count_t>(m->data.size()) - m->pos);
    const sf_count_t n = std::min(count, avail);
    if (n > 0) std::memcpy(ptr, m->data.data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t mem_write(const void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemFile*>(user);
    const auto end = static_cast<size_t>(m->pos + count);
    // The buffer grows but never shrinks, so a write that lands inside existing data replaces it
    // in place. libsndfile relies on this when it goes back to put the final sizes in the WAV
    // header. Any gap left by seeking past the end is filled with zeros.
    if (end > m->data.size()) m->data.resize(end);
    std::memcpy(m->data.data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    return count;
}
sf_count_t mem_tell(void* user) { return static_cast<MemFile*>(user)->pos; }

std::int16_t to_pcm16(float v) {
    // Clamping first keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767. The
    // scale is symmetric, so -1 gives -32767 and -32768 does not occur; 0.5 gives 16383.5, rounded
    // to 16384.
    const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(s));
}

}  // namespace

Bytes encode_wav(const Samples& mono) {
    SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
    MemFile mem;
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The handle keeps a pointer to mem, which must stay in place until sf_close.
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!sf) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
    std::vector<std::int16_t> pcm(mono.size());
    std::transform(mono.begin(), mono.end(), pcm.begin(), to_pcm16);
    const sf_count_t n = sf_write_short(sf, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    // Closing completes the header through the callbacks, so it has to come before mem.data is
    // returned. It also precedes the length check, so the handle is released even when that
    // throws.
    sf_close(sf);
    if (n != static_cast<sf_count_t>(pcm.size())) throw std::runtime_error("libsndfile: short write");
    return mem.data;
}

Bytes encode_ogg_stereo(const Samples& left, const Samples& right, float quality) {
    // One position and one count serve both channels in the loop below, so unequal lengths would
    // read past the shorter one.
    if (left.size() != right.size()) throw std::runtime_error("stereo channels differ in length");
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0)
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Qorvand theme");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number: the stream is the only one in the file, and a random serial
    // would make every build produce different bytes.
    ogg_stream_init(&os, 0x51524F56);

    Bytes out;
    ogg_page og;
    ogg_packet op;
    auto emit = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    {
        ogg_packet h, hc, hcode;
        // A Vorbis stream starts with these three packets, in this order. Flushing them forces out
        // even a part-filled page, so that the audio begins on a fresh page.
        vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
        ogg_stream_packetin(&os, &h);
        ogg_stream_packetin(&os, &hc);
        ogg_stream_packetin(&os, &hcode);
        while (ogg_stream_flush(&os, &og) != 0) emit(og);
    }

    const size_t total = left.size();
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    // 10000 samples a channel go in as 4096, 4096 and 1808; the next pass finds n at 0 and signals
    // the end. Empty input goes straight to that signal. The loop stops when the page marked as
    // last has been emitted, not when the input runs out.
    while (!eos) {
        const size_t n = std::min(chunk, total - pos);
        if (n == 0) {
            // A count of 0 tells the encoder that no more input follows, which lets it release the
            // remaining blocks and mark the last packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy_n(left.begin() + static_cast<std::ptrdiff_t>(pos), n, buf[0]);
            std::copy_n(right.begin() + static_cast<std::ptrdiff_t>(pos), n, buf[1]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // The encoder holds samples back until a whole block is ready, so one chunk may yield no
        // block or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here, because the bitrate manager hands them out in the loop
            // below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Unlike the flush used for the headers, this gives a page only once enough data
                // has gathered or the stream has ended.
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    emit(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // The block and the encoder state are cleared before vi, which the encoder state still refers
    // to.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace qor::assetgen
