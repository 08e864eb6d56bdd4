#pragma once
#include <string>
#include <vector>

namespace eng {

// What an asset folder lacks against the list of files its generator wrote ("MANIFEST": a header
// line, then "<size> <relative path>" per file).
struct ManifestCheck {
    bool haveManifest = false;
    std::vector<std::string> missing;    // listed but not there
    std::vector<std::string> wrongSize;  // there, but not the size that was written
    bool complete() const { return haveManifest && missing.empty() && wrongSize.empty(); }
};

ManifestCheck checkAssetManifest(const std::string& root);

// Logs what the check found, naming the files (the first few) and how to rebuild the folder; true
// when the folder is complete.
bool reportAssetManifest(const std::string& root, const ManifestCheck& check);

}  // namespace eng
