#pragma once
// Loads everything the game reads from its asset folder and reports what is wrong, one line
// per problem in the form "FILE: what is wrong". The desktop host runs it for
// "skyraid --check-content"; tests point it at fixture folders.
#include <string>
#include <vector>

class ContentChecker {
  public:
    // Checks the content under assetRoot (the engine's asset root is switched there for the
    // run and restored after). Appends the problems found and returns 1 when there were any,
    // else 0. extraAssets are further picture or sound paths other parts of the game name.
    static int run(const std::string& assetRoot, std::vector<std::string>& problems,
                   const std::vector<std::string>& extraAssets = {});

    // What the check covers besides the level files and the bullet list.
    static const std::vector<std::string>& layoutFiles();
    static const std::vector<std::string>& effectFiles();
    static const std::vector<std::string>& requiredTextKeys();  // keys the screens look up
    static constexpr const char* kTextFile = "strings.xml";
    static const std::vector<std::string>& musicFiles();   // background music and the boss's end
    static const std::vector<std::string>& bitmapFonts();  // .fnt files the battle draws with
    // Pictures and sounds named by the plane, support-unit, enemy, boss and level tables, by
    // the sound-effect table and the music, each once. Sounds are decoded whole, fonts drawn.
    static std::vector<std::string> tablePictures();
    static std::vector<std::string> tableSounds();
};
