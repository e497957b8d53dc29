/*
 * Turns skeleton JSON into checked, read-only SkeletonData and answers lookups by name. Load reads
 * the resource text and hands it to Parse, which runs SkeletonDataParser over the document;
 * LoadCached puts a shared map in front of that. The parser goes through bones, slots, attachments
 * and animations in this order, because each section refers by name to earlier ones. Helpers
 * report a problem by throwing with the path of the bad member, and Parse turns that into an error
 * text and a null result, so callers do not get a half-filled skeleton.
 */
#include "engine/anim/SkeletonData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {
// Thrown for content that is valid JSON but not a valid skeleton. Having its own type lets Parse
// tell it from the JSON library's errors.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty `where` stands for the document root and leaves out the prefix. Being noreturn, it lets
// callers such as ParseCurve end on it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadData(where.empty() ? what : fmt::format("{0}: {1}", where, what));
}

// Together the two Join overloads build paths for messages: "bones" with index 2 and then member
// "x" becomes "bones[2].x".
std::string Join(const std::string& where, std::string_view member) {
    return where.empty() ? std::string(member) : fmt::format("{0}.{1}", where, member);
}
std::string Join(const std::string& where, size_t index) { return fmt::format("{0}[{1}]", where, index); }

// Returns its argument, so a check and the use of the value fit in one expression.
const Json& RequireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    return j;
}
const Json& RequireArray(const Json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected an array");
    return j;
}

// Members outside `allowed` are typos more often than not.
void CheckMembers(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed) {
    // Expects an object, as key() on an array iterator throws; the callers run RequireObject
    // first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail(where, fmt::format("unknown member \"{0}\"", key));
    }
}

// An absent member gives the fallback, but an explicit null is an error here, unlike in Text.
float Number(const Json& obj, std::string_view member, const std::string& where, float fallback) {
    auto it = obj.find(member);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(Join(where, member), "expected a number");
    float v = it->get<float>();
    // JSON numbers are read as doubles, so a value like 1e39 is legal in the text but too large
    // for a float; it is caught here before it can spread through the matrices.
    if (!std::isfinite(v)) Fail(Join(where, member), "expected a finite number");
    return v;
}
std::string Text(const Json& obj, std::string_view member, const std::string& where, std::string fallback = {}) {
    auto it = obj.find(member);
    // Null counts as absent, which lets a file write null for "no parent" or "no attachment".
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_string()) Fail(Join(where, member), "expected a string");
    return it->get<std::string>();
}
std::string RequireText(const Json& obj, std::string_view member, const std::string& where) {
    // A missing member gets its own message. One that is null passes this test, comes back from
    // Text as an empty string and is refused below.
    if (!obj.contains(member)) Fail(where, fmt::format("missing \"{0}\"", member));
    std::string s = Text(obj, member, where);
    if (s.empty()) Fail(Join(where, member), "must not be empty");
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is no hex digit; ParseColor tests for it before combining the two
    // halves of a byte.
    return -1;
}
// "rrggbb" or "rrggbbaa", with or without a leading '#'.
Color ParseColor(const Json& obj, std::string_view member, const std::string& where, Color fallback) {
    auto it = obj.find(member);
    if (it == obj.end()) return fallback;
    std::string at = Join(where, member);
    if (!it->is_string()) Fail(at, "expected a colour \"rrggbbaa\"");
    std::string s = it->get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) Fail(at, fmt::format("bad colour \"{0}\"", it->get<std::string>()));
    // Preset to 1 so that a six-digit colour, which fills only the first three channels, comes out
    // opaque.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) Fail(at, fmt::format("bad colour \"{0}\"", it->get<std::string>()));
        // Two digits make one channel in 0..1: "ff8000" gives 1, 128 / 255 (about 0.502) and 0.
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

