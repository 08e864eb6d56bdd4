/*
 * Compares an asset folder with the list in its MANIFEST and reports the differences. The check
 * only gathers results, sorting each listed file into absent, wrong size or fine, and the report
 * turns them into log lines. Sizes alone are compared, so a change that keeps the length goes
 * unseen.
 */
#include "engine/storage/asset_manifest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace eng {

ManifestCheck checkAssetManifest(const std::string& root) {
    ManifestCheck c;
    std::ifstream in(root + "/MANIFEST");
    std::string line;
    // The header must match exactly; otherwise haveManifest stays false and the folder counts as
    // incomplete.
    if (!in || !std::getline(in, line) || line != "ironhail-assets 1") return c;
    c.haveManifest = true;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        unsigned long long size = 0;
        std::string rel;
        // Takes the rest of the line after one space, so "12 a b.png" gives size 12 and the path
        // "a b.png". Lines of another shape are skipped.
        if (!(words >> size) || words.get() != ' ' || !std::getline(words, rel) || rel.empty()) continue;
        std::error_code ec;
        std::filesystem::path p = std::filesystem::path(root) / rel;
        // The error_code overloads don't throw; a failing file_size returns the largest value,
        // which lands in wrongSize.
        if (!std::filesystem::is_regular_file(p, ec))
            c.missing.push_back(rel);
        else if (std::filesystem::file_size(p, ec) != size)
            c.wrongSize.push_back(rel);
    }
    return c;
}

namespace {
std::string firstFew(const std::vector<std::string>& names) {
    constexpr size_t kShown = 5;
    std::string text;
    for (size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
    // Seven names show five, then " and 2 more".
    if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}
}  // namespace

bool reportAssetManifest(const std::string& root, const ManifestCheck& c) {
    if (c.complete()) return true;
    const char* rebuild = "rebuild the art with cmake --build --preset release (or scripts/play)";
    if (!c.haveManifest) {
        logWarning("The asset folder %s has no MANIFEST, so it cannot be checked; %s", root.c_str(), rebuild);
        return false;
    }
    if (!c.missing.empty())
        logError("The asset folder %s lacks %zu file%s: %s; %s", root.c_str(), c.missing.size(),
                 c.missing.size() == 1 ? "" : "s", firstFew(c.missing).c_str(), rebuild);
    if (!c.wrongSize.empty())
        logError("In the asset folder %s, %zu file%s changed since they were made: %s; %s", root.c_str(),
                 c.wrongSize.size(), c.wrongSize.size() == 1 ? "" : "s", firstFew(c.wrongSize).c_str(),
                 rebuild);
    return false;
}

}  // namespace eng
