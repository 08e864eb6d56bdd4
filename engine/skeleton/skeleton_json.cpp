/*
 * Builds an immutable SkeletonData from skeleton JSON and a text atlas. The load() overloads fetch
 * the inputs and end in parse(), which reads bones, slots, the default skin and the animations in
 * that order, because each stage resolves names against the ones before it. One Reader goes
 * through all stages and carries the scale and the error state: a structural fault makes parse()
 * return null, while a content problem such as a missing picture is logged and the load goes on.
 * Names become indices or pointers here, so playback needs no lookups for timeline targets.
 */
#include "engine/skeleton/skeleton_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Walks the document without exceptions: the first problem is logged and turns `ok` off.
class Reader {
  public:
    Reader(const std::string& source, float scale) : source_(source), scale_(scale) {}
    bool ok() const { return ok_; }
    float scale() const { return scale_; }

    // Always returns false, so a bool function can end with return rd.fail(...). Later faults are
    // often consequences of the first, so only that one is logged and counted.
    bool fail(const std::string& where, const std::string& what) {
        if (ok_) {
            log("Malformed skeleton %s: %s %s", source_.c_str(), where.c_str(), what.c_str());
            AssetErrors::addMalformed();
        }
        ok_ = false;
        return false;
    }
    // A content problem that does not stop the load.
    void warn(const std::string& what) {
        // Unlike fail(), logs and counts each call and leaves ok_ as it is.
        log("Skeleton %s: %s", source_.c_str(), what.c_str());
        AssetErrors::add();
    }

    // A missing key, a null and a faulty value all give def, so the result alone does not tell a
    // fault from an absent key; callers check ok() before relying on it.
    float number(const Json& obj, const char* key, float def, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return def;
        if (!it->is_number()) {
            fail(where + "." + key, "is not a number");
            return def;
        }
        float v = it->get<float>();
        // A number such as 1e300 is valid JSON but becomes infinite as a float, and would spread
        // through every transform built on it.
        if (!std::isfinite(v)) {
            fail(where + "." + key, "is not finite");
            return def;
        }
        return v;
    }

    // Absent or null reads as empty.
    std::string string(const Json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return {};
        if (!it->is_string()) {
            fail(where + "." + key, "is not a string");
            return {};
        }
        return it->get<std::string>();
    }

