// Music: the title-menu loop, the battle loop (both seamless: notes and reverb tails that run
// past the end land at the start) and the level-clear jingle.
#include "Instruments.h"
#include "SoundOut.h"

namespace assetgen {

using namespace synth;

namespace {

struct Chord {
    int root;  // midi note of the root in the bass octave
    bool minor;
};

// Root, third, fifth and octave, in that order: E minor at 52 gives 52, 55, 59, 64. The arpeggio
// patterns index this list, so their entries must stay within 0..3.
std::vector<int> tones(const Chord& c) {
    return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7, c.root + 12};
}

// Start and length are in quarter-note beats, not seconds; Song::play converts them with the
// song's tempo.
struct NoteEv {
    double beat, beats;
    int midi;
};

class Song {
  public:
    // The length is multiplied out in whole numbers before the one division, so at most a fraction
    // of a sample is lost: 56 bars at 140 bpm are exactly 96 seconds of samples. The tail adds
    // room after the last bar for sounds still ringing in a track that does not loop.
    Song(int bpm, int bars, bool loop, double tailSeconds = 0)
        : spb_(60.0 / bpm),
          track_(size_t(bars) * 4 * size_t(kRate) * 60 / size_t(bpm) + size_t(tailSeconds * kRate), loop) {}
    // Every call takes the next seed, so repeated hats and snares differ from each other yet come
    // out the same on each run. Inserting a call shifts the seeds of all later notes and so
    // changes their noise slightly.
    void play(Instr ins, double beat, double beats, double midi, double vel = 1.0, double pan = 0.0) {
        note(track_, ins, beat * spb_, beats * spb_, midi, vel, pan, ++seed_);
    }
    Track& track() { return track_; }

  private:
    double spb_;
    Track track_;
    uint64_t seed_ = 0;
};

void melody(Song& s, Instr ins, const std::vector<NoteEv>& notes, double vel, double pan = 0) {
    for (auto& n : notes) s.play(ins, n.beat, n.beats, n.midi, vel, pan);
}

// Melody written bar by bar: (beat in bar, length, note) with the bar number.
std::vector<NoteEv> bars(std::initializer_list<std::pair<int, std::vector<NoteEv>>> list) {
    std::vector<NoteEv> out;
    // Four beats to the bar: beat 1 of bar 8 becomes beat 33. The bar numbers are used as given,
    // so they may start at 8 or leave gaps.
    for (auto& [bar, notes] : list)
        for (auto n : notes) out.push_back({bar * 4 + n.beat, n.beats, n.midi});
    return out;
}

Track menuTheme() {
    const Chord A{57, true}, F{53, false}, C{48, false}, G{55, false}, Em{52, true};
    // One chord per bar; the loop below reads 16 entries, so this list and the bar count given to
    // Song must change together.
    const std::vector<Chord> prog = {A, F, C, G, A, F, C, G, F, G, Em, A, F, G, A, A};
    Song s(105, 16, true);
    for (int b = 0; b < 16; ++b) {
        const Chord& c = prog[size_t(b)];
        auto t = tones(c);
        double base = b * 4;
        // The second half adds an extra kick and an open hat, and the lead melody further down
        // covers just these bars, 8 to 15.
        bool partB = b >= 8;
        // pad voiced around middle C
        for (int k = 0; k < 3; ++k) s.play(Instr::Pad, base, 4, t[size_t(k)] + 12, 0.7, -0.4 + 0.4 * k);
        // arpeggio
        const int pat[] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int i = 0; i < 8; ++i)
            s.play(Instr::Pluck, base + i * 0.5, 0.45, t[size_t(pat[i])] + 24, 0.5, i % 2 ? 0.45 : -0.45);
        // bass
        s.play(Instr::Bass, base, 1.4, c.root - 12, 0.9);
        s.play(Instr::Bass, base + 1.5, 0.45, c.root - 12, 0.7);
        s.play(Instr::Bass, base + 2, 1.4, c.root - 12, 0.85);
        // Root - 5 is the fifth above the bass note at root - 12, a pickup into the next bar.
        s.play(Instr::Bass, base + 3.5, 0.45, c.root - 5, 0.7);
        // drums
        s.play(Instr::Kick, base, 0.2, 0, 0.9);
        s.play(Instr::Kick, base + 2, 0.2, 0, 0.85);
        if (partB) s.play(Instr::Kick, base + 2.5, 0.2, 0, 0.6);
        s.play(Instr::Snare, base + 1, 0.2, 0, 0.45);
        s.play(Instr::Snare, base + 3, 0.2, 0, 0.5);
        for (int i = 0; i < 8; ++i) s.play(Instr::Hat, base + i * 0.5, 0.1, 0, i % 2 ? 0.45 : 0.28, 0.3);
        if (partB) s.play(Instr::OpenHat, base + 3.5, 0.3, 0, 0.35, 0.3);
    }
    s.play(Instr::Crash, 0, 1, 0, 0.45, -0.2);
    // Beat 32 is bar 8, where the second half begins.
    s.play(Instr::Crash, 32, 1, 0, 0.55, 0.2);
    melody(s, Instr::Lead,
           bars({{8, {{0, 1, 69}, {1, 1, 72}, {2, 0.5, 69}, {2.5, 0.5, 67}, {3, 1, 65}}},
                 {9, {{0, 2, 67}, {2, 1, 71}, {3, 1, 74}}},
                 {10, {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 71}, {3, 1, 67}}},
                 {11, {{0, 4, 69}}},
                 {12, {{0, 1, 69}, {1, 1, 72}, {2, 1, 77}, {3, 0.5, 76}, {3.5, 0.5, 74}}},
                 {13, {{0, 2, 74}, {2, 1, 71}, {3, 1, 67}}},
                 {14, {{0, 1, 72}, {1, 1, 71}, {2, 2, 69}}},
                 {15, {{0, 2, 64}, {2, 2, 69}}}}),
           0.85, 0.1);
    // Reverb works on what is already mixed, so it comes after the last note; anything played
    // later would stay dry.
    s.track().reverb(0.3, 1.0, 0.35);
    // track() returns a reference, so without the move the whole sample buffer would be copied.
    // The song must not be used afterwards.
    return std::move(s.track());
}