// A key without a curve blends linearly. Otherwise the curve is one of two names or four bezier
// numbers, and anything else stops the parse.
Curve ParseCurve(const Json& key, const std::string& where) {
    auto it = key.find("curve");
    if (it == key.end()) return Curve::Linear();
    std::string at = Join(where, "curve");
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "linear") return Curve::Linear();
        if (s == "stepped") return Curve::Stepped();
        Fail(at, fmt::format("unknown curve \"{0}\" (linear, stepped or [cx1, cy1, cx2, cy2])", s));
    }
    if (it->is_array() && it->size() == 4) {
        float v[4];
        for (size_t i = 0; i < 4; ++i) {
            const Json& n = (*it)[i];
            if (!n.is_number()) Fail(at, "bezier control values must be numbers");
            v[i] = n.get<float>();
        }
        // Curve::Bezier would quietly clamp these x values; refusing them here shows the mistake
        // in the file instead. The y values are free, so a curve may overshoot.
        if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1) Fail(at, "bezier control x values must lie in 0..1");
        return Curve::Bezier(v[0], v[1], v[2], v[3]);
    }
    Fail(at, "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// `previous` is the time of the key before, or 0 for the first. Equal times pass and make a jump,
// since KeyIndexAt picks the later of two such keys. A missing time reads as 0, so it fails after
// a key with a positive time.
float KeyTime(const Json& key, const std::string& where, float previous) {
    float t = Number(key, "time", where, 0);
    if (t < 0) Fail(Join(where, "time"), "must not be negative");
    if (t < previous) Fail(Join(where, "time"), "keys must be in time order");
    return t;
}
}  // namespace

// Fills the SkeletonData it was given, section by section. The object is only fit for use when Run
// returns normally; after an exception it may be partly filled.
class SkeletonDataParser {
public:
    explicit SkeletonDataParser(SkeletonData& d) : m_d(d) {}

    void Run(const Json& root) {
        RequireObject(root, "");
        CheckMembers(root, "", {"skeleton", "bones", "slots", "attachments", "animations"});
        if (auto it = root.find("skeleton"); it != root.end()) {
            const Json& s = RequireObject(*it, "skeleton");
            CheckMembers(s, "skeleton", {"name", "atlas", "width", "height"});
            std::string n = Text(s, "name", "skeleton");
            // A name in the file replaces the one Parse was called with; without it the caller's
            // name stays.
            if (!n.empty()) m_d.m_name = n;
            m_d.m_atlas = Text(s, "atlas", "skeleton");
            m_d.m_width = Number(s, "width", "skeleton", 0);
            m_d.m_height = Number(s, "height", "skeleton", 0);
        }
        if (!root.contains("bones")) Fail("", "missing \"bones\"");
        Bones(RequireArray(root["bones"], "bones"));
        if (root.contains("slots")) Slots(RequireArray(root["slots"], "slots"));
        // One map per slot, even when the file has no attachments section, so slot indices and
        // attachment maps line up. FindAttachment finds nothing before this resize.
        m_d.m_attachments.resize(m_d.m_slots.size());
        if (root.contains("attachments")) Attachments(RequireObject(root["attachments"], "attachments"));
        // A slot's setup attachment can only be checked now: slots are read before the attachments
        // they name.
        for (size_t i = 0; i < m_d.m_slots.size(); ++i) {
            const SlotData& s = m_d.m_slots[i];
            if (!s.attachment.empty() && !m_d.FindAttachment(static_cast<int>(i), s.attachment))
                Fail(Join(std::string("slots"), i),
                     fmt::format("slot \"{0}\" shows attachment \"{1}\", which it does not have", s.name, s.attachment));
        }
        // Last, because timelines are resolved against finished bones, slots and attachments.
        if (root.contains("animations")) Animations(RequireObject(root["animations"], "animations"));
    }

private:
    // Reads the bones in file order and gives them their index, which slots, timelines and the
    // pose use from then on.
    void Bones(const Json& arr) {
        if (arr.empty()) Fail("bones", "a skeleton needs at least one bone");
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string where = Join(std::string("bones"), i);
            const Json& b = RequireObject(arr[i], where);
            CheckMembers(b, where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
            BoneData bone;
            bone.name = RequireText(b, "name", where);
            if (m_d.m_boneIndex.count(bone.name)) Fail(where, fmt::format("duplicate bone \"{0}\"", bone.name));
            std::string parent = Text(b, "parent", where);
            if (!parent.empty()) {
                // The bone itself is not in the index yet, so only earlier bones can be found.
                // That rules out cycles and self-parenting, and it is what lets the skeleton
                // compute world transforms in one forward pass.
                auto p = m_d.m_boneIndex.find(parent);
                if (p == m_d.m_boneIndex.end())
                    Fail(where, fmt::format("bone \"{0}\" has parent \"{1}\", which is not an earlier bone", bone.name,
                                            parent));
                bone.parent = p->second;
            } else if (i > 0) {
                // Exactly one root: the first bone, which cannot name a parent either, because the
                // index is still empty at that point.
                Fail(where, fmt::format("bone \"{0}\" has no parent; only the first bone is the root", bone.name));
            }
            bone.x = Number(b, "x", where, 0);
            bone.y = Number(b, "y", where, 0);
            bone.rotation = Number(b, "rotation", where, 0);
            bone.scaleX = Number(b, "scaleX", where, 1);
            bone.scaleY = Number(b, "scaleY", where, 1);
            bone.length = Number(b, "length", where, 0);
            // The size before push_back is the index the bone is about to get, so this line must
            // stay ahead of the push, which also moves the name away.
            m_d.m_boneIndex[bone.name] = static_cast<int>(m_d.m_bones.size());
            m_d.m_bones.push_back(std::move(bone));
        }
    }

