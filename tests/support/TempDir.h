#pragma once
// A private folder under the system's temporary directory, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "skyraid") {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path_ = mkdtemp(templ.data()) ? templ : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
