/*
 * Turns a stereo track of doubles into a finished audio file held in memory. The reverb and the
 * mixdown both rewrite the track's own two channel buffers, so the reverb belongs before the
 * mixdown, which returns float samples. Those go through the loudness fit, which works on a copy,
 * and then to one of the two encoders: Vorbis takes interleaved audio with a given channel count,
 * MP3 takes mono. Both encoders throw runtime_error when their library refuses the settings.
 */
#include "Synth.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "Loudness.h"

namespace assetgen::synth {

// Size sets how long the tail rings: 1.0 gives a feedback of 0.82, and the cap of 1.5 keeps it at
// or below 0.88, since a value of 1 or more could keep the tail from dying away. Spread lengthens
// each delay line by that many samples.
Reverb::Reverb(double size, double damp, int spread)
    : feedback_(0.70 + 0.12 * std::min(size, 1.5)), damp_(damp) {
    const int comb[4] = {1557, 1617, 1491, 1422}, ap[2] = {556, 441};
    for (int i = 0; i < 4; ++i) combs_[i].buf.assign(size_t(comb[i] + spread), 0.0);
    for (int i = 0; i < 2; ++i) allpass_[i].buf.assign(size_t(ap[i] + spread), 0.0);
}

double Reverb::process(double x) {
    double out = 0;
    for (auto& c : combs_) {
        // The sample is read before its slot is overwritten, so the delay is exactly the buffer
        // length. The store is a one-pole low-pass inside the feedback loop, so high tones fade
        // sooner as damp rises.
        double y = c.buf[c.pos];
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = x * 0.015 + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buf.size();
        out += y;
    }
    for (auto& a : allpass_) {
        double b = a.buf[a.pos];
        a.buf[a.pos] = out + b * 0.5;
        a.pos = (a.pos + 1) % a.buf.size();
        out = b - out;
    }
    return out;
}

void Track::reverb(double wet, double size, double damp) {
    // Both sides get the same mono sum, but the right lines are 23 samples longer, so the echoes
    // differ and the tail sounds wide.
    Reverb rl(size, damp, 0), rr(size, damp, 23);
    size_t n = l_.size();
    std::vector<double> wl(n), wr(n);
    int rounds = loop_ ? 2 : 1;
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < n; ++i) {
            double m = (l_[i] + r_[i]) * 0.5;
            wl[i] = rl.process(m);
            wr[i] = rr.process(m);
        }
    // The wet signal is mixed in after the last round; adding it inside the loop would feed the
    // first round's tail into the second.
    for (size_t i = 0; i < n; ++i) {
        l_[i] += wet * wl[i];
        r_[i] += wet * wr[i];
    }
}

Samples Track::mixdown(int channels) {
    // DC blocker (one-pole high-pass near 20 Hz): pulse waves and envelopes leave an offset.
    // A looping track runs it round twice so the filter state at the start matches the end.
    for (auto* ch : {&l_, &r_}) {
        // The filtered data is swapped back into the track, so a second mixdown would filter it
        // again.
        std::vector<double>& x = *ch;
        std::vector<double> y(x.size());
        double prevIn = 0, prevOut = 0, r = 1 - 2 * kPi * 20.0 / kRate;
        for (int round = 0; round < (loop_ ? 2 : 1); ++round)
            for (size_t i = 0; i < x.size(); ++i) {
                prevOut = x[i] - prevIn + r * prevOut;
                prevIn = x[i];
                y[i] = prevOut;
            }
        x.swap(y);
    }
    Samples dry;
    dry.reserve(l_.size() * size_t(channels));
    for (size_t i = 0; i < l_.size(); ++i) {
        if (channels == 1) {
            dry.push_back(float((l_[i] + r_[i]) * 0.5));
        } else {
            dry.push_back(float(l_[i]));
            dry.push_back(float(r_[i]));
        }
    }
    return dry;
}