    // The order in the file becomes the slot index and with it the draw order.
    void Slots(const Json& arr) {
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string where = Join(std::string("slots"), i);
            const Json& s = RequireObject(arr[i], where);
            CheckMembers(s, where, {"name", "bone", "attachment", "color"});
            SlotData slot;
            slot.name = RequireText(s, "name", where);
            if (m_d.m_slotIndex.count(slot.name)) Fail(where, fmt::format("duplicate slot \"{0}\"", slot.name));
            std::string bone = RequireText(s, "bone", where);
            slot.bone = m_d.FindBone(bone);
            // FindBone works here because all bones were read before the slots.
            if (slot.bone < 0) Fail(where, fmt::format("slot \"{0}\" is on unknown bone \"{1}\"", slot.name, bone));
            slot.attachment = Text(s, "attachment", where);
            slot.color = ParseColor(s, "color", where, Color::White());
            // As with bones, the index is taken before the slot is moved into the list.
            m_d.m_slotIndex[slot.name] = static_cast<int>(m_d.m_slots.size());
            m_d.m_slots.push_back(std::move(slot));
        }
    }

    // The outer object is keyed by slot name and the inner one by attachment name, so two slots
    // may use the same attachment name for different art.
    void Attachments(const Json& obj) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            std::string where = Join(std::string("attachments"), it.key());
            int slot = m_d.FindSlot(it.key());
            if (slot < 0) Fail(where, fmt::format("attachments for unknown slot \"{0}\"", it.key()));
            const Json& list = RequireObject(*it, where);
            for (auto a = list.begin(); a != list.end(); ++a) {
                std::string at = Join(where, a.key());
                const Json& j = RequireObject(*a, at);
                CheckMembers(j, at, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"});
                if (a.key().empty()) Fail(where, "an attachment needs a name");
                AttachmentData d;
                d.name = a.key();
                // Without a "sprite" member the attachment's own name is the sprite name.
                d.sprite = Text(j, "sprite", at, d.name);
                d.x = Number(j, "x", at, 0);
                d.y = Number(j, "y", at, 0);
                d.rotation = Number(j, "rotation", at, 0);
                d.scaleX = Number(j, "scaleX", at, 1);
                d.scaleY = Number(j, "scaleY", at, 1);
                d.width = Number(j, "width", at, 0);
                d.height = Number(j, "height", at, 0);
                // Zero is allowed and is the default; it makes SkeletonAnimation use the sprite's
                // own size.
                if (d.width < 0 || d.height < 0) Fail(at, "width and height must not be negative");
                d.color = ParseColor(j, "color", at, Color::White());
                // std::move is only a cast here: d.name is read for the key before the assignment
                // empties d.
                m_d.m_attachments[static_cast<size_t>(slot)][d.name] = std::move(d);
            }
        }
    }

    // Builds each animation from up to three sections and settles its duration from the latest key
    // time they report.
    void Animations(const Json& obj) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            std::string where = Join(std::string("animations"), it.key());
            if (it.key().empty()) Fail("animations", "an animation needs a name");
            const Json& a = RequireObject(*it, where);
            CheckMembers(a, where, {"duration", "bones", "slots", "events"});
            AnimationData anim;
            anim.name = it.key();
            // Starts at 0, so an animation without any keys gets a duration of 0 when the file
            // gives none.
            float last = 0;
            if (auto b = a.find("bones"); b != a.end()) last = std::max(last, BoneTimelines(*b, Join(where, "bones"), anim));
            if (auto s = a.find("slots"); s != a.end()) last = std::max(last, SlotTimelines(*s, Join(where, "slots"), anim));
            if (auto e = a.find("events"); e != a.end()) last = std::max(last, Events(*e, Join(where, "events"), anim));
            if (a.contains("duration")) {
                anim.duration = Number(a, "duration", where, 0);
                if (anim.duration < 0) Fail(Join(where, "duration"), "must not be negative");
                // A duration may be longer than the keys but not shorter. With the last key at
                // 1.2, a duration of 1.0 is refused, while 1.5 holds the final values for another
                // 0.3.
                if (anim.duration < last)
                    Fail(Join(where, "duration"),
                         fmt::format("{0} is shorter than its last key at {1}", anim.duration, last));
            } else {
                anim.duration = last;
            }
            m_d.m_animationIndex[anim.name] = static_cast<int>(m_d.m_animations.size());
            m_d.m_animations.push_back(std::move(anim));
        }
    }

    // Appends one timeline per named bone to the animation and returns the latest key time among
    // them, 0 if there are none. Kinds of keys that a bone does not have stay empty, and
    // Skeleton::Apply leaves those values alone.
    float BoneTimelines(const Json& obj, const std::string& where, AnimationData& anim) {
        RequireObject(obj, where);
        float last = 0;
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            std::string at = Join(where, it.key());
            BoneTimeline tl;
            tl.bone = m_d.FindBone(it.key());
            if (tl.bone < 0) Fail(at, fmt::format("unknown bone \"{0}\"", it.key()));
            const Json& j = RequireObject(*it, at);
            CheckMembers(j, at, {"rotate", "translate", "scale"});
            if (auto r = j.find("rotate"); r != j.end()) {
                std::string rw = Join(at, "rotate");
                RequireArray(*r, rw);
                float prev = 0;
                for (size_t i = 0; i < r->size(); ++i) {
                    std::string kw = Join(rw, i);
                    const Json& k = RequireObject((*r)[i], kw);
                    CheckMembers(k, kw, {"time", "angle", "curve"});
                    RotateKey key;
                    // Carrying prev along enforces the time order that KeyIndexAt's binary search
                    // relies on. After the loop it holds the last and therefore the latest time.
                    key.time = prev = KeyTime(k, kw, prev);
                    key.angle = Number(k, "angle", kw, 0);
                    key.curve = ParseCurve(k, kw);
                    tl.rotate.push_back(key);
                }
                last = std::max(last, prev);
            }
            // Translate and scale keys share one layout and differ only in the target list and the
            // default value.
            for (const char* kind : {"translate", "scale"}) {
                auto v = j.find(kind);
                if (v == j.end()) continue;
                std::string vw = Join(at, kind);
                RequireArray(*v, vw);
                bool isScale = std::string_view(kind) == "scale";
                float prev = 0;
                auto& keys = isScale ? tl.scale : tl.translate;
                for (size_t i = 0; i < v->size(); ++i) {
                    std::string kw = Join(vw, i);
                    const Json& k = RequireObject((*v)[i], kw);
                    CheckMembers(k, kw, {"time", "x", "y", "curve"});
                    Vec2Key key;
                    key.time = prev = KeyTime(k, kw, prev);
                    // The defaults are the neutral values for Skeleton::Apply, which adds
                    // translation to the setup pose but multiplies scale into it.
                    key.x = Number(k, "x", kw, isScale ? 1.0f : 0.0f);
                    key.y = Number(k, "y", kw, isScale ? 1.0f : 0.0f);
                    key.curve = ParseCurve(k, kw);
                    keys.push_back(key);
                }
                last = std::max(last, prev);
            }
            anim.bones.push_back(std::move(tl));
        }
        return last;
    }

    // The counterpart of BoneTimelines for slots: attachment switches, which take no curve, and
    // blended colours. It too returns the latest key time.
    float SlotTimelines(const Json& obj, const std::string& where, AnimationData& anim) {
        RequireObject(obj, where);
        float last = 0;
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            std::string at = Join(where, it.key());
            SlotTimeline tl;
            tl.slot = m_d.FindSlot(it.key());
            if (tl.slot < 0) Fail(at, fmt::format("unknown slot \"{0}\"", it.key()));
            const Json& j = RequireObject(*it, at);
            CheckMembers(j, at, {"attachment", "color"});
            if (auto a = j.find("attachment"); a != j.end()) {
                std::string aw = Join(at, "attachment");
                RequireArray(*a, aw);
                float prev = 0;
                for (size_t i = 0; i < a->size(); ++i) {
                    std::string kw = Join(aw, i);
                    const Json& k = RequireObject((*a)[i], kw);
                    CheckMembers(k, kw, {"time", "name"});
                    AttachmentKey key;
                    key.time = prev = KeyTime(k, kw, prev);
                    // A missing, null or empty name is valid and means the slot shows nothing from
                    // this time on.
                    key.name = Text(k, "name", kw);
                    // Checked while loading, so a misspelt name is reported with its path and does
                    // not just hide the slot during play.
                    if (!key.name.empty() && !m_d.FindAttachment(tl.slot, key.name))
                        Fail(kw, fmt::format("slot \"{0}\" has no attachment \"{1}\"", it.key(), key.name));
                    tl.attachment.push_back(std::move(key));
                }
                last = std::max(last, prev);
            }
            if (auto c = j.find("color"); c != j.end()) {
                std::string cw = Join(at, "color");
                RequireArray(*c, cw);
                float prev = 0;
                for (size_t i = 0; i < c->size(); ++i) {
                    std::string kw = Join(cw, i);
                    const Json& k = RequireObject((*c)[i], kw);
                    CheckMembers(k, kw, {"time", "color", "curve"});
                    ColorKey key;
                    key.time = prev = KeyTime(k, kw, prev);
                    // ParseColor would fall back to white without a word, so a key that lacks its
                    // colour has to be caught first.
                    if (!k.contains("color")) Fail(kw, "missing \"color\"");
                    key.color = ParseColor(k, "color", kw, Color::White());
                    key.curve = ParseCurve(k, kw);
                    tl.color.push_back(key);
                }
                last = std::max(last, prev);
            }
            anim.slots.push_back(std::move(tl));
        }
        return last;
    }

    // Events may stand in the file in any time order, unlike keys; they are sorted at the end.
    float Events(const Json& arr, const std::string& where, AnimationData& anim) {
        RequireArray(arr, where);
        float last = 0;
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string kw = Join(where, i);
            const Json& k = RequireObject(arr[i], kw);
            CheckMembers(k, kw, {"time", "name", "int", "float", "string"});
            EventData e;
            // Passing 0 as the previous time turns off the order check and leaves only the test
            // for negative times.
            e.time = KeyTime(k, kw, 0);
            e.name = RequireText(k, "name", kw);
            auto iv = k.find("int");
            // A number written as 3.0 is refused as well, because the JSON library stores it as
            // floating point.
            if (iv != k.end() && !iv->is_number_integer()) Fail(Join(kw, "int"), "expected a whole number");
            e.intValue = iv != k.end() ? iv->get<int>() : 0;
            e.floatValue = Number(k, "float", kw, 0);
            e.stringValue = Text(k, "string", kw);
            // Takes the maximum because the list is not sorted yet, so the last entry need not be
            // the latest.
            last = std::max(last, e.time);
            anim.events.push_back(std::move(e));
        }
        // Sorted times are what WalkPasses asks of its moments. The stable sort keeps events with
        // the same time in file order.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventData& a, const EventData& b) { return a.time < b.time; });
        return last;
    }

    SkeletonData& m_d;
};

