// Start-up cost of a hostile profile: a 5 MB property list of 105000 keys in the data folder.
// Times parsing it, opening the store over it, the profile singleton's start and one purchase
// (a batch of two changes, one write of the whole file). For scale it also times filling a
// dictionary the way the reader used to (a scan of every key before each insert) against the
// indexed dictionary, at a few sizes. Prints milliseconds; nothing here passes or fails.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "game/session/Session.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kKeys = 105000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string keyName(int i) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "k%06d_hostile", i);
    return buf;
}

std::string hostileProfile(int keys) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>gl_xx</key><integer>5000</integer>\n";
    for (int i = 0; i < keys; ++i)
        text += "\t<key>" + keyName(i) + "</key><integer>" + std::to_string(i * 7) + "</integer>\n";
    text += "</dict>\n</plist>\n";
    return text;
}

// The reader's old way: look the key up by scanning, then append.
double fillByScanning(int keys) {
    const Clock::time_point start = Clock::now();
    std::vector<std::pair<std::string, int>> dict;
    for (int i = 0; i < keys; ++i) {
        const std::string key = keyName(i);
        bool found = false;
        for (auto& e : dict)
            if (e.first == key) {
                e.second = i;
                found = true;
                break;
            }
        if (!found) dict.emplace_back(key, i);
    }
    const double ms = msSince(start);
    if (dict.size() != std::size_t(keys)) std::printf("unexpected size\n");
    return ms;
}

double fillIndexed(int keys) {
    const Clock::time_point start = Clock::now();
    engine::Value dict = engine::Value::dict();
    for (int i = 0; i < keys; ++i) dict.set(keyName(i), engine::Value(i));
    const double ms = msSince(start);
    if (dict.size() != std::size_t(keys)) std::printf("unexpected size\n");
    return ms;
}

}  // namespace

int main() {
    engine::Log::setEcho(false);
    char tmpl[] = "/tmp/skyraid-bench-profile-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) return 1;
    const fs::path dir = made;
    const std::string text = hostileProfile(kKeys);
    const fs::path file = dir / engine::KeyValueStore::kFileName;
    std::ofstream(file, std::ios::binary) << text;
    std::printf("hostile profile: %d keys, %.1f MB\n", kKeys + 1, double(text.size()) / 1e6);

    Clock::time_point t = Clock::now();
    engine::PlistParseResult parsed = engine::parsePlist(text);
    std::printf("parse the property list:        %8.1f ms (%zu keys)\n", msSince(t), parsed.value.size());

    t = Clock::now();
    engine::FileUtils::shared().setDataDir(dir.string());
    engine::KeyValueStore::resetShared();
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    std::printf("open the store (read + parse):  %8.1f ms\n", msSince(t));

    t = Clock::now();
    Session* config = Session::shared();
    std::printf("profile start (Config):         %8.1f ms (coins %d)\n", msSince(t), config->coinBalance);

    t = Clock::now();
    {
        engine::KeyValueStore::Batch purchase(store);
        store.setIntegerForKey("per1_nowLv", 2);
        config->changeCoinBalance(-200);
    }
    std::printf("one purchase (one whole write): %8.1f ms\n", msSince(t));

    std::printf("\nfilling a dictionary of n keys:\n%8s %16s %12s\n", "n", "scan per key", "indexed");
    for (int n : {5000, 10000, 20000, 40000})
        std::printf("%8d %13.1f ms %9.1f ms\n", n, fillByScanning(n), fillIndexed(n));
    std::printf("%8d %16s %9.1f ms\n", kKeys, "(skipped)", fillIndexed(kKeys));

    Session::resetForTests();
    engine::KeyValueStore::resetShared();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