Samples fitLoudness(const Samples& dry, int channels, double targetLufs, double ceilingDb) {
    // Gain to the target, then a soft knee from 60 % of the ceiling up to it; what the knee
    // takes lowers the loudness a little, so the gain is corrected and the knee lowered until
    // both hold. The knee works sample by sample, so a loop still joins.
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    double gain = std::pow(10.0, (targetLufs - audiomeasure::integratedLoudness(dry, channels, kRate)) / 20);
    double limit = ceiling;
    Samples out(dry.size());
    for (int round = 0; round < 6; ++round) {
        double knee = 0.6 * limit;
        for (size_t i = 0; i < dry.size(); ++i) {
            double v = dry[i] * gain, a = std::fabs(v);
            // With a limit of 1 the knee is 0.6, and a level of 1.0 comes out as 0.6 + 0.4 *
            // tanh(1), about 0.90. tanh never passes 1, so no sample passes the limit.
            if (a > knee) a = knee + (limit - knee) * std::tanh((a - knee) / (limit - knee));
            out[i] = float(std::copysign(a, v));
        }
        double peak = audiomeasure::truePeak(out, channels);
        double loud = audiomeasure::integratedLoudness(out, channels, kRate);
        bool peakOk = peak <= ceiling * 1.001, loudOk = std::fabs(loud - targetLufs) < 0.2;
        if (peakOk && loudOk) break;
        // The true peak between samples can exceed the limit, so it shrinks by the measured ratio:
        // a peak of 0.9 under a ceiling of 0.83 leaves about 0.92 of the old limit.
        if (!peakOk) limit *= ceiling / peak;
        if (!loudOk) gain *= std::pow(10.0, (targetLufs - loud) / 20);
    }
    return out;
}

std::vector<uint8_t> encodeOgg(const Samples& pcm, int channels, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0)
        throw std::runtime_error("vorbis init failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "skyraid assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);  // fixed serial: identical files on every run
    std::vector<uint8_t> bytes;
    auto writePage = [&](const ogg_page& og) {
        bytes.insert(bytes.end(), og.header, og.header + og.header_len);
        bytes.insert(bytes.end(), og.body, og.body + og.body_len);
    };
    ogg_packet hdr, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &comm, &code);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    // The flush forces the three headers out onto their own pages, because Vorbis audio must start
    // on a fresh page.
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);

    size_t frames = pcm.size() / size_t(channels), pos = 0;
    bool eos = false;
    while (!eos) {
        constexpr size_t kChunk = 4096;
        size_t n = std::min(kChunk, frames - pos);
        if (n == 0) {
            // Zero frames tells the encoder that the input has ended; it then marks the last
            // packet, whose page ends the outer loop. Empty input comes here at once.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = pcm[(pos + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // The block and the encoder state refer to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bytes;
}

std::vector<uint8_t> encodeMp3(const Samples& mono, int kbps) {
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    // The info frame (LAME tag) carries the encoder delay and padding so decoders trim them;
    // LAME leaves room for it at the start and fills it in after the flush.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame init failed");
    }
    std::vector<uint8_t> bytes;
    // Covers LAME's worst case of 1.25 bytes per sample plus 7200 for the whole sound, with extra
    // room on top.
    std::vector<unsigned char> buf(mono.size() * 5 / 4 + 7200 + 16384);
    constexpr size_t kChunk = 8192;
    for (size_t pos = 0; pos < mono.size(); pos += kChunk) {
        int n = int(std::min(kChunk, mono.size() - pos));
        int w = lame_encode_buffer_ieee_float(gf, mono.data() + pos, mono.data() + pos, n, buf.data(),
                                              int(buf.size()));
        if (w < 0) break;
        bytes.insert(bytes.end(), buf.begin(), buf.begin() + w);
    }
    int w = lame_encode_flush(gf, buf.data(), int(buf.size()));
    if (w > 0) bytes.insert(bytes.end(), buf.begin(), buf.begin() + w);
    size_t tag = lame_get_lametag_frame(gf, buf.data(), buf.size());
    // A size of 0 means there is no tag, and the second test keeps the copy below inside the bytes
    // already written.
    if (tag == 0 || tag > bytes.size()) {
        lame_close(gf);
        throw std::runtime_error("mp3 info tag missing");
    }
    std::copy(buf.begin(), buf.begin() + long(tag), bytes.begin());
    lame_close(gf);
    if (bytes.empty()) throw std::runtime_error("mp3 encoding produced nothing");
    return bytes;
}

}  // namespace assetgen::synth
