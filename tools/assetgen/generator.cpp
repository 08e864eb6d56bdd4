/*
 * Renders a Catalogue and writes it to disk in two parallel phases. The first draws everything and
 * writes images, particles and other files at once, while sheet frames stay in memory; the second
 * packs each sheet's frames into pages and writes them. Previews, when asked for, reuse the
 * pictures still in memory, and the density file comes last. A failure clears a shared flag but
 * does not stop the rest, so one run reports as many problems as it can.
 */
#include "tools/assetgen/generator.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "tools/assetgen/art_ui_preview.h"
#include "tools/assetgen/preview.h"
#include "tools/assetgen/scene_preview.h"
#include "tools/assetgen/sheet_builder.h"

namespace fs = std::filesystem;

namespace assetgen {

// Runs fn once for each index below n and returns when all are done. Order is not fixed and calls
// overlap, so fn must write to separate slots or atomics. An exception leaving fn ends the
// program.
void parallelFor(size_t n, int threads, const std::function<void(size_t)>& fn) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // No more threads than items: n = 3 with 8 threads gives 3, two in the pool plus the caller.
    threads = int(std::min<size_t>(size_t(threads), std::max<size_t>(n, 1)));
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands out each index once, so a thread that finishes early simply
        // takes the next one.
        for (size_t i = next++; i < n; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

static bool writeText(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // An error here is ignored because opening the file then fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    // Closing before the test flushes the buffer, so a full disk shows up as a failed write.
    f.close();
    if (!f) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return bool(f);
}

static bool writeImage(const fs::path& path, const Image& img) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string p = path.string();
    // The last suffix decides: "a.png.webp" is saved as WebP.
    bool webp = p.size() > 5 && p.compare(p.size() - 5, 5, ".webp") == 0;
    return webp ? saveWebp(img, p) : savePng(img, p);
}

static Image render(const Picture& pic, int density) {
    Canvas c(pic.w, pic.h, density);
    // A picture without a draw function comes out clear at its full size.
    if (pic.draw) pic.draw(c);
    return c.finish();
}

static bool isIntegerKey(const std::string& k) {
    return k == "maxParticles" || k == "emitterType" || k == "blendFuncSource" || k == "blendFuncDestination";
}

std::string particlePlistXml(const std::vector<std::pair<std::string, double>>& values,
                             const std::string& textureFile) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    char buf[160];
    for (const auto& [k, v] : values) {
        // These keys are rounded and written as <integer>; the rest become <real> with six
        // significant digits, so 0.1234567 is written as 0.123457. A line longer than buf would be
        // cut short, so key names must stay short.
        if (isIntegerKey(k))
            std::snprintf(buf, sizeof buf, "  <key>%s</key><integer>%lld</integer>\n", k.c_str(),
                          std::llround(v));
        else
            std::snprintf(buf, sizeof buf, "  <key>%s</key><real>%.6g</real>\n", k.c_str(), v);
        s += buf;
    }
    // findMissing searches for this exact text, so a change to its layout must be made there as
    // well.
    s += "  <key>textureFileName</key><string>" + textureFile + "</string>\n";
    s += "</dict></plist>\n";
    return s;
}