// The battle loop: 56 bars (96 s) in sections of their own, driving sixteenths at 140 bpm in
// E minor, apart from the menu's calm 105 bpm: intro, theme, drive, break, the theme a tone
// up, a build, the drive an octave up, and round to the intro.
struct Section {
    // One chord per bar, so the size of this list is also the section's length. Nothing checks
    // that the lead ends within it.
    std::vector<Chord> chords;
    std::vector<NoteEv> lead;  // beats counted from the section's first bar
    // Both are in semitones. transpose moves the chords and the lead together, while leadOctave
    // moves the lead alone and also makes it play softer.
    int transpose = 0, leadOctave = 0;
    enum Drums { Light, Full, HalfTime, Build } drums = Full;
    bool stabs = false, pad = false, bells = false;
};

Track battleTheme() {
    const Chord Em{52, true}, C{48, false}, D{50, false}, Bm{47, true}, B{47, false}, Am{57 - 12, true},
        F{53 - 12, false}, G{55 - 12, false};
    const std::vector<NoteEv> theme =
        bars({{0, {{0, 0.5, 64}, {0.5, 0.5, 64}, {1, 0.5, 67}, {1.5, 1, 71}, {2.5, 0.5, 69}, {3, 1, 67}}},
              {1, {{0, 1.5, 64}, {1.5, 0.5, 67}, {2, 1, 72}, {3, 1, 71}}},
              {2, {{0, 0.5, 69}, {0.5, 0.5, 66}, {1, 1, 62}, {2, 1, 69}, {3, 1, 66}}},
              {3, {{0, 2, 63}, {2, 1, 66}, {3, 1, 71}}},
              {4, {{0, 1, 67}, {1, 1, 64}, {2, 1.5, 72}, {3.5, 0.5, 71}}},
              {5, {{0, 1, 69}, {1, 1, 66}, {2, 2, 74}}},
              {6, {{0, 1.5, 71}, {1.5, 0.5, 69}, {2, 1, 67}, {3, 1, 64}}},
              {7, {{0, 0.5, 67}, {0.5, 0.5, 69}, {1, 2, 71}, {3, 1, 64}}},
              {8, {{0, 1, 72}, {1, 1, 71}, {2, 1, 67}, {3, 1, 64}}},
              {9, {{0, 1, 66}, {1, 1, 69}, {2, 1, 74}, {3, 0.5, 72}, {3.5, 0.5, 71}}},
              {10, {{0, 3, 71}, {3, 0.5, 69}, {3.5, 0.5, 66}}},
              {11, {{0, 2, 63}, {2, 2, 59}}}});
    // Twelve chords for the twelve bars of the theme. The B bars are major, which is why the
    // melody has D sharp (63) there.
    const std::vector<Chord> themeChords = {Em, C, D, B, C, D, Em, Em, C, D, B, B};
    const std::vector<NoteEv> drive =
        bars({{0, {{0, 1, 69}, {1, 0.5, 72}, {1.5, 0.5, 71}, {2, 1, 69}, {3, 1, 64}}},
              {1, {{0, 1.5, 65}, {1.5, 0.5, 69}, {2, 2, 72}}},
              {2, {{0, 1, 71}, {1, 1, 74}, {2, 1, 71}, {3, 1, 67}}},
              {3, {{0, 3, 64}, {3, 1, 67}}},
              {4, {{0, 1, 69}, {1, 0.5, 72}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 72}}},
              {5, {{0, 1, 72}, {1, 1, 69}, {2, 2, 65}}},
              {6, {{0, 1, 66}, {1, 1, 71}, {2, 1, 75}, {3, 1, 71}}},
              {7, {{0, 2, 75}, {2, 2, 71}}}});
    const std::vector<Chord> driveChords = {Am, F, G, Em, Am, F, B, B};
    const std::vector<NoteEv> breakLead = bars({{0, {{0, 2, 76}, {2, 2, 72}}},
                                                {1, {{0, 2, 74}, {2, 2, 71}}},
                                                {2, {{0, 3, 72}, {3, 1, 69}}},
                                                {3, {{0, 4, 71}}},
                                                {4, {{0, 2, 69}, {2, 2, 72}}},
                                                {5, {{0, 2, 76}, {2, 2, 79}}},
                                                {6, {{0, 2, 78}, {2, 1, 74}, {3, 1, 72}}},
                                                {7, {{0, 4, 74}}}});
    const std::vector<Section> sections = {
        {{Em, C, D, Bm}, {}, 0, 0, Section::Light, false, true, false},
        {themeChords, theme, 0, 0, Section::Full, false, true, false},
        {driveChords, drive, 0, 0, Section::Full, true, false, false},
        {{C, G, Am, Em, F, C, D, D}, breakLead, 0, 0, Section::HalfTime, false, true, true},
        {themeChords, theme, 2, 0, Section::Full, true, false, false},
        {{C, D, Em, Em}, {}, 0, 0, Section::Build, true, false, false},
        {driveChords, drive, 0, 12, Section::Full, true, false, true},
    };
    // The track length is summed from the sections (4 + 12 + 8 + 8 + 12 + 4 + 8 = 56), so adding
    // or cutting one resizes the loop by itself.
    int totalBars = 0;
    for (auto& sec : sections) totalBars += int(sec.chords.size());
    Song s(140, totalBars, true);
    int bar0 = 0;
    for (const Section& sec : sections) {
        const int bars = int(sec.chords.size());
        for (int b = 0; b < bars; ++b) {
            Chord c = sec.chords[size_t(b)];
            // c is a copy, so the shift stays out of the section table. It comes before tones(),
            // so bass, arpeggio, pad, stabs and bells all follow it.
            c.root += sec.transpose;
            auto t = tones(c);
            double base = (bar0 + b) * 4;
            bool last = b == bars - 1;
            // bass: syncopated eighths with octave pops (the menu's bass walks in quarters)
            const int oct[] = {0, 0, 12, 0, 0, 12, 0, 12};
            const double vel[] = {0.9, 0.55, 0.7, 0.6, 0.85, 0.6, 0.7, 0.65};
            // Half time swaps the eighths for two long notes, on beat 0 and on the off-beat at
            // 2.5, to open up the break.
            if (sec.drums == Section::HalfTime) {
                s.play(Instr::Bass, base, 1.8, c.root - 12, 0.7);
                s.play(Instr::Bass, base + 2.5, 1.4, c.root - 12, 0.55);
            } else {
                for (int i = 0; i < 8; ++i)
                    s.play(Instr::Bass, base + i * 0.5, 0.42, c.root - 12 + oct[i], vel[i]);
            }
            const int pat[] = {0, 1, 2, 1, 3, 2, 1, 2};
            // The eight-step pattern runs twice per bar in sixteenths, with the first of every
            // four accented to mark the beat.
            for (int i = 0; i < 16; ++i)
                s.play(Instr::Pluck, base + i * 0.25, 0.22, t[size_t(pat[i % 8])] + 24,
                       (i % 4 == 0 ? 0.5 : 0.34) * (sec.drums == Section::HalfTime ? 0.7 : 1.0),
                       i % 2 ? 0.5 : -0.5);
            if (sec.pad)
                for (int k = 0; k < 3; ++k)
                    s.play(Instr::Pad, base, 4, t[size_t(k)] + 12, 0.5, -0.4 + 0.4 * k);
            if (sec.stabs) {
                // In the build the stabs climb two semitones per bar above their chord: over C, D,
                // Em, Em they play 60, 64, 68, 70, so the line still rises when the chord stays
                // put. Bass and arpeggio keep to the chord.
                double lift = sec.drums == Section::Build ? 2.0 * b : 0;
                s.play(Instr::Stab, base, 0.4, c.root + 12 + lift, 0.7, -0.2);
                s.play(Instr::Stab, base + 1.5, 0.4, c.root + 12 + lift, 0.6, 0.2);
                s.play(Instr::Stab, base + 3, 0.3, c.root + 12 + lift, 0.5, 0);
            }
            if (sec.bells)
                for (int i = 0; i < 4; ++i)
                    s.play(Instr::Bell, base + i, 0.5, t[size_t(i % 4)] + 36, 0.35, i % 2 ? 0.4 : -0.4);
            // drums
            switch (sec.drums) {
                case Section::Light:
                    s.play(Instr::Kick, base, 0.2, 0, 0.8);
                    s.play(Instr::Kick, base + 2, 0.2, 0, 0.7);
                    s.play(Instr::Snare, base + 3, 0.2, 0, 0.4);
                    for (int i = 0; i < 8; ++i)
                        s.play(Instr::Hat, base + i * 0.5, 0.08, 0, i % 2 ? 0.3 : 0.2, 0.35);
                    break;
                case Section::HalfTime:
                    s.play(Instr::Kick, base, 0.2, 0, 0.8);
                    s.play(Instr::Snare, base + 2, 0.2, 0, 0.6);
                    for (int i = 0; i < 4; ++i) s.play(Instr::OpenHat, base + i + 0.5, 0.2, 0, 0.25, 0.3);
                    break;
                case Section::Build:
                    for (int i = 0; i < 4; ++i) s.play(Instr::Kick, base + i, 0.2, 0, 0.85);
                    // The roll tightens bar by bar: 4, 8, 12, then 16 hits, spaced 1, 1/2, 1/3 and
                    // 1/4 beat, while the velocity grows from 0.25 to 0.55. The 4.0 keeps the
                    // division from being done in integers.
                    for (int i = 0; i < 4 * (b + 1); ++i)
                        s.play(Instr::Snare, base + i * 4.0 / (4 * (b + 1)), 0.1, 0, 0.25 + 0.1 * b);
                    break;
                case Section::Full:
                    for (int i = 0; i < 4; ++i) s.play(Instr::Kick, base + i, 0.2, 0, 0.85);
                    // An extra kick before the bar line in every second bar makes the beat a
                    // two-bar pattern.
                    if (b % 2 == 1) s.play(Instr::Kick, base + 3.5, 0.2, 0, 0.55);
                    s.play(Instr::Snare, base + 1, 0.2, 0, 0.6);
                    s.play(Instr::Snare, base + 3, 0.2, 0, 0.65);
                    for (int i = 0; i < 16; ++i)
                        s.play(Instr::Hat, base + i * 0.25, 0.08, 0, i % 2 ? 0.22 : 0.36, 0.35);
                    break;
            }
            // Four falling toms fill the last beat of a section and lead into the next crash; in
            // the final section they lead back to the start of the loop. The half-time break goes
            // without.
            if (last && sec.drums != Section::HalfTime) {
                const double toms[] = {50, 47, 45, 43};
                for (int i = 0; i < 4; ++i)
                    s.play(Instr::Tom, base + 3 + i * 0.25, 0.2, toms[i], 0.7, -0.3 + 0.2 * i);
            }
        }
        s.play(Instr::Crash, bar0 * 4, 1, 0, 0.55, bar0 % 8 ? 0.2 : -0.2);
        // Lead beats count from the section's start, so the melody is played once here, outside
        // the bar loop; inside it, the whole line would be repeated for every bar.
        for (const NoteEv& n : sec.lead)
            s.play(Instr::Lead, bar0 * 4 + n.beat, n.beats, n.midi + sec.transpose + sec.leadOctave,
                   sec.leadOctave ? 0.7 : 0.9, 0.1);
        // Moves on only after the crash and the lead, which both need the section's own first bar.
        bar0 += bars;
    }
    s.track().reverb(0.2, 0.8, 0.4);
    return std::move(s.track());
}

