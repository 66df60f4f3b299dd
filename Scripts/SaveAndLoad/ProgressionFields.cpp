/*
 * Moves progression fields between the save record, the GameManager and JSON by walking one table.
 * Each row pairs a JSON key with a member pointer into the record and one into the manager, and
 * Visit turns such a pointer into the actual field. The field's type then picks the Out overload
 * for writing or the In overload for reading, so the walking functions name no field themselves.
 * In fills its output only on success, which lets callers keep the old value when a JSON value
 * does not fit.
 */
#include "Scripts/SaveAndLoad/ProgressionFields.h"

#include <limits>
#include <memory>
#include <type_traits>
#include <variant>

#include "Scripts/GameManager.h"
#include "Scripts/Timestamp.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
using IntList = std::vector<int>;
using Chapters = std::vector<std::shared_ptr<ChapterInfo>>;
using GPD = GameProgressionData;

// monostate stands for a slot with no member. A new member type here also needs its own Out and In
// overloads, because the visits below are compiled for every alternative.
template <class Owner>
using Slot = std::variant<std::monostate, int Owner::*, bool Owner::*, IntList Owner::*, Chapters Owner::*,
                          std::string Owner::*, Timestamp Owner::*>;

struct Field {
    const char* name;
    Slot<GPD> record;            // empty: the field lives in the manager only
    Slot<GameManager> manager;
};

// ---- one value <-> JSON, with the checks every reader shares ----

ordered_json Out(int v) { return v; }
ordered_json Out(bool v) { return v; }
ordered_json Out(const IntList& v) { return v; }
ordered_json Out(const std::string& v) { return v; }
ordered_json Out(const Timestamp& v) { return v.ToIsoString(); }
// Empty pointers are skipped, so the JSON list can be shorter than the vector.
ordered_json Out(const Chapters& v) {
    ordered_json list = ordered_json::array();
    for (auto& c : v)
        if (c)
            list.push_back({{"chapterNumber", c->chapterNumber},
                            {"highestPassedLevelNumber", c->highestPassedLevelNumber},
                            {"hasCompletedChallenge", c->hasCompletedChallenge}});
    return list;
}

bool In(const json& j, int& out, std::string& error) {
    // The JSON type decides, not the value: 3.0 and "3" are both refused.
    if (!j.is_number_integer()) {
        error = "is not a whole number";
        return false;
    }
    // Whole numbers beyond 32 bits come to the nearest end rather than wrapping round.
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned values are compared as unsigned, since one above the long long maximum could turn
    // negative when read as long long and slip past the upper test. 3000000000 exceeds 2147483647,
    // so it is refused and the output stays as it was.
    if (j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned long long>(hi)
                               : (j.get<long long>() < lo || j.get<long long>() > hi)) {
        error = "is beyond the 32-bit range";
        return false;
    }
    out = j.get<int>();
    return true;
}
bool In(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        error = "is not true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}
bool In(const json& j, IntList& out, std::string& error) {
    if (!j.is_array()) {
        error = "is not a list of whole numbers";
        return false;
    }
    // Collected aside so that a bad element late in the list, as in [1, 2, "x"], leaves the
    // caller's list whole.
    IntList r;
    for (auto& x : j) {
        int v = 0;
        if (!In(x, v, error)) {
            // Replaces the element's own message, as the caller reports the list as one value.
            error = "is not a list of whole numbers";
            return false;
        }
        r.push_back(v);
    }
    out = std::move(r);
    return true;
}
bool In(const json& j, std::string& out, std::string& error) {
    // Only the JSON type is checked; the text is not parsed as a time here, unlike in the
    // Timestamp overload.
    if (!j.is_string()) {
        error = "is not a time text";
        return false;
    }
    out = j.get<std::string>();
    return true;
}
bool In(const json& j, Timestamp& out, std::string& error) {
    std::string text, why;
    if (!In(j, text, error)) return false;
    // As the dump and the file write it, so a dumped time set again is the same time.
    auto t = Timestamp::ParseAsWritten(text, &why);
    if (!t) {
        error = "is not a time text (" + why + ")";
        return false;
    }
    out = *t;
    return true;
}
bool In(const json& j, Chapters& out, std::string& error) {
    // Set up front so that every early return below carries it; success clears it at the end.
    error = "is not a list of chapter records";
    if (!j.is_array()) return false;
    Chapters r;
    for (auto& c : j) {
        if (!c.is_object()) return false;
        ChapterInfo info;
        std::string e;
        // A missing key counts as a failure, so each record needs all three keys. The inner
        // message goes to a local string and is dropped in favour of the one for the whole list.
        auto get = [&](const char* key, auto& field) {
            auto it = c.find(key);
            return it != c.end() && In(*it, field, e);
        };
        if (!get("chapterNumber", info.chapterNumber) || !get("highestPassedLevelNumber", info.highestPassedLevelNumber) ||
            !get("hasCompletedChallenge", info.hasCompletedChallenge))
            return false;
        // Each record is a new object, shared with nobody yet. Chapter numbers are not checked for
        // range or repeats here.
        r.push_back(std::make_shared<ChapterInfo>(info));
    }
    out = std::move(r);
    error.clear();
    return true;
}

}  // namespace

