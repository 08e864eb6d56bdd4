#pragma once
#include <string>
#include <vector>

namespace eng {

// Where assets are read from and where the player's data is written.
class FileUtils {
  public:
    static FileUtils& shared();

    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }

    // Asset names are relative to the asset root; "a//b" reads as "a/b". Absolute paths pass through.
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Whole file as bytes; an absent or unreadable file reads as empty (with a log line).
    std::string readFile(const std::string& name) const;

    // Asset files read so far (relative names through readFile, and decoded images). Play must not
    // read any: tests compare the count before and after the ticks they drive.
    static long assetReads();
    static void countAssetRead(const std::string& path);
    // The path of the latest of them, for a test to say what was read.
    static std::string lastAssetRead();

    // The directory the game may write to, always ending in '/'. Until a directory is set it is the
    // platform's per-user preference folder; it is created when missing.
    const std::string& writablePath();
    // Overrides the writable directory (command line, environment, tests); creates it when missing.
    // False (with a log line) when it cannot be created; the path is taken all the same.
    bool setWritablePath(const std::string& dir);

    // The folder holding the running executable, ending in '/', or empty when unknown.
    static std::string executableDir();
    // The first candidate that is an existing directory; empty (with a log line) when none is.
    static std::string firstExistingDir(const std::vector<std::string>& candidates);
    // Asset root choice of the desktop build: the option when given, else "assets" next to the
    // executable, else the build's asset folder.
    static std::string chooseAssetRoot(const std::string& option, const std::string& buildAssetDir);

  private:
    std::string assetRoot_ = ".";
    std::string writable_;
};

// Creates a directory and its missing parents; true when it exists afterwards.
bool makeDirectories(const std::string& dir);

}  // namespace eng
