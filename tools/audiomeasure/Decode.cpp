/*
 * Decodes Ogg Vorbis and MP3 files into interleaved samples with their rate and channel count, and
 * checks separately for an encoder tag at the start of a file. The file name's ending picks the
 * decoder. Decoding failures are returned in the result's error text, and samples decoded before a
 * failure stay in the result, so callers need to look at the error first. The tag check reads the
 * raw bytes itself and needs no decoder.
 */
#include "Decode.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace audiomeasure {

namespace {

// The size test comes first because the unsigned subtraction would wrap for a short name. The
// match is case-sensitive, so ".OGG" is not accepted.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Decoded decodeOgg(const std::string& path) {
    Decoded out;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        out.error = "not an Ogg Vorbis file";
        return out;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out.rate = int(info->rate);
    out.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) {
            if (n < 0) out.error = "damaged Ogg Vorbis stream";
            break;
        }
        // n counts samples per channel and pcm holds one array per channel, so two stereo samples
        // are stored as L0 R0 L1 R1.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return out;
}

Decoded decodeMp3(const std::string& path) {
    Decoded out;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) {
        out.error = "mpg123 unavailable";
        return out;
    }
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // ADD_FLAGS keeps the gapless and quiet flags set above, where a second FLAGS call would
    // replace them.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) {
        out.error = "cannot open MP3";
        mpg123_delete(h);
        return out;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(h, &rate, &channels, &encoding);
    // Clears the accepted formats and allows just the detected rate and channel count as 32-bit
    // float, which the cast in the read loop relies on.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
    out.rate = int(rate);
    out.channels = channels;
    std::vector<unsigned char> buf(16384);
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(h, buf.data(), buf.size(), &done);
        const float* f = reinterpret_cast<const float*>(buf.data());
        // done is in bytes: a full buffer of 16384 gives 4096 floats. Appending comes before the
        // status check so that data delivered with a final status is kept.
        out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
        if (r == MPG123_NEW_FORMAT) continue;
        if (r != MPG123_OK) {
            if (r != MPG123_DONE) out.error = mpg123_plain_strerror(r);
            break;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    return out;
}

}  // namespace

Decoded decodeFile(const std::string& path) {
    if (endsWith(path, ".ogg")) return decodeOgg(path);
    if (endsWith(path, ".mp3")) return decodeMp3(path);
    Decoded out;
    out.error = "unknown sound format";
    return out;
}

bool hasEncoderInfoTag(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> head(4096);
    in.read(head.data(), std::streamsize(head.size()));
    // Drops the unread tail when the file is shorter than 4096 bytes.
    head.resize(size_t(in.gcount()));
    // The info frame is the first frame; its tag sits within its side-information area.
    size_t limit = std::min<size_t>(head.size(), 400);
    auto find = [&](const char* word) {
        return std::search(head.begin(), head.begin() + long(limit), word, word + 4) !=
               head.begin() + long(limit);
    };
    // A frame starts with eleven set bits: 0xff 0xfb passes, since 0xfb & 0xe0 is 0xe0, while a
    // file beginning with "ID3" fails.
    bool sync = head.size() > 2 && uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0;
    return sync && (find("Info") || find("Xing")) && find("LAME");
}

}  // namespace audiomeasure
