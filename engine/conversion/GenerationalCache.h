// A bounded map for the lookup caches that keystrokes and fuzzy variants share. Entries live
// in two generations: new ones enter the recent one, and when it is full it becomes the older
// one (dropping what the older one held) and a new recent one starts. A hit in the older
// generation moves the entry back into the recent one. So the entries in use stay kept while
// the cache is bounded, and a full cache never starts again empty: emptying it at once made
// the next key look up everything again, the slowest keys of long inputs by far.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class GenerationalCache {
  public:
    // Each generation holds entries of at most this total weight (one entry at least), so
    // the cache holds at most twice as much.
    explicit GenerationalCache(size_t maxGenerationWeight) : m_maxWeight(maxGenerationWeight) {}

    // The value kept for the key, or null. A pointer returned by Find or Store stays valid
    // until the next Find, Store or Clear.
    Value* Find(const Key& key) {
        const auto recent = m_recent.find(key);
        if (recent != m_recent.end()) {
            return &recent->second.value;
        }
        auto node = m_older.extract(key);
        if (node.empty()) {
            return nullptr;
        }
        MakeRoomFor(node.mapped().weight);
        m_recentWeight += node.mapped().weight;
        return &m_recent.insert(std::move(node)).position->second.value;
    }

    // Keeps the value under the key (replacing what it held) and returns the kept value.
    Value& Store(const Key& key, Value value, size_t weight) {
        m_older.erase(key);
        const auto held = m_recent.find(key);
        if (held != m_recent.end()) {
            m_recentWeight -= held->second.weight;
            m_recent.erase(held);
        }
        MakeRoomFor(weight);
        m_recentWeight += weight;
        return m_recent.insert_or_assign(key, Kept{std::move(value), weight}).first->second.value;
    }

    void Clear() {
        m_recent.clear();
        m_older.clear();
        m_recentWeight = 0;
    }

    size_t Size() const { return m_recent.size() + m_older.size(); }

  private:
    struct Kept {
        Value value;
        size_t weight;
    };

    void MakeRoomFor(size_t weight) {
        if (m_recent.empty() || m_recentWeight + weight <= m_maxWeight) {
            return;
        }
        m_older = std::move(m_recent);
        m_recent.clear();
        m_recentWeight = 0;
    }

    size_t m_maxWeight;
    size_t m_recentWeight = 0;
    std::unordered_map<Key, Kept, Hash> m_recent;
    std::unordered_map<Key, Kept, Hash> m_older;
};
