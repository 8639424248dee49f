// audiomeasure FILE...
// Prints, per file, its integrated loudness (LUFS), highest 400 ms loudness, true peak (dBTP),
// shares of energy below 150 Hz and above 2 kHz, length and channel count, as one
// tab-separated line.
#include <cstdio>

#include "Decode.h"
#include "Loudness.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: audiomeasure FILE...\n");
        return 2;
    }
    int failures = 0;
    std::printf("file\tLUFS\tmax400ms\tdBTP\tlow<150Hz\thigh>2kHz\tseconds\tchannels\n");
    for (int i = 1; i < argc; ++i) {
        audiomeasure::Decoded d = audiomeasure::decodeFile(argv[i]);
        if (!d.error.empty() || d.frames() == 0) {
            std::fprintf(stderr, "audiomeasure: %s: %s\n", argv[i],
                         d.error.empty() ? "empty" : d.error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\t%.1f\t%.1f\t%.1f\t%.0f%%\t%.0f%%\t%.2f\t%d\n", argv[i],
                    audiomeasure::integratedLoudness(d.samples, d.channels, d.rate),
                    audiomeasure::maxMomentaryLoudness(d.samples, d.channels, d.rate),
                    audiomeasure::toDecibels(audiomeasure::truePeak(d.samples, d.channels)),
                    100 * audiomeasure::lowFrequencyShare(d.samples, d.channels, d.rate),
                    100 * audiomeasure::highFrequencyShare(d.samples, d.channels, d.rate, 2000),
                    double(d.frames()) / d.rate, d.channels);
    }
    return failures ? 1 : 0;
}
