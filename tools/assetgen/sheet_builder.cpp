/*
 * Turns drawn frames into packed texture pages and the XML that describes them. Each frame is
 * trimmed to its visible area, then all are tried on one page, and several pages are filled only
 * when that fails. Composing a page copies the pixels and records how far trimming moved each
 * frame's centre, which the XML step later writes out for one page at a time.
 */
#include "tools/assetgen/sheet_builder.h"

#include <algorithm>
#include <cstdio>

#include "tools/assetgen/packer.h"

namespace assetgen {

IRect trimRect(const Image& img) {
    IRect r = opaqueBounds(img);
    if (r.w == 0) {
        // A clear frame still needs a rectangle: a small one at the centre.
        int w = std::min(img.width, 2 - (img.width % 2)), h = std::min(img.height, 2 - (img.height % 2));
        // The box keeps the image's parity, 2 for an even side and 1 for an odd one, so a 64 x 33
        // frame gives {31, 16, 2, 1} and a zero offset.
        return {(img.width - w) / 2, (img.height - h) / 2, std::max(w, 1), std::max(h, 1)};
    }
    // Box and image widths must differ by an even number: in a 10-wide image a box at x 2, width 5
    // grows to 6. The left side moves only when the box touches the right edge, where x is at
    // least 1 because the widths differ.
    if ((img.width - r.w) % 2 != 0) {
        if (r.x + r.w < img.width)
            ++r.w;
        else {
            --r.x;
            ++r.w;
        }
    }
    if ((img.height - r.h) % 2 != 0) {
        if (r.y + r.h < img.height)
            ++r.h;
        else {
            --r.y;
            ++r.h;
        }
    }
    return r;
}

namespace {

struct Trimmed {
    size_t index;
    IRect rect;
};

// Requests, placements and items share one index, so their order must match. A failed packing
// leaves out untouched.
bool composePage(const std::vector<RenderedFrame>& frames, const std::vector<Trimmed>& items,
                 bool allowRotate, int maxSide, SheetPage* out) {
    std::vector<PackRequest> reqs;
    for (const Trimmed& t : items) reqs.push_back({t.rect.w, t.rect.h});
    std::vector<Placement> places;
    int pw = 0, ph = 0;
    if (!packPage(reqs, kSheetPadding, allowRotate, maxSide, &places, &pw, &ph)) return false;
    out->page = Image(pw, ph);
    out->frames.clear();
    for (size_t k = 0; k < items.size(); ++k) {
        const RenderedFrame& f = frames[items[k].index];
        const IRect& r = items[k].rect;
        Image part = crop(f.image, r);
        blit(out->page, part, places[k].x, places[k].y, places[k].rotated);
        // A turned 30 x 10 crop covers 10 x 30 in the page, and its edge must be repeated around
        // that area.
        IRect stored{places[k].x, places[k].y, places[k].rotated ? r.h : r.w, places[k].rotated ? r.w : r.h};
        extrude(out->page, stored, kSheetExtrude);
        PackedFrame pf;
        pf.name = f.name;
        pf.frame = {places[k].x, places[k].y, r.w, r.h};
        pf.rotated = places[k].rotated;
        pf.offsetX = (2 * r.x + r.w - f.image.width) / 2;
        // Image y runs down and the offset runs up, hence the minus: a 4-high box at the top of a
        // 10-high image gives -(0 + 4 - 10) / 2 = 3. The division is exact because trimRect
        // matched the parities.
        pf.offsetY = -(2 * r.y + r.h - f.image.height) / 2;
        pf.sourceW = f.image.width;
        pf.sourceH = f.image.height;
        out->frames.push_back(pf);
    }
    return true;
}

}  // namespace

bool buildSheet(const std::vector<RenderedFrame>& frames, bool allowRotate, int maxSide,
                std::vector<SheetPage>* pages) {
    pages->clear();
    std::vector<Trimmed> all;
    for (size_t i = 0; i < frames.size(); ++i) {
        IRect r = trimRect(frames[i].image);
        // Padding is needed on both sides, so a 2048 page takes frames up to 2044.
        int inner = maxSide - 2 * kSheetPadding;
        // Pages are at most maxSide square, so turning a frame never makes it fit.
        if (r.w > inner || r.h > inner) {
            std::fprintf(stderr, "assetgen: frame %s (%dx%d) is larger than a %d page\n",
                         frames[i].name.c_str(), r.w, r.h, maxSide);
            return false;
        }
        all.push_back({i, r});
    }
    SheetPage one;
    if (composePage(frames, all, allowRotate, maxSide, &one)) {
        pages->push_back(std::move(one));
        return true;
    }
    // Too much for one page: fill pages in order with a full-size packer, then shrink each page.
    std::vector<Trimmed> rest = all;
    while (!rest.empty()) {
        MaxRectsPacker packer(maxSide, maxSide, kSheetPadding, allowRotate);
        std::vector<Trimmed> here, later;
        // A frame that does not fit waits for the next page while later ones may still go in; both
        // lists keep the input order.
        for (const Trimmed& t : rest) {
            Placement p;
            (packer.insert(t.rect.w, t.rect.h, &p) ? here : later).push_back(t);
        }
        SheetPage page;
        // With nothing placed, rest would never shrink, so the build ends. Pages finished before a
        // failure stay in the output.
        if (here.empty() || !composePage(frames, here, allowRotate, maxSide, &page)) return false;
        pages->push_back(std::move(page));
        rest = std::move(later);
    }
    return true;
}

std::string sheetPlistXml(const std::vector<PackedFrame>& frames, const std::string& textureFile, int pageW,
                          int pageH) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<plist version=\"1.0\"><dict>\n";
    s += "  <key>frames</key><dict>\n";
    char buf[256];
    for (const PackedFrame& f : frames) {
        s += "    <key>" + f.name + "</key><dict>\n";
        std::snprintf(buf, sizeof buf, "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n",
                      f.frame.x, f.frame.y, f.frame.w, f.frame.h);
        s += buf;
        std::snprintf(buf, sizeof buf, "      <key>offset</key><string>{%d,%d}</string>\n", f.offsetX,
                      f.offsetY);
        s += buf;
        s += f.rotated ? "      <key>rotated</key><true/>\n" : "      <key>rotated</key><false/>\n";
        std::snprintf(buf, sizeof buf, "      <key>sourceSize</key><string>{%d,%d}</string>\n", f.sourceW,
                      f.sourceH);
        s += buf;
        s += "    </dict>\n";
    }
    s += "  </dict>\n";
    std::snprintf(buf, sizeof buf,
                  "  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
                  "<string>%s</string><key>size</key><string>{%d,%d}</string></dict>\n",
                  textureFile.c_str(), pageW, pageH);
    s += buf;
    s += "</dict></plist>\n";
    return s;
}

}  // namespace assetgen