Track clearJingle() {
    // Two bars at 120 bpm last 4 s, plus 2 s of tail. The crash starts at 1.5 s and is rendered
    // for 1 s and its 1.6 s release, up to 4.1 s, so it would not fit without the tail.
    Song s(120, 2, false, 2.0);
    melody(s, Instr::Lead,
           {{0, 0.3, 67},
            {1.0 / 3, 0.3, 67},
            {2.0 / 3, 0.3, 67},
            {1, 0.9, 72},
            {2, 0.45, 76},
            {2.5, 0.45, 79},
            {3, 3, 84}},
           0.9);
    // The pan follows the pitch, spreading the chord from -0.5 for note 60 to 0.5 for note 72.
    for (int m : {60, 64, 67, 72}) s.play(Instr::Pad, 3, 3, m, 0.8, (m - 66) / 12.0);
    for (int i = 0; i < 4; ++i)
        s.play(Instr::Bell, 3 + i * 0.25, 0.5, 84 + (i % 2 ? 7 : 12), 0.5, i % 2 ? 0.5 : -0.5);
    s.play(Instr::Bass, 3, 3, 36, 0.9);
    // Eight hits within beat 2, rising from 0.25 to 0.81, run into the kick, crash and final chord
    // on beat 3.
    for (int i = 0; i < 8; ++i) s.play(Instr::Snare, 2 + i * 0.125, 0.1, 0, 0.25 + 0.08 * i);
    s.play(Instr::Kick, 3, 0.3, 0, 1.0);
    s.play(Instr::Crash, 3, 2, 0, 0.8);
    s.play(Instr::Tom, 5, 0.3, 43, 0.7);
    s.track().reverb(0.3, 1.1, 0.35);
    return std::move(s.track());
}

}  // namespace

// The themes are rendered inside the lambdas, when a job runs, not when it is added. Each path
// stands both in the job's file list and in its saveSound call, and the two must agree.
// soundClassOf also matches these three names exactly: a renamed track would drop out of the Music
// class, usually into Cue, whose target is -14 instead of -18.
void addMusicJobs(Jobs& jobs) {
    jobs.push_back({"menubg",
                    {"Music/menubg.ogg"},
                    [](Output& out) {
                        Track t = menuTheme();
                        saveSound(out, "Music/menubg.ogg", t, 2, 0.35f);
                    },
                    10});
    jobs.push_back({"fightbg",
                    {"Music/fightbg.ogg"},
                    [](Output& out) {
                        Track t = battleTheme();
                        saveSound(out, "Music/fightbg.ogg", t, 2, 0.35f);
                    },
                    30});
    jobs.push_back({"gameclear",
                    {"Music/gameclear.ogg"},
                    [](Output& out) {
                        Track t = clearJingle();
                        saveSound(out, "Music/gameclear.ogg", t, 2, 0.4f);
                    },
                    2});
}

}  // namespace assetgen
