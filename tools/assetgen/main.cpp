// ironhail-assetgen: draws the game's art into an asset folder, or checks that a folder is complete.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/manifest.h"

static int usage() {
    std::fprintf(stderr,
                 "usage: ironhail-assetgen --out DIR [--density 1|2] [--preview DIR] [--threads N]\n"
                 "       ironhail-assetgen --check DIR\n");
    return 2;
}

int main(int argc, char** argv) {
    assetgen::GenOptions opt;
    std::string check;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue)
            opt.outDir = argv[++i];
        else if (a == "--preview" && hasValue)
            opt.previewDir = argv[++i];
        else if (a == "--check" && hasValue)
            check = argv[++i];
        else if (a == "--density" && hasValue)
            opt.density = std::atoi(argv[++i]);
        else if (a == "--threads" && hasValue)
            opt.threads = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (opt.density != 1 && opt.density != 2) return usage();
    if (opt.outDir.empty() && check.empty()) return usage();
    const assetgen::Catalogue& cat = assetgen::gameCatalogue();
    if (!opt.outDir.empty()) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = assetgen::generate(cat, opt);
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ironhail-assetgen: %s in %.1f s (density %d)\n", ok ? "generated" : "FAILED", secs,
                    opt.density);
        if (!ok) return 1;
        if (!assetgen::writeManifest(opt.outDir)) {
            std::printf("ironhail-assetgen: cannot write the manifest in %s\n", opt.outDir.c_str());
            return 1;
        }
    }
    if (!check.empty()) {
        std::vector<std::string> missing = assetgen::findMissing(cat, check);
        for (const std::string& m : missing) std::printf("missing: %s\n", m.c_str());
        if (!missing.empty()) {
            std::printf("ironhail-assetgen: %zu missing in %s\n", missing.size(), check.c_str());
            return 1;
        }
        std::printf("ironhail-assetgen: %s is complete\n", check.c_str());
    }
    return 0;
}
