// A dictionary that keeps its keys in the order they were first added and is stored as two
// parallel lists, `keys` and `values`. Between reads and writes the dictionary is the truth;
// the lists are filled from it just before writing and it is rebuilt from them just after reading.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/Log.h"

template <class TKey, class TValue>
class SerializableDictionary {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Hook run just before the record is written.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (auto& [k, v] : entries_) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // Hook run just after the record is read: the pairs up to the shorter list, and of a
    // repeated key the first.
    void OnAfterDeserialize() {
        entries_.clear();
        if (keys.size() != values.size()) eng::Log::Info("Error! \nNumber of keys is not equal to number of values!");
        const size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i)
            if (!ContainsKey(keys[i])) entries_.emplace_back(keys[i], values[i]);
    }

    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    const TValue* Find(const TKey& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    // Adds the key at the end, or changes its value where it is.
    void Set(const TKey& key, TValue value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(key, std::move(value));
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    const std::vector<std::pair<TKey, TValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<TKey, TValue>> entries_;
};