// The table. A friend of GameManager, so it may name the manager's private counters.
struct ProgressionFieldTable {
    static const std::vector<Field>& All() {
        using GM = GameManager;
        // The row order is the key order in the written JSON. The name is the key that loading
        // looks up, so after a rename the value in an existing file would no longer be found. Rows
        // with monostate appear in the manager's JSON but never in the save file.
        static const std::vector<Field> fields = {
            {"highestPassedChapterNumber", &GPD::highestPassedChapterNumber, &GM::highestPassedChapterNumber},
            {"currentlySelectedChapterNumber", &GPD::currentlySelectedChapterNumber, &GM::currentlySelectedChapterNumber},
            {"highestPassedLevelNumber", &GPD::highestPassedLevelNumber, &GM::highestPassedLevelNumber},
            {"currentlySelectedLevelNumber", &GPD::currentlySelectedLevelNumber, &GM::currentlySelectedLevelNumber},
            {"staminaAmount", &GPD::staminaAmount, &GM::staminaAmount_},
            {"magnifierAmount", &GPD::magnifierAmount, &GM::magnifierAmount_},
            {"hourglassAmount", &GPD::hourglassAmount, &GM::hourglassAmount_},
            {"UnlockedCatCollectionIDList", &GPD::UnlockedCatCollectionIDList, &GM::UnlockedCatCollectionIDList},
            {"UnvisitedCatCollectionIDList", &GPD::UnvisitedCatCollectionIDList, &GM::UnvisitedCatCollectionIDList},
            {"chapterProgression", &GPD::chapterProgression, &GM::chapterProgression},
            {"lastCheckInTime", &GPD::lastCheckInTime, &GM::lastCheckInTime},
            {"lastClaimDailyGiftTime", &GPD::lastClaimDailyGiftTime, &GM::lastClaimDailyGiftTime},
            {"dailyGiftFlag", &GPD::dailyGiftFlag, &GM::dailyGiftFlag},
            {"hasEnteredMainMenuBefore", &GPD::hasEnteredMainMenuBefore, &GM::hasEnteredMainMenuBefore},
            {"currentCheckInTime", std::monostate{}, &GM::currentCheckInTime},
            {"currentBejingTime", std::monostate{}, &GM::currentBejingTime_},
        };
        return fields;
    }
};

namespace {
const std::vector<Field>& Table() { return ProgressionFieldTable::All(); }

// Calls fn(member) with the owner's member of a slot, unless the slot is empty.
template <class Owner, class Object, class Fn>
void Visit(const Slot<Owner>& slot, Object& owner, Fn&& fn) {
    // Object is deduced apart from Owner, so a const record or manager passes through here and
    // hands fn const members.
    std::visit(
        [&](auto member) {
            // Must be decided at compile time: applying a monostate as a member pointer would not
            // compile.
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) fn(owner.*member);
        },
        slot);
}

// A chapter list set from outside changes the shared records in place where they exist.
void Assign(Chapters& target, Chapters&& incoming) {
    // With four records held and two incoming, the first two are overwritten in place and the
    // resize drops the others. Incoming pointers must not be empty, as they are dereferenced; the
    // In overload for chapters makes only filled ones.
    for (size_t i = 0; i < incoming.size(); ++i) {
        if (i < target.size() && target[i])
            *target[i] = *incoming[i];
        else if (i < target.size())
            target[i] = incoming[i];
        else
            target.push_back(incoming[i]);
    }
    target.resize(incoming.size());
}
template <class T>
void Assign(T& target, T&& incoming) {
    // Serves the types other than Chapters, for which the plain overload above wins. The argument
    // must be an rvalue, or T is deduced in two ways and the call does not compile.
    target = std::move(incoming);
}