// Returns null and fills `error` on failure; on success `error` is empty. The text names the
// skeleton as the caller did, even if the file gives another name.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string_view name,
                                                        std::string& error) {
    error.clear();
    auto data = std::make_shared<SkeletonData>();
    data->m_name = std::string(name);
    try {
        Json root = Json::parse(json.begin(), json.end());
        SkeletonDataParser(*data).Run(root);
    } catch (const Json::parse_error& e) {
        error = fmt::format("skeleton \"{0}\": not valid JSON ({1})", name, e.what());
        return nullptr;
    } catch (const BadData& e) {
        error = fmt::format("skeleton \"{0}\": {1}", name, e.what());
        return nullptr;
    } catch (const Json::exception& e) {
        error = fmt::format("skeleton \"{0}\": {1}", name, e.what());
        return nullptr;
    }
    return data;
}

// Logs a missing resource and a failed parse, and answers null for both; the resource path doubles
// as the skeleton's default name.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("[SkeletonData] no skeleton resource \"{0}\"", resourcePath);
        return nullptr;
    }
    std::string error;
    auto data = Parse(*text, resourcePath, error);
    if (!data) Log::Error("[SkeletonData] {0}", error);
    return data;
}

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    // Created on the first call, so it does not depend on the order in which static objects of
    // other sources are set up.
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

