#pragma once
// Writes whose every step is checked to the close: a full disk, a read-only folder or a file
// that cannot be replaced gives false and the system's reason, never a cut file reported as
// written.
#include <cstddef>
#include <string>

namespace engine {

// Creates or truncates path and writes the bytes; a failed write or close is reported.
bool writeFileChecked(const std::string& path, const void* data, std::size_t size, std::string& error);

// Writes a new file next to path (unique name, fsynced), then renames it over path and syncs
// the folder, so path holds the old contents or the new ones, never a part. Refuses to
// replace anything but a regular file or a symbolic link. stopBeforeRename (tests) leaves the
// complete temporary file in place and fails, as if the process had died there.
bool replaceFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& error,
                           bool stopBeforeRename = false);

// The name a file's replacement is written under before the rename: unique per process.
std::string temporaryNameFor(const std::string& path);

// A picture written on the request of an input file: a new file, or one that replaces a PNG
// picture, and never through a symbolic link; anything else is refused with the reason.
bool writePictureFile(const std::string& path, const void* data, std::size_t size, std::string& error);

// fsync of a folder, so a rename in it lasts a power cut (best effort).
void syncFolder(const std::string& dir);

}  // namespace engine
