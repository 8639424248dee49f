// Shared pieces of the asset generator: colours, a seeded random generator, the job list and
// the output folder that records every file written.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
    constexpr Rgb() = default;
    constexpr Rgb(double r_, double g_, double b_) : r(r_), g(g_), b(b_) {}
    // 0xRRGGBB
    static constexpr Rgb hex(uint32_t v) {
        return Rgb(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
    }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Rgb lighter(double t) const { return mix(Rgb(1, 1, 1), t); }
    Rgb darker(double t) const { return mix(Rgb(0, 0, 0), t); }
    Rgb scaled(double k) const { return {clamp01(r * k), clamp01(g * k), clamp01(b * k)}; }
    static double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
};

// Small deterministic generator (splitmix64); the standard distributions are not portable.
class Rng {
  public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    explicit Rng(const std::string& name) : Rng(hashName(name)) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int irange(int a, int b) { return a + int(next() % uint64_t(b - a + 1)); }  // [a, b]
    double signedUnit() { return uniform() * 2 - 1; }
    static uint64_t hashName(const std::string& s) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    }

  private:
    uint64_t s_;
};

// Folder that receives the generated files. Thread-safe; remembers what was written and, for
// pictures, their size, so the manifest can list it.
class Output {
  public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path pathFor(const std::string& rel);  // creates the parent folders
    void writeBytes(const std::string& rel, const std::vector<uint8_t>& data);
    void writeText(const std::string& rel, const std::string& text);
    void copyFile(const std::string& rel, const std::filesystem::path& src);
    void recordPicture(const std::string& rel, int w, int h);
    void recordFile(const std::string& rel);

    struct Entry {
        int w = 0, h = 0;  // pictures only
    };
    std::map<std::string, Entry> written() const;

  private:
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> written_;
};

// One unit of work: the files it promises and the code that makes them.
struct Job {
    std::string name;
    std::vector<std::string> outputs;
    std::function<void(Output&)> run;
    int cost = 1;  // rough relative run time; the longest jobs start first
};

using Jobs = std::vector<Job>;

// Every group of assets registers its jobs here.
void addCraftJobs(Jobs& jobs);
void addShotJobs(Jobs& jobs);
void addTerrainJobs(Jobs& jobs);
void addFxJobs(Jobs& jobs);
void addUiJobs(Jobs& jobs);
void addMenuJobs(Jobs& jobs);
void addFontJobs(Jobs& jobs);
void addSoundJobs(Jobs& jobs);
void addMusicJobs(Jobs& jobs);
void addIconJobs(Jobs& jobs);

constexpr double kPi = 3.14159265358979323846;

inline std::string fmt2(int v) {  // two digits, zero padded
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace assetgen