// Copies between two slots when both hold the same type.
template <class From, class To, class FromObject, class ToObject>
void CopySlot(const Slot<From>& from, FromObject& source, const Slot<To>& to, ToObject& target) {
    Visit(from, source, [&](const auto& value) {
        Visit(to, target, [&](auto& field) {
            // Both visits are compiled for every pair of types, so mismatched pairs have to vanish
            // at compile time. A time held as text on one side and as a Timestamp on the other is
            // skipped this way. For chapters the assignment copies pointers, so both lists then
            // refer to the same records.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::decay_t<decltype(field)>>) field = value;
        });
    });
}
}  // namespace

ordered_json ProgressionFields::ToJson(const GameProgressionData& record) {
    ordered_json j = ordered_json::object();
    // ordered_json keeps insertion order, which carries the table's order into the file.
    for (auto& f : Table()) Visit(f.record, record, [&](const auto& v) { j[f.name] = Out(v); });
    return j;
}

bool ProgressionFields::FromJson(const json& j, GameProgressionData& record, std::vector<std::string>& problems,
                                 std::string& error) {
    if (!j.is_object()) {
        error = "the game progression file holds no JSON object";
        return false;
    }
    // Walking the table rather than the object means that unknown keys in the file are ignored
    // without a message.
    for (auto& f : Table()) {
        auto it = j.find(f.name);
        if (it == j.end()) continue;  // a key the file lacks keeps its new-game value
        Visit(f.record, record, [&](auto& field) {
            // Parsed into a separate value, so a failure leaves the field alone: staminaAmount
            // given as "5" keeps its earlier value and adds "staminaAmount is not a whole number".
            std::decay_t<decltype(field)> value{};
            std::string why;
            if (In(*it, value, why))
                field = std::move(value);
            else
                problems.push_back(std::string(f.name) + " " + why);
        });
    }
    // True even when problems were added; the caller has to look at that list itself.
    return true;
}

ordered_json ProgressionFields::ManagerToJson(const GameManager& manager) {
    ordered_json j = ordered_json::object();
    // The private counters can be read here because the table already formed the pointers to them,
    // and using such a pointer needs no friendship.
    for (auto& f : Table()) Visit(f.manager, manager, [&](const auto& v) { j[f.name] = Out(v); });
    return j;
}

bool ProgressionFields::SetManagerField(GameManager& manager, const std::string& name, const json& value,
                                        std::string& error) {
    for (auto& f : Table()) {
        if (name != f.name) continue;
        bool ok = false;
        // The lambda's return leaves only the lambda, so success is carried out through ok.
        Visit(f.manager, manager, [&](auto& field) {
            std::decay_t<decltype(field)> incoming{};
            std::string why;
            if (!In(value, incoming, why)) {
                // The message starts with the refused value, for example "abc" is not a whole
                // number. Invalid UTF-8 in it is replaced, since dump would otherwise throw.
                error = value.dump(-1, ' ', false, json::error_handler_t::replace) + " " + why;
                return;
            }
            // Picks the in-place overload for chapters and a plain move for the rest. Game limits
            // are not applied on this path, only the checks made by In.
            Assign(field, std::move(incoming));
            ok = true;
        });
        return ok;
    }
    error = "no such field";
    return false;
}

void ProgressionFields::CopyToManager(const GameProgressionData& record, GameManager& manager) {
    // Afterwards the manager and the record share their ChapterInfo objects, so a level changed
    // through one shows in the other. The id lists are separate copies.
    for (auto& f : Table()) CopySlot(f.record, record, f.manager, manager);
}

void ProgressionFields::CopyToRecord(const GameManager& manager, GameProgressionData& record) {
    // Rows without a record slot are skipped. The record's time texts stay as they were, so the
    // caller has to set them.
    for (auto& f : Table()) CopySlot(f.manager, manager, f.record, record);
}