    // "rrggbbaa" (or "rrggbb") hex.
    Color4F color(const Json& obj, const char* key, const std::string& where) {
        std::string s = string(obj, key, where);
        if (s.empty()) return {};
        // Checked first because strtol would quietly read bad digits as 0. The cast matters:
        // isxdigit is undefined for negative char values.
        bool hex = std::all_of(s.begin(), s.end(),
                               [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex || (s.size() != 8 && s.size() != 6)) {
            fail(where + "." + key, "is not an rrggbbaa colour");
            return {};
        }
        // Channel i is the pair of digits at 2 * i. "ff8000" gives 1, 128 / 255 (about 0.5) and 0,
        // with alpha 1 because the fourth pair is absent.
        auto channel = [&](size_t i) {
            return float(std::strtol(s.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        return {channel(0), channel(1), channel(2), s.size() == 8 ? channel(3) : 1.0f};
    }

  private:
    // A reference, not a copy: the string given to the constructor must outlive the reader.
    const std::string& source_;
    float scale_;
    bool ok_ = true;
};

void readBones(Reader& rd, const Json& doc, SkeletonData& data) {
    auto it = doc.find("bones");
    // A skeleton needs at least one bone, whereas slots, skins and animations may be absent.
    if (it == doc.end() || !it->is_array() || it->empty()) {
        rd.fail("bones", "must be a non-empty array");
        return;
    }
    for (size_t i = 0; i < it->size() && rd.ok(); ++i) {
        const Json& b = (*it)[i];
        std::string where = "bones[" + std::to_string(i) + "]";
        if (!b.is_object()) {
            rd.fail(where, "is not an object");
            return;
        }
        BoneData bone;
        bone.name = rd.string(b, "name", where);
        if (bone.name.empty()) {
            rd.fail(where, "has no name");
            return;
        }
        // Parents, slots and timelines refer to bones by name, so a repeated name would be
        // ambiguous.
        if (data.findBone(bone.name) >= 0) {
            rd.fail(where, "repeats the bone name " + bone.name);
            return;
        }
        std::string parent = rd.string(b, "parent", where);
        if (!parent.empty()) {
            // Only the bones already read are in data.bones, so a bone naming itself or a later
            // one fails. Every parent thus has a smaller index than its child, which lets
            // Skeleton::updateWorldTransform() work in a single forward pass.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) {
                rd.fail(where, "names the unknown (or later) parent " + parent);
                return;
            }
        }
        // The load scale applies to lengths and positions but not to angles or scale factors. At
        // scale 0.5 an x of 40 becomes 20, and a scaleX of 2 stays 2.
        bone.length = rd.number(b, "length", 0, where) * rd.scale();
        bone.x = rd.number(b, "x", 0, where) * rd.scale();
        bone.y = rd.number(b, "y", 0, where) * rd.scale();
        bone.rotation = rd.number(b, "rotation", 0, where);
        bone.scaleX = rd.number(b, "scaleX", 1, where);
        bone.scaleY = rd.number(b, "scaleY", 1, where);
        std::string transform = rd.string(b, "transform", where);
        if (!transform.empty() && transform != "normal")
            log("Skeleton %s: bone %s: transform mode %s is played as normal", data.source.c_str(),
                bone.name.c_str(), transform.c_str());
        // A bone with a faulty number still gets here, holding a default. The loop condition then
        // stops the reading and parse() discards the whole object.
        data.bones.push_back(std::move(bone));
    }
}

void readSlots(Reader& rd, const Json& doc, SkeletonData& data) {
    auto it = doc.find("slots");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        rd.fail("slots", "is not an array");
        return;
    }
    // The array order is kept: it is the drawing order, and the position becomes the slot index
    // used everywhere else.
    for (size_t i = 0; i < it->size() && rd.ok(); ++i) {
        const Json& s = (*it)[i];
        std::string where = "slots[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            rd.fail(where, "is not an object");
            return;
        }
        SlotData slot;
        slot.name = rd.string(s, "name", where);
        if (slot.name.empty()) {
            rd.fail(where, "has no name");
            return;
        }
        if (data.findSlot(slot.name) >= 0) {
            rd.fail(where, "repeats the slot name " + slot.name);
            return;
        }
        std::string bone = rd.string(s, "bone", where);
        // A missing "bone" reads as an empty name. No bone has one, so that fails here as well.
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) {
            rd.fail(where, "names the unknown bone '" + bone + "'");
            return;
        }
        // Kept as a bare name for now, since the attachments are read later; parse() checks it
        // after readSkin().
        slot.attachment = rd.string(s, "attachment", where);
        slot.color = rd.color(s, "color", where);
        data.slots.push_back(std::move(slot));
    }
}

