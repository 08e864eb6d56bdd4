// ironhail-assetgen: draws the game's art into an asset folder, or checks that a folder is complete.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/manifest.h"

// Draws each picture whose name matches `pattern` as shipped (at density 2) on a grey card with its
// frame outlined in red, one PNG a picture in dir: how to look at one picture against its frame.
static int lookAt(const assetgen::Catalogue& cat, const std::string& dir, const std::string& pattern) {
    std::regex re(pattern);
    // Holds pointers into the catalogue, so cat must stay unchanged while the list is in use.
    std::vector<const assetgen::Picture*> all;
    for (const assetgen::SheetEntry& s : cat.sheets)
        for (const assetgen::Picture& p : s.frames) all.push_back(&p);
    for (const assetgen::ImageEntry& i : cat.images) all.push_back(&i.picture);
    for (const assetgen::ParticleEntry& p : cat.particles) all.push_back(&p.texture);
    int n = 0;
    for (const assetgen::Picture* p : all) {
        // A match anywhere in the name is enough; anchor the pattern with ^ and $ to pick one
        // exact name.
        if (!std::regex_search(p->name, re)) continue;
        constexpr int kD = 2, kPad = 12;
        assetgen::Canvas pic(p->w, p->h, kD);
        p->draw(pic);
        assetgen::Image img = pic.finish();
        // The surface borrows the texels of img without copying them, so img has to stay alive
        // while the card is drawn. Image rows have no padding, hence the stride of width * 4.
        cairo_surface_t* src =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.px.data()),
                                                CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
        // The card is sized in final pixels at density 1: a picture 100 wide gets (100 + 24) * 2 =
        // 248, with the picture starting at 24.
        assetgen::Canvas card((p->w + 2 * kPad) * kD, (p->h + 2 * kPad) * kD, 1);
        cairo_t* cr = card.cr();
        // Drops any transform the canvas set up, so the coordinates below are plain card pixels.
        cairo_identity_matrix(cr);
        cairo_set_source_rgb(cr, 0.45, 0.47, 0.5);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0.1, 0.1);
        cairo_set_line_width(cr, 1);
        // The half-pixel offset centres the line at 23.5, so it fills pixel column 23 exactly and
        // stays just outside the picture at 24. The extra 1 in width and height does the same on
        // the far sides.
        cairo_rectangle(cr, kPad * kD - 0.5, kPad * kD - 0.5, img.width + 1, img.height + 1);
        cairo_stroke(cr);
        cairo_set_source_surface(cr, src, kPad * kD, kPad * kD);
        cairo_paint(cr);
        cairo_surface_destroy(src);
        // Slashes become underscores so that each file lands directly in dir and no subfolders are
        // needed.
        std::string file = p->name;
        for (char& ch : file)
            if (ch == '/') ch = '_';
        if (!assetgen::savePng(card.finish(), dir + "/" + file + ".png")) return 1;
        ++n;
    }
    std::printf("ironhail-assetgen: drew %d pictures into %s\n", n, dir.c_str());
    // A pattern that matches nothing counts as a failure, so a mistyped name shows in the exit
    // code.
    return n > 0 ? 0 : 1;
}

// Returns 2 so that main can pass on a bad command line as something other than 1, the code for
// failed work.
static int usage() {
    std::fprintf(
        stderr,
        "usage: ironhail-assetgen --out DIR [--density 1|2] [--preview DIR] [--threads N]\n"
        "       ironhail-assetgen --check DIR\n"
        "       ironhail-assetgen --fits   (pictures shrunk to fit their frames, and by how much)\n");
    return 2;
}

// Parses the options, then runs the requested jobs. A look request runs alone and ends the
// program; the others can be combined and run in the order fits, out, check, so one call can
// generate a folder and then check it.
int main(int argc, char** argv) {
    assetgen::GenOptions opt;
    std::string check;
    bool fits = false;
    std::string lookDir, lookPattern;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value matches no branch below and ends in the usage
        // text.
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue)
            opt.outDir = argv[++i];
        else if (a == "--preview" && hasValue)
            opt.previewDir = argv[++i];
        else if (a == "--check" && hasValue)
            check = argv[++i];
        else if (a == "--look" && i + 2 < argc) {
            lookDir = argv[++i];
            lookPattern = argv[++i];
        } else if (a == "--fits")
            fits = true;
        else if (a == "--density" && hasValue)
            opt.density = std::atoi(argv[++i]);
        else if (a == "--threads" && hasValue)
            opt.threads = std::atoi(argv[++i]);
        else
            return usage();
    }
    // atoi turns text that is not a number into 0, which is rejected here. For the thread count
    // the same 0 is valid and means one per hardware thread.
    if (opt.density != 1 && opt.density != 2) return usage();
    if (opt.outDir.empty() && check.empty() && !fits && lookDir.empty()) return usage();
    const assetgen::Catalogue& cat = assetgen::gameCatalogue();
    if (!lookDir.empty()) return lookAt(cat, lookDir, lookPattern);
    if (fits) {
        for (const assetgen::FitShrink& f : cat.shrunkToFit)
            std::printf("%.3f %.3f %s\n", f.sx, f.sy, f.name.c_str());
        std::printf("ironhail-assetgen: %zu pictures shrunk to fit\n", cat.shrunkToFit.size());
    }
    if (!opt.outDir.empty()) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = assetgen::generate(cat, opt);
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ironhail-assetgen: %s in %.1f s (density %d)\n", ok ? "generated" : "FAILED", secs,
                    opt.density);
        if (!ok) return 1;
        // Written after generation has succeeded, because it records the sizes of the finished
        // files. A failed run returns above without touching the manifest.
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
