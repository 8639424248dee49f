#pragma once
// A running scene drawn by the null backend, for targets that build node trees from a file and
// must show them for a few frames; and the content checker over a folder holding only the
// input, for targets whose format the checker reads too.
#include <string>

namespace engine {
class Node;
}

namespace fuzz {

// Quiets the log (quietLog) and boots the director with the null backend and a 640 x 960
// scene, once per process.
void startScene();
// Adds node to the running scene, steps frames frames, removes it with cleanup and purges the
// texture cache, so nothing an input loaded lives on into the next one.
void showFor(engine::Node* node, int frames);
// Loads every picture the asset folder's manifest lists and keeps it for the rest of the run,
// so that targets which build the game's screens from the real asset folder decode each
// picture once per process instead of once per input (the screens let go of their pictures
// when they leave). Call before the first input, with the real asset folder as the root.
void keepEveryPicture();
// A fresh folder below the scratch folder, made the asset root, holding "page.png": a small
// real picture (256 x 128, from the asset folder SKYRAID_ASSETS names; missing without one)
// for formats that cut rectangles out of a picture. Returns the folder.
std::string pictureFolder(const std::string& name);
// Writes text as assetPath of an otherwise empty folder and runs the content checker over it.
void checkContentWith(const std::string& assetPath, const std::string& text);

}  // namespace fuzz
