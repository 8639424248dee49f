// Writes the game's profile over and over, for scripts/kill-test.sh, which kills it with
// SIGKILL at random moments and starts it again.
//
//   profile_writer DATA_DIR JOURNAL [WRITES]
//
// At start it loads the profile the way the game does (Session over the key-value store in
// DATA_DIR) and checks it against JOURNAL, the record of what the runs before it wrote:
//  - the file is whole: it reads as a property list (nothing kept aside as damaged) and every
//    key seeded by the first run still holds its value;
//  - nothing stored is lost: the coins, the best score and plane 1's level are those of the
//    last write that completed ("stored" line), or those of the write that was under way when
//    the process died ("writing" line): the old profile or the new one, never anything else.
// Then it makes WRITES changes (endless when not given), each one a write of the whole profile:
// in turn coins earned with Session::changeCoinBalance, a new best score, and a plane level bought (coins
// paid and the level raised in one batch, as the hangar does). Each change is
// journalled as "writing COINS TOP" before and "stored COINS TOP" after the store's write;
// the journal is appended with single write() calls, which a SIGKILL cannot tear.
// The first run (no journal yet) seeds the profile and journals it as stored.
// Exit 0 after the writes, 1 when the check at start fails (one line naming what was lost),
// 2 on bad arguments.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/profile/ProfileKeys.h"
#include "game/session/Session.h"

namespace fs = std::filesystem;

namespace {

struct State {
    int coins = 0;
    int top = 0;
    int level = 1;  // plane 1's level, 1..10
    bool operator==(const State&) const = default;
};

// Keys the first run stores and every later start must find unchanged (coins, the best score
// and plane 1's level are checked against the journal instead).
struct SeedKey {
    std::string name;
    int value;
};
std::vector<SeedKey> seedKeys() {
    using namespace ProfileKeys;
    return {{kLife.name, 4},
            {kBomb.name, 7},
            {kSpeed.name, 2},
            {kPlaneType.name, 3},
            {kSupportUnitType.name, 2},
            {kPlaneLevel.name(2), 3},
            {kPlaneUnlocked.name(2), 1},
            {kSupportUnitOwned.name(2), 1},
            {kSupportUnitLevel.name(2), 4}};
}
constexpr State kSeedState{1000, 500, 5};
constexpr int kLevelPrice = 2;

std::string stateText(const State& s) {
    return std::to_string(s.coins) + " " + std::to_string(s.top) + " " + std::to_string(s.level);
}

class Journal {
  public:
    explicit Journal(const std::string& path) : path_(path) {}

    // Every complete line, oldest first.
    std::vector<std::string> lines() const {
        std::ifstream in(path_);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            if (!in.eof()) lines.push_back(line);  // a line without its newline is incomplete
        return lines;
    }

    void append(const std::string& word, const State& s) {
        if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        const std::string line = word + " " + stateText(s) + "\n";
        if (fd_ < 0 || ::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            std::fprintf(stderr, "profile_writer: cannot append to %s\n", path_.c_str());
            std::exit(2);
        }
    }

  private:
    std::string path_;
    int fd_ = -1;
};

bool parseLine(const std::string& line, std::string& word, State& s) {
    std::istringstream in(line);
    return static_cast<bool>(in >> word >> s.coins >> s.top >> s.level);
}

int fail(const std::string& what) {
    std::printf("LOST: %s\n", what.c_str());
    return 1;
}

// The states a start may find: the last one journalled and, when that was a write under way
// (which may not have landed), the last one known to be on disk before it.
std::vector<State> acceptable(const std::vector<std::string>& lines) {
    std::vector<State> ok;
    std::string word;
    State s;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!parseLine(*it, word, s)) continue;
        ok.push_back(s);
        if (word != "writing") break;
    }
    return ok;
}

int planeLevel() {
    return engine::KeyValueStore::shared().getIntegerForKey(ProfileKeys::kPlaneLevel.name(1), -1);
}

int checkStart(const Session& config, const std::string& dataDir, const std::vector<std::string>& journal) {
    if (engine::Log::contains("damaged store")) return fail("the profile did not read as a property list");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            return fail("a damaged copy was kept: " + entry.path().filename().string());
    const engine::KeyValueStore& store = engine::KeyValueStore::shared();
    for (const SeedKey& k : seedKeys()) {
        const int v = store.getIntegerForKey(k.name, -12345);
        if (v != k.value)
            return fail("key " + k.name + " holds " + std::to_string(v) + ", stored " +
                        std::to_string(k.value));
    }
    const State found{config.coinBalance, config.topScore, planeLevel()};
    const std::vector<State> ok = acceptable(journal);
    if (ok.empty()) return fail("the journal has no complete line");
    for (const State& s : ok)
        if (s == found) return 0;
    std::string expected;
    for (const State& s : ok) expected += (expected.empty() ? "" : " or ") + stateText(s);
    return fail("coins, best score and level " + stateText(found) + ", expected " + expected);
}

void seed(Journal& journal) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    for (const SeedKey& k : seedKeys()) store.setIntegerForKey(k.name, k.value);
    store.setIntegerForKey(ProfileKeys::kCoins.name, kSeedState.coins);
    store.setIntegerForKey(ProfileKeys::kTopScore.name, kSeedState.top);
    store.setIntegerForKey(ProfileKeys::kPlaneLevel.name(1), kSeedState.level);
    journal.append("stored", kSeedState);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: profile_writer DATA_DIR JOURNAL [WRITES]\n");
        return 2;
    }
    const std::string dataDir = argv[1];
    const long writes = argc == 4 ? std::atol(argv[3]) : -1;
    engine::Log::setEcho(false);
    engine::FileUtils::shared().setDataDir(dataDir);
    Journal journal(argv[2]);

    const bool first = !fs::exists(argv[2]);
    if (first) seed(journal);
    Session* config = Session::shared();
    if (!first) {
        const int verdict = checkStart(*config, dataDir, journal.lines());
        if (verdict != 0) return verdict;
        journal.append("loaded", {config->coinBalance, config->topScore, planeLevel()});
    }
    for (long n = 0; writes < 0 || n < writes; ++n) {
        const State now{config->coinBalance, config->topScore, planeLevel()};
        State next = now;
        switch (n % 3) {
            case 0:
                next.coins += static_cast<int>(n % 7) + 1;
                break;
            case 1:
                next.top += static_cast<int>(n % 5) + 1;  // only a higher score is stored
                break;
            default:
                next.coins -= kLevelPrice;
                next.level = now.level % 10 + 1;
                break;
        }
        journal.append("writing", next);
        if (next.level != now.level) {
            engine::KeyValueStore::Batch purchase;
            config->changeCoinBalance(-kLevelPrice);
            ProfileKeys::write(ProfileKeys::kPlaneLevel, 1, next.level);
        } else if (next.coins != now.coins) {
            config->changeCoinBalance(next.coins - now.coins);
        } else {
            config->recordScore(next.top);
        }
        journal.append("stored", next);
    }
    return 0;
}