// Sizes and positions in particle files are in points; they do not change with density.
bool generate(const Catalogue& cat, const GenOptions& opt) {
    fs::path out(opt.outDir);
    // Atomic because workers on several threads may clear it.
    std::atomic<bool> ok{true};
    std::error_code ec;
    fs::create_directories(out, ec);

    // Phase 1: draw every sheet frame, every loose image (written at once) and every particle texture.
    struct FrameTask {
        size_t sheet, frame;
    };
    std::vector<FrameTask> frameTasks;
    // Sized fully before the threads start, so each task fills its own slot without a lock and no
    // vector grows under another thread.
    std::vector<std::vector<RenderedFrame>> rendered(cat.sheets.size());
    for (size_t s = 0; s < cat.sheets.size(); ++s) {
        rendered[s].resize(cat.sheets[s].frames.size());
        for (size_t f = 0; f < cat.sheets[s].frames.size(); ++f) frameTasks.push_back({s, f});
    }
    std::vector<Image> loose(cat.images.size());
    size_t nImages = cat.images.size(), nParticles = cat.particles.size(), nFiles = cat.files.size();
    // Big pictures first so the threads finish together.
    size_t total = nImages + nParticles + nFiles + frameTasks.size();
    // One index runs over images, particles, files and frames in that order, and each group's size
    // is taken off before the next test. With 2 images, 1 particle and 3 files, i = 4 becomes 2,
    // then 1, which is the second file.
    parallelFor(total, opt.threads, [&](size_t i) {
        if (i < nImages) {
            const Picture& p = cat.images[i].picture;
            loose[i] = render(p, opt.density);
            if (!writeImage(out / p.name, loose[i])) ok = false;
            // Without previews nothing reads the picture again, so its memory is released early.
            if (opt.previewDir.empty()) loose[i] = Image();
            return;
        }
        i -= nImages;
        if (i < nParticles) {
            const ParticleEntry& ps = cat.particles[i];
            fs::path plist = out / ps.path;
            Image tex = render(ps.texture, opt.density);
            if (!writeImage(plist.parent_path() / ps.texture.name, tex)) ok = false;
            if (!writeText(plist, particlePlistXml(ps.values, ps.texture.name))) ok = false;
            return;
        }
        i -= nParticles;
        if (i < nFiles) {
            const FileEntry& fe = cat.files[i];
            std::vector<uint8_t> bytes = fe.make(opt.density);
            if (!writeText(out / fe.path, std::string(bytes.begin(), bytes.end()))) ok = false;
            return;
        }
        i -= nFiles;
        const FrameTask& t = frameTasks[i];
        const Picture& p = cat.sheets[t.sheet].frames[t.frame];
        // Kept rather than written: packing needs all frames of the sheet, and the first
        // parallelFor returns only when they are drawn.
        rendered[t.sheet][t.frame] = {p.name, render(p, opt.density)};
    });

    // Phase 2: pack and write every sheet.
    parallelFor(cat.sheets.size(), opt.threads, [&](size_t s) {
        const SheetEntry& entry = cat.sheets[s];
        std::vector<SheetPage> pages;
        if (!buildSheet(rendered[s], entry.allowRotate, opt.maxPageSide, &pages)) {
            std::fprintf(stderr, "assetgen: cannot pack %s\n", entry.path.c_str());
            ok = false;
            return;
        }
        fs::path plist = out / entry.path;
        std::string base = entry.path.substr(0, entry.path.size() - 6);  // without ".plist"
        // The loader prefers a plain sheet over a numbered series, so the form not written now must go.
        std::error_code rmErr;
        if (pages.size() > 1) {
            fs::remove(out / (base + ".plist"), rmErr);
            fs::remove(out / (base + ".png"), rmErr);
        }
        // Clears numbered pages left by an earlier run. Going from four pages to two starts at k =
        // 2 and removes X2 and X3; going to a single page starts at 0 and removes the whole series
        // up to its first gap.
        for (size_t k = pages.size() > 1 ? pages.size() : 0;
             fs::exists(out / (base + std::to_string(k) + ".plist")); ++k) {
            fs::remove(out / (base + std::to_string(k) + ".plist"), rmErr);
            fs::remove(out / (base + std::to_string(k) + ".png"), rmErr);
        }
        for (size_t k = 0; k < pages.size(); ++k) {
            // One page keeps the plain name; more become the numbered series X0, X1, ...
            std::string stem = pages.size() == 1 ? base : base + std::to_string(k);
            fs::path pageFile = out / (stem + ".png");
            // The name goes in without a folder because the page stands next to its plist, where
            // findMissing also looks for it.
            std::string texName = pageFile.filename().string();
            if (!writeImage(pageFile, pages[k].page)) ok = false;
            std::string xml =
                sheetPlistXml(pages[k].frames, texName, pages[k].page.width, pages[k].page.height);
            if (!writeText(out / (stem + ".plist"), xml)) ok = false;
        }
        if (!opt.previewDir.empty()) {
            if (!writeContactSheet(rendered[s], opt.density,
                                   fs::path(opt.previewDir) / previewNameOf(entry.path)))
                ok = false;
        }
    });
    if (!opt.previewDir.empty()) {
        // Holds pointers into loose and rendered, so neither may be resized or emptied while the
        // composites are drawn. If a name occurs twice, a sheet frame replaces a loose image.
        std::map<std::string, const Image*> pics;
        for (size_t i = 0; i < cat.images.size(); ++i) pics[cat.images[i].picture.name] = &loose[i];
        for (const std::vector<RenderedFrame>& sheet : rendered)
            for (const RenderedFrame& f : sheet) pics[f.name] = &f.image;
        if (!writeSceneComposites(pics, opt.density, fs::path(opt.previewDir))) ok = false;
        if (!writeUiScreens(pics, opt.density, fs::path(opt.previewDir))) ok = false;
    }
    // Comes after the composites because it moves the pictures out of loose, leaving the pointers
    // in pics without their content.
    if (!opt.previewDir.empty() && !cat.images.empty()) {
        std::vector<RenderedFrame> imgs;
        for (size_t i = 0; i < cat.images.size(); ++i)
            imgs.push_back({cat.images[i].picture.name, std::move(loose[i])});
        if (!writeImageOverview(imgs, fs::path(opt.previewDir))) ok = false;
    }
    // Written even when something above failed, so its presence does not prove a complete run; the
    // return value or findMissing tells that.
    if (!writeText(out / "density", std::to_string(opt.density) + "\n")) ok = false;
    return ok;
}

}  // namespace assetgen
