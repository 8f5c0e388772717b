// A dictionary that the content serialisation can store: it mirrors its
// entries into two parallel lists before saving and rebuilds itself from
// them after loading. Enumeration follows insertion order.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace game {

template <typename TKey, typename TValue>
class SerializedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    virtual ~SerializedDictionary() = default;

    // Before a save: the lists become the entries in enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : _entries) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // After a load: pairs up the lists while both have elements; a later equal key wins.
    void OnAfterDeserialize() {
        Clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            Set(keyData[i], valueData[i]);
    }

    void Set(const TKey& key, TValue value) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            _entries[it->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    TValue& operator[](const TKey& key) {
        auto it = _index.find(key);
        if (it == _index.end()) {
            Set(key, TValue{});
            return _entries.back().second;
        }
        return _entries[it->second].second;
    }

    // The value under the key, or null.
    const TValue* Find(const TKey& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    TValue* Find(const TKey& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    bool ContainsKey(const TKey& key) const { return _index.count(key) != 0; }

    bool Remove(const TKey& key) {
        auto it = _index.find(key);
        if (it == _index.end())
            return false;
        std::size_t position = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [indexedKey, indexedPosition] : _index) {
            if (indexedPosition > position)
                --indexedPosition;
        }
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::size_t Count() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::map<TKey, std::size_t> _index;
};

}  // namespace game