void buildRegion(Reader& rd, const Json& a, const std::string& where, const Atlas& atlas,
                 const std::string& key, AttachmentData& att) {
    // The quad is worked out once in the bone's space, so posing only has to put four corners
    // through the bone's matrix.
    float x = rd.number(a, "x", 0, where) * rd.scale();
    float y = rd.number(a, "y", 0, where) * rd.scale();
    float rotation = rd.number(a, "rotation", 0, where);
    float sx = rd.number(a, "scaleX", 1, where);
    float sy = rd.number(a, "scaleY", 1, where);
    float w = rd.number(a, "width", 0, where) * rd.scale();
    float h = rd.number(a, "height", 0, where) * rd.scale();
    att.color = rd.color(a, "color", where);
    if (!rd.ok()) return;

    // The picture's name is taken from "path", then "name", then the attachment's own key.
    std::string regionName = rd.string(a, "path", where);
    if (regionName.empty()) regionName = rd.string(a, "name", where);
    if (regionName.empty()) regionName = key;
    const AtlasRegion* region = atlas.find(regionName);
    if (!region) {
        // The attachment is still stored, without a texture: slots and timeline keys that name it
        // keep resolving, and it draws nothing.
        rd.warn("attachment " + where + " wants the picture " + regionName + ", which the atlas lacks");
        return;
    }
    // The original sizes are divisors below. An empty picture leaves the attachment without a
    // texture, just like a missing one.
    if (region->origWidth <= 0 || region->origHeight <= 0 || region->width <= 0 || region->height <= 0)
        return;
    Texture* page = region->page.get();
    float pw = float(page->pixelWidth()), ph = float(page->pixelHeight());
    if (pw <= 0 || ph <= 0) return;

    // The packed picture inside the attachment's box; stripped whitespace keeps its place.
    float rsx = w / float(region->origWidth) * sx, rsy = h / float(region->origHeight) * sy;
    // rsx and rsy turn texels of the original picture into skeleton units. With w 100, origWidth
    // 200 and sx 1, rsx is 0.5; an offsetX of 20 and a packed width of 160 then give x0 = -50 + 10
    // = -40 and x1 = -40 + 80 = 40.
    float x0 = -w / 2 * sx + float(region->offsetX) * rsx;
    float y0 = -h / 2 * sy + float(region->offsetY) * rsy;
    float x1 = x0 + float(region->width) * rsx;
    float y1 = y0 + float(region->height) * rsy;
    float r = degToRad(rotation), c = eng::detCos(r), s = eng::detSin(r);
    // The box is centred on (0, 0), so it turns about its own middle before x and y move it. At
    // rotation 90 the point (10, 0) lands at about (x, y + 10).
    auto place = [&](float px, float py) { return Vec2{x + px * c - py * s, y + px * s + py * c}; };
    att.corners[0] = place(x0, y0);
    att.corners[1] = place(x1, y0);
    att.corners[2] = place(x0, y1);
    att.corners[3] = place(x1, y1);

    float u0 = float(region->x) / pw, v0 = float(region->y) / ph;
    if (!region->rotated) {
        float u1 = float(region->x + region->width) / pw, v1 = float(region->y + region->height) / ph;
        // Texel rows count down the page while the corners count up, so the two bottom corners
        // take the larger v.
        att.uvs[0] = {u0, v1};
        att.uvs[1] = {u1, v1};
        att.uvs[2] = {u0, v0};
        att.uvs[3] = {u1, v0};
    } else {
        // Stored turned counter-clockwise: the picture's bottom edge runs up the page's right column.
        float u1 = float(region->x + region->height) / pw, v1 = float(region->y + region->width) / ph;
        // A 30 x 10 picture stored turned at (100, 200) covers 10 texels across and 30 down. Its
        // bottom-left corner is then at texel (110, 230), bottom-right at (110, 200), top-left at
        // (100, 230) and top-right at (100, 200).
        att.uvs[0] = {u1, v1};
        att.uvs[1] = {u1, v0};
        att.uvs[2] = {u0, v1};
        att.uvs[3] = {u0, v0};
    }
    // Set last, so each early return above leaves it null, which is what Skeleton::regionCorners()
    // tests before using the corners.
    att.texture = region->page;
}

bool buildBox(Reader& rd, const Json& a, const std::string& where, AttachmentData& att) {
    // False means the box must not be stored. The caller tells the two causes apart by ok(): after
    // fail() the load is over, after warn() only this box is lost.
    float count = rd.number(a, "vertexCount", 0, where);
    auto it = a.find("vertices");
    if (!rd.ok()) return false;
    if (it == a.end() || !it->is_array()) return rd.fail(where, "has no vertices array");
    // Checked before the conversion: a negative or huge float has no size_t value.
    if (!(count >= 3 && count <= 65536) || count != std::floor(count)) {
        // A count of 2, 3.5 or 70000 ends here.
        rd.warn("bounding box " + where + " needs a whole vertexCount of at least 3; skipped");
        return false;
    }
    auto n = static_cast<size_t>(count);
    if (n < 3) {
        rd.warn("bounding box " + where + " needs a whole vertexCount of at least 3; skipped");
        return false;
    }
    // Plain vertices are x, y pairs, so a vertexCount of 4 needs exactly 8 numbers. Weighted
    // vertices carry further numbers in the same array, and reading those as pairs would give a
    // meaningless polygon.
    if (it->size() != n * 2) {
        rd.warn("bounding box " + where + " is weighted or its vertices do not match vertexCount; skipped");
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        const Json& vx = (*it)[i * 2];
        const Json& vy = (*it)[i * 2 + 1];
        if (!vx.is_number() || !vy.is_number()) return rd.fail(where, "has a vertex that is not a number");
        // Scaled like the bone positions, so Skeleton::updateBoxes() only has to apply the bone's
        // matrix.
        att.vertices.push_back(Vec2{vx.get<float>(), vy.get<float>()} * rd.scale());
    }
    return true;
}