// Requests for the same path share one SkeletonData until ClearCache. The path string is the key
// as given, so two spellings of one path would be loaded separately.
std::shared_ptr<const SkeletonData> SkeletonData::LoadCached(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto data = Load(resourcePath);
    // Failures are not kept, so that a fixed file is picked up by the next request.
    if (data) cache[resourcePath] = data;
    return data;
}

// Skeletons in use keep their data through their own shared_ptr. A later LoadCached makes a new
// object, whose attachment pointers differ from the old ones.
void SkeletonData::ClearCache() { Cache().clear(); }

// Returns the bone's index or -1. Callers must test for -1 before using it as an index.
int SkeletonData::FindBone(std::string_view name) const {
    auto it = m_boneIndex.find(std::string(name));
    return it == m_boneIndex.end() ? -1 : it->second;
}
int SkeletonData::FindSlot(std::string_view name) const {
    auto it = m_slotIndex.find(std::string(name));
    return it == m_slotIndex.end() ? -1 : it->second;
}
// The pointer leads into this object's own list, so it is good only while the SkeletonData is
// alive.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = m_animationIndex.find(std::string(name));
    return it == m_animationIndex.end() ? nullptr : &m_animations[static_cast<size_t>(it->second)];
}
const AttachmentData* SkeletonData::FindAttachment(int slot, std::string_view name) const {
    // Accepting any slot number lets callers pass the result of FindSlot straight in: -1 for an
    // unknown name simply finds nothing.
    if (slot < 0 || slot >= static_cast<int>(m_attachments.size())) return nullptr;
    const auto& map = m_attachments[static_cast<size_t>(slot)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
const std::map<std::string, AttachmentData, std::less<>>& SkeletonData::Attachments(int slot) const {
    // Static, so that the reference returned for a slot out of range stays valid after the call.
    static const std::map<std::string, AttachmentData, std::less<>> none;
    if (slot < 0 || slot >= static_cast<int>(m_attachments.size())) return none;
    return m_attachments[static_cast<size_t>(slot)];
}

}  // namespace engine
