/*
 * Walks a folder tree, collects the path and size of its regular files and writes them as a sorted
 * list. The list goes to a temporary file first, and the final rename puts it in place only once
 * it is written.
 */
#include "tools/assetgen/manifest.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

bool writeManifest(const std::string& dir) {
    std::vector<std::pair<std::string, uintmax_t>> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        if (ec) return false;
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Skipping a hidden folder's own entry is not enough; this keeps its contents out too.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || rel == kManifestName) continue;
        files.emplace_back(rel, it->file_size());
    }
    if (ec) return false;
    // Directory order is unspecified, so sorting keeps the list repeatable.
    std::sort(files.begin(), files.end());
    std::string tmp = dir + "/" + kManifestName + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << "ironhail-assets 1\n";
        for (const auto& [rel, size] : files) out << size << ' ' << rel << '\n';
        out.flush();
        if (!out) return false;
    }
    // The block above has closed the stream by now.
    fs::rename(tmp, dir + "/" + kManifestName, ec);
    return !ec;
}

}  // namespace assetgen