// The default skin's attachments; both the older object form and the newer array form of "skins".
const Json* defaultSkin(Reader& rd, const Json& doc) {
    // The result points into doc, which must stay alive while it is used. Null covers both an
    // absent default skin, which is allowed, and a failure, so the caller also looks at ok().
    auto it = doc.find("skins");
    if (it == doc.end()) return nullptr;
    if (it->is_object()) {
        auto d = it->find("default");
        return d == it->end() ? nullptr : &*d;
    }
    if (it->is_array()) {
        for (const Json& skin : *it) {
            // Entries that are not objects or have no string name are passed over; the first one
            // named "default" decides the result.
            if (!skin.is_object()) continue;
            auto name = skin.find("name");
            if (name != skin.end() && name->is_string() && name->get<std::string>() == "default") {
                auto atts = skin.find("attachments");
                return atts == skin.end() ? nullptr : &*atts;
            }
        }
        return nullptr;
    }
    rd.fail("skins", "is neither an object nor an array");
    return nullptr;
}

void readSkin(Reader& rd, const Json& doc, const Atlas& atlas, SkeletonData& data) {
    // Done before any early return, so every slot has a map even when there is no skin. It is also
    // the only resize: attachment pointers are handed out later.
    data.attachments.resize(data.slots.size());
    const Json* skin = defaultSkin(rd, doc);
    if (!skin || !rd.ok()) return;
    if (!skin->is_object()) {
        rd.fail("skins.default", "is not an object");
        return;
    }
    for (auto slotIt = skin->begin(); slotIt != skin->end() && rd.ok(); ++slotIt) {
        std::string slotWhere = "skins.default." + slotIt.key();
        int slot = data.findSlot(slotIt.key());
        if (slot < 0) {
            // A skin entry for an unknown slot ends the load, unlike an unsupported attachment
            // type, which costs only that attachment.
            rd.fail(slotWhere, "is not a slot");
            return;
        }
        if (!slotIt->is_object()) {
            rd.fail(slotWhere, "is not an object");
            return;
        }
        for (auto attIt = slotIt->begin(); attIt != slotIt->end() && rd.ok(); ++attIt) {
            std::string where = slotWhere + "." + attIt.key();
            const Json& a = *attIt;
            if (!a.is_object()) {
                rd.fail(where, "is not an object");
                return;
            }
            AttachmentData att;
            att.name = attIt.key();
            std::string type = rd.string(a, "type", where);
            // Region is the default type, so an entry without "type" is a picture.
            if (type.empty() || type == "region") {
                att.type = AttachmentType::Region;
                buildRegion(rd, a, where, atlas, attIt.key(), att);
            } else if (type == "boundingbox") {
                att.type = AttachmentType::BoundingBox;
                // Moving on suits both outcomes: after a warning the next attachment is read,
                // after a failure the loop condition ends the loop.
                if (!buildBox(rd, a, where, att)) continue;
            } else {
                // Nothing is stored under this name, so a slot or timeline key that uses it gets a
                // warning of its own later.
                rd.warn("attachment " + where + " has the unsupported type " + type + "; skipped");
                continue;
            }
            // buildRegion() returns nothing, so its failures show only here.
            if (!rd.ok()) return;
            // Map entries keep their address when others are added, so timeline keys and Skeleton
            // can point at them. The key is copied from att.name before att is moved from, because
            // a pair builds its first member first.
            data.attachments[size_t(slot)].emplace(att.name, std::move(att));
        }
    }
}

