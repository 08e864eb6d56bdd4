/*
 * Turns the text of an XML property-list sheet into a SheetInfo, without opening a file or a
 * texture. parseSheet loads the document with pugixml, finds the top-level dict and walks it with
 * forEachEntry, which hands each key and its value to a lambda. readFrame and readMetadata walk
 * the nested dicts the same way and give the brace strings to BraceReader. A failure writes its
 * reason through fail and returns false, which stops the walks around it, so the caller gets a
 * complete sheet or nullopt.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/render/sprite_frame.h"

namespace eng {
namespace {

// %g drops trailing zeros, so 1024 prints as "1024" and 2.5 as "2.5".
std::string sizeText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Reads the brace notation of sheet values, "{x,y}" and "{{x,y},{w,h}}", with any whitespace
// and integer or real numbers.
class BraceReader {
  public:
    // Keeps pointers into text and owns nothing, so the node's text must outlive the reader.
    explicit BraceReader(const char* text) : p_(text), end_(text + std::strlen(text)) {}

    // The && chain stops at the first mismatch without rewinding, and a may already be written by
    // then; callers give up on false.
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    // For "{{2,3},{40,20}}" the outer brace is taken first, then one pair fills the origin (2,3),
    // a comma follows, and the second pair fills the size 40x20.
    bool rect(Rect& r) {
        return expect('{') && pair(r.origin.x, r.origin.y) && expect(',') &&
               pair(r.size.width, r.size.height) && expect('}');
    }
    // Callers ask this after a match so that trailing text, as in "{1,2}x", is refused.
    bool atEnd() {
        skipSpace();
        return p_ == end_;
    }

  private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool expect(char c) {
        skipSpace();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool number(float& out) {
        skipSpace();
        // from_chars does not accept a leading plus, so it is stepped over here.
        if (p_ != end_ && *p_ == '+') ++p_;
        double v = 0;
#if defined(__cpp_lib_to_chars)
        auto [next, ec] = std::from_chars(p_, end_, v);
        // from_chars reads "inf" and "nan" as numbers; the isfinite test keeps them out of the
        // geometry.
        if (ec != std::errc() || !std::isfinite(v)) return false;
#else
        // libc++ 14 (the browser build) has no floating-point from_chars: strtod on a bounded copy,
        // refusing what from_chars refuses (a second sign, hex).
        std::string text(p_, size_t(std::min<std::ptrdiff_t>(end_ - p_, 64)));
        size_t digit = text[0] == '-' ? 1 : 0;
        // strtod would also skip leading whitespace and take "inf" or "nan", so a digit or a point
        // must come first. An empty copy fails the size test.
        if (text.size() <= digit ||
            !(std::isdigit(static_cast<unsigned char>(text[digit])) || text[digit] == '.'))
            return false;
        if (text.compare(digit, 2, "0x") == 0 || text.compare(digit, 2, "0X") == 0) return false;
        char* stop = nullptr;
        // strtod sets errno on a range error but does not reset it on success, so an old value
        // must be cleared first.
        errno = 0;
        v = std::strtod(text.c_str(), &stop);
        if (stop == text.c_str() || errno == ERANGE || !std::isfinite(v)) return false;
        // stop points into the copy; its distance from the start is carried over to the original
        // text.
        const char* next = p_ + (stop - text.c_str());
#endif
        p_ = next;
        out = static_cast<float>(v);
        return true;
    }

    const char* p_;
    const char* end_;
};

// Returning false lets callers write "return fail(...)" in one step. A null error drops the
// message.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Calls f(key, valueNode) for each key of a <dict>, in document order.
template <class F>
bool forEachEntry(pugi::xml_node dict, std::string* error, F&& f) {
    // Each turn consumes a key and its value: the inner loop steps over comments and text to the
    // value element, then key is moved onto that value so that next_sibling reaches the following
    // key. An empty dict gives true with no calls.
    for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) {
            return fail(error, std::string("expected <key> in <dict>, found <") + key.name() + ">");
        }
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return fail(error, std::string("key \"") + key.child_value() + "\" has no value");
        // A false from f ends the walk at once; f has to fill in the error itself, as nothing is
        // added here.
        if (!f(std::string(key.child_value()), value)) return false;
        key = value;
    }
    return true;
}

// The element must be a <string> holding one pair and nothing more; what goes at the front of the
// message to tell which value was wrong.
bool readPair(pugi::xml_node value, const std::string& what, float& a, float& b, std::string* error) {
    BraceReader r(value.child_value());
    if (std::strcmp(value.name(), "string") != 0 || !r.pair(a, b) || !r.atEnd()) {
        return fail(error, what + " is not {a,b}: \"" + value.child_value() + "\"");
    }
    return true;
}

// Expects a fresh out, because an absent optional key leaves its field as it was. If a key is
// repeated, the later value wins.
bool readFrame(const std::string& name, pugi::xml_node dict, SheetFrameInfo& out, std::string* error) {
    if (std::strcmp(dict.name(), "dict") != 0) return fail(error, "frame " + name + " is not a <dict>");
    out.name = name;
    bool haveRect = false, haveSource = false;
    bool ok = forEachEntry(dict, error, [&](const std::string& key, pugi::xml_node value) {
        if (key == "frame") {
            BraceReader r(value.child_value());
            if (std::strcmp(value.name(), "string") != 0 || !r.rect(out.frame) || !r.atEnd()) {
                return fail(error, "frame " + name + ": rectangle is not {{x,y},{w,h}}: \"" +
                                       value.child_value() + "\"");
            }
            haveRect = true;
        } else if (key == "offset") {
            return readPair(value, "frame " + name + ": offset", out.offset.x, out.offset.y, error);
        } else if (key == "sourceSize") {
            haveSource = true;
            return readPair(value, "frame " + name + ": sourceSize", out.sourceSize.width,
                            out.sourceSize.height, error);
        } else if (key == "rotated") {
            // A plist boolean is the element's own name, <true/> or <false/>, not text inside it.
            if (std::strcmp(value.name(), "true") == 0) {
                out.rotated = true;
            } else if (std::strcmp(value.name(), "false") == 0) {
                out.rotated = false;
            } else {
                return fail(error, "frame " + name + ": rotated is neither <true/> nor <false/>");
            }
        }
        return true;  // keys we do not use are allowed
    });
    if (!ok) return false;
    if (!haveRect) return fail(error, "frame " + name + " has no rectangle");
    const Rect& f = out.frame;
    // Zero width or height passes; only negative values are refused.
    if (f.origin.x < 0 || f.origin.y < 0 || f.size.width < 0 || f.size.height < 0) {
        return fail(error, "frame " + name + " has a negative position or size");
    }
    // Without a sourceSize the picture counts as untrimmed, so its source size is the frame's own.
    if (!haveSource) out.sourceSize = f.size;
    return true;
}

// Neither key is required here; parseSheet checks afterwards that a texture file name was found.
bool readMetadata(pugi::xml_node dict, SheetInfo& out, std::string* error) {
    if (std::strcmp(dict.name(), "dict") != 0) return fail(error, "metadata is not a <dict>");
    return forEachEntry(dict, error, [&](const std::string& key, pugi::xml_node value) {
        if (key == "textureFileName") {
            out.textureFile = value.child_value();
        } else if (key == "size") {
            return readPair(value, "metadata size", out.textureSize.width, out.textureSize.height, error);
        }
        return true;
    });
}

// A rotated frame occupies its height across and its width down the page.
bool fitsPage(const SheetFrameInfo& f, Size page) {
    float w = f.rotated ? f.frame.size.height : f.frame.size.width;
    float h = f.rotated ? f.frame.size.width : f.frame.size.height;
    return f.frame.origin.x + w <= page.width && f.frame.origin.y + h <= page.height;
}

}  // namespace

std::optional<SheetInfo> parseSheet(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        fail(error,
             std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    // The root may be <plist> or the <dict> itself. Inside <plist> the first element is taken,
    // passing over comments.
    if (std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        fail(error, "no top-level <dict>");
        return std::nullopt;
    }

    SheetInfo info;
    bool haveFrames = false, haveMetadata = false;
    bool ok = forEachEntry(root, error, [&](const std::string& key, pugi::xml_node value) {
        if (key == "frames") {
            if (std::strcmp(value.name(), "dict") != 0) return fail(error, "frames is not a <dict>");
            haveFrames = true;
            return forEachEntry(value, error, [&](const std::string& name, pugi::xml_node frame) {
                // A new record for each frame keeps one frame's optional values from leaking into
                // the next.
                SheetFrameInfo f;
                if (!readFrame(name, frame, f, error)) return false;
                info.frames.push_back(std::move(f));
                return true;
            });
        }
        if (key == "metadata") {
            haveMetadata = true;
            return readMetadata(value, info, error);
        }
        return true;
    });
    if (!ok) return std::nullopt;
    if (!haveFrames) {
        fail(error, "no frames dictionary");
        return std::nullopt;
    }
    if (!haveMetadata || info.textureFile.empty()) {
        fail(error, "no metadata textureFileName");
        return std::nullopt;
    }
    // A sheet that gives no positive page size skips this check; SpriteFrameCache::readSheet tests
    // the frames against the real texture in either case.
    if (info.textureSize.width > 0 && info.textureSize.height > 0) {
        for (const SheetFrameInfo& f : info.frames) {
            if (!fitsPage(f, info.textureSize)) {
                // Printed as floats: a page size from the file need not fit an int.
                fail(error, "frame " + f.name + " lies outside the " + sizeText(info.textureSize.width) +
                                "x" + sizeText(info.textureSize.height) + " page");
                return std::nullopt;
            }
        }
    }
    return info;
}

}  // namespace eng