// Keys of one timeline in time order; bezier curves play as linear.
template <class Key, class Fill>
bool readKeys(Reader& rd, const Json& arr, const std::string& where, std::vector<Key>& out, float& duration,
              Fill fill) {
    // fill reads the fields particular to one kind of key and returns false to drop the key;
    // everything shared, such as time, checks and order, is handled here. A failure inside fill is
    // seen through ok().
    if (!arr.is_array()) return rd.fail(where, "is not an array");
    for (size_t i = 0; i < arr.size(); ++i) {
        const Json& k = arr[i];
        std::string kw = where + "[" + std::to_string(i) + "]";
        if (!k.is_object()) return rd.fail(kw, "is not an object");
        Key key;
        key.time = rd.number(k, "time", 0, kw);
        if (key.time < 0) return rd.fail(kw, "has a negative time");
        bool keep = fill(k, kw, key);
        if (!rd.ok()) return false;
        if (!keep) continue;
        // duration belongs to the whole animation and is only ever raised, so it ends as the
        // latest time over all timelines. A dropped key does not count: with keys at 0, 0.5 and a
        // dropped one at 2, this timeline contributes 0.5.
        duration = std::max(duration, key.time);
        out.push_back(key);
    }
    // The file need not be sorted. A stable sort keeps keys with the same time in file order.
    std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return true;
}

bool isStepped(const Json& key) {
    auto c = key.find("curve");
    // "curve" can also hold something other than a string; the type test comes first because get
    // would throw on that.
    return c != key.end() && c->is_string() && c->get<std::string>() == "stepped";
}

void readAnimation(Reader& rd, const std::string& name, const Json& a, SkeletonData& data) {
    std::string where = "animations." + name;
    if (!a.is_object()) {
        rd.fail(where, "is not an object");
        return;
    }
    // Filled locally and stored only at the end, so an animation that fails halfway never enters
    // data.
    AnimationData anim;
    anim.name = name;
    if (auto bones = a.find("bones"); bones != a.end()) {
        if (!bones->is_object()) {
            rd.fail(where + ".bones", "is not an object");
            return;
        }
        for (auto b = bones->begin(); b != bones->end() && rd.ok(); ++b) {
            std::string bw = where + ".bones." + b.key();
            BoneTimeline tl;
            tl.bone = data.findBone(b.key());
            // An unknown bone ends the load, while an unsupported timeline kind is only logged and
            // ignored.
            if (tl.bone < 0) {
                rd.fail(bw, "is not a bone");
                return;
            }
            if (!b->is_object()) {
                rd.fail(bw, "is not an object");
                return;
            }
            for (auto t = b->begin(); t != b->end() && rd.ok(); ++t) {
                const std::string& kind = t.key();
                std::string tw = bw + "." + kind;
                if (kind == "rotate") {
                    readKeys(rd, *t, tw, tl.rotate, anim.duration,
                             [&](const Json& k, const std::string& kw, BoneKey& key) {
                                 // Older files call the value "angle", newer ones "value".
                                 key.a = k.contains("angle") ? rd.number(k, "angle", 0, kw)
                                                             : rd.number(k, "value", 0, kw);
                                 key.stepped = isStepped(k);
                                 return true;
                             });
                } else if (kind == "translate" || kind == "scale") {
                    bool translate = kind == "translate";
                    // An omitted axis must leave the bone as it was, which means 0 for a
                    // translation and 1 for a scale. Only translations are distances: at load
                    // scale 0.5 a translate x of 30 becomes 15, a scale x of 2 stays 2.
                    float def = translate ? 0.0f : 1.0f, mul = translate ? rd.scale() : 1.0f;
                    auto& keys = translate ? tl.translate : tl.scale;
                    readKeys(rd, *t, tw, keys, anim.duration,
                             [&](const Json& k, const std::string& kw, BoneKey& key) {
                                 key.a = rd.number(k, "x", def, kw) * mul;
                                 key.b = rd.number(k, "y", def, kw) * mul;
                                 key.stepped = isStepped(k);
                                 return true;
                             });
                } else {
                    log("Skeleton %s: %s: unsupported timeline ignored", data.source.c_str(), tw.c_str());
                }
            }
            anim.bones.push_back(std::move(tl));
        }
    }
    if (auto slots = a.find("slots"); slots != a.end() && rd.ok()) {
        if (!slots->is_object()) {
            rd.fail(where + ".slots", "is not an object");
            return;
        }
        for (auto s = slots->begin(); s != slots->end() && rd.ok(); ++s) {
            std::string sw = where + ".slots." + s.key();
            SlotTimeline tl;
            tl.slot = data.findSlot(s.key());
            if (tl.slot < 0) {
                rd.fail(sw, "is not a slot");
                return;
            }
            if (!s->is_object()) {
                rd.fail(sw, "is not an object");
                return;
            }
            for (auto t = s->begin(); t != s->end() && rd.ok(); ++t) {
                std::string tw = sw + "." + t.key();
                if (t.key() != "attachment") {
                    log("Skeleton %s: %s: unsupported timeline ignored", data.source.c_str(), tw.c_str());
                    continue;
                }
                readKeys(rd, *t, tw, tl.keys, anim.duration,
                         [&](const Json& k, const std::string& kw, AttachmentKey& key) {
                             std::string att = rd.string(k, "name", kw);
                             if (att.empty()) return true;  // hides the picture
                             // readSkin() has already filled this slot's map, so the pointer
                             // refers to an entry owned by the same data object as the animation.
                             key.attachment = data.findAttachment(tl.slot, att);
                             if (!key.attachment) {
                                 rd.warn(kw + " names the unknown attachment " + att + "; key dropped");
                                 // The key has to go: kept with a null attachment it would mean
                                 // "hide the picture".
                                 return false;
                             }
                             return true;
                         });
            }
            // A slot whose timelines were all unsupported, or whose keys were all dropped, gets no
            // entry.
            if (!tl.keys.empty()) anim.slots.push_back(std::move(tl));
        }
    }
    if (rd.ok()) data.animations.emplace(name, std::move(anim));
}

void readAnimations(Reader& rd, const Json& doc, SkeletonData& data) {
    auto it = doc.find("animations");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        rd.fail("animations", "is not an object");
        return;
    }
    for (auto a = it->begin(); a != it->end() && rd.ok(); ++a) readAnimation(rd, a.key(), *a, data);
}

}  // namespace

SkeletonDataPtr SkeletonJson::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    std::shared_ptr<Atlas> atlas = Atlas::load(atlasFile);
    if (!atlas) {
        log("Skeleton %s not loaded: its atlas %s failed", jsonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    // The atlas is needed only during the parse. Each attachment takes its own reference to the
    // page texture, so the atlas can be released on return.
    return load(jsonFile, *atlas, scale);
}

SkeletonDataPtr SkeletonJson::load(const std::string& jsonFile, const Atlas& atlas, float scale) {
    FileUtils& fu = FileUtils::shared();
    if (!fu.exists(jsonFile)) {
        log("Missing skeleton %s", jsonFile.c_str());
        AssetErrors::add();
        return nullptr;
    }
    // The file name goes along as the source name, which ends up in the log lines and in
    // data->source.
    return parse(fu.readFile(jsonFile), atlas, scale, jsonFile);
}

SkeletonDataPtr SkeletonJson::parse(const std::string& text, const Atlas& atlas, float scale,
                                    const std::string& sourceName) {
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value. Valid JSON of another
    // kind, such as a bare array, is refused too.
    if (doc.is_discarded() || !doc.is_object()) {
        log("Malformed skeleton %s: not a JSON object", sourceName.c_str());
        AssetErrors::addMalformed();
        return nullptr;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negatives; isfinite() catches infinity.
    if (!(scale > 0) || !std::isfinite(scale)) {
        log("Skeleton %s: scale %g is not a positive number", sourceName.c_str(), double(scale));
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->source = sourceName;
    Reader rd(sourceName, scale);
    // This order is required: slots look up bones, the skin looks up slots, and animations look up
    // bones, slots and attachments.
    readBones(rd, doc, *data);
    if (rd.ok()) readSlots(rd, doc, *data);
    if (rd.ok()) readSkin(rd, doc, atlas, *data);
    if (rd.ok()) {
        // Only possible now that both slots and attachments are known. Clearing the name gives one
        // warning per load instead of a failed lookup each time an instance returns to its setup
        // pose.
        for (size_t i = 0; i < data->slots.size(); ++i) {
            SlotData& slot = data->slots[i];
            if (!slot.attachment.empty() && !data->findAttachment(int(i), slot.attachment)) {
                rd.warn("slot " + slot.name + " starts with the unknown attachment " + slot.attachment +
                        "; it starts empty");
                slot.attachment.clear();
            }
        }
    }
    if (rd.ok()) readAnimations(rd, doc, *data);
    // A partly filled object is never handed out; it is freed here with its last reference.
    if (!rd.ok()) return nullptr;
    // Becomes a pointer to const on return, so instances can share the data while its keys point
    // into it.
    return data;
}

}  // namespace eng
